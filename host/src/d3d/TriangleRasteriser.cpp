#include "host/src/d3d/TriangleRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/src/d3d/DeviceState.h"

namespace {

// Values interpolated across the triangle: z, 1/w, then the vertex values (texture coordinates
// divided by w when perspective-correct).
constexpr int kPlaneCount = 2 + kClipVertexValues;
constexpr int kZ = 0, kRhw = 1, kRed = 2, kSpecularRed = 5, kU = 8, kV = 9;

// Four floats worked on together; each lane follows the same arithmetic as a single float.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

struct Plane {
    float dx = 0, dy = 0, at = 0;  // at the centre of pixel (0, 0) relative to the first vertex
};

// Texel indices along both axes, wrapping; coordinates beyond any sensible range read texel 0.
// Texture sizes are usually powers of two, where a mask does the wrapping.
struct TexelWrap {
    Float4 size = {1, 1, 1, 1};
    int width = 1, height = 1;
    int widthMask = -1, heightMask = -1;  // size - 1 for a power of two, else -1
    TexelWrap(int w, int h)
        : size{static_cast<float>(w), static_cast<float>(h), 1.0f, 1.0f},
          width(w),
          height(h),
          widthMask((w & (w - 1)) == 0 ? w - 1 : -1),
          heightMask((h & (h - 1)) == 0 ? h - 1 : -1) {}
    static int Wrap(int i, int count, int mask) {
        if (mask >= 0)
            return i & mask;
        i %= count;
        return i < 0 ? i + count : i;
    }
    // The index into the texels of coordinates (u, v).
    size_t operator()(float u, float v) const {
        const Float4 limit = {1.0e8f, 1.0e8f, 1.0e8f, 1.0e8f}, zero = {0, 0, 0, 0};
        Float4 scaled = Float4{u, v, 0.0f, 0.0f} * size;
        scaled = scaled < limit && scaled > -limit ? scaled : zero;
        Int4 i = __builtin_convertvector(scaled, Int4);
        // Rounded down: a truncation above the value steps one down (the comparison gives -1).
        i += __builtin_convertvector(i, Float4) > scaled;
        return static_cast<size_t>(Wrap(i[1], height, heightMask)) * width +
               static_cast<size_t>(Wrap(i[0], width, widthMask));
    }
};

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

// The pixel column of an edge's crossing, kept inside what an int holds: the ceiling of the crossing
// less half a pixel, rounded up from the truncation (no library call in the row loop).
inline int Column(double edge) {
    const double centre = std::clamp(edge, -1.0e9, 1.0e9) - 0.5;
    const int truncated = static_cast<int>(centre);
    return static_cast<double>(truncated) < centre ? truncated + 1 : truncated;
}

// Narrows [left, right] to the pixels of the row at centre py that the edge keeps inside.
inline void Narrow(const EdgeSpan& e, double py, int& left, int& right) {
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

enum class DepthMode { kNone, kTest, kTestAndWrite };
enum class TextureMode { kNone, kAffine, kPerspective };

// One triangle's rows after setup, with what the pixel loop reads held apart from the target.
struct Setup {
    Plane planes[kPlaneCount];
    EdgeSpan edges[3];
    int firstRow = 0, lastRow = -1;
    int left = 0, right = 0;
    uint16_t* colour = nullptr;
    ptrdiff_t colourPitch = 0;
    uint16_t* depth = nullptr;
    ptrdiff_t depthPitch = 0;
    const D3DTexel* texels = nullptr;
    int texWidth = 1, texHeight = 1;
    bool decal = false;
    int shifts[3] = {0, 0, 0};
    float tops[3] = {0, 0, 0};
};

// The box of written pixels.
struct Written {
    int minX, maxX, minY, maxY;
};

// The rows of one triangle for one combination of states, so that the pixel loop carries no test of
// them and steps only the values it uses. Every value follows the same arithmetic whatever the
// combination: the value at the row's first pixel, then one step a pixel.
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
void FillRows(const Setup& s, Written& written) {
    constexpr bool kTextured = kTexture != TextureMode::kNone;
    const TexelWrap wrap(s.texWidth, s.texHeight);
    // Depth, 1/w and the texture coordinates in one vector; the colour and the specular colour in two.
    // Planes that are not used are all zero.
    struct Planes {
        Float4 at, dx, dy;
        Planes(const Plane (&planes)[kPlaneCount], const int (&index)[4])
            : at{0, 0, 0, 0}, dx{0, 0, 0, 0}, dy{0, 0, 0, 0} {
            for (int i = 0; i < 4; ++i) {
                if (index[i] >= 0)
                    at[i] = planes[index[i]].at, dx[i] = planes[index[i]].dx, dy[i] = planes[index[i]].dy;
            }
        }
        Float4 Start(int left, int y) const {
            const float x = static_cast<float>(left), row = static_cast<float>(y);
            return at + dx * Float4{x, x, x, x} + dy * Float4{row, row, row, row};
        }
    };
    const Planes position(s.planes, {kZ, kRhw, kU, kV}), lit(s.planes, {kRed, kRed + 1, kRed + 2, -1});
    const Planes shine(s.planes, {kSpecularRed, kSpecularRed + 1, kSpecularRed + 2, -1});
    const Float4 positionStep = position.dx, litStep = lit.dx, shineStep = shine.dx;
    const Float4 zero = {0, 0, 0, 0}, one = {1, 1, 1, 1}, half = {0.5f, 0.5f, 0.5f, 0.5f};
    const Float4 tops = {s.tops[0], s.tops[1], s.tops[2], 0.0f};
    // Shifting by powers of two: the channels' integers land in separate bits, so the sum is exact.
    const Float4 shifts = {static_cast<float>(1u << s.shifts[0]), static_cast<float>(1u << s.shifts[1]),
                           static_cast<float>(1u << s.shifts[2]), 0.0f};
    const bool decal = s.decal;
    for (int y = s.firstRow; y <= s.lastRow; ++y) {
        int left = s.left;
        int right = s.right;
        const double py = y + 0.5;
        for (const EdgeSpan& e : s.edges)
            Narrow(e, py, left, right);
        if (left > right)
            continue;

        Float4 where = position.Start(left, y), colourAt = lit.Start(left, y);
        Float4 shineAt = kSpecular ? shine.Start(left, y) : zero;
        uint16_t* colour = s.colour + y * s.colourPitch;
        uint16_t* depth = kDepth != DepthMode::kNone ? s.depth + y * s.depthPitch : nullptr;
        int first = -1, last = -1;
        for (int x = left; x <= right;
             ++x, where += positionStep, colourAt += litStep, shineAt += kSpecular ? shineStep : zero) {
            if constexpr (kDepth != DepthMode::kNone) {
                const uint16_t depthValue = DepthValue(where[0]);
                if (depthValue > depth[x])
                    continue;
                if constexpr (kDepth == DepthMode::kTestAndWrite)
                    depth[x] = depthValue;
            }
            Float4 c = colourAt;
            if constexpr (kTextured) {
                float tu = where[2], tv = where[3];
                if (kTexture == TextureMode::kPerspective && where[1] != 0.0f) {
                    const float toW = 1.0f / where[1];
                    tu *= toW;
                    tv *= toW;
                }
                Float4 t;
                std::memcpy(&t, s.texels[wrap(tu, tv)].unit, sizeof t);
                c = decal ? t : c * t;
            }
            if constexpr (kSpecular)
                c += shineAt;
            // Clamped as std::clamp does (a NaN stays NaN), without branches.
            c = c < zero ? zero : c;
            c = one < c ? one : c;
            const Float4 channels = __builtin_convertvector(__builtin_convertvector(c * tops + half, Int4), Float4);
            const Float4 placed = channels * shifts;
            colour[x] = static_cast<uint16_t>(static_cast<int32_t>(placed[0] + placed[1] + placed[2]));
            if (first < 0)
                first = x;
            last = x;
        }
        if (first >= 0) {
            written.minX = std::min(written.minX, first);
            written.maxX = std::max(written.maxX, last);
            written.minY = std::min(written.minY, y);
            written.maxY = std::max(written.maxY, y);
        }
    }
}

template <DepthMode kDepth, TextureMode kTexture>
void FillRowsBySpecular(const Setup& s, bool specular, Written& written) {
    if (specular)
        FillRows<kDepth, kTexture, true>(s, written);
    else
        FillRows<kDepth, kTexture, false>(s, written);
}

template <DepthMode kDepth>
void FillRowsByTexture(const Setup& s, TextureMode texture, bool specular, Written& written) {
    switch (texture) {
        case TextureMode::kNone:
            FillRowsBySpecular<kDepth, TextureMode::kNone>(s, specular, written);
            break;
        case TextureMode::kAffine:
            FillRowsBySpecular<kDepth, TextureMode::kAffine>(s, specular, written);
            break;
        case TextureMode::kPerspective:
            FillRowsBySpecular<kDepth, TextureMode::kPerspective>(s, specular, written);
            break;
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

    const float top = std::min({a.sy, b.sy, c.sy});
    const float bottom = std::max({a.sy, b.sy, c.sy});
    Setup s;
    s.firstRow = std::max(t.top, static_cast<int>(std::ceil(std::clamp(top - 0.5f, -1.0e9f, 1.0e9f))));
    s.lastRow = std::min(t.bottom - 1, static_cast<int>(std::floor(std::clamp(bottom - 0.5f, -1.0e9f, 1.0e9f))));
    if (s.firstRow > s.lastRow)
        return true;

    const DepthMode depthMode = !t.zEnable || t.depth == nullptr ? DepthMode::kNone
                                : t.zWrite                       ? DepthMode::kTestAndWrite
                                                                 : DepthMode::kTest;
    const D3DTexels* tex = t.texture;
    const TextureMode textureMode = tex == nullptr || tex->texels.empty() ? TextureMode::kNone
                                    : t.perspective                       ? TextureMode::kPerspective
                                                                          : TextureMode::kAffine;
    const bool flat = t.flat;

    // Planes of the interpolated values the pixels use. Flat shading holds the first vertex's
    // colours: a plane without slope keeps its value exactly.
    const D3DScreenVertex* v[3] = {&a, &b, &c};
    float values[3][kPlaneCount];
    for (int i = 0; i < 3; ++i) {
        values[i][kZ] = v[i]->sz;
        values[i][kRhw] = v[i]->rhw;
        const float* src = ClipValues(*v[i]->values);
        for (int k = 0; k < kClipVertexValues; ++k)
            values[i][2 + k] = src[k];
        if (t.perspective) {
            values[i][kU] *= v[i]->rhw;
            values[i][kV] *= v[i]->rhw;
        }
    }
    bool used[kPlaneCount];
    used[kZ] = depthMode != DepthMode::kNone;
    used[kRhw] = textureMode == TextureMode::kPerspective;
    for (int k = 0; k < 3; ++k) {
        used[kRed + k] = !flat;
        used[kSpecularRed + k] = !flat && t.specular;
    }
    used[kU] = used[kV] = textureMode != TextureMode::kNone;
    const double x1 = static_cast<double>(b.sx) - a.sx, y1 = static_cast<double>(b.sy) - a.sy;
    const double x2 = static_cast<double>(c.sx) - a.sx, y2 = static_cast<double>(c.sy) - a.sy;
    for (int k = 0; k < kPlaneCount; ++k) {
        if (!used[k])
            continue;
        const double f1 = static_cast<double>(values[1][k]) - values[0][k];
        const double f2 = static_cast<double>(values[2][k]) - values[0][k];
        const double dx = (f1 * y2 - f2 * y1) / area;
        const double dy = (f2 * x1 - f1 * x2) / area;
        s.planes[k].dx = static_cast<float>(dx);
        s.planes[k].dy = static_cast<float>(dy);
        s.planes[k].at = static_cast<float>(values[0][k] + dx * (0.5 - a.sx) + dy * (0.5 - a.sy));
    }
    if (flat) {
        const float flatValues[6] = {flatSource.r,  flatSource.g,  flatSource.b,
                                     flatSource.sr, flatSource.sg, flatSource.sb};
        for (int k = 0; k < 6; ++k)
            s.planes[kRed + k] = Plane{0.0f, 0.0f, flatValues[k]};
    }

    s.edges[0] = Edge(a, b);
    s.edges[1] = Edge(b, c);
    s.edges[2] = Edge(c, a);
    s.left = t.left;
    s.right = t.right - 1;
    s.colour = t.colour;
    s.colourPitch = t.colourPitch;
    s.depth = t.depth;
    s.depthPitch = t.depthPitch;
    if (tex) {
        s.texels = tex->texels.data();
        s.texWidth = tex->width;
        s.texHeight = tex->height;
    }
    s.decal = t.decal;
    const D3DChannel* channels[3] = {&t.red, &t.green, &t.blue};
    for (int i = 0; i < 3; ++i) {
        s.shifts[i] = channels[i]->shift;
        s.tops[i] = static_cast<float>((1 << channels[i]->bits) - 1);
    }

    Written written{t.right, t.left - 1, t.bottom, t.top - 1};
    switch (depthMode) {
        case DepthMode::kNone:
            FillRowsByTexture<DepthMode::kNone>(s, textureMode, t.specular, written);
            break;
        case DepthMode::kTest:
            FillRowsByTexture<DepthMode::kTest>(s, textureMode, t.specular, written);
            break;
        case DepthMode::kTestAndWrite:
            FillRowsByTexture<DepthMode::kTestAndWrite>(s, textureMode, t.specular, written);
            break;
    }
    if (t.extent && written.maxX >= written.minX && written.maxY >= written.minY) {
        D3DRECT& e = *t.extent;
        if (e.x1 >= e.x2 || e.y1 >= e.y2)
            e = D3DRECT{written.minX, written.minY, written.maxX + 1, written.maxY + 1};
        else {
            e.x1 = std::min(e.x1, written.minX);
            e.y1 = std::min(e.y1, written.minY);
            e.x2 = std::max(e.x2, written.maxX + 1);
            e.y2 = std::max(e.y2, written.maxY + 1);
        }
    }
    return true;
}
