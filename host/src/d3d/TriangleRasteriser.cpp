#include "host/src/d3d/TriangleRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <immintrin.h>

#include "host/src/d3d/DeviceState.h"

namespace {

// Values interpolated across the triangle: z, 1/w, then the vertex values (texture coordinates
// divided by w when perspective-correct).
constexpr int kPlaneCount = 2 + kClipVertexValues;
constexpr int kZ = 0, kRhw = 1, kRed = 2, kSpecularRed = 5, kU = 8, kV = 9;

// Four floats worked on together; each lane follows the same arithmetic as a single float.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

// Left unset by default: a triangle's set-up writes every plane it holds.
struct Plane {
    float dx, dy, at;  // at the centre of pixel (0, 0) relative to the first vertex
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
    // The indices into the texels of `count` texel columns and rows, wrapped.
    void Indices(const int32_t* columns, const int32_t* rows, int32_t* at, int count) const {
        for (int i = 0; i < count; ++i)
            at[i] = Wrap(rows[i], height, heightMask) * width + Wrap(columns[i], width, widthMask);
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

// Left unset by default, as Plane: SetEdge writes every field.
struct EdgeSpan {
    double ax, ay, dx, dy;
    double xPerRow;  // dx/dy of an edge that is not horizontal
    bool topLeft;
};

// Written in place field by field: a whole edge put together aside and copied in was read back wider
// than it was written, which waits for the writes.
void SetEdge(EdgeSpan& e, const D3DScreenVertex& p, const D3DScreenVertex& q) {
    const double dx = static_cast<double>(q.sx) - p.sx;
    const double dy = static_cast<double>(q.sy) - p.sy;
    e.dx = dx;
    e.dy = dy;
    e.ax = p.sx;
    e.ay = p.sy;
    e.xPerRow = dy != 0.0 ? dx / dy : 0.0;
    e.topLeft = dy < 0.0 || (dy == 0.0 && dx > 0.0);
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
    // Affine texture coordinates whose corners lie well inside the range TexelWrap keeps: the pixels
    // between them do too.
    bool texturesInRange = false;
    int shifts[3] = {0, 0, 0};
    float tops[3] = {0, 0, 0};
};

// The box of written pixels.
struct Written {
    int minX, maxX, minY, maxY;
};

// What the pixel loops of one row read: the values at the row's first pixel and their steps, the row's
// memory and the constants of the triangle.
struct Row {
    Float4 where, positionStep;  // depth, 1/w, u, v
    Float4 colourAt, litStep;
    Float4 shineAt, shineStep;
    Float4 tops;
    int shifts[3];
    uint16_t* colour;
    uint16_t* depth;
    const D3DTexel* texels;
    const TexelWrap* wrap;
    bool decal;
};

// One pixel, `n` pixels from the row's first: every value is its start plus n steps (so that a loop
// that works several pixels at once finds the same values). Answers whether the pixel was written.
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
inline bool PlainPixel(const Row& r, int x, float n) {
    const Float4 steps = {n, n, n, n};
    const Float4 where = r.where + r.positionStep * steps;
    if constexpr (kDepth != DepthMode::kNone) {
        const uint16_t depthValue = DepthValue(where[0]);
        if (depthValue > r.depth[x])
            return false;
        if constexpr (kDepth == DepthMode::kTestAndWrite)
            r.depth[x] = depthValue;
    }
    Float4 c = r.colourAt + r.litStep * steps;
    if constexpr (kTexture != TextureMode::kNone) {
        float tu = where[2], tv = where[3];
        if (kTexture == TextureMode::kPerspective && where[1] != 0.0f) {
            const float toW = 1.0f / where[1];
            tu *= toW;
            tv *= toW;
        }
        Float4 t;
        std::memcpy(&t, r.texels[(*r.wrap)(tu, tv)].unit, sizeof t);
        c = r.decal ? t : c * t;
    }
    if constexpr (kSpecular)
        c += r.shineAt + r.shineStep * steps;
    // Clamped as std::clamp does (a NaN stays NaN), without branches.
    const Float4 zero = {0, 0, 0, 0}, one = {1, 1, 1, 1}, half = {0.5f, 0.5f, 0.5f, 0.5f};
    c = c < zero ? zero : c;
    c = one < c ? one : c;
    const Int4 channels = __builtin_convertvector(c * r.tops + half, Int4);
    // The channels' integers land in separate bits.
    r.colour[x] = static_cast<uint16_t>((static_cast<uint32_t>(channels[0]) << r.shifts[0]) |
                                        (static_cast<uint32_t>(channels[1]) << r.shifts[1]) |
                                        (static_cast<uint32_t>(channels[2]) << r.shifts[2]));
    return true;
}

// What the wide pixel loops read, each value in every lane of a vector of four or eight floats: the steps
// and constants of the triangle, set once, and the values at the row's first pixel, set for each row.
// Written with the compiler's own vectors, so that inlined into the eight-pixel loop it uses its registers.
template <typename Lanes>
struct Wide {
    Lanes at[10], step[10];  // depth, 1/w, u, v, the colour's three channels, the specular's three
    Lanes tops[3];
    __m128i shifts[3];
    Lanes size[2];
    int widthShift = -1;   // log2 of the width for a power-of-two texture, else -1
    bool inRange = false;  // every scaled texture coordinate within the range TexelWrap keeps
    [[gnu::always_inline]] explicit Wide(const Row& r) {
        for (int i = 0; i < 4; ++i)
            step[i] = Lanes{} + r.positionStep[i];
        for (int i = 0; i < 3; ++i) {
            step[4 + i] = Lanes{} + r.litStep[i];
            step[7 + i] = Lanes{} + r.shineStep[i];
            tops[i] = Lanes{} + r.tops[i];
            shifts[i] = _mm_cvtsi32_si128(r.shifts[i]);
        }
        size[0] = Lanes{} + r.wrap->size[0];
        size[1] = Lanes{} + r.wrap->size[1];
        if (r.wrap->widthMask >= 0 && r.wrap->heightMask >= 0)
            widthShift = __builtin_ctz(static_cast<unsigned>(r.wrap->width));
    }
    [[gnu::always_inline]] void StartRow(const Row& r) {
        for (int i = 0; i < 4; ++i)
            at[i] = Lanes{} + r.where[i];
        for (int i = 0; i < 3; ++i) {
            at[4 + i] = Lanes{} + r.colourAt[i];
            at[7 + i] = Lanes{} + r.shineAt[i];
        }
    }
};

using Float8 = float __attribute__((vector_size(32)));

// Four pixels from `x`, `n` pixels from the row's first, with the same arithmetic as PlainPixel lane by
// lane (SSE2, which every x86-64 processor has). Only the lanes whose bits are set in `lanes` (all
// four unless `masked`) are the triangle's: the others are read and written back unchanged. Answers the
// written pixels as bits, lowest first.
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
inline int FourPixels(const Row& r, const Wide<Float4>& w, int x, float n, bool masked = false, int lanes = 0xF) {
    const __m128 steps = _mm_add_ps(_mm_set1_ps(n), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
    const auto value = [&](int i) { return _mm_add_ps(w.at[i], _mm_mul_ps(w.step[i], steps)); };
    const __m128 zero = _mm_setzero_ps();
    const __m128i zeroes = _mm_setzero_si128();
    __m128i pass = _mm_set1_epi32(-1);
    if (masked) {
        const __m128i bit = _mm_setr_epi32(1, 2, 4, 8);
        pass = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(lanes), bit), bit);
    }
    int bits = lanes;
    if constexpr (kDepth != DepthMode::kNone) {
        // DepthValue: at most 0 is 0 and at least the far plane 65535 (a NaN 0 as well).
        const __m128 scale = _mm_set1_ps(kDepthScale);
        __m128 scaled = _mm_add_ps(_mm_mul_ps(value(0), scale), _mm_set1_ps(0.5f));
        scaled = _mm_min_ps(_mm_max_ps(scaled, zero), scale);
        const __m128i depthValue = _mm_cvttps_epi32(scaled);
        uint16_t* depth = r.depth + x;
        const __m128i stored16 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(depth));
        const __m128i stored = _mm_unpacklo_epi16(stored16, zeroes);
        pass = _mm_andnot_si128(_mm_cmpgt_epi32(depthValue, stored), pass);
        bits = _mm_movemask_ps(_mm_castsi128_ps(pass));
        // A span the depth test hides entirely costs no more.
        if (bits == 0)
            return 0;
        if constexpr (kDepth == DepthMode::kTestAndWrite) {
            const __m128i kept = _mm_or_si128(_mm_and_si128(pass, depthValue), _mm_andnot_si128(pass, stored));
            // Unsigned 16-bit values through the signed pack.
            const __m128i bias = _mm_set1_epi32(0x8000);
            const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(kept, bias), zeroes);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(depth), _mm_add_epi16(packed, _mm_set1_epi16(-0x8000)));
        }
    }
    __m128 c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = value(4 + i);
    if constexpr (kTexture != TextureMode::kNone) {
        __m128 tu = value(2), tv = value(3);
        if constexpr (kTexture == TextureMode::kPerspective) {
            const __m128 rhw = value(1);
            const __m128 toW = _mm_div_ps(_mm_set1_ps(1.0f), rhw);
            const __m128 divide = _mm_cmpneq_ps(rhw, zero);
            tu = _mm_or_ps(_mm_and_ps(divide, _mm_mul_ps(tu, toW)), _mm_andnot_ps(divide, tu));
            tv = _mm_or_ps(_mm_and_ps(divide, _mm_mul_ps(tv, toW)), _mm_andnot_ps(divide, tv));
        }
        const TexelWrap& wrap = *r.wrap;
        const __m128 limit = _mm_set1_ps(1.0e8f), lowest = _mm_set1_ps(-1.0e8f);
        // As TexelWrap: scaled, out of range to 0 (nothing is when the corners are not), rounded down.
        const auto index = [&](__m128 t, __m128 size) {
            __m128 scaled = _mm_mul_ps(t, size);
            if (!w.inRange)
                scaled = _mm_and_ps(scaled, _mm_and_ps(_mm_cmplt_ps(scaled, limit), _mm_cmpgt_ps(scaled, lowest)));
            const __m128i i = _mm_cvttps_epi32(scaled);
            return _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), scaled)));
        };
        alignas(16) int32_t at[4];
        const __m128i iu = index(tu, w.size[0]), iv = index(tv, w.size[1]);
        if (w.widthShift >= 0) {
            const __m128i u = _mm_and_si128(iu, _mm_set1_epi32(wrap.widthMask));
            const __m128i v = _mm_and_si128(iv, _mm_set1_epi32(wrap.heightMask));
            _mm_store_si128(reinterpret_cast<__m128i*>(at),
                            _mm_or_si128(_mm_sll_epi32(v, _mm_cvtsi32_si128(w.widthShift)), u));
        } else {
            alignas(16) int32_t us[4], vs[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(us), iu);
            _mm_store_si128(reinterpret_cast<__m128i*>(vs), iv);
            wrap.Indices(us, vs, at, 4);
        }
        __m128 t[4];
        for (int i = 0; i < 4; ++i)
            t[i] = _mm_load_ps(r.texels[static_cast<size_t>(at[i])].unit);
        _MM_TRANSPOSE4_PS(t[0], t[1], t[2], t[3]);
        for (int i = 0; i < 3; ++i)
            c[i] = r.decal ? t[i] : _mm_mul_ps(c[i], t[i]);
    }
    const __m128 one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
    __m128i pixel = zeroes;
    for (int i = 0; i < 3; ++i) {
        if constexpr (kSpecular)
            c[i] = _mm_add_ps(c[i], value(7 + i));
        // max(0, c) keeps a NaN c, as does min(1, c).
        c[i] = _mm_min_ps(one, _mm_max_ps(zero, c[i]));
        const __m128i channel = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c[i], w.tops[i]), half));
        pixel = _mm_or_si128(pixel, _mm_sll_epi32(channel, w.shifts[i]));
    }
    // The low 16 bits of each lane through the signed pack.
    pixel = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(pixel, 16), 16), zeroes);
    uint16_t* colour = r.colour + x;
    if (kDepth != DepthMode::kNone || masked) {
        const __m128i keep = _mm_packs_epi32(pass, zeroes);
        const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(colour));
        pixel = _mm_or_si128(_mm_and_si128(keep, pixel), _mm_andnot_si128(keep, old));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(colour), pixel);
    return bits;
}

