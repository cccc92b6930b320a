// A click on a person drawn in a seat or a bed picks the person, wherever on the figure it lands, in every
// turn of the view and at every zoom: the seat holds the person and the objects layer gives the seat's
// tile, so the person is found by its figure. The selected other person's pie then offers what it offers
// on that person (Chat on someone seated, not on someone in bed). Where the figure does not cover the seat
// a click is still the seat's, and an empty seat is the seat, offering its own interaction. Each case is a
// headless run of the sample house, paused, the person seated and then taken out of the world: the pixels
// that differ between the two pictures are the figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "anim/person/cXPerson.h"
#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"
#include "sim/object/cXObject.h"
#include "sim/person/MotiveModel.h"
#include "sim/tests/TileCentre.h"
#include "sim/tree/Behavior.h"
#include "view/house/HouseViewer.h"

namespace {

constexpr uint32_t kArmchairGuid = 0x54560032;
constexpr uint32_t kBenchLeftGuid = 0x5456000D;
constexpr uint32_t kBenchRightGuid = 0x5456000E;
constexpr uint32_t kDiningChairGuid = 0x54560013;
// The bed's foot part, which carries its "sleep".
constexpr uint32_t kBedFootGuid = 0x54560021;
constexpr uint32_t kFridgeGuid = 0x54560003;
constexpr uint32_t kSnackGuid = 0x54560004;
// The fridge's meal tree, and the ticks it takes the fridge to see a snack put into its shelf.
constexpr int16_t kFridgeEatTree = 4098;
constexpr int32_t kFridgeLooks = 40;

constexpr int32_t kTicksPerGameMinute = 30;
constexpr int32_t kTicksToSit = 20 * kTicksPerGameMinute;
// The figure settles into its pose after it is put into the seat.
constexpr int32_t kTicksToSettle = kTicksPerGameMinute;
constexpr int32_t kViewportBottom = 450;
// Frames from a change of the view to the picture taken of it: the view has drawn it twice by then.
constexpr int kFramesPerView = 4;
constexpr int kFirstFrame = 20;
// Pixels around the figure's rectangle that are looked at too.
constexpr int32_t kAround = 6;
// A click this many pixels or more off the figure's outline is beside it.
constexpr int32_t kBesideFigure = 3;
// A figure of more pixels than these is seen.
constexpr size_t kFigureSeen = 20;

struct SeatCase {
    const char* name;
    uint32_t seat;
    // Where the person starts, and where the other stands meanwhile, away from it.
    int fromX, fromY;
    int otherX, otherY;
    // Seated by a meal from the fridge at the dining table (a dining chair offers nothing: the meal seats
    // the eater on the chair nearest), else ordered by the seat's first interaction.
    bool byMeal;
    // Whether the other's pie offers Chat on the person there.
    bool chatOffered;
    // In how many turns at each zoom the figure is seen at the least: someone in bed lies under the cover.
    int32_t turnsSeen;
};

constexpr SeatCase kCases[] = {
    {"the armchair", kArmchairGuid, 12, 13, 17, 11, false, true, 2},
    {"the bench's left end", kBenchLeftGuid, 24, 12, 16, 11, false, true, 2},
    {"the bench's right end", kBenchRightGuid, 24, 17, 16, 11, false, true, 2},
    {"a dining chair", kDiningChairGuid, 16, 12, 11, 12, true, true, 2},
    {"a bed", kBedFootGuid, 16, 12, 11, 12, false, false, 0},
};

struct ViewSetting {
    int32_t zoom;
    int32_t rotation;
};

// Every zoom and turn, after a first look that only readies the view (the first frames after the house
// came up still draw it anew) and is not checked.
constexpr size_t kWarmUp = 1;
std::vector<ViewSetting> Settings() {
    std::vector<ViewSetting> settings{ViewSetting{1, 0}};
    for (int32_t zoom = 1; zoom <= 3; ++zoom) {
        for (int32_t rotation = 0; rotation < 4; ++rotation)
            settings.push_back(ViewSetting{zoom, rotation});
    }
    return settings;
}

// One picture of the view and the object a click finds at each pixel of the region looked at.
struct Look {
    Frame frame;
    int32_t region[4] = {0, 0, 0, 0};  // left, top, right, bottom
    std::vector<int32_t> picked;
    int32_t Picked(int32_t x, int32_t y) const {
        return picked[static_cast<size_t>((y - region[1]) * (region[2] - region[0]) + (x - region[0]))];
    }
};

struct Outcome {
    int16_t person = 0;
    int16_t seat = 0;
    bool seated = false;
    std::vector<Look> with;
    std::vector<Look> without;
    // The names the other's pie offered on what a click on the figure found, and on the empty seat.
    std::vector<std::string> onFigure;
    std::vector<std::string> onEmptySeat;
    bool figureClickFound = false;
    bool seatClickFound = false;
};

ObjectModule* Module() {
    return GameShell::GetInstance()->GetHouse()->GetObjectModule();
}

cXPerson* PersonNamed(const char* wanted) {
    for (cXObject* object : Module()->GetPeople()) {
        uint8_t name[256];
        object->GetName(name);
        if (name[0] == std::strlen(wanted) && std::memcmp(name + 1, wanted, name[0]) == 0)
            return dynamic_cast<cXPerson*>(object);
    }
    return nullptr;
}

cXObject* FirstWithGuid(uint32_t guid) {
    for (cXObject* object = Module()->GetHead(); object != nullptr; object = object->GetNext()) {
        if (object->GetDefinition() != nullptr && object->GetDefinition()->GetGUID() == guid)
            return object;
    }
    return nullptr;
}

// Standing still on the tile, every need met and kept so.
void StandAt(cXPerson* person, int x, int y) {
    person->ResetActions(nullptr);
    for (int16_t m = 0; m < 16; ++m)
        person->SetMotive(m, 100.0f);
    person->SetPersonData(kPersonMotivesFrozen, 1);
    person->RemoveFromWorld();
    EXPECT_TRUE(person->PlaceAt(TileCentre(x, y), nullptr, 0));
    person->Animator().InvalidatePosition();
}

bool Tick() {
    int32_t runState = -1;
    GameShell::GetInstance()->GetHouse()->GetSimulator()->Tick(&runState);
    return runState == kRunNormal;
}

// The person sits (or lies) in the seat, or at a meal on a chair at the table, and stays there a while;
// the seat it is held by, or null.
cXObject* SeatIn(cXPerson* person, cXObject* seat, bool byMeal) {
    if (byMeal) {
        cXObject* fridge = FirstWithGuid(kFridgeGuid);
        cXObject* snack = FirstWithGuid(kSnackGuid);
        if (fridge == nullptr || snack == nullptr || !snack->MoveTo(fridge->GetPosition(), fridge, 0))
            return nullptr;
        for (int32_t tick = 0; tick < kFridgeLooks; ++tick)
            EXPECT_TRUE(Tick());
        person->ResetActions(nullptr);
        person->SetMotive(MotiveModel::kHunger, -50.0f);
        if (!person->PushObjectTree(fridge, nullptr, kFridgeEatTree))
            return nullptr;
    } else if (!GiveOrder(person, seat->GetId(), 0)) {
        return nullptr;
    }
    auto held = [&]() -> cXObject* {
        cXObject* container = person->GetContainer();
        const bool wanted = container != nullptr && container->GetDefinition() != nullptr &&
                            container->GetDefinition()->GetGUID() == seat->GetDefinition()->GetGUID();
        return wanted ? container : nullptr;
    };
    for (int32_t ticks = 0; ticks < kTicksToSit && held() == nullptr; ++ticks)
        EXPECT_TRUE(Tick());
    for (int32_t settle = 0; settle < kTicksToSettle; ++settle)
        EXPECT_TRUE(Tick());
    return held();
}

std::vector<std::string> OfferedNames(cXPerson* person, cXObject* object) {
    std::vector<std::string> names;
    for (const OfferedInteraction& offered : PieInteractions(person, object)) {
        uint8_t name[256] = {0};
        object->GetDefinition()->GetBehavior()->GetTreeName(offered.actionTree, name);
        names.emplace_back(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    return names;
}

Look TakeLook(const HouseViewer& view, const int32_t region[4]) {
    Look look;
    look.frame = Capture(*host::CurrentFrameBuffer());
    std::copy(region, region + 4, look.region);
    for (int32_t y = region[1]; y < region[3]; ++y) {
        for (int32_t x = region[0]; x < region[2]; ++x)
            look.picked.push_back(view.ObjectAtPoint(x, y));
    }
    return look;
}

class SeatedPersonPickTest : public ControlProgramTest {
protected:
    static Outcome RunCase(const SeatCase& c) {
        Outcome outcome;
        const std::vector<ViewSetting> settings = Settings();
        // Each setting with the person seated, then each without.
        const int frames = kFirstFrame + 2 * static_cast<int>(settings.size()) * kFramesPerView + 4;
        EXPECT_EQ(Run(frames,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] {
                              HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                              ASSERT_NE(view, nullptr);
                              app.GetPanelState()->SetPaused(true);
                              // Nobody selected, so that no marker is drawn over anyone.
                              app.GetPanelState()->SetMode(CPState::kModeOptions, false);
                              GameShell::GetInstance()->GetHouse()->GetFamily()->SelectMember(nullptr);
                              app.GetPanelState()->SetWallMode(CPState::kWallsCutDown);
                              app.GetPanelState()->MarkChanged(CPState::kChangeWallMode);
                              cXPerson* person = PersonNamed("Ada");
                              cXPerson* other = PersonNamed("Bruno");
                              cXObject* seat = FirstWithGuid(c.seat);
                              ASSERT_TRUE(person != nullptr && other != nullptr && seat != nullptr);
                              outcome.person = person->GetId();
                              StandAt(other, c.otherX, c.otherY);
                              StandAt(person, c.fromX, c.fromY);
                              seat = SeatIn(person, seat, c.byMeal);
                              ASSERT_NE(seat, nullptr) << "never sat down";
                              // The snack in the eater's hand is no part of the figure.
                              if (cXObject* held = person->GetSlotObject(0))
                                  Module()->DeleteObject(held->GetId());
                              outcome.seated = true;
                              outcome.seat = seat->GetId();
                              // Wherever the other went meanwhile, it stands away from the seat now.
                              StandAt(other, c.otherX, c.otherY);
                              auto* probe = new ControlPanel();
                              probe->SetRect(JXRect{0, 599, 1, 600});
                              ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(probe));
                              probe->onFrame = [&, view, person, other, seat, settings](int frame) {
                                  const int step = frame - kFirstFrame;
                                  if (step < 0 || step >= 2 * static_cast<int>(settings.size()) * kFramesPerView)
                                      return;
                                  const size_t index = static_cast<size_t>(step / kFramesPerView) % settings.size();
                                  const bool seated = step / kFramesPerView < static_cast<int>(settings.size());
                                  if (step % kFramesPerView == 0) {
                                      if (!seated && index == 0)
                                          person->RemoveFromWorld();
                                      view->SetZoom(settings[index].zoom);
                                      view->SetRotation(settings[index].rotation);
                                      view->CenterOnWorldPoint(seat->GetPosition().v, seat->GetPosition().h);
                                      return;
                                  }
                                  if (step % kFramesPerView != kFramesPerView - 1)
                                      return;
                                  if (seated) {
                                      int32_t b[4];
                                      person->Animator().GetScreenBounds(b);
                                      if (b[0] >= b[2]) {
                                          // Hidden whole behind the seat's back: the seat in the view's middle.
                                          const int32_t middle[4] = {400 - kAround, 225 - kAround, 400 + kAround,
                                                                     225 + kAround};
                                          std::copy(middle, middle + 4, b);
                                      }
                                      const int32_t region[4] = {
                                          std::max(b[0] - kAround, 0), std::max(b[1] - kAround, 0),
                                          std::min(b[2] + kAround, 800), std::min(b[3] + kAround, kViewportBottom)};
                                      outcome.with.push_back(TakeLook(*view, region));
                                  } else {
                                      outcome.without.push_back(TakeLook(*view, outcome.with[index].region));
                                  }
                                  const Look& look = seated ? outcome.with.back() : outcome.without.back();
                                  // What the other's pie offers on what a click finds on the figure, then
                                  // on the seat where the figure was, in the first view that shows them.
                                  const int32_t wanted = seated ? person->GetId() : seat->GetId();
                                  const bool found = seated ? outcome.figureClickFound : outcome.seatClickFound;
                                  for (size_t i = 0; i < look.picked.size() && !found; ++i) {
                                      if (look.picked[i] != wanted)
                                          continue;
                                      cXObject* clicked =
                                          ClickedObject(Module()->GetObject(static_cast<int16_t>(look.picked[i])));
                                      (seated ? outcome.figureClickFound : outcome.seatClickFound) =
                                          clicked != nullptr && clicked->GetId() == wanted;
                                      (seated ? outcome.onFigure : outcome.onEmptySeat) = OfferedNames(other, clicked);
                                      break;
                                  }
                              };
                          };
                      }),
                  0);
        return outcome;
    }
};

