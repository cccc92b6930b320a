// What a scroll of the viewport's picture by (dx, dy) leaves to be drawn: at most two rectangles, the
// strip beside the moved picture (a) and the strip above or below it (b). A scroll of a viewport's
// width or height or more exposes everything (a is the viewport, b empty).
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"

void ComputeExposedRects(const JXRect& viewport, int32_t dx, int32_t dy, JXRect& a, JXRect& b);
