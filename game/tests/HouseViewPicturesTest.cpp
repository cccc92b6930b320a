// The sample lot as the player sees it in the game's window: a headless frame of the running game at each
// view rotation, compared with the pictures checked in under tests/data/ (set TOVIS_WRITE_FRAME=FOLDER/ to
// write the frames that differ there, under the same names). A view turned and zoomed while it runs
// draws what a view started at that rotation and zoom draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/gfx/cIJXMessageTarget.h"
#include "game/panels/CPState.h"
#include "game/panels/cWinCPanel.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "game/view/cXRDTovisView.h"
#include "host/DirectDraw.h"
#include "host/Display.h"
#include "host/Headless.h"
#include "host/VirtualKeys.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "view/house/HouseViewer.h"

namespace {

// Where the control panel's strip begins on the 800 x 600 screen.
constexpr int kControlPanelTop = 600 - cWinCPanel::kHeight;

// The view's own copy of its static layer: ground, floors, walls and the settled objects.
Frame CaptureStaticLayer(const HouseViewer& viewer) {
    Frame frame;
    IDirectDrawSurface* surface = viewer.GetBackgroundSurface();
    DDSURFACEDESC desc;
    if (surface == nullptr || surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK)
        return frame;
    frame.width = surface->Width();
    frame.height = surface->Height();
    for (int y = 0; y < frame.height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(desc.lpSurface) +
                                                            static_cast<ptrdiff_t>(y) * desc.lPitch);
        frame.pixels.insert(frame.pixels.end(), row, row + frame.width);
    }
    surface->Unlock(nullptr);
    return frame;
}

// Where a view looks from.
struct ViewPlace {
    int32_t rotation = 0;
    int32_t zoom = 0;
    int32_t originX = 0;
    int32_t originY = 0;
};

ViewPlace PlaceOf(const HouseViewer& viewer) {
    ViewPlace place;
    place.rotation = viewer.GetRotation();
    place.zoom = viewer.GetZoom();
    viewer.GetScrollOrigin(place.originX, place.originY);
    return place;
}

// The objects the view draws every frame, people aside (they always are). An object that draws nothing
// in this turn (the clock seen from behind its wall) stays in the list, as its bounds stay empty, but
// puts nothing in any picture.
size_t MovingThings(const HouseViewer& viewer) {
    const std::vector<cXObject*>& dynamic = viewer.GetDynamicObjects();
    return static_cast<size_t>(std::count_if(dynamic.begin(), dynamic.end(), [](const cXObject* object) {
        return !object->IsPerson() && !object->GetScreenRect().IsEmpty();
    }));
}

std::string Describe(const ViewPlace& place) {
    return "rotation " + std::to_string(place.rotation) + ", zoom " + std::to_string(place.zoom) + ", origin " +
           std::to_string(place.originX) + "," + std::to_string(place.originY);
}

// A frame hook that stays off the view: a small panel in the corner below it.
ControlPanel* AddFramePanel(std::function<void(int)> onFrame) {
    auto* panel = new ControlPanel();
    panel->SetRect(JXRect{0, 590, 10, 600});
    EXPECT_TRUE(gWinMgr->GetRoot()->AddChild(panel));
    panel->onFrame = std::move(onFrame);
    return panel;
}

// Half a second a frame: what the loaded house set moving settles into the static layer within a few
// frames (an object stays dynamic for a second).
constexpr double kSettlingFrameMs = 500.0;

// The simulation stands still from the first tick, so that two runs hold the same objects in the same
// states and their pictures differ only by what the view drew; the frames are long enough for every
// object to settle.
void HoldStill(HookedApp& app) {
    CPState* panel = app.GetPanelState();
    ASSERT_NE(panel, nullptr);
    panel->SetPaused(true);
    panel->MarkChanged(CPState::kChangeSpeed);
    host::headless::SetClockStep(kSettlingFrameMs);
}