// What every row loop shares: the planes gathered for the pixel loops, the row's span between the
// edges and its values at its first pixel, and the box of written pixels.
class RowWalk {
public:
    RowWalk(const Setup& s, Written& written)
        : s_(s),
          written_(written),
          wrap_(s.texWidth, s.texHeight),
          position_(s.planes, {kZ, kRhw, kU, kV}),
          lit_(s.planes, {kRed, kRed + 1, kRed + 2, -1}),
          shine_(s.planes, {kSpecularRed, kSpecularRed + 1, kSpecularRed + 2, -1}) {
        r.positionStep = position_.dx;
        r.litStep = lit_.dx;
        r.shineStep = shine_.dx;
        r.shineAt = Float4{0, 0, 0, 0};
        r.tops = Float4{s.tops[0], s.tops[1], s.tops[2], 0.0f};
        for (int i = 0; i < 3; ++i)
            r.shifts[i] = s.shifts[i];
        r.texels = s.texels;
        r.wrap = &wrap_;
        r.decal = s.decal;
        r.depth = nullptr;
    }
    RowWalk(const RowWalk&) = delete;
    RowWalk& operator=(const RowWalk&) = delete;

    // The pixels [left, right] of row y inside the triangle; false when there are none. Otherwise r
    // holds the row's values at `left` and its memory.
    template <DepthMode kDepth, bool kSpecular>
    bool Span(int y, int& left, int& right) {
        left = s_.left;
        right = s_.right;
        const double py = y + 0.5;
        for (const EdgeSpan& e : s_.edges)
            Narrow(e, py, left, right);
        if (left > right)
            return false;
        r.where = position_.Start(left, y);
        r.colourAt = lit_.Start(left, y);
        if constexpr (kSpecular)
            r.shineAt = shine_.Start(left, y);
        r.colour = s_.colour + y * s_.colourPitch;
        if constexpr (kDepth != DepthMode::kNone)
            r.depth = s_.depth + y * s_.depthPitch;
        return true;
    }

