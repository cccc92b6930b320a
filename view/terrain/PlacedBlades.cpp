// The placed blades' order and drawing: the tile's blades' colours found and the blades picked from their
// shape's drawing order one at a time, or eight at a time with AVX2; their pixels then written blade after
// blade in that order.
#include "view/terrain/PlacedBlades.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "view/terrain/TileCells.h"

void PlacedBlades::Reset(size_t count) {
    count_ = count;
    const size_t size = count + kSpare;
    row.assign(size, 0);
    x.assign(size, 0);
    down.assign(size, 0);
    displacement.assign(size, 0);
    column.assign(size, 0);
    height.assign(size, 0);
    reaching.clear();
    number.clear();
    ends.assign(count, Ends{0, 0});
    pitch = 0;
    drawn_ = 0;
    tallPlaced_ = 0;
}

void PlacedBlades::Place(size_t k, int32_t bottomRow, int32_t bottomX, int32_t rowsDown, int32_t shadeMove,
                         int32_t bladeColumn, int32_t bladeHeight) {
    row[k] = static_cast<int16_t>(bottomRow);
    x[k] = static_cast<int16_t>(bottomX);
    down[k] = static_cast<int16_t>(rowsDown);
    displacement[k] = static_cast<int16_t>(shadeMove);
    column[k] = static_cast<int8_t>(bladeColumn);
    height[k] = static_cast<int8_t>(bladeHeight);
    // Blades are placed in the order of their numbers, so the list stays in that order.
    if (rowsDown < bladeHeight - 1)
        reaching.push_back(Reaching{static_cast<int32_t>(k), static_cast<int16_t>(bottomRow - rowsDown - 1),
                                    static_cast<int16_t>(bottomX), static_cast<int16_t>(bladeHeight - 1 - rowsDown)});
}

void PlacedBlades::Order() {
    // The row each blade is drawn with, worked out in the order of their numbers: its bottom's, or later
    // when an earlier blade sharing a pixel with it is drawn later.
    std::vector<int32_t> drawnRow(count_, 0);
    std::unordered_map<int32_t, std::vector<int32_t>> byColumn;
    int32_t lowest = std::numeric_limits<int32_t>::max();
    int32_t highest = std::numeric_limits<int32_t>::min();
    size_t drawn = 0;
    tallPlaced_ = 0;
    for (size_t k = 0; k < count_; ++k) {
        if (height[k] <= 0)
            continue;
        const int32_t bladeTop = row[k] - (height[k] - 1);
        int32_t at = row[k];
        std::vector<int32_t>& earlier = byColumn[x[k]];
        for (const int32_t a : earlier) {
            const auto i = static_cast<size_t>(a);
            if (row[i] >= bladeTop && row[i] - (height[i] - 1) <= row[k])
                at = std::max(at, drawnRow[i]);
        }
        earlier.push_back(static_cast<int32_t>(k));
        drawnRow[k] = at;
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        ++drawn;
        if (height[k] == kTallest - 1 || height[k] == kTallest)
            ++tallPlaced_;
    }
    drawn_ = drawn;
    number.assign(drawn + kSpare, 0);
    pitch = 0;
    if (drawn == 0)
        return;
    // Counted out by row, each row's blades in the order of their numbers.
    std::vector<int32_t> next(static_cast<size_t>(highest - lowest) + 1, 0);
    for (size_t k = 0; k < count_; ++k) {
        if (height[k] > 0)
            ++next[static_cast<size_t>(drawnRow[k] - lowest)];
    }
    int32_t start = 0;
    for (int32_t& place : next) {
        const int32_t rowBlades = place;
        place = start;
        start += rowBlades;
    }
    for (size_t k = 0; k < count_; ++k) {
        if (height[k] > 0)
            number[static_cast<size_t>(next[static_cast<size_t>(drawnRow[k] - lowest)]++)] = static_cast<int32_t>(k);
    }
}

