/*
 * Takes raw vertices to clip space and the screen, drops triangles that cannot show, and lights
 * only the vertices the kept triangles use. Transforming fills a pool's clip vertices, screen
 * vertices and clip codes; lighting waits, with `unlit` holding a lighting record's index plus one
 * and `source` the vertex's place in that record. PrepareTriangles reads the codes and screen
 * positions, lists what remains in `drawable` and queues waiting vertices, which LightVertices
 * then lights in batches. So positions, records and `unlit` must be in place before
 * PrepareTriangles runs, and the colours are complete when it returns.
 */
#include "host/src/d3d/VertexProcessing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <immintrin.h>

#include "host/src/d3d/TriangleClipper.h"
#include "host/src/d3d/TriangleRasteriser.h"

namespace {

// Copies the bytes out instead of casting the pointer, so `at` needs no alignment; T must be
// trivially copyable.
template <typename T>
T Read(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// The offsets of the texture coordinates in both kinds of vertex.
constexpr size_t kTextureOffset = 24;
// TransformFourVertices copies u and v from this offset without knowing which kind of vertex it
// was given, so the two layouts must agree here.
static_assert(offsetof(D3DVERTEX, tu) == kTextureOffset && offsetof(D3DLVERTEX, tu) == kTextureOffset);

// Four normals (by component) made unit as one is made, in the same steps; a normal of no length stays
// as it is.
void NormaliseFour(float normals[3][4]) {
    const __m128 x = _mm_loadu_ps(normals[0]), y = _mm_loadu_ps(normals[1]), z = _mm_loadu_ps(normals[2]);
    const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
    const __m128 some = _mm_cmpgt_ps(length, _mm_setzero_ps());
    const __m128 perLength = _mm_div_ps(_mm_set1_ps(1.0f), length);
    // A lane of length 0 has an infinite reciprocal, so the mask swaps in 1: (0, 0, 2) is scaled
    // by 0.5, (0, 0, 0) by 1. A NaN length fails the comparison too and also gets 1, matching the
    // `length > 0.0f` test in LightOne.
    const __m128 scale = _mm_or_ps(_mm_and_ps(some, perLength), _mm_andnot_ps(some, _mm_set1_ps(1.0f)));
    _mm_storeu_ps(normals[0], _mm_mul_ps(x, scale));
    _mm_storeu_ps(normals[1], _mm_mul_ps(y, scale));
    _mm_storeu_ps(normals[2], _mm_mul_ps(z, scale));
}

// A vertex's normal through the world matrix's rotation, and its position in the world.
void ToWorld(const D3DMATRIX& world, const D3DVERTEX& v, float normal[3], float position[3]) {
    for (int c = 0; c < 3; ++c) {
        // Vectors are rows, so the translation is in row 3 and is added to the position alone. A
        // world matrix that scales changes the normal's length, which is why both callers make it
        // unit afterwards.
        normal[c] = v.nx * world.m[0][c] + v.ny * world.m[1][c] + v.nz * world.m[2][c];
        position[c] = v.x * world.m[0][c] + v.y * world.m[1][c] + v.z * world.m[2][c] + world.m[3][c];
    }
}

// The path for records LightFourVertices does not take, such as those with a spot light. It writes
// only the six colour floats, leaving the position and texture coordinates from the transform as
// they are.
void LightOne(const D3DLightingRecord& record, uint32_t source, D3DClipVertex& out) {
    float normal[3], position[3];
    ToWorld(record.world, Read<D3DVERTEX>(record.vertices + size_t{source} * sizeof(D3DVERTEX)), normal, position);
    const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (length > 0.0f) {
        const float perLength = 1.0f / length;
        for (float& c : normal)
            c *= perLength;
    }
    float lit[3], shine[3];
    LightVertex(record.setup, position, normal, lit, shine);
    out.r = lit[0], out.g = lit[1], out.b = lit[2];
    out.sr = shine[0], out.sg = shine[1], out.sb = shine[2];
}

// Up to four vertices of one record lit together: positions and normals read four at a time, taken to
// the world with ToWorld's arithmetic in each lane, and the colours written back four at a time.
void LightFour(const D3DLightingRecord& record, const uint32_t* sources, const uint32_t* indices, size_t count,
               std::vector<D3DClipVertex>& clip) {
    // Lanes past `count` read the first vertex again and are not written back.
    const float* at[4];
    // `count` must be 1 to 4. With 2 vertices the lanes read sources 0, 1, 0, 0, so no load goes
    // past the vertices asked for.
    for (size_t k = 0; k < 4; ++k)
        at[k] =
            reinterpret_cast<const float*>(record.vertices + size_t{sources[k < count ? k : 0]} * sizeof(D3DVERTEX));
    // A vertex is eight floats: x, y, z, nx, then ny, nz, tu, tv. The first transpose therefore
    // yields the positions together with nx, and the second the rest of the normal; tu and tv are
    // loaded only to fill the register.
    __m128 px = _mm_loadu_ps(at[0]), py = _mm_loadu_ps(at[1]), pz = _mm_loadu_ps(at[2]), nx = _mm_loadu_ps(at[3]);
    _MM_TRANSPOSE4_PS(px, py, pz, nx);
    __m128 ny = _mm_loadu_ps(at[0] + 4), nz = _mm_loadu_ps(at[1] + 4), tu = _mm_loadu_ps(at[2] + 4),
           tv = _mm_loadu_ps(at[3] + 4);
    _MM_TRANSPOSE4_PS(ny, nz, tu, tv);
    const D3DMATRIX& w = record.world;
    float normals[3][4], positions[3][4];
    for (int c = 0; c < 3; ++c) {
        const __m128 n =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, _mm_set1_ps(w.m[0][c])), _mm_mul_ps(ny, _mm_set1_ps(w.m[1][c]))),
                       _mm_mul_ps(nz, _mm_set1_ps(w.m[2][c])));
        const __m128 p = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(px, _mm_set1_ps(w.m[0][c])), _mm_mul_ps(py, _mm_set1_ps(w.m[1][c]))),
                       _mm_mul_ps(pz, _mm_set1_ps(w.m[2][c]))),
            _mm_set1_ps(w.m[3][c]));
        _mm_storeu_ps(normals[c], n);
        _mm_storeu_ps(positions[c], p);
    }
    NormaliseFour(normals);
    float lit[3][4], shine[3][4];
    LightFourVertices(record.setup, normals[0], normals[1], normals[2], positions[0], positions[1], positions[2], lit,
                      shine);
    // Colour and specular lie together in the vertex: r, g, b, sr in one store, sg, sb in another.
    __m128 first[4] = {_mm_loadu_ps(lit[0]), _mm_loadu_ps(lit[1]), _mm_loadu_ps(lit[2]), _mm_loadu_ps(shine[0])};
    __m128 rest[4] = {_mm_loadu_ps(shine[1]), _mm_loadu_ps(shine[2]), _mm_setzero_ps(), _mm_setzero_ps()};
    _MM_TRANSPOSE4_PS(first[0], first[1], first[2], first[3]);
    _MM_TRANSPOSE4_PS(rest[0], rest[1], rest[2], rest[3]);
    static_assert(offsetof(D3DClipVertex, sr) == offsetof(D3DClipVertex, r) + 3 * sizeof(float));
    for (size_t k = 0; k < count; ++k) {
        D3DClipVertex& to = clip[indices[k]];
        _mm_storeu_ps(&to.r, first[k]);
        // Stores two floats only; a full store would overwrite the eight bytes after sb with the
        // zeros that pad `rest`.
        _mm_storel_pi(reinterpret_cast<__m64*>(&to.sg), rest[k]);
    }
}

