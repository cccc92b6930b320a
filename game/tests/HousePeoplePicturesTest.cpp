// The sample house with its people as the player sees them: a headless frame of the running game at the
// nearest zoom, centred between the household's two people, compared with the picture checked in under
// tests/data/ (set TOVIS_WRITE_FRAME=FOLDER/ to write it there); the mosaic over a censored person; and
// the selected person's head in an open pie menu; a frame in which nothing the people are drawn with
// changed keeps them as drawn, and a frame that follows a change of mode or a save while paused shows them
// as a frame drawn whole does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "anim/animator/TAnimator.h"
#include "anim/person/PieMenuHead.h"
#include "anim/person/cXPerson.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/controls/cJXPieMenu.h"
#include "game/panels/CPState.h"
#include "game/panels/RosterEntries.h"
#include "game/panels/cWinCPanel.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/person/PersonMarkerSprites.h"
#include "view/drawing/CensorMosaic.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/LightTweaks.h"
#include "view/lighting/LightingRig.h"
#include "view/sprites/SpriteDrawLog.h"

namespace {

constexpr int kFrames = 40;
// Where the control panel's strip begins on the 800 x 600 screen.
constexpr int kControlPanelTop = 600 - cWinCPanel::kHeight;
constexpr int32_t kZoom = 3;
// The rotation that shows both people in front of the furniture.
constexpr int32_t kRotation = 2;
constexpr int16_t kCensorWord = 30;
constexpr int32_t kViewportBottom = 450;
// A pixel matches when each channel is within this many steps of its 5 or 6 bits; a few may differ more
// along edges, where a change of rounding moves a pixel across.
constexpr int32_t kChannelTolerance = 2;
constexpr size_t kEdgePixelsAllowed = 200;

std::vector<cXPerson*> People() {
    std::vector<cXPerson*> people;
    GameShell* shell = GameShell::GetInstance();
    House* house = shell != nullptr ? shell->GetHouse() : nullptr;
    if (house == nullptr || house->GetObjectModule() == nullptr)
        return people;
    for (cXObject* object : house->GetObjectModule()->GetPeople()) {
        if (auto* person = dynamic_cast<cXPerson*>(object))
            people.push_back(person);
    }
    return people;
}

struct Bounds {
    int32_t left, top, right, bottom;
};

struct Scene {
    Frame frame;
    std::vector<Bounds> people;
};

struct SceneSetup {
    // The first `censored` people carry the censor word from the start.
    size_t censored = 0;
    // Walls cut down unless asked, so that no wall stands between the view and the people.
    int32_t wallMode = CPState::kWallsCutDown;
    // Nobody selected (outside live mode): no marker over anyone.
    bool nobodySelected = false;
    // A menu showing the head of the selected person (the first, unless nobody is).
    cIJXPieMenu* headMenu = nullptr;
    // Where the GUID of the first person's definition is stored.
    uint32_t* selected = nullptr;
};

class HousePeoplePicturesTest : public ControlProgramTest {
protected:
    // The household at the fixed frame, set up as asked.
    static Scene RunScene(const SceneSetup& setup);
    // The household paused with the first person in the middle, for `frames` frames; `each` is called with
    // every frame's number from a one-pixel panel in the control panel's strip, painted every frame after
    // the view: a change made as it paints meets the view's next update, whose outcome its next paint
    // reads. Nobody is selected unless `keepSelection` leaves live play's selection. The program's exit
    // code.
    static int RunPaused(int frames, const std::function<void(HouseViewer&, CPState&, int)>& each,
                         bool keepSelection = false);

public:
    // The game with its view for `frames` frames: `start` once it has started, `exit` before it ends.
    static int RunWithGame(int frames, const std::function<void(HookedApp&)>& start,
                           const std::function<void()>& exit) {
        return Run(frames, [&](HookedApp& app) {
            app.withGameView = true;
            app.onStart = [&start, &app = app] { start(app); };
            app.onExit = exit;
        });
    }
};

int HousePeoplePicturesTest::RunPaused(int frames, const std::function<void(HouseViewer&, CPState&, int)>& each,
                                       bool keepSelection) {
    return Run(frames, [&](HookedApp& app) {
        app.withGameView = true;
        app.onStart = [&] {
            HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
            ASSERT_NE(view, nullptr);
            view->SetZoom(kZoom);
            view->SetRotation(kRotation);
            const cXPerson* first = People().at(0);
            view->CenterOnWorldPoint(first->GetPosition().v, first->GetPosition().h);
            app.GetPanelState()->SetPaused(true);
            if (!keepSelection) {
                // Nobody selected: the selection marker steps on by itself every quarter second.
                app.GetPanelState()->SetMode(CPState::kModeOptions, false);
                GameShell::GetInstance()->GetHouse()->GetFamily()->SelectMember(nullptr);
            }
            auto* probe = new ControlPanel();
            probe->SetRect(JXRect{0, 599, 1, 600});
            ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(probe));
            probe->onFrame = [&, view](int frame) { each(*view, *app.GetPanelState(), frame); };
        };
    });
}

