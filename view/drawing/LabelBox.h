// The label drawn in place of missing object art: the text in the label font on a box filled with
// palette index 255, drawn into the house view's blit target.
#pragma once

#include <cstdint>

#include "resfile/base/PString.h"
#include "sim/world/DrawRect.h"

// Centred on x, its top at y raised by `raise` << (zoom + 1) pixels. The box, drawn or not.
DrawRect DrawLabelBox(int32_t x, int32_t y, int32_t zoom, ConstPStr text, int32_t raise);