// Marks a vertex that waits to be lit as due (once).
constexpr uint32_t kDue = 0x80000000u;

}  // namespace

D3DViewMapping ViewMapping(const D3DVIEWPORT& viewport) {
    D3DViewMapping map;
    // A viewport at x 0 and 640 wide has its centre at 320; with a scale of 320, x/w = 1 lands on
    // 640, the right edge.
    map.centreX = static_cast<float>(viewport.dwX) + static_cast<float>(viewport.dwWidth) * 0.5f;
    map.centreY = static_cast<float>(viewport.dwY) + static_cast<float>(viewport.dwHeight) * 0.5f;
    map.scaleX = viewport.dvScaleX;
    map.scaleY = viewport.dvScaleY;
    // An extent that is zero, negative or NaN becomes 1, so the side planes at plus and minus maxX
    // times w never collapse or swap.
    map.maxX = viewport.dvMaxX > 0.0f ? viewport.dvMaxX : 1.0f;
    map.maxY = viewport.dvMaxY > 0.0f ? viewport.dvMaxY : 1.0f;
    return map;
}

D3DScreenVertex ToScreen(const D3DClipVertex& v, const D3DViewMapping& map) {
    D3DScreenVertex s;
    // A w of zero gives rhw 0, which puts the vertex at the viewport's centre with depth 0 instead
    // of dividing by zero.
    s.rhw = v.w != 0.0f ? 1.0f / v.w : 0.0f;
    s.sx = map.centreX + map.scaleX * v.x * s.rhw;
    s.sy = map.centreY - map.scaleY * v.y * s.rhw;
    s.sz = v.z * s.rhw;
    // Keeps the address, not a copy: `v` must stay where it is for as long as the screen vertex is
    // used.
    s.values = &v;
    return s;
}