Scene HousePeoplePicturesTest::RunScene(const SceneSetup& setup) {
    Scene scene;
    EXPECT_EQ(Run(kFrames,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onStart = [setup, &app = app] {
                          HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                          ASSERT_NE(view, nullptr);
                          view->SetZoom(kZoom);
                          view->SetRotation(kRotation);
                          const std::vector<cXPerson*> people = People();
                          ASSERT_EQ(people.size(), 2u);
                          int32_t h = 0;
                          int32_t v = 0;
                          for (size_t i = 0; i < people.size(); ++i) {
                              h += people[i]->GetPosition().h;
                              v += people[i]->GetPosition().v;
                              if (i < setup.censored)
                                  people[i]->SetPersonData(kCensorWord, 1);
                          }
                          view->CenterOnWorldPoint(v / 2, h / 2);
                          if (setup.selected != nullptr)
                              *setup.selected = people[0]->GetDefinition()->GetGUID();
                          Family* family = GameShell::GetInstance()->GetHouse()->GetFamily();
                          if (setup.nobodySelected) {
                              // Live play's picker keeps a member selected: nobody stays selected only
                              // outside live mode.
                              app.GetPanelState()->SetMode(CPState::kModeOptions, false);
                              family->SelectMember(nullptr);
                          } else if (setup.headMenu != nullptr) {
                              family->SelectMember(people[0]);
                          }
                          if (setup.headMenu != nullptr)
                              AttachHeadToPieMenu(setup.headMenu);
                          // After the mode, whose change takes the walls from the view as they stand.
                          app.GetPanelState()->SetWallMode(setup.wallMode);
                          app.GetPanelState()->MarkChanged(CPState::kChangeWallMode);
                      };
                      app.onExit = [&] {
                          for (cXPerson* person : People()) {
                              int32_t b[4];
                              person->Animator().GetScreenBounds(b);
                              scene.people.push_back(Bounds{b[0], b[1], b[2], b[3]});
                          }
                          scene.frame = Capture(*host::CurrentFrameBuffer());
                          const char* out = std::getenv("TOVIS_WRITE_FRAME");
                          DetachHeadFromPieMenu();
                          if (out != nullptr && setup.censored == 0 && setup.headMenu == nullptr &&
                              setup.wallMode == CPState::kWallsCutDown && !setup.nobodySelected) {
                              EXPECT_TRUE(host::WriteFrameBufferPng(std::string(out) + "HousePeople.png"));
                          }
                      };
                  }),
              0);
    return scene;
}

// A pie menu opened at a fixed place of the screen, as the live-mode picker opens it over a person.
class CentredPieMenu : public cJXPieMenu {
public:
    int32_t GetCentreX() override { return kMenuX; }
    int32_t GetCentreY() override { return kMenuY; }
    static constexpr int32_t kMenuX = 400;
    static constexpr int32_t kMenuY = 200;
};

