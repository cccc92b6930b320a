// content/tests/live.input in the running game: its click on the fridge and its choice from the pie have
// the selected person carry out the fridge's "Eat".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "host/InputScript.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/cXObject.h"

namespace {

// Reads the script and parses it into events. A file that can't be opened reads as empty text, and
// a parse error fails the test without stopping it, so the caller still has to check for an empty
// list.
std::vector<host::InputEvent> LiveScript() {
    std::ifstream in(std::string(TOVIS_GAME_TEST_DATA) + "../../../content/tests/live.input");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(text, "live.input", &events, &error)) << error;
    // The screenshots are the content tests' to take.
    std::erase_if(events, [](const host::InputEvent& e) { return e.action == host::InputAction::Screenshot; });
    return events;
}

TEST_F(ControlProgramTest, TheLiveScriptsChoiceIsCarriedOutByTheSelectedPerson) {
    const std::vector<host::InputEvent> events = LiveScript();
    ASSERT_FALSE(events.empty());
    std::set<std::string> trees;
    // The frame budget runs 300 frames past the last event left in the script: with that event at
    // frame 200, it is 500.
    ASSERT_EQ(Run(
                  events.back().frame + 300,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      // Messages stop with the script's input: the person's trees are also read at the end.
                      auto look = [&] {
                          // Looked up afresh on each call, because messages can come while there
                          // is no shell, house, family or selected person yet.
                          GameShell* shell = GameShell::GetInstance();
                          Family* family = shell != nullptr && shell->GetHouse() != nullptr
                                               ? shell->GetHouse()->GetFamily()
                                               : nullptr;
                          cXObject* person = family != nullptr ? family->GetSelectedMember() : nullptr;
                          if (person == nullptr)
                              return;
                          // Reads the whole stack, not just its top: a tree that has called
                          // another sits below it.
                          for (int32_t i = 0; i < person->GetStackSize(); ++i) {
                              uint8_t name[256] = {0};
                              person->GetFrame(i)->GetTreeName(name);
                              // Byte 0 is the length and the text starts at byte 1: 3, 'E', 'a',
                              // 't' gives "Eat".
                              trees.insert(std::string(reinterpret_cast<const char*>(name + 1), name[0]));
                          }
                      };
                      // The hooks keep copies of look, which is local to this lambda; the set it
                      // fills belongs to the test body and outlasts the run.
                      app.onMessage = [look](const MSG&) { look(); };
                      app.onExit = look;
                  },
                  "", "", events),
              0);
    std::string seen;
    // Listed in the set's sorted order, not the order the trees ran in.
    for (const std::string& tree : trees)
        seen += " \"" + tree + "\"";
    EXPECT_TRUE(trees.count("Eat") == 1) << "the trees the person ran do not include the fridge's Eat:" << seen;
}

}  // namespace
