/*
 * Cuts a triangle against the six planes of the view volume in turn, each pass taking the polygon
 * the pass before it left. The clip bits and the cut rest on the same signed distance, so bit n
 * and pass n mean the same plane. Positions and vertex values are interpolated alike, in clip
 * space.
 */
#include "host/src/d3d/TriangleClipper.h"

#include <utility>

namespace {

// Signed distance to plane p; inside where it is not negative.
float PlaneDistance(const D3DClipVertex& v, int plane, float maxX, float maxY) {
    switch (plane) {
        case 0:
            return v.x + maxX * v.w;
        case 1:
            return maxX * v.w - v.x;
        case 2:
            return maxY * v.w - v.y;
        case 3:
            return v.y + maxY * v.w;
        case 4:
            return v.z;
        default:
            return v.w - v.z;
    }
}

D3DClipVertex Between(const D3DClipVertex& a, const D3DClipVertex& b, float t) {
    D3DClipVertex out;
    out.x = a.x + (b.x - a.x) * t;
    out.y = a.y + (b.y - a.y) * t;
    out.z = a.z + (b.z - a.z) * t;
    out.w = a.w + (b.w - a.w) * t;
    const float* va = ClipValues(a);
    const float* vb = ClipValues(b);
    float* vo = ClipValues(out);
    for (int i = 0; i < kClipVertexValues; ++i)
        vo[i] = va[i] + (vb[i] - va[i]) * t;
    return out;
}

}  // namespace

unsigned ClipCode(const D3DClipVertex& v, float maxX, float maxY) {
    unsigned code = 0;
    for (int plane = 0; plane < 6; ++plane) {
        // With maxX = 1, a vertex at x = 2, w = 1 lies at -1 from plane 1, which sets bit 1.
        if (PlaneDistance(v, plane, maxX, maxY) < 0.0f)
            code |= 1u << plane;
    }
    return code;
}

int ClipTriangle(const D3DClipVertex& a, const D3DClipVertex& b, const D3DClipVertex& c, float maxX, float maxY,
                 D3DClipVertex out[kClippedPolygonMax]) {
    D3DClipVertex buffers[2][kClippedPolygonMax];
    D3DClipVertex* in = buffers[0];
    D3DClipVertex* next = buffers[1];
    in[0] = a;
    in[1] = b;
    in[2] = c;
    int count = 3;
    for (int plane = 0; plane < 6 && count > 0; ++plane) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const D3DClipVertex& p = in[i];
            // The index wraps, so the edge from the last corner back to the first is cut too.
            const D3DClipVertex& q = in[(i + 1) % count];
            const float dp = PlaneDistance(p, plane, maxX, maxY);
            const float dq = PlaneDistance(q, plane, maxX, maxY);
            if (dp >= 0.0f)
                next[kept++] = p;
            if ((dp >= 0.0f) != (dq >= 0.0f) && kept < kClippedPolygonMax) {
                // One end is inside and the other outside: dp = 1, dq = -3 gives t = 0.25. A
                // corner on the plane gives t = 0 and appears twice.
                next[kept++] = Between(p, q, dp / (dp - dq));
            }
        }
        count = kept;
        std::swap(in, next);
    }
    for (int i = 0; i < count; ++i)
        out[i] = in[i];
    return count;
}