// How many 8 x 8 blocks of the box, counted from its top left, hold more than one colour; the box is
// cut to the view (a person near the top may stand partly above it).
size_t MixedBlocks(const Frame& frame, Bounds box) {
    box = Bounds{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, frame.width),
                 std::min(box.bottom, kViewportBottom)};
    size_t mixed = 0;
    for (int32_t top = box.top; top < box.bottom; top += kMosaicBlock) {
        for (int32_t left = box.left; left < box.right; left += kMosaicBlock) {
            std::set<uint16_t> colours;
            for (int32_t y = top; y < std::min(top + kMosaicBlock, box.bottom); ++y)
                for (int32_t x = left; x < std::min(left + kMosaicBlock, box.right); ++x)
                    colours.insert(frame.At(x, y));
            mixed += colours.size() > 1 ? 1 : 0;
        }
    }
    return mixed;
}

TEST_F(HousePeoplePicturesTest, TheSampleHouseWithItsPeople) {
    const Scene scene = RunScene({});
    ASSERT_EQ(scene.people.size(), 2u);
    for (const Bounds& b : scene.people) {
        // Each person was drawn: a figure taller than wide, inside the view.
        EXPECT_GE(b.left, 0);
        EXPECT_GE(b.top, 0);
        EXPECT_LE(b.bottom, kViewportBottom);
        EXPECT_GT(b.bottom - b.top, b.right - b.left);
    }
    Frame expected;
    const std::string path = std::string(TOVIS_GAME_TEST_DATA) + "HousePeople.png";
    ASSERT_TRUE(ReadPng(path, &expected)) << path;
    ASSERT_EQ(expected.width, scene.frame.width);
    ASSERT_EQ(expected.height, scene.frame.height);
    Frame house = scene.frame;
    CopyRows(expected, &house, kControlPanelTop);
    const FrameDifference difference = CompareFrames(house, expected, kChannelTolerance);
    EXPECT_LE(difference.count, kEdgePixelsAllowed) << "first at " << difference.firstX << "," << difference.firstY;
}

TEST_F(HousePeoplePicturesTest, ACensoredPersonIsCoveredByTheMosaicAndTheOtherIsNot) {
    // Nobody selected: no marker, which lies nearer than the person and keeps its pixels, over the head.
    const Scene scene = RunScene({.censored = 1, .nobodySelected = true});
    ASSERT_EQ(scene.people.size(), 2u);
    const int32_t margin = MosaicMargin(kZoom);
    const Bounds& censored = scene.people[0];
    const Bounds& plain = scene.people[1];
    ASSERT_GT(censored.right, censored.left) << "the censored person was drawn";
    ASSERT_GT(plain.right, plain.left) << "the other person was drawn";
    // The box of the censored person, widened but down to the feet only (the floor before them lies
    // nearer than the person and keeps its pixels): every block one colour (the 2D scene behind is deeper
    // than the mosaic's depth too).
    const Bounds covered{censored.left - margin, censored.top - margin, censored.right + margin, censored.bottom};
    EXPECT_EQ(MixedBlocks(scene.frame, covered), 0u);
    // The other person keeps its shading and edges.
    const Bounds other{plain.left - margin, plain.top - margin, plain.right + margin, plain.bottom + margin};
    EXPECT_GT(MixedBlocks(scene.frame, other), 4u);
}

// How many pixels of the box differ between the two frames.
size_t ChangedPixels(const Frame& a, const Frame& b, Bounds box) {
    size_t changed = 0;
    for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, kViewportBottom); ++y)
        for (int32_t x = std::max(box.left, 0); x < std::min(box.right, a.width); ++x)
            changed += a.At(x, y) != b.At(x, y) ? 1 : 0;
    return changed;
}

