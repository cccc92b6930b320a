/*
 * Forwards cursor requests to the one installed function, dropping them while it is null.
 */
#include "view/tools/ToolCursor.h"

namespace {

ToolCursorSetter gSetter = nullptr;

}  // namespace

void SetToolCursor(int32_t cursor) {
    if (gSetter != nullptr)
        gSetter(cursor);
}

void InstallToolCursorSetter(ToolCursorSetter setter) {
    gSetter = setter;
}
