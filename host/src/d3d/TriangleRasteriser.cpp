#include "host/src/d3d/TriangleRasteriser.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/src/d3d/DeviceState.h"

namespace {

// Values interpolated across the triangle: z, 1/w, then the vertex values (texture coordinates
// divided by w when perspective-correct).
constexpr int kPlaneCount = 2 + kClipVertexValues;

struct Plane {
    float dx = 0, dy = 0, at = 0;  // at the centre of pixel (0, 0) relative to the first vertex
};

// A texel index along one axis, wrapping; coordinates beyond any sensible range read texel 0.
// Texture sizes are usually powers of two, where a mask does the wrapping.
inline int Wrap(float coordinate, int size) {
    float scaled = coordinate * static_cast<float>(size);
    if (!(std::fabs(scaled) < 1.0e8f))
        scaled = 0.0f;
    int i = static_cast<int>(scaled);
    if (static_cast<float>(i) > scaled)
        --i;
    if ((size & (size - 1)) == 0)
        return i & (size - 1);
    i %= size;
    return i < 0 ? i + size : i;
}

struct EdgeSpan {
    double ax = 0, ay = 0, dx = 0, dy = 0;
    double xPerRow = 0;  // dx/dy of an edge that is not horizontal
    bool topLeft = false;
};

EdgeSpan Edge(const D3DScreenVertex& p, const D3DScreenVertex& q) {
    EdgeSpan e;
    e.dx = static_cast<double>(q.sx) - p.sx;
    e.dy = static_cast<double>(q.sy) - p.sy;
    e.ax = p.sx;
    e.ay = p.sy;
    e.xPerRow = e.dy != 0.0 ? e.dx / e.dy : 0.0;
    e.topLeft = e.dy < 0.0 || (e.dy == 0.0 && e.dx > 0.0);
    return e;
}

// The pixel column of an edge's crossing, kept inside what an int holds.
int Column(double edge) {
    return static_cast<int>(std::ceil(std::clamp(edge, -1.0e9, 1.0e9) - 0.5));
}

// Narrows [left, right] to the pixels of the row at centre py that the edge keeps inside.
void Narrow(const EdgeSpan& e, double py, int& left, int& right) {
    if (e.dy < 0.0) {
        // A left edge (going up the screen): pixels on it are inside.
        const double edge = e.ax + (py - e.ay) * e.xPerRow;
        left = std::max(left, Column(edge));
    } else if (e.dy > 0.0) {
        // A right edge: pixels on it belong to the neighbour.
        const double edge = e.ax + (py - e.ay) * e.xPerRow;
        right = std::min(right, Column(edge) - 1);
    } else if (!(e.dx * (py - e.ay) > 0.0 || (py == e.ay && e.topLeft))) {
        right = left - 1;
    }
}

}  // namespace

D3DChannel ChannelOfMask(uint32_t mask) {
    D3DChannel c;
    if (mask == 0)
        return c;
    while (((mask >> c.shift) & 1u) == 0)
        ++c.shift;
    while (((mask >> (c.shift + c.bits)) & 1u) != 0)
        ++c.bits;
    return c;
}