void PlacedBlades::ForPitch(ptrdiff_t rowPixels) {
    if (rowPixels == pitch)
        return;
    pitch = rowPixels;
    for (size_t j = 0; j < drawn_; ++j) {
        const auto k = static_cast<size_t>(number[j]);
        const ptrdiff_t at = row[k] * pitch + x[k];
        ends[k] = Ends{static_cast<int32_t>(at), static_cast<int32_t>(at - (height[k] - 1) * pitch)};
    }
}

namespace {

// Blade `k`'s place in the colour table.
int32_t ColourIndex(const PlacedBlades& blades, const BladeStands& stands, const BladeCanvas& canvas, size_t k) {
    return BladeColourIndex(stands, canvas, blades.column[k], blades.down[k], blades.displacement[k]);
}

// The depth of the rows above their columns' tops that blades [from, to) reach. Every such row takes the
// tile's one depth, so the order against the colours does not matter.
void DrawReaching(const PlacedBlades& blades, const BladeCanvas& canvas, int32_t from, int32_t to) {
    const auto first = std::lower_bound(blades.reaching.begin(), blades.reaching.end(), from,
                                        [](const PlacedBlades::Reaching& r, int32_t k) { return r.number < k; });
    for (auto r = first; r != blades.reaching.end() && r->number < to; ++r) {
        uint16_t* at = canvas.depth + (canvas.depthOrigin + r->row * canvas.depthPitch + r->x);
        for (int32_t n = 0; n < r->rows; ++n, at -= canvas.depthPitch)
            *at = canvas.depthValue;
    }
}

// The colours' places of blades [from, to) one at a time, into at[from..to).
void ColoursBaseline(const PlacedBlades& blades, const BladeStands& stands, const BladeCanvas& canvas, int32_t from,
                     int32_t to, int32_t* at) {
    for (int32_t k = from; k < to; ++k)
        at[k] = ColourIndex(blades, stands, canvas, static_cast<size_t>(k));
}

#if defined(TOVIS_TILE_ROWS_AVX2)
// Entry `index` (0..31, the low five bits read) of a 32-entry table for each of eight lanes: a permute of
// each quarter, then the quarters chosen by bits 3 and 4 (AVX2 gathers are slower here).
[[gnu::always_inline]] TOVIS_TILE_ROWS_WIDE inline __m256i Pick32(const int32_t* table, __m256i index, __m256 bit3,
                                                                  __m256 bit4) {
    const auto* quarters = reinterpret_cast<const __m256i*>(table);
    const __m256 low = _mm256_blendv_ps(
        _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_load_si256(quarters), index)),
        _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_load_si256(quarters + 1), index)), bit3);
    const __m256 high = _mm256_blendv_ps(
        _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_load_si256(quarters + 2), index)),
        _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_load_si256(quarters + 3), index)), bit3);
    return _mm256_castps_si256(_mm256_blendv_ps(low, high, bit4));
}

[[gnu::always_inline]] TOVIS_TILE_ROWS_WIDE inline __m256i Load16(const int16_t* values) {
    return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values)));
}

[[gnu::always_inline]] TOVIS_TILE_ROWS_WIDE inline __m256i Load8(const int8_t* values) {
    return _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(values)));
}

