// The live-mode people panel in the running game: a slot per member of the house selects that person,
// a click past the members passes on, the motive record follows the selected person and is cleared
// when that person leaves, Space in the open pie moves to the next member, and the portraits' mood
// frames turn at exactly +-25.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "anim/person/cXPerson.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "game/panels/CPState.h"
#include "game/panels/PeopleRoster.h"
#include "game/panels/cWinCPanel.h"
#include "game/panels/cWinPeople.h"
#include "game/panels/cWinPersonRelationships.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "host/InputScript.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/person/MotiveModel.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// Each line of a script is a frame number, an action and its arguments, so "5 click 400 545 left"
// clicks at (400, 545) in frame 5. A script that does not parse fails the test with the parser's
// message but does not stop it: whatever events were filled in are still returned.
std::vector<host::InputEvent> Script(const std::string& text) {
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(text, "test.input", &events, &error)) << error;
    return events;
}

// The family's selected member's name; "" without one.
std::string SelectedName() {
    GameShell* shell = GameShell::GetInstance();
    // Shell, house, family and member can each be absent, as hooks may ask before a house is
    // loaded. Every such case ends in the empty name, which callers take as "not yet".
    Family* family = shell != nullptr && shell->GetHouse() != nullptr ? shell->GetHouse()->GetFamily() : nullptr;
    cXObject* member = family != nullptr ? family->GetSelectedMember() : nullptr;
    if (member == nullptr)
        return "";
    // GetName fills a length-prefixed string: byte 0 holds the count and the characters start at
    // byte 1. With a one-byte count the longest name needs 1 + 255 bytes, which is the size of
    // this buffer.
    uint8_t name[256] = {0};
    member->GetName(name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

TEST(PeoplePanelTest, MoodsOfExactlyTwentyFiveShowTheFirstFrame) {
    const struct {
        float mood;
        int32_t frame;
    } cases[] = {{25.0f, 0}, {-25.0f, 0}, {0.0f, 0}, {25.01f, 1}, {100.0f, 1}, {-25.01f, 2}, {-100.0f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(PortraitMoodFrame(c.mood), c.frame) << c.mood;
}

TEST(PeoplePanelTest, TheFirstPanelStaysTheGamesPanel) {
    {
        // The inner scope destroys the second panel while the first still lives. Its destructor
        // must leave the registered panel alone, since it never became that panel; only the end of
        // the first one clears the pointer.
        cWinPeople first(nullptr);
        {
            cWinPeople second(nullptr);
            EXPECT_EQ(GetPeoplePanel(), &first);
        }
        EXPECT_EQ(GetPeoplePanel(), &first);
    }
    EXPECT_EQ(GetPeoplePanel(), nullptr);
    EXPECT_EQ(GetPeoplePieMenu(), nullptr);
}

// Slot 0 of the panel holds Ada (roster 3), slot 1 Bruno (roster 1); slot 2 is past the two members.
TEST_F(ControlProgramTest, ASlotSelectsItsMemberAndAClickPastTheMembersPassesOn) {
    struct Case {
        const char* name;
        const char* script;
        int32_t person;  // -2: unchanged
    };
    // The "slot 0" case picks slot 1 first, so that its second click has a selection to change and
    // cannot pass merely because person 3 was selected from the start.
    const Case cases[] = {
        {"slot 1", "5 click 400 545 left\n", 1},
        {"slot 0", "5 click 400 545 left\n8 click 270 490 left\n", 3},
        {"past the members", "5 click 520 480 left\n", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -5 is a value that no expectation below accepts for the slot. If the hooks never ran,
        // before and after would agree at -5, but the slot would still be -5 where -1 is expected,
        // and the case fails.
        int32_t before = -5;
        int32_t after = -5;
        int32_t slot = -5;
        std::string name;
        ASSERT_EQ(Run(
                      12,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          // The hooks run later than the lambda that installs them, so app is
                          // bound anew to the HookedApp itself and not to that lambda's parameter.
                          // The results are locals of the test body, which outlives Run, and can
                          // be captured plainly by reference.
                          app.onStart = [&, &app = app] { before = app.GetPanelState()->GetRosterPerson(); };
                          app.onExit = [&, &app = app] {
                              after = app.GetPanelState()->GetRosterPerson();
                              name = app.GetPanelState()->GetPersonInfo();
                              slot = GetPeoplePanel() != nullptr ? GetPeoplePanel()->GetSelectedSlot() : -5;
                          };
                      },
                      "", "", Script(c.script)),
                  0);
        EXPECT_EQ(after, c.person == -2 ? before : c.person);
        EXPECT_EQ(name, RosterPersonName(after));
        // The slot is the person's place in the house and not the roster number: person 3 sits in
        // slot 0 and person 1 in slot 1. Anyone else has no slot, which reads as -1.
        EXPECT_EQ(slot, after == 3 ? 0 : (after == 1 ? 1 : -1));
    }
}

TEST_F(ControlProgramTest, WhenTheSelectedPersonLeavesTheRecordIsCleared) {
    std::string before;
    // The start values differ from the expected ones, so an empty text or a zero mood can only
    // come from the hook having run to its end.
    std::string after = "unset";
    int32_t mood = -1;
    int32_t slot = -5;
    ASSERT_EQ(Run(
                  12,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      bool gone = false;
                      // gone is local to the installing lambda, so the hook keeps its own copy,
                      // and mutable lets that copy change. It makes the deletion happen once, on
                      // the first message where a selected person and a filled-in record are both
                      // there.
                      app.onMessage = [&, gone, &app = app](const MSG&) mutable {
                          CPState* state = app.GetPanelState();
                          if (gone || state == nullptr || state->FindRosterPerson() == nullptr ||
                              GetPeoplePanel() == nullptr || state->GetPersonInfo().empty())
                              return;
                          gone = true;
                          // The name has to be copied ahead of the deletion, because the refresh
                          // below empties the record it comes from.
                          before = state->GetPersonInfo();
                          ObjectModule* module = GameShell::GetInstance()->GetHouse()->GetObjectModule();
                          // The person goes at once, and the refresh is called by hand within the
                          // same message. No other frame work comes between them, so the values
                          // read next are the result of this one refresh.
                          module->DeleteObjectNow(state->FindRosterPerson()->GetId(), false);
                          // The live-mode refresh that follows.
                          GetPeoplePanel()->UpdatePersonInfo(state);
                          after = state->GetPersonInfo();
                          mood = state->GetPersonValue(10);
                          slot = GetPeoplePanel()->GetSelectedSlot();
                      };
                  },
                  "", "", Script("10 move 400 300\n")),
              0);
    EXPECT_EQ(before, "Ada");
    EXPECT_EQ(after, "");
    EXPECT_EQ(mood, 0);
    EXPECT_EQ(slot, -1);
}

// The live-mode refresh selects the slot every frame: the panel is repainted only when the selected
// slot or a portrait's mood frame changed.
TEST_F(ControlProgramTest, TheRefreshRepaintsThePanelOnlyWhenTheSelectionOrAMoodChanged) {
    std::vector<bool> dirty;
    ASSERT_EQ(Run(
                  10,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onMessage = [&, &app = app](const MSG&) {
                          CPState* state = app.GetPanelState();
                          cWinPeople* panel = GetPeoplePanel();
                          // An empty result list doubles as the "not done yet" flag: the steps
                          // below fill it in one go, and later messages return here.
                          if (!dirty.empty() || state == nullptr || panel == nullptr ||
                              state->FindRosterPerson() == nullptr || !panel->IsCreated())
                              return;
                          const int32_t ada = state->GetRosterPerson();
                          // Drawing comes first to use up any repaint still waiting from the step
                          // before. What IsDirty then reports was caused by this selection call
                          // alone.
                          const auto refreshed = [&](int32_t person) {
                              panel->Draw(false);
                              panel->SelectSlotForPerson(person);
                              return panel->IsDirty();
                          };
                          dirty.push_back(refreshed(ada));  // as the last frame's refresh
                          dirty.push_back(refreshed(ada));
                          dirty.push_back(refreshed(1));  // Bruno
                          dirty.push_back(refreshed(1));
                          // Ada's mood turns over: her portrait changes frame.
                          cXPerson* person = FindRosterPerson(ada);
                          // The new mood is chosen to land in another frame whatever the old one
                          // was. Below -25 (frame 2) it becomes 80, which is frame 1; otherwise,
                          // from frame 0 or 1, it becomes -80, which is frame 2.
                          const bool bad = PortraitMoodFrame(person->GetMotive(MotiveModel::kMood)) == 2;
                          person->SetMotive(MotiveModel::kMood, bad ? 80.0f : -80.0f);
                          // Bruno stays selected, so the repaint expected here can only come from
                          // the portrait of a member who is not selected.
                          dirty.push_back(refreshed(1));
                      };
                  },
                  "", "", Script("5 move 400 300\n")),
              0);
    EXPECT_EQ(dirty, (std::vector<bool>{false, false, true, false, true}));
}

TEST_F(ControlProgramTest, TheRefreshRepaintsTheSelectorAndThePersonPanelOnlyWhenWhatTheyShowChanged) {
    // After each step: whether the selector and the shown person panel wait to be painted.
    std::vector<std::pair<bool, bool>> dirty;
    ASSERT_EQ(Run(
                  10,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onMessage = [&, &app = app](const MSG&) {
                          CPState* state = app.GetPanelState();
                          cWinCPanel* panel = state != nullptr ? state->GetPanel() : nullptr;
                          // The steps start only with person panel 0 shown, because the later
                          // switch to panel 2 must be a real change. As above, the filled list
                          // stops a second run.
                          if (!dirty.empty() || panel == nullptr || !panel->IsCreated() ||
                              state->FindRosterPerson() == nullptr || panel->GetSelectedPersonPanel() != 0)
                              return;
                          cJXWinNicePushBtn* selector = panel->GetPersonSelector();
                          // What waits to be painted after the step, and then the frame's draw.
                          const auto step = [&](auto change) {
                              change();
                              // The shown panel is looked up after the change, since a step may
                              // switch panels; the one now visible is the one that counts. The
                              // draw follows the reading and leaves both windows clean for the
                              // next step.
                              cJXWinGenDlg* shown = panel->GetPersonPanel(panel->GetSelectedPersonPanel());
                              dirty.emplace_back(selector->IsDirty(), shown->IsDirty());
                              panel->Draw(false);
                          };
                          const auto refresh = [&] { panel->Refresh(state); };
                          // This refresh and draw take up whatever changed before the test began,
                          // so that the first recorded step starts from an up-to-date, painted
                          // panel.
                          panel->Refresh(state);
                          panel->Draw(false);
                          step(refresh);
                          step(refresh);
                          // A motive with a bar of its own turns over.
                          cXPerson* person = FindRosterPerson(state->GetRosterPerson());
                          step([&] {
                              // The new value has the opposite sign and lies at least 80 away from
                              // the old one, so the bar is sure to move: -10 becomes 80, and 50
                              // becomes -80.
                              person->SetMotive(7, person->GetMotive(7) < 0 ? 80.0f : -80.0f);
                              refresh();
                          });
                          step(refresh);
                          // Switching the panel dirties the selector as well as the newly shown
                          // panel, while the motive change above touches the panel alone. The
                          // plain refresh after each shows that one draw settles it.
                          step([&] { panel->ShowPersonPanel(2); });
                          step(refresh);
                      };
                  },
                  "", "", Script("5 move 400 300\n")),
              0);
    using Dirty = std::pair<bool, bool>;
    EXPECT_EQ(dirty, (std::vector<Dirty>{
                         {false, false}, {false, false}, {false, true}, {false, false}, {true, true}, {false, false}}));
}

TEST_F(ControlProgramTest, SpaceInTheOpenPieMovesToTheNextMemberAndOffersAgain) {
    std::string before;
    std::string after;
    ASSERT_EQ(Run(
                  20,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onMessage = [&](const MSG&) {
                          // Only the first name found is kept. Messages that arrive before the
                          // family is there give "" and leave before empty, so the next message
                          // tries again.
                          if (before.empty())
                              before = SelectedName();
                      };
                      app.onExit = [&] { after = SelectedName(); };
                  },
                  "", "", Script("5 move 447 190\n8 click 447 190 left\n11 key Space\n15 key Escape\n")),
              0);
    EXPECT_EQ(before, "Ada");
    EXPECT_EQ(after, "Bruno");
}

