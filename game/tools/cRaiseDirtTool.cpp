/*
 * A press begins the gesture; drags then raise its start corner, unless the tool is idle.
 */
#include "game/tools/cRaiseDirtTool.h"

void cRaiseDirtTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    Begin(v, h);
}

void cRaiseDirtTool::MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    if (IsIdle())
        return;
    gToolDragLast = WorldPoint{v, h};
    StepStartCorner(1, kMaxHeight);
}