TEST_F(SeatedPersonPickTest, AClickOnThePersonInTheSeatIsThePersonAndBesideItTheSeat) {
    const std::vector<ViewSetting> settings = Settings();
    for (const SeatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunCase(c);
        ASSERT_TRUE(outcome.seated) << "never sat down";
        ASSERT_EQ(outcome.with.size(), settings.size());
        ASSERT_EQ(outcome.without.size(), settings.size());
        int32_t turnsSeen[4] = {0, 0, 0, 0};
        for (size_t i = kWarmUp; i < settings.size(); ++i) {
            SCOPED_TRACE("zoom " + std::to_string(settings[i].zoom) + ", turn " + std::to_string(settings[i].rotation));
            const Look& with = outcome.with[i];
            const Look& without = outcome.without[i];
            const int32_t width = with.region[2] - with.region[0];
            const int32_t height = with.region[3] - with.region[1];
            std::vector<bool> onFigure(static_cast<size_t>(width * height), false);
            size_t figure = 0;
            size_t missed = 0;
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const int32_t sx = with.region[0] + x;
                    const int32_t sy = with.region[1] + y;
                    if (NearPixel(with.frame.At(sx, sy), without.frame.At(sx, sy), 2))
                        continue;
                    onFigure[static_cast<size_t>(y * width + x)] = true;
                    ++figure;
                    missed += with.Picked(sx, sy) != outcome.person ? 1 : 0;
                }
            }
            // The seat clearly beside the figure, a few pixels off its outline, is still the seat.
            auto nearFigure = [&](int32_t x, int32_t y) {
                for (int32_t dy = -kBesideFigure; dy <= kBesideFigure; ++dy) {
                    for (int32_t dx = -kBesideFigure; dx <= kBesideFigure; ++dx) {
                        const int32_t nx = x + dx;
                        const int32_t ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < width && ny < height &&
                            onFigure[static_cast<size_t>(ny * width + nx)])
                            return true;
                    }
                }
                return false;
            };
            size_t seatPixels = 0;
            size_t seatTaken = 0;
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const int32_t sx = with.region[0] + x;
                    const int32_t sy = with.region[1] + y;
                    if (without.Picked(sx, sy) != outcome.seat || nearFigure(x, y))
                        continue;
                    ++seatPixels;
                    seatTaken += with.Picked(sx, sy) != outcome.seat ? 1 : 0;
                }
            }
            // Seen from behind, the figure may be hidden by the seat's back.
            turnsSeen[settings[i].zoom] += figure > kFigureSeen ? 1 : 0;
            // A pixel or two along the outline may read the depth of what lies behind.
            EXPECT_LE(missed * 100, figure)
                << "of " << figure << " pixels of the figure, these are something else for a click";
            // Where the seat touches the figure (a backrest, a cushion) a click a little off the outline may
            // find the figure: at the farthest zoom a pixel spans a fifth of a tile's height.
            EXPECT_LE(seatTaken * (settings[i].zoom == 1 ? 5 : 20), seatPixels)
                << "of " << seatPixels << " pixels of the seat beside the figure, these are something else for a click";
        }
        for (int32_t zoom = 1; zoom <= 3; ++zoom)
            EXPECT_GE(turnsSeen[zoom], c.turnsSeen) << "the figure is seen in most turns at zoom " << zoom;
        EXPECT_TRUE(outcome.figureClickFound);
        EXPECT_TRUE(outcome.seatClickFound);
        const bool chat = std::find(outcome.onFigure.begin(), outcome.onFigure.end(), "Chat") != outcome.onFigure.end();
        EXPECT_EQ(chat, c.chatOffered);
        // Empty, a seat offers its own interaction; a dining chair none (a meal seats the eater).
        EXPECT_EQ(outcome.onEmptySeat.empty(), c.byMeal);
    }
}

}  // namespace