// With the walls standing the front wall hides the first person up to the head: nothing of the person,
// the mosaic neither, shows through the wall. The head that shows is pixelated, the wall before the
// body keeps its pixels.
TEST_F(HousePeoplePicturesTest, TheMosaicOfAPersonPartlyBehindAWallLeavesTheWallAlone) {
    const Scene whole = RunScene({});
    const Scene plain = RunScene({.wallMode = CPState::kWallsStanding});
    const Scene censored = RunScene({.censored = 1, .wallMode = CPState::kWallsStanding});
    ASSERT_EQ(whole.people.size(), 2u);
    ASSERT_EQ(censored.people.size(), 2u);
    // The bounds are those of what shows: the head, above the wall; the body stands below it.
    const Bounds& body = whole.people[0];
    const Bounds& head = censored.people[0];
    ASSERT_GT(head.right, head.left) << "the head shows above the wall";
    ASSERT_GT(body.bottom, head.bottom + 2 * kMosaicBlock) << "the wall hides the body";
    const int32_t margin = MosaicMargin(kZoom);
    // Below the head, over the body, inside the mosaic's box: the wall.
    const Bounds wall{head.left, head.bottom, head.right, std::min(body.bottom, head.bottom + margin)};
    EXPECT_EQ(ChangedPixels(plain.frame, censored.frame, wall), 0u) << "the mosaic shows through the wall";
    const auto area = static_cast<size_t>((head.right - head.left) * (head.bottom - head.top));
    EXPECT_GT(ChangedPixels(plain.frame, censored.frame, head), area / 2) << "the head is pixelated";
    // The mosaic changes nothing outside its box.
    const Bounds box{head.left - margin, head.top - margin, head.right + margin, head.bottom + margin};
    EXPECT_EQ(CompareFrames(censored.frame, plain.frame).count, ChangedPixels(plain.frame, censored.frame, box));
}

// The selection marker is the player's pointer, not a thing in the room: it is drawn in its own colours
// whatever the light where the selected person stands, a room without window or lamp too.
TEST_F(HousePeoplePicturesTest, TheSelectionMarkerIsDrawnInItsOwnColoursWhateverTheLight) {
    size_t markers = 0;
    size_t shaded = 0;
    EXPECT_EQ(RunWithGame(
                  kFrames,
                  [](HookedApp& app) {
                      app.GetPanelState()->SetMode(CPState::kModeLive, false);
                      GameShell::GetInstance()->GetHouse()->GetFamily()->SelectMember(People().at(0));
                      SpriteDrawLog::Clear();
                      SpriteDrawLog::SetRecording(true);
                  },
                  [&] {
                      for (const SpriteDrawRecord& record : SpriteDrawLog::Records()) {
                          if (record.spriteId != kSelectionMarkerSprite)
                              continue;
                          ++markers;
                          shaded += record.fullBrightness ? 0 : 1;
                      }
                      SpriteDrawLog::SetRecording(false);
                      SpriteDrawLog::Clear();
                  }),
              0);
    EXPECT_GT(markers, 0u) << "the selected person has a marker";
    EXPECT_EQ(shaded, 0u) << "markers drawn in the light of the room";
}

// Inside `radius` of the menu's centre, the pixels that are not grey (the head's, drawn nearer than the
// shade): how many, the box around them, how many are yellow (a cap's), the mean row of the dark ones
// (the hair's) and of the rest, and the rest's mean red (5 bits).
struct HeadShape {
    size_t coloured = 0;
    size_t yellow = 0;
    Bounds box{1 << 20, 1 << 20, -1, -1};
    float hairRow = 0.0f;
    float restRow = 0.0f;
    float restRed = 0.0f;
};

HeadShape HeadShapeNearMenu(const Frame& frame, int32_t radius) {
    HeadShape shape;
    size_t hair = 0;
    size_t rest = 0;
    for (int32_t y = CentredPieMenu::kMenuY - radius; y < CentredPieMenu::kMenuY + radius; ++y) {
        for (int32_t x = CentredPieMenu::kMenuX - radius; x < CentredPieMenu::kMenuX + radius; ++x) {
            const int32_t dx = x - CentredPieMenu::kMenuX;
            const int32_t dy = y - CentredPieMenu::kMenuY;
            const uint16_t p = frame.At(x, y);
            const int32_t r = p >> 11;
            const int32_t g = (p >> 6) & 31;
            const int32_t b = p & 31;
            if (dx * dx + dy * dy >= radius * radius || (r == g && g == b))
                continue;
            shape.box = Bounds{std::min(shape.box.left, x), std::min(shape.box.top, y),
                               std::max(shape.box.right, x + 1), std::max(shape.box.bottom, y + 1)};
            shape.yellow += r > 20 && g > 20 && b < 10 ? 1 : 0;
            const bool dark = r < 8 && g < 8 && b < 8;
            (dark ? shape.hairRow : shape.restRow) += static_cast<float>(y);
            shape.restRed += dark ? 0.0f : static_cast<float>(r);
            ++(dark ? hair : rest);
        }
    }
    shape.coloured = hair + rest;
    shape.hairRow = hair > 0 ? shape.hairRow / static_cast<float>(hair) : 0.0f;
    shape.restRow = rest > 0 ? shape.restRow / static_cast<float>(rest) : 0.0f;
    shape.restRed = rest > 0 ? shape.restRed / static_cast<float>(rest) : 0.0f;
    return shape;
}

