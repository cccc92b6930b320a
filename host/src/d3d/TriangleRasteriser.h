// Fills one screen triangle into 16-bit colour and depth memory: pixel centres at half-pixels, the
// top-left rule on shared edges, Gouraud colour, nearest texels with wrap, z less-or-equal.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/DepthValues.h"
#include "host/Direct3D.h"
#include "host/src/d3d/ClipVertex.h"

struct D3DTexels;

// Where a channel sits in a 16-bit pixel.
struct D3DChannel {
    int shift = 0;
    int bits = 0;
};

// The loops that draw a triangle's rows: eight pixels at a time (AVX2) where the processor has it,
// four (SSE2), or one pixel per iteration, the reference the others are checked against.
enum class D3DPixelLoop { kWidest, kFour, kPlain };

// Whether this processor runs the eight-pixel loop (kWidest falls back to four otherwise).
bool EightPixelLoopAvailable();

struct D3DRasterTarget {
    uint16_t* colour = nullptr;
    int colourPitch = 0;  // in pixels
    uint16_t* depth = nullptr;
    int depthPitch = 0;
    // Pixels outside [left, right) x [top, bottom) are never written.
    int left = 0, top = 0, right = 0, bottom = 0;
    D3DChannel red, green, blue;
    bool zEnable = true;
    bool zWrite = true;
    bool flat = false;
    bool perspective = true;
    bool specular = true;
    bool decal = false;
    const D3DTexels* texture = nullptr;
    // Which pixel loop draws the rows; all of them give the same pixels.
    D3DPixelLoop loop = D3DPixelLoop::kWidest;
    // Grows to hold every written pixel (x2, y2 one past); an extent without area is empty.
    D3DRECT* extent = nullptr;
};

// A vertex on the screen: sx, sy in pixels, sz 0 (near) to 1 (far), rhw = 1/w; `values` is the
// clip-space vertex it came from.
struct D3DScreenVertex {
    float sx = 0, sy = 0, sz = 0, rhw = 1;
    const D3DClipVertex* values = nullptr;
};

// The channels of a pixel format's masks.
D3DChannel ChannelOfMask(uint32_t mask);

// Twice the triangle's signed area on the screen (y down), positive when it is clockwise.
inline double ScreenArea(const D3DScreenVertex& a, const D3DScreenVertex& b, const D3DScreenVertex& c) {
    return (static_cast<double>(b.sx) - a.sx) * (static_cast<double>(c.sy) - a.sy) -
           (static_cast<double>(c.sx) - a.sx) * (static_cast<double>(b.sy) - a.sy);
}

// A triangle the rasteriser draws nothing of: not clockwise, or with corners that are not finite numbers
// (a buffer's vertices are whatever it holds). Vertex processing asks it too, to light only what is drawn.
inline bool CulledOnScreen(double area) {
    return !(area > 0.0) || !std::isfinite(area);
}

// Draws the triangle when it is clockwise on the screen (y down); others are culled. With flat
// shading every pixel takes `flatSource`'s colours. Answers whether it was drawn (not culled).
bool RasteriseTriangle(const D3DRasterTarget& target, const D3DScreenVertex& a, const D3DScreenVertex& b,
                       const D3DScreenVertex& c, const D3DClipVertex& flatSource);

// The 16-bit depth of a screen depth 0..1.
inline uint16_t DepthValue(float sz) {
    const float scaled = sz * kDepthScale + 0.5f;
    return scaled <= 0.0f ? 0 : scaled >= kDepthScale ? 65535 : static_cast<uint16_t>(scaled);
}
