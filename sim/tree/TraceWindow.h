// The window of a traced object, as the tracer drives it, and what opens one. The game installs the
// behaviour editor's; until then, and in tools and tests, traces run without windows.
#pragma once

class TraceState;

class TraceWindow {
public:
    // Destroying the window closes it.
    virtual ~TraceWindow() = default;

    // Brings the window to the front.
    virtual void Raise() = 0;
    // Redraws every pane from the trace state.
    virtual void RefreshAll() = 0;
};

class TraceWindows {
public:
    virtual ~TraceWindows() = default;

    // The window of a new trace, owned by the tracer from then on; null when none opens. A window the
    // user closes says so with kCmdTraceWindowClosing, and the tracer destroys it.
    virtual TraceWindow* OpenTraceWindow(TraceState* state) = 0;
};

// The installed windows, else none.
TraceWindows& GetTraceWindows();
// Null goes back to no windows.
void SetTraceWindows(TraceWindows* windows);