// The same eight at a time, writing up to seven places past `to`.
TOVIS_TILE_ROWS_WIDE void ColoursWide(const PlacedBlades& blades, const BladeStands& stands, const BladeCanvas& canvas,
                                      int32_t from, int32_t to, int32_t* at) {
    const __m256i shades = _mm256_set1_epi32(canvas.shades);
    const __m256i lastShade = _mm256_set1_epi32(canvas.lastShade);
    const __m256i lastColour = _mm256_set1_epi32(canvas.lastColour);
    const __m256i zero = _mm256_setzero_si256();
    for (int32_t k = from; k < to; k += PlacedBlades::kBlock) {
        const auto b = static_cast<size_t>(k);
        const __m256i column = Load8(&blades.column[b]);
        const __m256i down = Load16(&blades.down[b]);
        const __m256 bit3 = _mm256_castsi256_ps(_mm256_slli_epi32(column, 28));
        const __m256 bit4 = _mm256_castsi256_ps(_mm256_slli_epi32(column, 27));
        const __m256i shadeAt = _mm256_add_epi32(_mm256_mullo_epi32(down, Pick32(stands.shadeStep, column, bit3, bit4)),
                                                 Pick32(stands.shade, column, bit3, bit4));
        const __m256i shade = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_add_epi32(_mm256_srai_epi32(shadeAt, 8), Load16(&blades.displacement[b])), zero),
            lastShade);
        const __m256i colourAt =
            _mm256_add_epi32(_mm256_mullo_epi32(down, Pick32(stands.colourStep, column, bit3, bit4)),
                             Pick32(stands.colour, column, bit3, bit4));
        const __m256i colourIndex =
            _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(colourAt, 8), zero), lastColour);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + k),
                            _mm256_add_epi32(_mm256_mullo_epi32(colourIndex, shades), shade));
    }
}
#endif

// The numbers of the drawn blades numbered within `count` from `first` round the `total` of the field, in
// the drawing order, into `chosen`; how many.
int32_t ChooseBaseline(const PlacedBlades& blades, int32_t first, int32_t count, int32_t total, int32_t* chosen) {
    int32_t n = 0;
    const auto drawn = static_cast<int32_t>(blades.Drawn());
    for (int32_t j = 0; j < drawn; ++j) {
        const int32_t k = blades.number[static_cast<size_t>(j)];
        int32_t d = k - first;
        d += d < 0 ? total : 0;
        chosen[n] = k;
        n += d < count ? 1 : 0;
    }
    return n;
}

#if defined(TOVIS_TILE_ROWS_AVX2)
// For each mask of eight lanes, the lanes set, lowest first, a byte each.
struct LeftPacks {
    uint64_t lanes[256];
    constexpr LeftPacks() : lanes() {
        for (uint32_t mask = 0; mask < 256; ++mask) {
            uint64_t packed = 0;
            int32_t n = 0;
            for (uint32_t lane = 0; lane < 8; ++lane) {
                if ((mask >> lane & 1) != 0)
                    packed |= static_cast<uint64_t>(lane) << (8 * n++);
            }
            lanes[mask] = packed;
        }
    }
};
constexpr LeftPacks kLeftPacks;

// The same eight at a time, writing up to eight places past the last chosen.
TOVIS_TILE_ROWS_WIDE int32_t ChooseWide(const PlacedBlades& blades, int32_t first, int32_t count, int32_t total,
                                        int32_t* chosen) {
    const auto drawn = static_cast<int32_t>(blades.Drawn());
    const __m256i firsts = _mm256_set1_epi32(first);
    const __m256i totals = _mm256_set1_epi32(total);
    const __m256i counts = _mm256_set1_epi32(count);
    const __m256i drawns = _mm256_set1_epi32(drawn);
    const __m256i step = _mm256_set1_epi32(PlacedBlades::kBlock);
    __m256i places = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int32_t n = 0;
    for (int32_t j = 0; j < drawn; j += PlacedBlades::kBlock) {
        const __m256i numbers =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&blades.number[static_cast<size_t>(j)]));
        __m256i d = _mm256_sub_epi32(numbers, firsts);
        d = _mm256_add_epi32(d, _mm256_and_si256(totals, _mm256_srai_epi32(d, 31)));
        const __m256i in = _mm256_and_si256(_mm256_cmpgt_epi32(counts, d), _mm256_cmpgt_epi32(drawns, places));
        const auto mask = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(in)));
        const __m256i pack =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kLeftPacks.lanes[mask])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(chosen + n), _mm256_permutevar8x32_epi32(numbers, pack));
        n += __builtin_popcount(mask);
        places = _mm256_add_epi32(places, step);
    }
    return n;
}
#endif