    // Row y's written pixels ran from `first` to `last` (first < 0: none).
    void Wrote(int y, int first, int last) {
        if (first < 0)
            return;
        written_.minX = std::min(written_.minX, first);
        written_.maxX = std::max(written_.maxX, last);
        written_.minY = std::min(written_.minY, y);
        written_.maxY = std::max(written_.maxY, y);
    }

    // The pixels from x to right one by one, `left` being the row's first; first and last as Wrote reads them.
    template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
    void OneByOne(int x, int left, int right, int& first, int& last) const {
        for (; x <= right; ++x) {
            if (PlainPixel<kDepth, kTexture, kSpecular>(r, x, static_cast<float>(x - left))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
    }

    // Pixel bits `bits` of a span starting at x written: first and last as Wrote reads them.
    static void Note(int x, int bits, int& first, int& last) {
        if (bits != 0) {
            first = first < 0 ? x + __builtin_ctz(static_cast<unsigned>(bits)) : first;
            last = std::max(last, x + 31 - __builtin_clz(static_cast<unsigned>(bits)));
        }
    }

    struct RowPlanes {
        Float4 at, dx, dy;
        RowPlanes(const Plane (&planes)[kPlaneCount], const int (&index)[4])
            : at(Gather(planes, index, &Plane::at)),
              dx(Gather(planes, index, &Plane::dx)),
              dy(Gather(planes, index, &Plane::dy)) {}
        // One value of four planes (zero for an index below 0), put together in registers: a vector
        // written lane by lane in memory and read whole waits for the writes.
        static Float4 Gather(const Plane (&planes)[kPlaneCount], const int (&index)[4], float Plane::*value) {
            const auto one = [&](int i) { return index[i] >= 0 ? planes[index[i]].*value : 0.0f; };
            return Float4{one(0), one(1), one(2), one(3)};
        }
        Float4 Start(int left, int y) const {
            const float x = static_cast<float>(left), row = static_cast<float>(y);
            return at + dx * Float4{x, x, x, x} + dy * Float4{row, row, row, row};
        }
    };

    // Depth, 1/w and the texture coordinates in one vector; the colour and the specular colour in two.
    // Planes that are not used are all zero.
    Row r;

private:
    const Setup& s_;
    Written& written_;
    const TexelWrap wrap_;
    const RowPlanes position_, lit_, shine_;
};

// The rows of one triangle for one combination of states, so that the pixel loop carries no test of
// them and works only the values it uses. Four pixels at a time and the rest one by one, or all one
// by one for the plain loop; both give the same pixels.
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
void FillRows(const Setup& s, bool plain, Written& written) {
    RowWalk walk(s, written);
    const Row& r = walk.r;
    Wide<Float4> wide(r);
    wide.inRange = s.texturesInRange;
    for (int y = s.firstRow; y <= s.lastRow; ++y) {
        int left = 0, right = -1;
        if (!walk.Span<kDepth, kSpecular>(y, left, right))
            continue;
        int first = -1, last = -1;
        int x = left;
        if (!plain && right - left < 3 && s.right - s.left >= 3) {
            // A short row: four pixels that lie inside the target, the row's own among them.
            wide.StartRow(r);
            const int from = std::min(left, s.right - 3);
            const int lanes = ((1 << (right - left + 1)) - 1) << (left - from);
            RowWalk::Note(
                from,
                FourPixels<kDepth, kTexture, kSpecular>(r, wide, from, static_cast<float>(from - left), true, lanes),
                first, last);
            x = right + 1;
        } else if (!plain && right - left >= 3) {
            wide.StartRow(r);
            for (;;) {
                RowWalk::Note(x, FourPixels<kDepth, kTexture, kSpecular>(r, wide, x, static_cast<float>(x - left)),
                              first, last);
                if (x + 3 == right)
                    break;
                // The last four end at the row's end, again over pixels already drawn: each pixel's
                // values depend only on its place, so it is drawn the same again.
                x = std::min(x + 4, right - 3);
            }
            x = right + 1;
        }
        walk.OneByOne<kDepth, kTexture, kSpecular>(x, left, right, first, last);
        walk.Wrote(y, first, last);
    }
}

#define TOVIS_AVX2 __attribute__((target("avx2")))

// Value i at the eight pixels `steps` from the row's first.
TOVIS_AVX2 inline __m256 Value8(const Wide<Float8>& w, int i, __m256 steps) {
    return _mm256_add_ps(w.at[i], _mm256_mul_ps(w.step[i], steps));
}

// The texel index along one axis of eight scaled coordinates, as TexelWrap: out of range to 0 (nothing
// is when the corners are not), rounded down.
TOVIS_AVX2 inline __m256i TexelIndex8(__m256 t, __m256 size, bool inRange) {
    __m256 scaled = _mm256_mul_ps(t, size);
    if (!inRange) {
        const __m256 inside = _mm256_and_ps(_mm256_cmp_ps(scaled, _mm256_set1_ps(1.0e8f), _CMP_LT_OQ),
                                            _mm256_cmp_ps(scaled, _mm256_set1_ps(-1.0e8f), _CMP_GT_OQ));
        scaled = _mm256_and_ps(scaled, inside);
    }
    // Rounded down before the conversion: the same integer as truncating and stepping down where the
    // truncation lies above, for every value inside the range.
    return _mm256_cvttps_epi32(_mm256_round_ps(scaled, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}

// Eight 32-bit lanes holding 16-bit values to eight 16-bit values.
TOVIS_AVX2 inline __m128i Narrow16(__m256i lanes) {
    lanes = _mm256_and_si256(lanes, _mm256_set1_epi32(0xFFFF));
    return _mm_packus_epi32(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
}

// The values the eight-pixel loop starts each row from, in the order of Wide::at: depth, 1/w, u, v, the
// colour's three channels, the specular's three.
constexpr int kRowStarts = 10;
constexpr int kRowStartPlanes[kRowStarts] = {
    kZ, kRhw, kU, kV, kRed, kRed + 1, kRed + 2, kSpecularRed, kSpecularRed + 1, kSpecularRed + 2};

// A short row waiting for another to be drawn with: its values at its first pixel, its memory and span.
struct ShortRow {
    float at[kRowStarts];
    uint16_t* colour;
    uint16_t* depth;
    int y, left, right;
};

// Two short rows drawn in one step: lanes 4-7 are four pixels from `x` of the second row's memory, `n`
// pixels from its first.
struct SecondRow {
    uint16_t* colour;
    uint16_t* depth;
    int x;
    float n;
};

// Eight 16-bit values from `at` or, paired, four from `at` and four from `second`.
template <bool kPaired>
TOVIS_AVX2 inline __m128i Load8(const uint16_t* at, const uint16_t* second) {
    if constexpr (kPaired)
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

template <bool kPaired>
TOVIS_AVX2 inline void Store8(uint16_t* at, uint16_t* second, __m128i values) {
    if constexpr (kPaired) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), values);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(second), _mm_unpackhi_epi64(values, values));
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), values);
    }
}