TEST_F(ControlProgramTest, TheSampleLotAtEachRotation) {
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        const std::string name = "HouseView" + std::to_string(rotation) + ".png";
        Frame frame;
        ASSERT_EQ(Run(6,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [rotation] {
                              GameShell* shell = GameShell::GetInstance();
                              ASSERT_NE(shell, nullptr);
                              ASSERT_NE(shell->GetHouseViewer(), nullptr);
                              shell->GetHouseViewer()->SetRotation(rotation);
                          };
                          app.onExit = [&] {
                              frame = Capture(*host::CurrentFrameBuffer());
                              if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                                  EXPECT_TRUE(host::WriteFrameBufferPng(std::string(out) + name));
                              }
                          };
                      }),
                  0);
        Frame expected;
        const std::string path = std::string(TOVIS_GAME_TEST_DATA) + name;
        ASSERT_TRUE(ReadPng(path, &expected)) << path;
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        CopyRows(expected, &frame, kControlPanelTop);
        const FrameDifference difference = CompareFrames(frame, expected);
        EXPECT_EQ(difference.count, 0u) << name << ": first at " << difference.firstX << "," << difference.firstY;
    }
}

// The kitchen's bed stands along the house's east wall: with the walls standing the wall hides it wholly
// from the view at rotation 0 (the static picture is the same with the bed hidden), and with the walls
// cut down it shows.
TEST_F(ControlProgramTest, TheKitchenBedIsHiddenBehindItsWallWhileTheWallsStand) {
    const auto picture = [this](uint8_t wallMode, bool bed) {
        Frame frame;
        EXPECT_EQ(Run(6,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&, game = &app] {
                              HoldStill(*game);
                              GameShell& shell = *GameShell::GetInstance();
                              shell.GetHouseViewer()->SetWallMode(wallMode);
                              ObjectModule& module = *shell.GetHouse()->GetObjectModule();
                              int parts = 0;
                              for (cXObject* object = module.GetHead(); object != nullptr; object = object->GetNext()) {
                                  uint8_t name[256];
                                  object->GetName(name);
                                  const std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
                                  // The bed along the east wall, not the one by the kitchen's west wall (x 15).
                                  if ((text == "Bed head" || text == "Bed foot") && object->GetPosition().h / 16 > 15) {
                                      ++parts;
                                      object->SetData(kDataHidden, bed ? 0 : 1);
                                  }
                              }
                              EXPECT_EQ(parts, 2);
                              // Once everything has settled the whole picture is drawn again in one go.
                              AddFramePanel([](int n) {
                                  if (n == 4)
                                      GameShell::GetInstance()->GetHouseViewer()->DamageAll();
                              });
                          };
                          app.onExit = [&] { frame = CaptureStaticLayer(*GameShell::GetInstance()->GetHouseViewer()); };
                      }),
                  0);
        return frame;
    };
    for (const uint8_t wallMode : {0, 1}) {
        const Frame with = picture(wallMode, true);
        const Frame without = picture(wallMode, false);
        ASSERT_GT(with.width, 0);
        const FrameDifference difference = CompareFrames(with, without);
        if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
            EXPECT_TRUE(WritePng(std::string(out) + "BedWalls" + std::to_string(wallMode) + ".png", with));
            EXPECT_TRUE(WritePng(std::string(out) + "NoBedWalls" + std::to_string(wallMode) + ".png", without));
        }
        if (wallMode == 0) {
            EXPECT_EQ(difference.count, 0u) << "the bed shows at " << difference.firstX << "," << difference.firstY;
        } else {
            EXPECT_GT(difference.count, 100u);
        }
    }
}

// A window drawn over the house and closed again leaves the house as it was: the view redraws where the
// window stood. The same run with the window below the house is the picture to match.
TEST_F(ControlProgramTest, AClosedWindowLeavesNoTraceOverTheHouse) {
    auto run = [](const JXRect& where, int hideAt) {
        Frame frame;
        ControlPanel* over = nullptr;
        EXPECT_EQ(Run(6,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] {
                              over = new ControlPanel();
                              over->SetRect(where);
                              ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(over));
                              over->onFrame = [&over, hideAt](int n) {
                                  if (n == hideAt)
                                      over->Hide();
                              };
                          };
                          app.onExit = [&] {
                              frame = Capture(*host::CurrentFrameBuffer());
                              gWinMgr->DestroyWindow(over);
                          };
                      }),
                  0);
        return frame;
    };
    const Frame closed = run(JXRect{300, 180, 500, 300}, 3);
    const Frame below = run(JXRect{300, 480, 500, 600}, 3);
    ASSERT_EQ(closed.width, below.width);
    size_t differing = 0;
    for (int y = 0; y < 450; ++y) {
        for (int x = 0; x < closed.width; ++x)
            differing += closed.At(x, y) != below.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
}

