// The shade behind the selected person's head in the open pie menu: the disc around the head's area
// turns to a dark grey, softening into the picture over its outer third. Pixels nearer than the shade's
// depth (the head itself) keep their colour.
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"

struct SpriteBlitTarget;

constexpr uint16_t kHeadShadeDepth = 1000;

// Shades the disc of `radius` around (x, y) in the locked blit target, inside its clip rectangle and
// buffers; answers the square around the disc so clipped (empty when nothing of it lies inside).
JXRect ShadeHeadDisc(const SpriteBlitTarget& target, int32_t x, int32_t y, int32_t radius);
