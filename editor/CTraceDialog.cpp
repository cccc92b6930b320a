#include "editor/CTraceDialog.h"

#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TraceState.h"
#include "sim/tree/Tracer.h"

namespace {

int32_t gOpenTraceDialogs = 0;

class TraceDialogs final : public TraceWindows {
public:
    TraceWindow* OpenTraceWindow(TraceState* state) override { return CreateTraceDialog(state); }
};

}  // namespace

CTraceDialog::CTraceDialog(TraceState* state) : state_(state) {
    ++gOpenTraceDialogs;
}

CTraceDialog::~CTraceDialog() {
    --gOpenTraceDialogs;
}

int32_t CTraceDialog::GetOpenCount() {
    return gOpenTraceDialogs;
}

void CTraceDialog::Raise() {
    ++raiseCount_;
}

void CTraceDialog::RefreshAll() {
    ++refreshCount_;
    stateLine_ = std::string("***") + TraceState::GetStateText(state_ != nullptr ? state_->GetState() : 0);
}

void CTraceDialog::Close() {
    // The tracer owns this window: it drops the trace and destroys the window, so nothing of it may be
    // touched after the broadcast.
    if (state_ != nullptr) {
        Commander::Broadcast(kCmdTraceWindowClosing, state_->GetObjectId());
    }
}

CTraceDialog* CreateTraceDialog(TraceState* state) {
    return new CTraceDialog(state);
}

TraceWindows& GetTraceDialogs() {
    static TraceDialogs dialogs;
    return dialogs;
}