// The player's keys turn the view four quarter turns round, zoom in and out, and redraw it all: after each,
// the static layer is what a view started there shows, at every rotation and zoom.
TEST_F(ControlProgramTest, ATurnedOrZoomedViewDrawsWhatAViewStartedThereDraws) {
    enum class Key { kTurnRight, kTurnLeft, kZoomIn, kZoomOut, kRedrawAll };
    const std::vector<Key> keys = {Key::kTurnRight, Key::kTurnRight, Key::kTurnRight, Key::kTurnRight,
                                   Key::kZoomIn,    Key::kZoomIn,    Key::kTurnLeft,  Key::kZoomOut,
                                   Key::kTurnRight, Key::kZoomOut,   Key::kRedrawAll};
    constexpr int kFirstKeyFrame = 5;
    constexpr int kFramesPerKey = 3;  // the key's frame, the frame that applies it, and one more
    std::vector<ViewPlace> places;
    std::vector<Frame> turned;
    size_t moving = 0;
    const auto press = [](cXRDTovisView& view, Key key) {
        switch (key) {
            case Key::kTurnRight:
                view.KeyDown(VK_RIGHT, kJXModShift);
                break;
            case Key::kTurnLeft:
                view.KeyDown(VK_LEFT, kJXModShift);
                break;
            case Key::kZoomIn:
                view.CharTyped('+');
                break;
            case Key::kZoomOut:
                view.CharTyped('-');
                break;
            case Key::kRedrawAll:
                view.CharTyped('R');
                break;
        }
    };
    const int frames = kFirstKeyFrame + kFramesPerKey * static_cast<int>(keys.size()) + 1;
    ASSERT_EQ(Run(frames,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onStart = [&, game = &app] {
                          HoldStill(*game);
                          AddFramePanel([&, game](int frame) {
                              const int step = frame - kFirstKeyFrame;
                              if (step < 0 || game->GetGameView() == nullptr)
                                  return;
                              HouseViewer& viewer = *GameShell::GetInstance()->GetHouseViewer();
                              const size_t key = static_cast<size_t>(step / kFramesPerKey);
                              if (step % kFramesPerKey == 0 && key < keys.size()) {
                                  press(*game->GetGameView(), keys[key]);
                              } else if (step % kFramesPerKey == kFramesPerKey - 1 && key < keys.size()) {
                                  places.push_back(PlaceOf(viewer));
                                  turned.push_back(CaptureStaticLayer(viewer));
                                  moving += MovingThings(viewer);
                              }
                          });
                      };
                  }),
              0);
    ASSERT_EQ(places.size(), keys.size());
    EXPECT_EQ(moving, 0u);
    const char* out = std::getenv("TOVIS_WRITE_FRAME");
    for (size_t i = 0; i < places.size(); ++i) {
        const ViewPlace& place = places[i];
        Frame fresh;
        ViewPlace freshPlace;
        ASSERT_EQ(Run(kFirstKeyFrame,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&, game = &app] {
                              HoldStill(*game);
                              // Set before the view first draws, as a view starts there.
                              HouseViewer& viewer = *GameShell::GetInstance()->GetHouseViewer();
                              ASSERT_EQ(viewer.GetFrameCount(), 0);
                              viewer.SetZoom(place.zoom);
                              viewer.SetRotation(place.rotation);
                              viewer.SetScrollOrigin(place.originX, place.originY);
                              game->GetPanelState()->SetZoom(place.zoom);
                              game->GetPanelState()->SetRotation(place.rotation);
                          };
                          app.onExit = [&] {
                              const HouseViewer& viewer = *GameShell::GetInstance()->GetHouseViewer();
                              freshPlace = PlaceOf(viewer);
                              fresh = CaptureStaticLayer(viewer);
                              moving += MovingThings(viewer);
                          };
                      }),
                  0);
        EXPECT_EQ(Describe(freshPlace), Describe(place));
        EXPECT_EQ(moving, 0u);
        ASSERT_EQ(fresh.width, turned[i].width);
        ASSERT_EQ(fresh.height, turned[i].height);
        ASSERT_GT(fresh.width, 0);
        const FrameDifference difference = CompareFrames(turned[i], fresh);
        EXPECT_EQ(difference.count, 0u) << "after key " << i << " (" << Describe(place) << "): first at "
                                        << difference.firstX << "," << difference.firstY;
        if (out != nullptr) {
            const std::string name = std::string(out) + "TurnedView" + std::to_string(i);
            EXPECT_TRUE(WritePng(name + ".png", turned[i]));
            EXPECT_TRUE(WritePng(name + "Fresh.png", fresh));
        }
    }
}

}  // namespace