TEST_F(HousePeoplePicturesTest, TheSelectedPersonsHeadIsDrawnInAnOpenPieMenu) {
    // Well inside the shaded disc, which greys everything deeper than the head.
    constexpr int32_t kRadius = kPieMenuHeadSize * 2 / 3 - 2;
    CentredPieMenu menu;
    menu.AddItem(cQLString("Chat"), nullptr);
    uint32_t selected = 0;
    const Scene head = RunScene({.headMenu = &menu, .selected = &selected});
    const Scene none = RunScene({.nobodySelected = true, .headMenu = &menu});
    EXPECT_EQ(HeadShapeNearMenu(none.frame, kRadius).coloured, 0u) << "nobody selected: the disc is grey";
    const HeadShape shape = HeadShapeNearMenu(head.frame, kRadius);
    EXPECT_GT(shape.coloured, 50u) << "the head stands in the disc";
    // Upright: taller than wide, the hair on top.
    EXPECT_GT(shape.box.bottom - shape.box.top, shape.box.right - shape.box.left);
    EXPECT_GT(shape.hairRow, 0.0f) << "the hair shows";
    EXPECT_LT(shape.hairRow, shape.restRow);
    // The head is the selected person's as the portrait shows it: Ada's dark skin and black hair, no cap.
    ASSERT_EQ(selected, roster::kEntries[3].guid) << "the first person is Ada";
    EXPECT_EQ(shape.yellow, 0u);
    EXPECT_GT(shape.restRed, 12.0f);
    EXPECT_LT(shape.restRed, 24.0f) << "not pale";
}

// A placed object other than a person whose picture lies clear of the people's (and, when asked, wholly
// inside the viewport).
cXObject* ObjectAwayFromThePeople(HouseViewer& view, bool inView = false) {
    int32_t originX = 0;
    int32_t originY = 0;
    view.GetScrollOrigin(originX, originY);
    const auto overlapsPeople = [&](const DrawRect& r) {
        for (cXPerson* person : People()) {
            int32_t b[4];
            person->Animator().GetScreenBounds(b);
            if (r.left + originX < b[2] && b[0] < r.right + originX && r.top + originY < b[3] &&
                b[1] < r.bottom + originY)
                return true;
        }
        return false;
    };
    for (cXObject* object = GameShell::GetInstance()->GetHouse()->GetObjectModule()->GetHead(); object != nullptr;
         object = object->GetNext()) {
        const DrawRect& r = object->GetScreenRect();
        if (object->IsPerson() || !object->IsPlaced() || object->GetData(kDataContainerId) != 0 || r.IsEmpty() ||
            overlapsPeople(r))
            continue;
        const JXRect v = view.GetViewportRect();
        if (!inView || (r.left + originX >= v.left && r.top + originY >= v.top && r.right + originX <= v.right &&
                        r.bottom + originY <= v.bottom))
            return object;
    }
    ADD_FAILURE() << "no object lies clear of the people";
    return nullptr;
}