void TransformVertex(const D3DMATRIX& all, const D3DViewMapping& map, const uint8_t* source, D3DClipVertex& out,
                     D3DScreenVertex& screen, uint8_t& code) {
    const auto p = Read<D3DVERTEX>(source);
    // TransformFourVertices adds the products in this same order. Floating-point sums depend on
    // their order, so changing it in one place could give a vertex different bits depending on
    // which function took it.
    out.x = p.x * all.m[0][0] + p.y * all.m[1][0] + p.z * all.m[2][0] + all.m[3][0];
    out.y = p.x * all.m[0][1] + p.y * all.m[1][1] + p.z * all.m[2][1] + all.m[3][1];
    out.z = p.x * all.m[0][2] + p.y * all.m[1][2] + p.z * all.m[2][2] + all.m[3][2];
    out.w = p.x * all.m[0][3] + p.y * all.m[1][3] + p.z * all.m[2][3] + all.m[3][3];
    out.u = p.tu;
    out.v = p.tv;
    screen = ToScreen(out, map);
    code = static_cast<uint8_t>(ClipCode(out, map.maxX, map.maxY));
}

void TransformFourVertices(const D3DMATRIX& all, const D3DViewMapping& map, const uint8_t* source, D3DClipVertex out[4],
                           D3DScreenVertex screen[4], uint8_t code[4]) {
    // Positions by component: the four vertices' first 16 bytes (x, y, z and one more word) transposed.
    __m128 px = _mm_loadu_ps(reinterpret_cast<const float*>(source));
    // The stride is fixed at 32 bytes, so `source` must have four whole vertices, 128 bytes,
    // behind it.
    __m128 py = _mm_loadu_ps(reinterpret_cast<const float*>(source + 32));
    __m128 pz = _mm_loadu_ps(reinterpret_cast<const float*>(source + 64));
    __m128 rest = _mm_loadu_ps(reinterpret_cast<const float*>(source + 96));
    _MM_TRANSPOSE4_PS(px, py, pz, rest);
    __m128 clip[4];
    for (int c = 0; c < 4; ++c) {
        clip[c] = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(px, _mm_set1_ps(all.m[0][c])), _mm_mul_ps(py, _mm_set1_ps(all.m[1][c]))),
                       _mm_mul_ps(pz, _mm_set1_ps(all.m[2][c]))),
            _mm_set1_ps(all.m[3][c]));
    }
    const __m128 x = clip[0], y = clip[1], z = clip[2], w = clip[3];
    const __m128 zero = _mm_setzero_ps();

    // The screen, as ToScreen: no reciprocal where w is zero.
    const __m128 rhw = _mm_and_ps(_mm_cmpneq_ps(w, zero), _mm_div_ps(_mm_set1_ps(1.0f), w));
    __m128 sx = _mm_add_ps(_mm_set1_ps(map.centreX), _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(map.scaleX), x), rhw));
    __m128 sy = _mm_sub_ps(_mm_set1_ps(map.centreY), _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(map.scaleY), y), rhw));
    __m128 sz = _mm_mul_ps(z, rhw);
    __m128 sw = rhw;
    _MM_TRANSPOSE4_PS(sx, sy, sz, sw);
    const __m128 screens[4] = {sx, sy, sz, sw};

    // The clip code, as ClipCode: one bit per plane whose distance is negative.
    const __m128 wideX = _mm_mul_ps(_mm_set1_ps(map.maxX), w), wideY = _mm_mul_ps(_mm_set1_ps(map.maxY), w);
    // The order here sets the bit numbers and must stay ClipCode's, since PrepareTriangles
    // combines codes from both. With w = 1, maxX = 1 and x = 1.5, only wideX - x is negative
    // (-0.5), so the code is 2.
    const __m128 outside[6] = {_mm_cmplt_ps(_mm_add_ps(x, wideX), zero),
                               _mm_cmplt_ps(_mm_sub_ps(wideX, x), zero),
                               _mm_cmplt_ps(_mm_sub_ps(wideY, y), zero),
                               _mm_cmplt_ps(_mm_add_ps(y, wideY), zero),
                               _mm_cmplt_ps(z, zero),
                               _mm_cmplt_ps(_mm_sub_ps(w, z), zero)};
    __m128i bits = _mm_setzero_si128();
    for (int plane = 0; plane < 6; ++plane)
        bits = _mm_or_si128(bits, _mm_and_si128(_mm_castps_si128(outside[plane]), _mm_set1_epi32(1 << plane)));
    alignas(16) int32_t codes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(codes), bits);

    __m128 cx = x, cy = y, cz = z, cw = w;
    _MM_TRANSPOSE4_PS(cx, cy, cz, cw);
    const __m128 positions[4] = {cx, cy, cz, cw};
    for (int k = 0; k < 4; ++k) {
        // Writes x, y, z and w in one store; the colours in `out` are left alone.
        _mm_storeu_ps(&out[k].x, positions[k]);
        std::memcpy(&out[k].u, source + 32 * k + kTextureOffset, 2 * sizeof(float));
        _mm_storeu_ps(&screen[k].sx, screens[k]);
        screen[k].values = &out[k];
        code[k] = static_cast<uint8_t>(codes[k]);
    }
}