// Edda (roster 4) lives elsewhere: she is made near the view's centre, but with every tile taken there
// is nowhere to put her and nothing of her is left on the plot.
TEST_F(ControlProgramTest, NoFreeTileNearTheCentreLeavesNoPerson) {
    // Each start value is the opposite of what is expected, so all three checks fail if the hook
    // never gets to run.
    int32_t added = -1;
    bool found = true;
    bool madeOnceFree = false;
    ASSERT_EQ(Run(
                  10,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      bool done = false;
                      app.onMessage = [&, done](const MSG&) mutable {
                          House* house =
                              GameShell::GetInstance() != nullptr ? GameShell::GetInstance()->GetHouse() : nullptr;
                          if (done || house == nullptr || house->GetObjectModule() == nullptr)
                              return;
                          done = true;
                          ObjectModule* module = house->GetObjectModule();
                          Array2D& objects = house->GetWorld()->Objects(1);
                          std::vector<int16_t> saved;
                          for (int32_t y = 0; y < objects.GetRows(); ++y)
                              for (int32_t x = 0; x < objects.GetColumns(); ++x) {
                                  saved.push_back(objects.Get<int16_t>(y, x));
                                  // Every tile is marked as taken and its real content saved row
                                  // by row, so tile (y, x) lands at index y * columns + x. The
                                  // restoring loop must walk in the same order.
                                  objects.Set<int16_t>(y, x, 0x7F);
                              }
                          const int32_t before = module->GetObjectCount();
                          CreateRosterPerson(4);
                          // A net count also covers a person who was made and then removed again
                          // for want of a tile: one added and one deleted gives 0.
                          added = module->GetObjectCount() - before;
                          found = FindRosterPerson(4) != nullptr;
                          size_t i = 0;
                          for (int32_t y = 0; y < objects.GetRows(); ++y)
                              for (int32_t x = 0; x < objects.GetColumns(); ++x)
                                  objects.Set<int16_t>(y, x, saved[i++]);
                          // The same call now succeeds, which shows that the full tiles were what
                          // stopped the first one. The grid had to be restored for this, and for
                          // the frames the game still runs.
                          CreateRosterPerson(4);
                          madeOnceFree = FindRosterPerson(4) != nullptr;
                      };
                  },
                  "", "", Script("5 move 400 300\n")),
              0);
    EXPECT_EQ(added, 0);
    EXPECT_FALSE(found);
    EXPECT_TRUE(madeOnceFree);
}

