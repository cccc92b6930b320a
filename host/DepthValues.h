// The values of the 16-bit depth buffers, from the host's rasteriser up to the house view: depth 0 is
// the nearest, kDepthScale the depth of the far plane, and kEmptyDepth the depth of a pixel where
// nothing lies (the farthest).
#pragma once

#include <cstdint>

constexpr float kDepthScale = 65535.0f;
constexpr uint16_t kEmptyDepth = 0xFFFF;