// The chosen blades (their numbers in the drawing order), their colours' places in `at` by number; a tall
// blade's (when kTall) three rows up from its bottom and its top.
static_assert(PlacedBlades::kTallest == 4, "a tall blade is drawn as three rows up from its bottom and its top");
template <bool kTall>
void PutBlades(const PlacedBlades& blades, const BladeCanvas& canvas, const int32_t* at, const int32_t* chosen,
               int32_t n) {
    const uint16_t* table = canvas.table;
    uint16_t* const colour = canvas.colour;
    const ptrdiff_t origin = canvas.origin;
    const ptrdiff_t pitch = canvas.pitch;
    for (int32_t c = 0; c < n; ++c) {
        const int32_t k = chosen[c];
        const uint16_t pixel = table[at[k]];
        const PlacedBlades::Ends ends = blades.ends[static_cast<size_t>(k)];
        uint16_t* bottom = colour + (origin + ends.bottom);
        if constexpr (kTall) {
            // Three rows up whatever the height, and the fourth the blade's top, repeating the third for a
            // shorter blade: no branch on the blades' random heights.
            bottom[0] = pixel;
            bottom[-pitch] = pixel;
            bottom[-2 * pitch] = pixel;
            colour[origin + ends.top] = pixel;
        } else {
            const int32_t height = blades.height[static_cast<size_t>(k)];
            for (int32_t r = 0; r < height; ++r)
                bottom[-r * pitch] = pixel;
        }
    }
}

}  // namespace

namespace placed_blades {

void Draw(const PlacedBlades& blades, const BladeStands& stands, const BladeCanvas& canvas, int32_t first,
          int32_t count, bool wide, std::vector<int32_t>& scratch) {
    const auto total = static_cast<int32_t>(blades.Count());
    if (count <= 0 || total <= 0)
        return;
    // The numbers drawn, as runs in ascending order: round the field from `first`.
    int32_t runs[2][2];
    int32_t runCount = 1;
    if (count >= total) {
        runs[0][0] = 0;
        runs[0][1] = total;
    } else if (first + count > total) {
        runs[0][0] = 0;
        runs[0][1] = first + count - total;
        runs[1][0] = first;
        runs[1][1] = total;
        runCount = 2;
    } else {
        runs[0][0] = first;
        runs[0][1] = first + count;
    }
    // The colours' places by number, then the chosen blades' numbers in the drawing order.
    scratch.resize(static_cast<size_t>(total) + blades.Drawn() + 2 * PlacedBlades::kSpare);
    int32_t* at = scratch.data();
    int32_t* chosen = at + total + PlacedBlades::kSpare;
    int32_t n = 0;
#if defined(TOVIS_TILE_ROWS_AVX2)
    const bool eight = wide;
    if (eight) {
        // In ascending order, so a run's block reaching past its end is written over by the next run.
        for (int32_t run = 0; run < runCount; ++run)
            ColoursWide(blades, stands, canvas, runs[run][0], runs[run][1], at);
        n = ChooseWide(blades, first, count, total, chosen);
    }
#else
    const bool eight = false;
    static_cast<void>(wide);
#endif
    if (!eight) {
        for (int32_t run = 0; run < runCount; ++run)
            ColoursBaseline(blades, stands, canvas, runs[run][0], runs[run][1], at);
        n = ChooseBaseline(blades, first, count, total, chosen);
    }
    if (blades.Tall())
        PutBlades<true>(blades, canvas, at, chosen, n);
    else
        PutBlades<false>(blades, canvas, at, chosen, n);
    for (int32_t run = 0; run < runCount; ++run)
        DrawReaching(blades, canvas, runs[run][0], runs[run][1]);
}

}  // namespace placed_blades