// Screen vertices point into `clip`, so growth that moves its storage leaves those pointers stale
// until Clear or a new transform sets them.
void D3DVertexPool::Resize(size_t size) {
    clip.resize(size);
    screen.resize(size);
    clipCodes.resize(size);
    unlit.resize(size);
    source.resize(size);
}

// Every slot becomes a vertex at the origin with w 0, which lands on the viewport's centre. A
// triangle naming only such slots has no area, so it is never drawn.
void D3DVertexPool::Clear(const D3DViewMapping& map) {
    const D3DClipVertex zero{};
    D3DScreenVertex s = ToScreen(zero, map);
    const auto code = static_cast<uint8_t>(ClipCode(zero, map.maxX, map.maxY));
    std::fill(clip.begin(), clip.end(), zero);
    for (size_t i = 0; i < clip.size(); ++i) {
        s.values = &clip[i];
        screen[i] = s;
    }
    std::fill(clipCodes.begin(), clipCodes.end(), code);
    std::fill(unlit.begin(), unlit.end(), 0u);
    // Only the count goes back; the records stay allocated for NewRecord to hand out again.
    recordsUsed = 0;
}

// A reused record still holds its earlier contents, so the caller must set all of its fields.
// After the call `recordsUsed` equals the value `unlit` takes for this record: 1 for the first.
D3DLightingRecord& D3DVertexPool::NewRecord() {
    if (recordsUsed == records.size())
        records.emplace_back();
    return records[recordsUsed++];
}