// The household stands still (the simulation paused) once the objects loaded with the house have gone
// back to the static picture: a frame in which nothing the people are drawn with changed keeps them,
// pixel for pixel as drawn, and each kind of change draws them again on the next frame.
TEST_F(HousePeoplePicturesTest, AnIdleFrameKeepsThePeopleAndAnyChangeDrawsThemAgain) {
    struct Step {
        const char* what;
        std::function<void(HouseViewer&, CPState&)> change;
        bool keeps;
    };
    const auto nothing = [](HouseViewer&, CPState&) {};
    cXObject* moved = nullptr;
    const Step steps[] = {
        {"nothing changed", nothing, true},
        {"nothing changed again", nothing, true},
        {"the camera scrolled",
         [](HouseViewer& view, CPState&) {
             int32_t x = 0;
             int32_t y = 0;
             view.GetScrollOrigin(x, y);
             view.SetScrollOrigin(x + 8, y);
         },
         false},
        {"nothing changed after the scroll", nothing, true},
        {"the people's ambient light changed",
         [](HouseViewer&, CPState&) {
             LightTweaks& tweaks = LightTweaks::Get();
             for (LightTweak which : {kPeopleAmbientMinimumThreshold, kPeopleAmbientMaximumThreshold})
                 tweaks.SetValue(which, tweaks.GetValue(which) * 0.5f);
         },
         false},
        {"nothing changed after the light", nothing, true},
        {"the view was damaged under a person",
         [](HouseViewer& view, CPState&) {
             int32_t b[4];
             People().at(0)->Animator().GetScreenBounds(b);
             view.DamageScreenRect(JXRect{b[0], b[1], b[0] + 4, b[1] + 4});
         },
         false},
        {"nothing changed after the damage", nothing, true},
        {"a person moved",
         [](HouseViewer&, CPState&) {
             cXPerson* person = People().at(1);
             WorldPoint at = person->GetPosition();
             at.h += 4;
             person->SetPosition(at, false);
             person->Animator().SyncToPerson();
         },
         false},
        {"nothing changed after the move", nothing, true},
        {"a person's pose moved on",
         [](HouseViewer&, CPState&) {
             TAnimator& animator = People().at(0)->Animator();
             animator.animationTime += 500;
             animator.SyncToPerson();
         },
         false},
        {"nothing changed after the pose", nothing, true},
        {"an object away from the people became dynamic",
         [&moved](HouseViewer& view, CPState&) {
             moved = ObjectAwayFromThePeople(view);
             ASSERT_NE(moved, nullptr);
             moved->MarkDynamic();
         },
         true},
        // Drawn over the kept people as the dynamic objects are drawn: their places are restored and
        // they are drawn after all.
        {"the dynamic object moved onto a person",
         [&moved](HouseViewer&, CPState&) { moved->SetPosition(People().at(0)->GetPosition(), false); }, false},
        {"nothing changed while the object stood over the person", nothing, false},
    };
    // The objects loaded with the house stay dynamic for their first second, the people's places among
    // them.
    constexpr int kFirstStep = 80;
    constexpr int kStepFrames = 2;
    constexpr int kSteps = static_cast<int>(std::size(steps));
    const float ambientLow = LightTweakValue(kPeopleAmbientMinimumThreshold);
    const float ambientHigh = LightTweakValue(kPeopleAmbientMaximumThreshold);
    std::vector<std::string> wrong;
    // The screen at each paint of the steps.
    std::vector<Frame> shots;
    int changes = 0;
    int32_t keptBefore = 0;
    EXPECT_EQ(RunPaused(kFirstStep + kSteps * kStepFrames + 4,
                        [&](HouseViewer& view, CPState& state, int frame) {
                            const int32_t keptNow = view.GetFramesPeopleKept();
                            const int at = frame - kFirstStep;
                            if (at < 0 || at >= kSteps * kStepFrames)
                                return;
                            const Step& step = steps[at / kStepFrames];
                            if (at % kStepFrames == 1 && (keptNow > keptBefore) != step.keeps)
                                wrong.push_back(step.what);
                            shots.push_back(Capture(*host::CurrentFrameBuffer()));
                            if (at % kStepFrames == 0) {
                                keptBefore = keptNow;
                                step.change(view, state);
                                ++changes;
                            }
                        }),
              0);
    LightTweaks::Get().SetValue(kPeopleAmbientMinimumThreshold, ambientLow);
    LightTweaks::Get().SetValue(kPeopleAmbientMaximumThreshold, ambientHigh);
    EXPECT_EQ(changes, kSteps);
    EXPECT_TRUE(wrong.empty()) << "wrong for: " << ::testing::PrintToString(wrong);
    ASSERT_EQ(shots.size(), static_cast<size_t>(kSteps * kStepFrames));
    // A paint shows the frame presented before it. Two frames kept show the picture drawn before them;
    // the frame that drew the people after all under the moved object shows the object there, as the
    // next frame, drawn whole, does.
    const size_t last = shots.size() - 1;
    EXPECT_EQ(CompareFrames(shots[2 * kStepFrames + 1], shots[1]).count, 0u);
    EXPECT_GT(CompareFrames(shots[last - 1], shots[last - 2]).count, 0u) << "the object moved";
    EXPECT_EQ(CompareFrames(shots[last], shots[last - 1]).count, 0u);
}