// Eight pixels from `x` as FourPixels draws four (AVX2: only called where the processor has it). Paired,
// lanes 0-3 are four pixels from `x` and lanes 4-7 the second row's four, each lane's row start in `w.at`.
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular, bool kPaired = false>
[[gnu::always_inline]] TOVIS_AVX2 inline int EightPixels(const Row& r, const Wide<Float8>& w, int x, float n,
                                                         bool masked = false, int lanes = 0xFF,
                                                         SecondRow second = {nullptr, nullptr, 0, 0.0f}) {
    const __m256 steps = kPaired ? _mm256_add_ps(_mm256_setr_m128(_mm_set1_ps(n), _mm_set1_ps(second.n)),
                                                 _mm256_setr_ps(0, 1, 2, 3, 0, 1, 2, 3))
                                 : _mm256_add_ps(_mm256_set1_ps(n), _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256 zero = _mm256_setzero_ps();
    // The lanes outside the triangle, one 16-bit value each: all ones there.
    __m128i outside = _mm_setzero_si128();
    if (masked) {
        const __m128i bit = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
        outside = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(static_cast<int16_t>(lanes)), bit), _mm_setzero_si128());
    }
    // The 16-bit lanes whose pixel is written.
    __m128i keep = _mm_xor_si128(outside, _mm_set1_epi32(-1));
    int bits = lanes;
    // Read before the depth is stored: the two surfaces often lie a multiple of 4 KB apart, and a read
    // after a store to the same place modulo 4 KB waits for the store.
    uint16_t* colour = r.colour + x;
    uint16_t* secondColour = kPaired ? second.colour + second.x : nullptr;
    const __m128i old = Load8<kPaired>(colour, secondColour);
    if constexpr (kDepth != DepthMode::kNone) {
        const __m256 scale = _mm256_set1_ps(kDepthScale);
        __m256 scaled = _mm256_add_ps(_mm256_mul_ps(Value8(w, 0, steps), scale), _mm256_set1_ps(0.5f));
        scaled = _mm256_min_ps(_mm256_max_ps(scaled, zero), scale);
        // 0 to 65535, so the unsigned pack keeps them; lanes outside the triangle as far as can be.
        const __m256i depth32 = _mm256_cvttps_epi32(scaled);
        const __m128i depthValue = _mm_or_si128(
            _mm_packus_epi32(_mm256_castsi256_si128(depth32), _mm256_extracti128_si256(depth32, 1)), outside);
        uint16_t* depth = r.depth + x;
        uint16_t* secondDepth = kPaired ? second.depth + second.x : nullptr;
        const __m128i stored = Load8<kPaired>(depth, secondDepth);
        // Less or equal passes: the nearer of the two is what the depth keeps, and the pixel passes where
        // that is its own value (lanes outside the triangle keep what was stored).
        const __m128i nearer = _mm_min_epu16(depthValue, stored);
        keep = _mm_andnot_si128(outside, _mm_cmpeq_epi16(nearer, depthValue));
        bits = _mm_movemask_epi8(_mm_packs_epi16(keep, _mm_setzero_si128()));
        if (bits == 0)
            return 0;
        if constexpr (kDepth == DepthMode::kTestAndWrite)
            Store8<kPaired>(depth, secondDepth, nearer);
    }
    __m256 c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = Value8(w, 4 + i, steps);
    if constexpr (kTexture != TextureMode::kNone) {
        __m256 tu = Value8(w, 2, steps), tv = Value8(w, 3, steps);
        if constexpr (kTexture == TextureMode::kPerspective) {
            const __m256 rhw = Value8(w, 1, steps);
            const __m256 toW = _mm256_div_ps(_mm256_set1_ps(1.0f), rhw);
            const __m256 divide = _mm256_cmp_ps(rhw, zero, _CMP_NEQ_UQ);
            tu = _mm256_blendv_ps(tu, _mm256_mul_ps(tu, toW), divide);
            tv = _mm256_blendv_ps(tv, _mm256_mul_ps(tv, toW), divide);
        }
        const TexelWrap& wrap = *r.wrap;
        // Where each texel lies, in bytes from the first.
        alignas(32) int32_t at[8];
        constexpr int kTexelShift = 4;
        static_assert(sizeof(D3DTexel) == 1 << kTexelShift);
        const __m256i iu = TexelIndex8(tu, w.size[0], w.inRange), iv = TexelIndex8(tv, w.size[1], w.inRange);
        if (w.widthShift >= 0) {
            const __m256i u = _mm256_and_si256(iu, _mm256_set1_epi32(wrap.widthMask));
            const __m256i v = _mm256_and_si256(iv, _mm256_set1_epi32(wrap.heightMask));
            _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                               _mm256_or_si256(_mm256_sll_epi32(v, _mm_cvtsi32_si128(w.widthShift + kTexelShift)),
                                               _mm256_slli_epi32(u, kTexelShift)));
        } else {
            alignas(32) int32_t us[8], vs[8], indices[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(us), iu);
            _mm256_store_si256(reinterpret_cast<__m256i*>(vs), iv);
            wrap.Indices(us, vs, indices, 8);
            for (int i = 0; i < 8; ++i)
                at[i] = indices[i] << kTexelShift;
        }
        // Lanes i and i + 4 in one register, then the four registers turned from texels into channels.
        const auto texel = [&](int i) {
            return reinterpret_cast<const float*>(reinterpret_cast<const char*>(r.texels) + at[i]);
        };
        __m256 t[4];
        for (int i = 0; i < 4; ++i)
            t[i] = _mm256_loadu2_m128(texel(i + 4), texel(i));
        const __m256 rg01 = _mm256_unpacklo_ps(t[0], t[1]), rg23 = _mm256_unpacklo_ps(t[2], t[3]);
        const __m256 ba01 = _mm256_unpackhi_ps(t[0], t[1]), ba23 = _mm256_unpackhi_ps(t[2], t[3]);
        const __m256 channels[3] = {_mm256_shuffle_ps(rg01, rg23, 0x44), _mm256_shuffle_ps(rg01, rg23, 0xEE),
                                    _mm256_shuffle_ps(ba01, ba23, 0x44)};
        for (int i = 0; i < 3; ++i)
            c[i] = r.decal ? channels[i] : _mm256_mul_ps(c[i], channels[i]);
    }
    const __m256 one = _mm256_set1_ps(1.0f), half = _mm256_set1_ps(0.5f);
    __m256i pixel = _mm256_setzero_si256();
    for (int i = 0; i < 3; ++i) {
        if constexpr (kSpecular)
            c[i] = _mm256_add_ps(c[i], Value8(w, 7 + i, steps));
        c[i] = _mm256_min_ps(one, _mm256_max_ps(zero, c[i]));
        const __m256i channel = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(c[i], w.tops[i]), half));
        pixel = _mm256_or_si256(pixel, _mm256_sll_epi32(channel, w.shifts[i]));
    }
    __m128i packed = Narrow16(pixel);
    if (kDepth != DepthMode::kNone || masked)
        packed = _mm_blendv_epi8(old, packed, keep);
    Store8<kPaired>(colour, secondColour, packed);
    return bits;
}