// Ada's relationships panel shows Bruno's face; once she is alone on the plot it draws nothing over
// its frame.
class ShownRelationships : public cWinPersonRelationships {
public:
    using cWinPersonRelationships::cWinPersonRelationships;
    using cWinPersonRelationships::PaintBars;
};

TEST_F(ControlProgramTest, TheRelationshipsOfAPersonAloneAreOnlyTheFrame) {
    int32_t withBruno = -1;
    int32_t alone = -1;
    ASSERT_EQ(
        Run(
            10,
            [&](HookedApp& app) {
                app.withGameView = true;
                bool done = false;
                app.onMessage = [&, done, &app = app](const MSG&) mutable {
                    CPState* state = app.GetPanelState();
                    // Bruno must be present as well, or the first count would already be that of a
                    // person alone.
                    if (done || state == nullptr || state->FindRosterPerson() == nullptr ||
                        FindRosterPerson(1) == nullptr)
                        return;
                    done = true;
                    constexpr uint16_t kBlank = 0x1234;
                    cJXBuffer buffer;
                    // A failed ASSERT leaves only this hook and not the test. Both counts then
                    // stay at -1, which the checks at the end reject too.
                    ASSERT_TRUE(buffer.Init(cWinPersonGraph::kWidth, cWinPersonGraph::kHeight,
                                            JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false));
                    ShownRelationships panel(state);
                    // Counts the pixels PaintBars changes: the buffer is filled with one colour,
                    // painted, and compared with that colour. Filling and reading each take their
                    // own lock, and neither is held while the panel paints. Refilling on every
                    // call keeps the first painting out of the second count.
                    const auto paintAndCount = [&] {
                        buffer.LockColor(kJXLockFill);
                        buffer.FillRect(kBlank, JXRect{0, 0, cWinPersonGraph::kWidth, cWinPersonGraph::kHeight},
                                        nullptr);
                        buffer.UnlockColor(kJXLockFill);
                        panel.PaintBars(&buffer, 0, 0);
                        int32_t lit = 0;
                        buffer.LockColor(kJXLockPixels);
                        for (int32_t y = 0; y < cWinPersonGraph::kHeight; ++y)
                            for (int32_t x = 0; x < cWinPersonGraph::kWidth; ++x)
                                lit += buffer.GetPixel(x, y) != kBlank;
                        buffer.UnlockColor(kJXLockPixels);
                        return lit;
                    };
                    withBruno = paintAndCount();
                    ObjectModule* module = GameShell::GetInstance()->GetHouse()->GetObjectModule();
                    // Bruno is deleted between two paintings by the same panel object, so the
                    // second count is 0 only if the panel looks up who is on the plot each time it
                    // paints.
                    module->DeleteObjectNow(FindRosterPerson(1)->GetId(), false);
                    alone = paintAndCount();
                };
            },
            "", "", Script("5 move 400 300\n")),
        0);
    EXPECT_GT(withBruno, 0);
    EXPECT_EQ(alone, 0);
}

}  // namespace
