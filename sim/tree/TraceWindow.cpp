/*
 * Keeps the installed window opener as a pointer it does not own, and hands out a fallback that
 * opens no window while none is installed.
 */
#include "sim/tree/TraceWindow.h"

namespace {

class NoTraceWindows final : public TraceWindows {
public:
    TraceWindow* OpenTraceWindow(TraceState*) override { return nullptr; }
};

NoTraceWindows gNoTraceWindows;
TraceWindows* gTraceWindows = nullptr;

}  // namespace

TraceWindows& GetTraceWindows() {
    return gTraceWindows != nullptr ? *gTraceWindows : gNoTraceWindows;
}

void SetTraceWindows(TraceWindows* windows) {
    gTraceWindows = windows;
}