// Whether the pixel loop for these states reads row start i (the others are neither worked out nor set).
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
constexpr bool ReadsStart(int i) {
    return i == 0   ? kDepth != DepthMode::kNone
           : i == 1 ? kTexture == TextureMode::kPerspective
           : i < 4  ? kTexture != TextureMode::kNone
                    : i < 7 || kSpecular;
}

// Each lane's row start: value i of a row at `row[i * stride]`.
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
TOVIS_AVX2 inline void StartRowAt(Wide<Float8>& w, const float* row, int stride) {
    for (int i = 0; i < kRowStarts; ++i) {
        if (ReadsStart<kDepth, kTexture, kSpecular>(i))
            w.at[i] = _mm256_broadcast_ss(row + i * stride);
    }
}

// Each lane's row start for two short rows drawn in one step: lanes 0-3 from `low`, lanes 4-7 from `high`.
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
TOVIS_AVX2 inline void StartPairAt(Wide<Float8>& w, const float* low, int lowStride, const float* high) {
    for (int i = 0; i < kRowStarts; ++i) {
        if (ReadsStart<kDepth, kTexture, kSpecular>(i))
            w.at[i] = _mm256_blend_ps(_mm256_broadcast_ss(low + i * lowStride), _mm256_broadcast_ss(high + i), 0xF0);
    }
}

