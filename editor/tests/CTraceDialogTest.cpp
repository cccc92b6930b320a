// The trace window of the behaviour editor: what it shows at each refresh, and its closing.
#include "editor/windows/CTraceDialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/app/EditorInGame.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TraceState.h"
#include "sim/tree/Tracer.h"

namespace {

class ClosingListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        if (code == kCmdTraceWindowClosing) {
            closed = argument;
        }
        return 0;
    }
    int32_t closed = 0;
};

TEST(CTraceDialogTest, ShowsTheTraceStateAndTellsTheTracerWhenItCloses) {
    const int32_t openBefore = CTraceDialog::GetOpenCount();
    TraceState state(7);
    // Owned here as the tracer would own it.
    std::unique_ptr<TraceWindow> window(GetTraceDialogs().OpenTraceWindow(&state));
    auto* dialog = dynamic_cast<CTraceDialog*>(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTraceState(), &state);
    EXPECT_EQ(CTraceDialog::GetOpenCount(), openBefore + 1);

    state.SetWindow(window.get());
    state.SetState(kTraceAtBreakpoint);
    EXPECT_EQ(dialog->GetRefreshCount(), 2);
    EXPECT_EQ(dialog->GetStateLine(), "***Breakpoint");
    dialog->Raise();
    EXPECT_EQ(dialog->GetRaiseCount(), 1);

    // Closing only tells the owner, which destroys the window.
    ClosingListener listener;
    dialog->Close();
    EXPECT_EQ(listener.closed, 7);
    EXPECT_EQ(CTraceDialog::GetOpenCount(), openBefore + 1);
    state.SetWindow(nullptr);
    window.reset();
    EXPECT_EQ(CTraceDialog::GetOpenCount(), openBefore);
    // Opening a trace window starts the editor when it can (after another test made its desktop).
    StopEditorInGame();
}

}  // namespace
