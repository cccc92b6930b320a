/*
 * Moves the shared drag start to the pointer on a press and on every drag.
 */
#include "game/tools/cQueryTool.h"

void cQueryTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    gToolDragStart = WorldPoint{v, h};
}

void cQueryTool::MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {
    MouseDown(v, h, object, event);
}