// The spans and row starts of eight rows, worked out together with the arithmetic RowWalk::Span and
// RowPlanes::Start give each row: doubles for the edges, floats for the starts, lane by lane.
struct EightRows {
    alignas(32) int left[8];
    alignas(32) int right[8];
    alignas(32) float at[kRowStarts][8];  // value i of row j at its first pixel: at[i][j]
};

// Column for four crossings: NaN stays NaN through the clamp, as std::clamp keeps it.
TOVIS_AVX2 inline __m128i Columns(__m256d edge) {
    const __m256d clamped = _mm256_min_pd(_mm256_set1_pd(1.0e9), _mm256_max_pd(_mm256_set1_pd(-1.0e9), edge));
    const __m256d centre = _mm256_sub_pd(clamped, _mm256_set1_pd(0.5));
    const __m128i truncated = _mm256_cvttpd_epi32(centre);
    const __m256d below = _mm256_cmp_pd(_mm256_cvtepi32_pd(truncated), centre, _CMP_LT_OQ);
    // The comparison's 64-bit lanes as 32-bit ones: -1 where the truncation lies below, so subtracted adds 1.
    const __m256i lanes =
        _mm256_permutevar8x32_epi32(_mm256_castpd_si256(below), _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0));
    return _mm_sub_epi32(truncated, _mm256_castsi256_si128(lanes));
}

// Rows y to y + 3 narrowed by the triangle's edges as Narrow narrows one.
TOVIS_AVX2 inline void SpanFour(const Setup& s, int y, __m128i& left, __m128i& right) {
    const __m256d py = _mm256_add_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(y), _mm_setr_epi32(0, 1, 2, 3))),
                                     _mm256_set1_pd(0.5));
    left = _mm_set1_epi32(s.left);
    right = _mm_set1_epi32(s.right);
    __m128i empty = _mm_setzero_si128();
    for (const EdgeSpan& e : s.edges) {
        const __m256d fromTop = _mm256_sub_pd(py, _mm256_set1_pd(e.ay));
        if (e.dy != 0.0) {
            const __m128i column =
                Columns(_mm256_add_pd(_mm256_set1_pd(e.ax), _mm256_mul_pd(fromTop, _mm256_set1_pd(e.xPerRow))));
            if (e.dy < 0.0)
                left = _mm_max_epi32(left, column);
            else
                right = _mm_min_epi32(right, _mm_sub_epi32(column, _mm_set1_epi32(1)));
        } else {
            __m256d inside =
                _mm256_cmp_pd(_mm256_mul_pd(_mm256_set1_pd(e.dx), fromTop), _mm256_setzero_pd(), _CMP_GT_OQ);
            if (e.topLeft)
                inside = _mm256_or_pd(inside, _mm256_cmp_pd(py, _mm256_set1_pd(e.ay), _CMP_EQ_OQ));
            const __m256i lanes =
                _mm256_permutevar8x32_epi32(_mm256_castpd_si256(inside), _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0));
            empty = _mm_or_si128(empty, _mm_xor_si128(_mm256_castsi256_si128(lanes), _mm_set1_epi32(-1)));
        }
    }
    // A row outside a horizontal edge has no pixels.
    right = _mm_blendv_epi8(right, _mm_sub_epi32(left, _mm_set1_epi32(1)), empty);
}

