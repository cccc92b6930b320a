// The "Tree Tracer" window of the behaviour editor, for one traced object. It shows the object's stack
// frames, the debugger state, the stepping buttons and the variables.
// Stand-in: keeps what it would show at each refresh and draws nothing; the editor's drawn tracer window
// replaces it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/tree/TraceWindow.h"

struct TreeStackFrame;

class CTraceDialog : public TraceWindow {
public:
    explicit CTraceDialog(TraceState* state);
    // Destroying the window object closes it.
    ~CTraceDialog() override;

    CTraceDialog(const CTraceDialog&) = delete;
    CTraceDialog& operator=(const CTraceDialog&) = delete;

    // Brings the window to the front.
    void Raise() override;
    // Redraws every pane from the trace state.
    void RefreshAll() override;
    // The user closed the window: its owner, the tracer, drops the trace (kCmdTraceWindowClosing) and
    // destroys the window.
    void Close();

    TraceState* GetTraceState() const { return state_; }
    int32_t GetRefreshCount() const { return refreshCount_; }
    int32_t GetRaiseCount() const { return raiseCount_; }
    // The state line as last refreshed ("***Stopped", ...).
    const std::string& GetStateLine() const { return stateLine_; }
    // The stack frames pane as last refreshed, top frame first.
    const std::vector<std::string>& GetFrameLines() const { return frameLines_; }
    // One line per frame ("tree name, node N: node text"), from `top` down `size` frames; the machine's
    // sentinel frames are left out.
    static std::vector<std::string> DescribeFrames(const TreeStackFrame* top, int32_t size);
    // Windows currently open.
    static int32_t GetOpenCount();

private:
    TraceState* state_;
    int32_t refreshCount_ = 0;
    int32_t raiseCount_ = 0;
    std::string stateLine_;
    std::vector<std::string> frameLines_;
};

// Makes sure the editor runs and opens the trace window of a traced object.
CTraceDialog* CreateTraceDialog(TraceState* state);
// The trace windows the game installs for the tracer: these dialogs.
TraceWindows& GetTraceDialogs();
