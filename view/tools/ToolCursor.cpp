#include "view/tools/ToolCursor.h"

namespace {
ToolCursorTarget* gTarget = nullptr;
}  // namespace

void ToolCursorTarget::Install(ToolCursorTarget* target) {
    gTarget = target;
}

void ToolCursorTarget::Uninstall(ToolCursorTarget* target) {
    if (gTarget == target)
        gTarget = nullptr;
}

ToolCursorTarget* ToolCursorTarget::Current() {
    return gTarget;
}

void SetToolCursor(int32_t cursorId) {
    if (gTarget != nullptr)
        gTarget->SetToolCursor(cursorId);
}
