// The behaviour editor in the running game: a modal editor dialog holds the game's clock while it runs
// and only then, frames going on meanwhile; the game's view going at the end stops the editor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/app/EditorInGame.h"
#include "editor/base/CDialog.h"
#include "editor/resources/DialogIds.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "host/Display.h"
#include "host/InputScript.h"
#include "sim/house/cSimulator.h"

namespace {

class EditorProgramTest : public ControlProgramTest {};

struct Moment {
    uint64_t frame = 0;
    int32_t ticks = -1;
};

int32_t Ticks() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr && shell->GetSimulator() != nullptr ? shell->GetSimulator()->GetTickCount() : -1;
}

TEST_F(EditorProgramTest, AModalDialogHoldsTheClockOnlyWhileItRuns) {
    // 'e' opens the editor and a key hides its splash; Tovis > Set House Name runs its modal prompt from
    // frame 50 until Escape at frame 90.
    const std::string script =
        "10 key e\n20 window editor\n22 key Escape\n30 click 222 30\n40 key Down\n41 key Down\n50 key Enter\n"
        "90 key Escape\n";
    std::vector<host::InputEvent> events;
    std::string error;
    ASSERT_TRUE(host::ParseInputScript(script, "editor.input", &events, &error)) << error;
    std::vector<Moment> seen;  // at every message of the main loop
    Moment modalStart;
    CDialog::SetModalStartHook([&](CDialog& dialog) {
        if (dialog.GetTemplateId() == kDialogGetString)
            modalStart = Moment{host::FramesPresented(), Ticks()};
    });
    bool editorAtExit = false;
    EXPECT_EQ(Run(
                  140,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onMessage = [&](const MSG&) { seen.push_back(Moment{host::FramesPresented(), Ticks()}); };
                      app.onExit = [&] { editorAtExit = IsEditorInGameRunning(); };
                  },
                  "", "", events),
              0);
    CDialog::SetModalStartHook(nullptr);
    EXPECT_TRUE(editorAtExit);
    EXPECT_FALSE(IsEditorInGameRunning());

    ASSERT_GT(modalStart.frame, 0u) << "the prompt never ran";
    // The first message with a game, the last before the prompt and the first after it.
    Moment first;
    Moment before;
    Moment after;
    for (const Moment& m : seen) {
        if (first.ticks < 0)
            first = m;
        if (m.frame < modalStart.frame)
            before = m;
        else if (after.ticks < 0 && m.frame > modalStart.frame)
            after = m;
    }
    ASSERT_GE(after.ticks, 0);
    EXPECT_GE(after.frame, 90u) << "frames went on while the prompt ran";
    EXPECT_EQ(after.ticks, modalStart.ticks) << "the clock ran during the prompt";
    EXPECT_LT(first.ticks, before.ticks) << "the clock stood before the prompt";
    EXPECT_LT(after.ticks, seen.back().ticks) << "the clock stood after the prompt";
}

}  // namespace
