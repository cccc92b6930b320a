/*
 * Runs the shared smoothing gesture, raising each averaged height by one.
 */
#include "game/tools/cAvgUpDirtTool.h"

#include "view/tools/ToolCursor.h"

void cAvgUpDirtTool::Activate() {
    SetToolCursor(kCursor);
}

void cAvgUpDirtTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    Begin(v, h);
    SetBias(1);
}
