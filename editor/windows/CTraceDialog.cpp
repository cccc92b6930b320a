#include "editor/windows/CTraceDialog.h"

#include "editor/app/EditorInGame.h"

#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TraceState.h"
#include "sim/tree/Tracer.h"
#include "sim/tree/TreeSim.h"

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
    TreeStackFrame* top = nullptr;
    int32_t size = 0;
    frameLines_.clear();
    if (state_ != nullptr && state_->GetObjectStack(&top, &size)) {
        frameLines_ = DescribeFrames(top, size);
    }
}

std::vector<std::string> CTraceDialog::DescribeFrames(const TreeStackFrame* top, int32_t size) {
    std::vector<std::string> lines;
    for (int32_t i = 0; top != nullptr && i < size; ++i) {
        const TreeStackFrame* frame = top - i;  // the frames lie side by side, the top one last
        if (frame->treeId < 0) {
            continue;
        }
        uint8_t name[256];
        frame->GetTreeName(name);
        uint8_t text[256] = {0};
        if (frame->source != nullptr) {
            frame->source->GetNodeTextAt(frame->treeId, frame->node, text);
        }
        lines.push_back(std::string(reinterpret_cast<const char*>(name + 1), name[0]) + ", node " +
                        std::to_string(frame->node) + ": " +
                        std::string(reinterpret_cast<const char*>(text + 1), text[0]));
    }
    return lines;
}

void CTraceDialog::Close() {
    // The tracer owns this window: it drops the trace and destroys the window, so nothing of it may be
    // touched after the broadcast.
    if (state_ != nullptr) {
        Commander::Broadcast(kCmdTraceWindowClosing, state_->GetObjectId());
    }
}

CTraceDialog* CreateTraceDialog(TraceState* state) {
    // The trace windows live on the editor's desktop: the editor runs first.
    StartEditorInGame();
    return new CTraceDialog(state);
}

TraceWindows& GetTraceDialogs() {
    static TraceDialogs dialogs;
    return dialogs;
}