bool RasteriseTriangle(const D3DRasterTarget& t, const D3DScreenVertex& a, const D3DScreenVertex& b,
                       const D3DScreenVertex& c, const D3DClipVertex& flatSource) {
    const double area = (static_cast<double>(b.sx) - a.sx) * (static_cast<double>(c.sy) - a.sy) -
                        (static_cast<double>(c.sx) - a.sx) * (static_cast<double>(b.sy) - a.sy);
    // Also refuses corners that are not finite numbers (a buffer's vertices are whatever it holds).
    if (!(area > 0.0) || !std::isfinite(area))
        return false;

    // Planes of every interpolated value.
    const D3DScreenVertex* v[3] = {&a, &b, &c};
    float values[3][kPlaneCount];
    for (int i = 0; i < 3; ++i) {
        values[i][0] = v[i]->sz;
        values[i][1] = v[i]->rhw;
        const float* src = ClipValues(v[i]->values);
        for (int k = 0; k < kClipVertexValues; ++k)
            values[i][2 + k] = src[k];
        if (t.perspective) {
            values[i][2 + 6] *= v[i]->rhw;
            values[i][2 + 7] *= v[i]->rhw;
        }
    }
    Plane planes[kPlaneCount];
    const double x1 = static_cast<double>(b.sx) - a.sx, y1 = static_cast<double>(b.sy) - a.sy;
    const double x2 = static_cast<double>(c.sx) - a.sx, y2 = static_cast<double>(c.sy) - a.sy;
    for (int k = 0; k < kPlaneCount; ++k) {
        const double f1 = static_cast<double>(values[1][k]) - values[0][k];
        const double f2 = static_cast<double>(values[2][k]) - values[0][k];
        const double dx = (f1 * y2 - f2 * y1) / area;
        const double dy = (f2 * x1 - f1 * x2) / area;
        planes[k].dx = static_cast<float>(dx);
        planes[k].dy = static_cast<float>(dy);
        planes[k].at = static_cast<float>(values[0][k] + dx * (0.5 - a.sx) + dy * (0.5 - a.sy));
    }

    const EdgeSpan edges[3] = {Edge(a, b), Edge(b, c), Edge(c, a)};
    const float top = std::min({a.sy, b.sy, c.sy});
    const float bottom = std::max({a.sy, b.sy, c.sy});
    const int firstRow = std::max(t.top, static_cast<int>(std::ceil(std::clamp(top - 0.5f, -1.0e9f, 1.0e9f))));
    const int lastRow =
        std::min(t.bottom - 1, static_cast<int>(std::floor(std::clamp(bottom - 0.5f, -1.0e9f, 1.0e9f))));

    // Everything the pixel loop reads, in locals: the stores to the surfaces could otherwise make the
    // compiler read the target again for every pixel.
    const D3DTexels* tex = t.texture;
    const std::array<uint8_t, 3>* texels = tex ? tex->rgb.data() : nullptr;
    const int texWidth = tex ? tex->width : 1;
    const int texHeight = tex ? tex->height : 1;
    const bool flat = t.flat, perspective = t.perspective, specular = t.specular, decal = t.decal;
    const int shifts[3] = {t.red.shift, t.green.shift, t.blue.shift};
    const float tops[3] = {static_cast<float>((1 << t.red.bits) - 1), static_cast<float>((1 << t.green.bits) - 1),
                           static_cast<float>((1 << t.blue.bits) - 1)};
    const float flatValues[6] = {flatSource.r, flatSource.g, flatSource.b, flatSource.sr, flatSource.sg, flatSource.sb};
    const bool zWrite = t.zWrite;
    int minX = t.right, maxX = t.left - 1, minY = t.bottom, maxY = t.top - 1;
    for (int y = firstRow; y <= lastRow; ++y) {
        int left = t.left;
        int right = t.right - 1;
        const double py = y + 0.5;
        for (const EdgeSpan& e : edges)
            Narrow(e, py, left, right);
        if (left > right)
            continue;

        float p[kPlaneCount];
        for (int k = 0; k < kPlaneCount; ++k)
            p[k] = planes[k].at + planes[k].dx * left + planes[k].dy * y;
        uint16_t* colour = t.colour + static_cast<ptrdiff_t>(y) * t.colourPitch;
        uint16_t* depth = t.zEnable && t.depth ? t.depth + static_cast<ptrdiff_t>(y) * t.depthPitch : nullptr;
        int first = -1, last = -1;
        for (int x = left; x <= right; ++x, [&] {
                 for (int k = 0; k < kPlaneCount; ++k)
                     p[k] += planes[k].dx;
             }()) {
            if (depth) {
                const uint16_t z = DepthValue(p[0]);
                if (z > depth[x])
                    continue;
                if (zWrite)
                    depth[x] = z;
            }
            const float* lit = flat ? flatValues : &p[2];
            float c[3] = {lit[0], lit[1], lit[2]};
            if (texels) {
                float u = p[8], v = p[9];
                if (perspective && p[1] != 0.0f) {
                    const float w = 1.0f / p[1];
                    u *= w;
                    v *= w;
                }
                const auto& texel =
                    texels[static_cast<size_t>(Wrap(v, texHeight)) * texWidth + static_cast<size_t>(Wrap(u, texWidth))];
                constexpr float kToUnit = 1.0f / 255.0f;
                for (int i = 0; i < 3; ++i)
                    c[i] = decal ? texel[i] * kToUnit : c[i] * (texel[i] * kToUnit);
            }
            uint32_t packed = 0;
            for (int i = 0; i < 3; ++i) {
                const float value = specular ? c[i] + lit[3 + i] : c[i];
                packed |= static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * tops[i] + 0.5f) << shifts[i];
            }
            colour[x] = static_cast<uint16_t>(packed);
            if (first < 0)
                first = x;
            last = x;
        }
        if (first >= 0) {
            minX = std::min(minX, first);
            maxX = std::max(maxX, last);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (t.extent && maxX >= minX && maxY >= minY) {
        D3DRECT& e = *t.extent;
        if (e.x1 >= e.x2 || e.y1 >= e.y2)
            e = D3DRECT{minX, minY, maxX + 1, maxY + 1};
        else {
            e.x1 = std::min(e.x1, minX);
            e.y1 = std::min(e.y1, minY);
            e.x2 = std::max(e.x2, maxX + 1);
            e.y2 = std::max(e.y2, maxY + 1);
        }
    }
    return true;
}
