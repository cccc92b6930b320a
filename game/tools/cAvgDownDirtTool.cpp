/*
 * Runs the shared smoothing gesture, lowering each averaged height by one.
 */
#include "game/tools/cAvgDownDirtTool.h"

#include "view/tools/ToolCursor.h"

void cAvgDownDirtTool::Activate() {
    SetToolCursor(kCursor);
}

void cAvgDownDirtTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    Begin(v, h);
    SetBias(-1);
}