template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
TOVIS_AVX2 inline void SpanEight(const Setup& s, int y, EightRows& rows) {
    __m128i left[2], right[2];
    SpanFour(s, y, left[0], right[0]);
    SpanFour(s, y + 4, left[1], right[1]);
    const __m256i lefts = _mm256_setr_m128i(left[0], left[1]);
    _mm256_store_si256(reinterpret_cast<__m256i*>(rows.left), lefts);
    _mm256_store_si256(reinterpret_cast<__m256i*>(rows.right), _mm256_setr_m128i(right[0], right[1]));
    const __m256 x = _mm256_cvtepi32_ps(lefts);
    const __m256 row =
        _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(y), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    for (int i = 0; i < kRowStarts; ++i) {
        if (!ReadsStart<kDepth, kTexture, kSpecular>(i))
            continue;
        const Plane& p = s.planes[kRowStartPlanes[i]];
        const __m256 at = _mm256_add_ps(_mm256_add_ps(_mm256_set1_ps(p.at), _mm256_mul_ps(_mm256_set1_ps(p.dx), x)),
                                        _mm256_mul_ps(_mm256_set1_ps(p.dy), row));
        _mm256_store_ps(rows.at[i], at);
    }
}

// The first of four pixels inside the target that hold a short row's pixels `left` to `right`, and the
// lanes of those that are the row's.
inline int FourInside(const Setup& s, int left, int right, int& lanes) {
    const int from = std::min(left, s.right - 3);
    lanes = ((1 << (right - left + 1)) - 1) << (left - from);
    return from;
}

// The rows as FillRows draws them, eight pixels at a time; the target is at least eight pixels wide. A row
// of four pixels or fewer waits for the next such row, and the two are drawn in one step of four lanes each.
template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
TOVIS_AVX2 void FillRowsEight(const Setup& s, Written& written) {
    RowWalk walk(s, written);
    Row& r = walk.r;
    Wide<Float8> wide(r);
    wide.inRange = s.texturesInRange;
    ShortRow waiting{};
    waiting.y = -1;
    EightRows rows;
    for (int y = s.firstRow; y <= s.lastRow; ++y) {
        const int j = (y - s.firstRow) & 7;
        if (j == 0)
            SpanEight<kDepth, kTexture, kSpecular>(s, y, rows);
        const int left = rows.left[j], right = rows.right[j];
        if (left > right)
            continue;
        r.colour = s.colour + y * s.colourPitch;
        if constexpr (kDepth != DepthMode::kNone)
            r.depth = s.depth + y * s.depthPitch;
        int first = -1, last = -1;
        if (right - left < 4) {
            if (waiting.y < 0) {
                for (int i = 0; i < kRowStarts; ++i) {
                    if (ReadsStart<kDepth, kTexture, kSpecular>(i))
                        waiting.at[i] = rows.at[i][j];
                }
                waiting.colour = r.colour, waiting.depth = r.depth;
                waiting.y = y, waiting.left = left, waiting.right = right;
                continue;
            }
            int lanesA = 0, lanesB = 0;
            const int fromA = FourInside(s, left, right, lanesA);
            const int fromB = FourInside(s, waiting.left, waiting.right, lanesB);
            StartPairAt<kDepth, kTexture, kSpecular>(wide, &rows.at[0][j], 8, waiting.at);
            const int bits = EightPixels<kDepth, kTexture, kSpecular, true>(
                r, wide, fromA, static_cast<float>(fromA - left), true, lanesA | lanesB << 4,
                SecondRow{waiting.colour, waiting.depth, fromB, static_cast<float>(fromB - waiting.left)});
            RowWalk::Note(fromA, bits & 0xF, first, last);
            walk.Wrote(y, first, last);
            first = last = -1;
            RowWalk::Note(fromB, bits >> 4, first, last);
            walk.Wrote(waiting.y, first, last);
            waiting.y = -1;
            continue;
        }
        StartRowAt<kDepth, kTexture, kSpecular>(wide, &rows.at[0][j], 8);
        int x = left;
        for (; right - x >= 8; x += 8)
            RowWalk::Note(x, EightPixels<kDepth, kTexture, kSpecular>(r, wide, x, static_cast<float>(x - left)), first,
                          last);
        // The row's last pixels (all eight lanes when eight are left): eight that lie inside the target, the
        // others written back unchanged. Eight that end at the row's end would read pixels just stored, which
        // waits for the store.
        const int from = std::min(x, s.right - 7);
        const int lanes = ((1 << (right - x + 1)) - 1) << (x - from);
        RowWalk::Note(
            from, EightPixels<kDepth, kTexture, kSpecular>(r, wide, from, static_cast<float>(from - left), true, lanes),
            first, last);
        walk.Wrote(y, first, last);
    }
    if (waiting.y >= 0) {
        // A short row left without a partner: eight pixels inside the target.
        r.colour = waiting.colour, r.depth = waiting.depth;
        int first = -1, last = -1;
        StartRowAt<kDepth, kTexture, kSpecular>(wide, waiting.at, 1);
        const int from = std::min(waiting.left, s.right - 7);
        const int lanes = ((1 << (waiting.right - waiting.left + 1)) - 1) << (waiting.left - from);
        RowWalk::Note(from,
                      EightPixels<kDepth, kTexture, kSpecular>(r, wide, from, static_cast<float>(from - waiting.left),
                                                               true, lanes),
                      first, last);
        walk.Wrote(waiting.y, first, last);
    }
    // The compiler may leave the registers' upper halves in use on some path out, which slows every
    // SSE instruction after it (the vertex lighting) until they are cleared.
    _mm256_zeroupper();
}