// Vertex indices must lie within the pool, and `count` must not exceed 65536, since `drawable`
// keeps triangle numbers in 16 bits. `strayed` may be null; it is only ever set to true, so its
// starting value is the caller's.
void PrepareTriangles(D3DVertexPool& pool, const uint8_t* triangles, size_t stride, size_t count, bool* strayed) {
    pool.drawable.clear();
    const bool waiting = pool.recordsUsed != 0;
    for (size_t i = 0; i < count; ++i) {
        const auto tri = Read<D3DTRIANGLE>(triangles + i * stride);
        const unsigned ca = pool.clipCodes[tri.v1], cb = pool.clipCodes[tri.v2], cc = pool.clipCodes[tri.v3];
        // A shared bit means all three corners are beyond the same plane. Codes 1, 5 and 1 share
        // bit 0 and are dropped; 1, 2 and 0 share none and are kept, as the triangle may cross the
        // view.
        if ((ca & cb & cc) != 0)
            continue;
        // Area is tested only when no corner is outside a plane; a corner with w at or below zero
        // has no usable screen position, so such triangles are kept untested.
        if ((ca | cb | cc) == 0) {
            const D3DScreenVertex& a = pool.screen[tri.v1];
            const D3DScreenVertex& b = pool.screen[tri.v2];
            const D3DScreenVertex& c = pool.screen[tri.v3];
            if (CulledOnScreen(ScreenArea(a, b, c))) {
                if (strayed != nullptr && (Strays(a) || Strays(b) || Strays(c)))
                    *strayed = true;
                continue;
            }
        }
        pool.drawable.push_back(static_cast<uint16_t>(i));
        if (!waiting)
            continue;
        for (const uint16_t v : {tri.v1, tri.v2, tri.v3}) {
            // Zero means nothing is left to light. A vertex of record 2 holds 3 and becomes
            // 0x80000003 when queued, so a second triangle sharing it does not queue it again.
            if (pool.unlit[v] != 0 && (pool.unlit[v] & kDue) == 0) {
                pool.unlit[v] |= kDue;
                pool.due.push_back(v);
            }
        }
    }
    if (!pool.due.empty())
        LightVertices(pool, pool.due);
}

// Each index must have a nonzero `unlit` and appear once, because its entry is zeroed as it is
// gathered. Five vertices of record 0 followed by two of record 1 go out as batches of 4, 1 and 2.
void LightVertices(D3DVertexPool& pool, std::vector<uint32_t>& indices) {
    // Gathered four at a time from one record.
    uint32_t batch[4], sources[4];
    size_t count = 0;
    uint32_t batchRecord = 0;
    const auto flush = [&] {
        const D3DLightingRecord& record = pool.records[batchRecord];
        if (record.fourAtOnce) {
            LightFour(record, sources, batch, count, pool.clip);
        } else {
            for (size_t k = 0; k < count; ++k)
                LightOne(record, sources[k], pool.clip[batch[k]]);
        }
        count = 0;
    };
    for (const uint32_t index : indices) {
        const uint32_t record = (pool.unlit[index] & ~kDue) - 1;
        // The flush must come before `batchRecord` changes, as it lights the gathered vertices
        // with the record they belong to.
        if (count == 4 || (count > 0 && record != batchRecord))
            flush();
        batchRecord = record;
        batch[count] = index;
        sources[count] = pool.source[index];
        ++count;
        pool.unlit[index] = 0;
    }
    if (count > 0)
        flush();
    // PrepareTriangles passes `pool.due` itself, so this empties the queue for the next call.
    indices.clear();
}
