/*
 * Notes the press and each drag in the shared drag points, moving no view.
 */
#include "game/tools/cCenterTool.h"

void cCenterTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    gToolDragStart = WorldPoint{v, h};
    gToolDragLast = WorldPoint{v, h};
}

void cCenterTool::MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    gToolDragLast = WorldPoint{v, h};
}