// A dynamic object whose drawing did not change, with nothing restored or drawn where it lies, keeps
// its pixels and is not drawn again; a move or damage under it draws it again, and every frame matches
// the next one drawn whole.
TEST_F(HousePeoplePicturesTest, AnUnchangedDynamicObjectIsKeptAndAnyChangeDrawsItAgain) {
    struct Step {
        const char* what;
        std::function<void(HouseViewer&)> change;
        bool keeps;
    };
    const auto nothing = [](HouseViewer&) {};
    cXObject* object = nullptr;
    const auto placeOf = [&object](HouseViewer& view) {
        int32_t x = 0;
        int32_t y = 0;
        view.GetScrollOrigin(x, y);
        const DrawRect& r = object->GetScreenRect();
        return JXRect{r.left + x, r.top + y, r.right + x, r.bottom + y};
    };
    const Step steps[] = {
        {"the object became dynamic",
         [&object](HouseViewer& view) {
             object = ObjectAwayFromThePeople(view, true);
             ASSERT_NE(object, nullptr);
             object->MarkDynamic();
         },
         false},
        {"nothing changed", nothing, true},
        {"nothing changed again", nothing, true},
        {"the object moved",
         [&object](HouseViewer&) {
             WorldPoint at = object->GetPosition();
             at.h += 16;
             object->SetPosition(at, false);
             object->MarkDynamic();
         },
         false},
        {"nothing changed after the move", nothing, true},
        {"the view was damaged under the object",
         [&](HouseViewer& view) {
             const JXRect r = placeOf(view);
             view.DamageScreenRect(JXRect{r.left, r.top, r.left + 4, r.top + 4});
         },
         false},
        {"nothing changed after the damage", nothing, true},
        {"the whole view was damaged", [](HouseViewer& view) { view.DamageScreenRect(view.GetViewportRect()); }, false},
        {"nothing changed after the whole damage", nothing, true},
    };
    constexpr int kFirstStep = 80;
    constexpr int kStepFrames = 2;
    constexpr int kSteps = static_cast<int>(std::size(steps));
    std::vector<std::string> wrong;
    std::vector<Frame> shots;
    EXPECT_EQ(RunPaused(kFirstStep + kSteps * kStepFrames + 4,
                        [&](HouseViewer& view, CPState&, int frame) {
                            const int at = frame - kFirstStep;
                            if (at < 0 || at >= kSteps * kStepFrames)
                                return;
                            const Step& step = steps[at / kStepFrames];
                            if (at % kStepFrames == 1 && view.WasObjectKept(object) != step.keeps)
                                wrong.push_back(step.what);
                            shots.push_back(Capture(*host::CurrentFrameBuffer()));
                            if (at % kStepFrames == 0)
                                step.change(view);
                        }),
              0);
    EXPECT_TRUE(wrong.empty()) << "wrong for: " << ::testing::PrintToString(wrong);
    ASSERT_EQ(shots.size(), static_cast<size_t>(kSteps * kStepFrames));
    // A paint shows the frame presented before it: the first shot of the next step shows the frame that
    // took a step's change.
    const auto shown = [&](int step) { return shots[static_cast<size_t>((step + 1) * kStepFrames)]; };
    EXPECT_EQ(CompareFrames(shown(1), shown(0)).count, 0u) << "kept as drawn";
    EXPECT_EQ(CompareFrames(shown(2), shown(0)).count, 0u) << "kept as drawn";
    EXPECT_GT(CompareFrames(shown(3), shown(2)).count, 0u) << "the object moved";
    for (int step = 4; step < kSteps - 1; ++step)
        EXPECT_EQ(CompareFrames(shown(step), shown(3)).count, 0u) << steps[step].what;
}