#undef TOVIS_AVX2

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

template <DepthMode kDepth, TextureMode kTexture, bool kSpecular>
void FillRowsWith(const Setup& s, D3DPixelLoop loop, Written& written) {
    if (loop == D3DPixelLoop::kWidest && s.right - s.left >= 7 && HasAvx2())
        FillRowsEight<kDepth, kTexture, kSpecular>(s, written);
    else
        FillRows<kDepth, kTexture, kSpecular>(s, loop == D3DPixelLoop::kPlain, written);
}

template <DepthMode kDepth, TextureMode kTexture>
void FillRowsBySpecular(const Setup& s, bool specular, D3DPixelLoop loop, Written& written) {
    if (specular)
        FillRowsWith<kDepth, kTexture, true>(s, loop, written);
    else
        FillRowsWith<kDepth, kTexture, false>(s, loop, written);
}

template <DepthMode kDepth>
void FillRowsByTexture(const Setup& s, TextureMode texture, bool specular, D3DPixelLoop loop, Written& written) {
    switch (texture) {
        case TextureMode::kNone:
            FillRowsBySpecular<kDepth, TextureMode::kNone>(s, specular, loop, written);
            break;
        case TextureMode::kAffine:
            FillRowsBySpecular<kDepth, TextureMode::kAffine>(s, specular, loop, written);
            break;
        case TextureMode::kPerspective:
            FillRowsBySpecular<kDepth, TextureMode::kPerspective>(s, specular, loop, written);
            break;
    }
}

}  // namespace

bool EightPixelLoopAvailable() {
    return HasAvx2();
}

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
    const double area = ScreenArea(a, b, c);
    if (CulledOnScreen(area))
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
    // Where w is the same at every corner (the people's orthographic camera) the perspective-correct
    // coordinates are the affine ones: no division per pixel.
    const bool perspective = t.perspective && !(a.rhw == b.rhw && b.rhw == c.rhw);
    const TextureMode textureMode = tex == nullptr || tex->texels.empty() ? TextureMode::kNone
                                    : perspective                         ? TextureMode::kPerspective
                                                                          : TextureMode::kAffine;
    const bool flat = t.flat;
    // A specular colour of zero at every corner adds nothing: the pixels skip it.
    const auto dark = [](const D3DClipVertex& v) { return v.sr == 0.0f && v.sg == 0.0f && v.sb == 0.0f; };
    const bool specular =
        t.specular && !(flat ? dark(flatSource) : dark(*a.values) && dark(*b.values) && dark(*c.values));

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
        if (perspective) {
            values[i][kU] *= v[i]->rhw;
            values[i][kV] *= v[i]->rhw;
        }
    }
    bool used[kPlaneCount];
    used[kZ] = depthMode != DepthMode::kNone;
    used[kRhw] = textureMode == TextureMode::kPerspective;
    for (int k = 0; k < 3; ++k) {
        used[kRed + k] = !flat;
        used[kSpecularRed + k] = !flat && specular;
    }
    used[kU] = used[kV] = textureMode != TextureMode::kNone;
    const double x1 = static_cast<double>(b.sx) - a.sx, y1 = static_cast<double>(b.sy) - a.sy;
    const double x2 = static_cast<double>(c.sx) - a.sx, y2 = static_cast<double>(c.sy) - a.sy;
    const double perArea = 1.0 / area;
    for (int k = 0; k < kPlaneCount; ++k) {
        if (!used[k]) {
            s.planes[k] = Plane{0.0f, 0.0f, 0.0f};
            continue;
        }
        const double f1 = static_cast<double>(values[1][k]) - values[0][k];
        const double f2 = static_cast<double>(values[2][k]) - values[0][k];
        const double dx = (f1 * y2 - f2 * y1) * perArea;
        const double dy = (f2 * x1 - f1 * x2) * perArea;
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

    SetEdge(s.edges[0], a, b);
    SetEdge(s.edges[1], b, c);
    SetEdge(s.edges[2], c, a);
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
    if (textureMode == TextureMode::kAffine) {
        s.texturesInRange = true;
        for (const D3DScreenVertex* corner : v) {
            const float u = corner->values->u * static_cast<float>(s.texWidth);
            const float w = corner->values->v * static_cast<float>(s.texHeight);
            s.texturesInRange = s.texturesInRange && std::fabs(u) < 1.0e7f && std::fabs(w) < 1.0e7f;
        }
    }
    const D3DChannel* channels[3] = {&t.red, &t.green, &t.blue};
    for (int i = 0; i < 3; ++i) {
        s.shifts[i] = channels[i]->shift;
        s.tops[i] = static_cast<float>((1 << channels[i]->bits) - 1);
    }

    Written written{t.right, t.left - 1, t.bottom, t.top - 1};
    switch (depthMode) {
        case DepthMode::kNone:
            FillRowsByTexture<DepthMode::kNone>(s, textureMode, specular, t.loop, written);
            break;
        case DepthMode::kTest:
            FillRowsByTexture<DepthMode::kTest>(s, textureMode, specular, t.loop, written);
            break;
        case DepthMode::kTestAndWrite:
            FillRowsByTexture<DepthMode::kTestAndWrite>(s, textureMode, specular, t.loop, written);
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
