// The censor mosaic drawn over a person whose animator asks for it: the box is pixelated in blocks of
// 8 x 8 pixels of the locked blit target. Only pixels deeper than the mosaic's depth and not nearer than
// the person's nearest shown pixel (the person and what lies behind, not what stands before it) take
// part and change.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/gfx/JXGraphicTypes.h"

struct SpriteBlitTarget;

constexpr int32_t kMosaicBlock = 8;
constexpr uint16_t kMosaicDepth = 1000;

// The widening of a person's screen bounds at zoom 1, 2 or 3: 4, 8 or 16 pixels.
int32_t MosaicMargin(int32_t zoom);

// Each block's deep pixels (deeper than kMosaicDepth, and at `nearest` or deeper) take their average
// colour, each channel moved by (r & 15) - 8 for one draw r of `random` per channel and kept to 0..255.
// A block without a deep pixel is left as it is. The box is clipped to the target's clip rectangle and
// buffers.
void PixelateBox(const SpriteBlitTarget& target, const JXRect& box, uint16_t nearest,
                 const std::function<uint32_t()>& random);