// Paused at night with a person selected, the player goes from live mode to build mode and back, to options
// mode, saves and comes back to live mode: every frame shows the people as a frame drawn whole does (the
// selection marker, which steps on by itself, aside).
TEST_F(HousePeoplePicturesTest, PausedModeChangesAndASaveShowThePeopleAsAFrameDrawnWhole) {
    struct Step {
        const char* what;
        std::function<void(CPState&)> change;
    };
    const auto mode = [](int32_t to) { return [to](CPState& state) { state.SetMode(to, false); }; };
    const Step steps[] = {
        {"live mode", mode(CPState::kModeLive)},
        {"build mode", mode(CPState::kModeBuild)},
        {"live mode after build mode", mode(CPState::kModeLive)},
        {"options mode", mode(CPState::kModeOptions)},
        {"saved", [](CPState& state) { EXPECT_TRUE(state.GetApp()->SaveHouse(-1)); }},
        {"live mode after the save", mode(CPState::kModeLive)},
        {"nothing changed", [](CPState&) {}},
    };
    constexpr int kFirstStep = 80;
    constexpr int kStepFrames = 6;
    constexpr int kSettled = 3;
    constexpr int kWhole = 5;
    constexpr int kSteps = static_cast<int>(std::size(steps));
    std::vector<std::string> wrong;
    Frame settled;
    std::vector<DrawRect> settledMarkers;
    EXPECT_EQ(RunPaused(
                  kFirstStep + kSteps * kStepFrames + 2,
                  [&](HouseViewer& view, CPState& state, int frame) {
                      const int at = frame - kFirstStep;
                      if (at < 0 || at >= kSteps * kStepFrames)
                          return;
                      const Step& step = steps[at / kStepFrames];
                      if (at == 0) {
                          // Cut down, the walls hide nobody: standing, they hide whoever is behind them
                          // but the marker, which is drawn over them.
                          state.SetWallMode(CPState::kWallsCutDown);
                          state.MarkChanged(CPState::kChangeWallMode);
                      }
                      if (at % kStepFrames == 0)
                          step.change(state);
                      if (at % kStepFrames == kSettled) {
                          settled = Capture(*host::CurrentFrameBuffer());
                          settledMarkers.clear();
                          for (cXPerson* person : People())
                              settledMarkers.push_back(person->GetScreenRect());
                          view.DamageScreenRect(view.GetViewportRect());
                      }
                      if (at % kStepFrames != kWhole)
                          return;
                      const Frame whole = Capture(*host::CurrentFrameBuffer());
                      int32_t originX = 0;
                      int32_t originY = 0;
                      view.GetScrollOrigin(originX, originY);
                      size_t differ = 0;
                      const std::vector<cXPerson*> people = People();
                      for (size_t i = 0; i < people.size(); ++i) {
                          cXPerson* person = people[i];
                          // The marker over the head, which steps on by itself, is the person's own 2D
                          // drawing, in both frames.
                          const auto on = [&](const DrawRect& r, int32_t x, int32_t y) {
                              return !r.IsEmpty() && x >= r.left + originX && x < r.right + originX &&
                                     y >= r.top + originY && y < r.bottom + originY;
                          };
                          const auto onMarker = [&](int32_t x, int32_t y) {
                              return on(person->GetScreenRect(), x, y) ||
                                     (i < settledMarkers.size() && on(settledMarkers[i], x, y));
                          };
                          int32_t b[4];
                          person->Animator().GetScreenBounds(b);
                          for (int32_t y = std::max(b[1], 0); y < std::min(b[3], kViewportBottom); ++y)
                              for (int32_t x = std::max(b[0], 0); x < std::min(b[2], whole.width); ++x)
                                  differ += !onMarker(x, y) && settled.At(x, y) != whole.At(x, y) ? 1 : 0;
                      }
                      if (differ != 0)
                          wrong.push_back(std::string(step.what) + ": " + std::to_string(differ) + " pixels");
                  },
                  true),
              0);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

}  // namespace
