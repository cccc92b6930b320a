// Text drawing the printed diagrams use beside the toolbox's.
#pragma once

#include <cstdint>

#include "resfile/toolbox/QuickDraw.h"

// The text on one line centred both ways in the rectangle, on the current port, without prefix
// processing.
void DrawTextCentredLine(const MacRect* rect, const char* text, int32_t length);
