// A vertex after transform and lighting: clip-space position and the values drawn across a triangle
// (colours 0..1, texture coordinates).
#pragma once

struct D3DClipVertex {
    float x = 0, y = 0, z = 0, w = 1;
    float r = 0, g = 0, b = 0;
    float sr = 0, sg = 0, sb = 0;
    float u = 0, v = 0;
};

// Everything after the position, as an array for interpolation.
constexpr int kClipVertexValues = 8;
inline float* ClipValues(D3DClipVertex& v) {
    return &v.r;
}
inline const float* ClipValues(const D3DClipVertex& v) {
    return &v.r;
}
