// The depth offsets of a depth frame's indices: index 0-254 of a sprite's depth frame is a depth in
// front of or behind the sprite's foot, on the scale of the people's camera.
#pragma once

#include <cstdint>

constexpr int32_t kDepthIndexCount = 255;

// The offsets for the people camera's far distance.
void FillDepthIndexTable(float farDistance, int32_t table[kDepthIndexCount]);
// Refills the process-wide table; the view does it whenever its zoom changes.
void BuildDepthIndexTable(float farDistance);
// kDepthIndexCount offsets, nearest first; all 0 until the first build.
const int32_t* GetDepthIndexTable();
