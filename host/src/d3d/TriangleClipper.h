// Cuts a triangle in clip space to the view volume -maxX·w <= x <= maxX·w, -maxY·w <= y <= maxY·w,
// 0 <= z <= w: a triangle crossing a plane is cut, not dropped.
#pragma once

#include "host/src/d3d/ClipVertex.h"

// A convex polygon: each of the six planes can add one corner to the three.
constexpr int kClippedPolygonMax = 9;

// The polygon left (0 corners when nothing is inside); its corners in the triangle's order.
int ClipTriangle(const D3DClipVertex& a, const D3DClipVertex& b, const D3DClipVertex& c, float maxX, float maxY,
                 D3DClipVertex out[kClippedPolygonMax]);

// The clip bits of a vertex: one per plane it is outside of (left, right, top, bottom, front, back).
unsigned ClipCode(const D3DClipVertex& v, float maxX, float maxY);
