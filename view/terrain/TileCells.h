// The cells of a tile's 4-pixel columns written row by row: each pixel row of the tile is one run of
// adjacent columns, its colours copied cell by cell and its depth filled at once. Columns never share a
// pixel, so the picture is the one column-by-column drawing gives; tiles whose rows are not single runs
// (folded by steep corners) are drawn column by column. Row by row because a column's cells lie a pitch
// apart, a power of two that crowds a column's rows into a few cache sets (five times slower).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif
// The wide rows are built for AVX2 and drawn only where the processor has it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TOVIS_TILE_ROWS_AVX2 1
#define TOVIS_TILE_ROWS_WIDE __attribute__((target("avx2")))
#else
#define TOVIS_TILE_ROWS_WIDE
#endif

#include "resfile/toolbox/MacRect.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/terrain/TileColumns.h"

// One column inside the clip's rows: rows [first, end); shade and colour (8.8) at row `first`.
struct TileCellColumn {
    int32_t x;
    int32_t first;
    int32_t end;
    int32_t shade;
    int32_t shadeStep;
    int32_t colour;
    int32_t colourStep;
    // The pattern row of the cell at pixel row y is (parity ^ y) & 1.
    int32_t parity;
};

namespace tile_cells {

// The most columns drawn row by row; a wider run (a tile past the closest zoom) is drawn column by column.
constexpr int32_t kMaxRowColumns = 64;

// Whether the first rows fall then rise (valley) or the ends rise then fall over [0, count), and where
// the turn is.
inline bool Unimodal(const TileCellColumn* columns, int32_t count, bool valley, int32_t& turn) {
    auto value = [&](int32_t i) { return valley ? columns[i].first : -columns[i].end; };
    int32_t i = 0;
    while (i + 1 < count && value(i + 1) <= value(i))
        ++i;
    turn = i;
    while (i + 1 < count && value(i + 1) >= value(i))
        ++i;
    return i + 1 >= count;
}

// The cells at `table + at[c]` for c in [from, to) side by side from `pixels + 4 * from`, two to a store:
// half the stores into the frame, which wait on its lines.
inline void CopyCells(uint16_t* pixels, const uint16_t* table, const uint32_t* at, int32_t from, int32_t to) {
    int32_t c = from;
#if defined(__SSE2__)
    for (; c + 1 < to; c += 2) {
        const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + at[c]));
        const __m128d both = _mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(table + at[c + 1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 4 * c), _mm_castpd_si128(both));
    }
#endif
    for (; c < to; ++c)
        std::memcpy(pixels + 4 * c, table + at[c], 8);
}

// `row(y, from, to)` for every row y of columns [0, count), top to bottom, with the columns [from, to) that
// have a cell on it (none when from >= to): their first rows fall to `lowest` then rise and their ends rise
// to `highest` then fall, so a row's columns are one run.
template <typename Row>
[[gnu::always_inline]] inline void ForEachRow(const TileCellColumn* columns, int32_t count, int32_t lowest,
                                              int32_t highest, Row&& row) {
    // Columns begun by row y: [startFrom, startTo), growing out from the highest first row. Columns not
    // yet ended: [endFrom, endTo), shrinking in toward the lowest end.
    int32_t startFrom = lowest;
    int32_t startTo = lowest;
    int32_t endFrom = 0;
    int32_t endTo = count;
    const int32_t last = columns[highest].end;
    for (int32_t y = columns[lowest].first; y < last; ++y) {
        while (startFrom > 0 && columns[startFrom - 1].first <= y)
            --startFrom;
        while (startTo < count && columns[startTo].first <= y)
            ++startTo;
        while (endFrom < endTo && columns[endFrom].end <= y)
            ++endFrom;
        while (endTo > endFrom && columns[endTo - 1].end <= y)
            --endTo;
        row(y, std::max(startFrom, endFrom), std::min(startTo, endTo));
    }
}

#if defined(TOVIS_TILE_ROWS_AVX2)
// Cells at `table + at[0..3]` side by side at `pixels`, one store.
[[gnu::always_inline]] TOVIS_TILE_ROWS_WIDE inline void FourCells(uint16_t* pixels, const uint16_t* table,
                                                                  const uint32_t* at) {
    const __m128i low = _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + at[0]))),
                     reinterpret_cast<const double*>(table + at[1])));
    const __m128i high = _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + at[2]))),
                     reinterpret_cast<const double*>(table + at[3])));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels),
                        _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1));
}

// One row's cells [from, to) and their depth where the processor has AVX2: four cells and sixteen depths
// a store, the last store of each run placed to end at the run's end (overlapping the one before with the
// same values) rather than a tail of narrower stores.
TOVIS_TILE_ROWS_WIDE inline void WriteRowWide(uint16_t* pixels, uint16_t* depths, const uint16_t* table,
                                              const uint32_t* at, int32_t from, int32_t to, uint16_t depth) {
    const int32_t cells = to - from;
    const __m256i fill = _mm256_set1_epi16(static_cast<short>(depth));
    if (cells >= 4) {
        int32_t c = from;
        for (; c + 4 < to; c += 4) {
            FourCells(pixels + 4 * c, table, at + c);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(depths + 4 * c), fill);
        }
        FourCells(pixels + 4 * (to - 4), table, at + to - 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(depths + 4 * (to - 4)), fill);
        return;
    }
    CopyCells(pixels, table, at, from, to);
    std::fill_n(depths + 4 * from, 4 * cells, depth);
}
#endif

// Columns [0, count) row by row, their first rows falling to `lowest` then rising and their ends rising to
// `highest` then falling.
template <bool kColour, bool kWide, typename Offset>
[[gnu::always_inline]] inline void DrawRows(const TileCellColumn* columns, int32_t count, int32_t lowest,
                                            int32_t highest, const SpriteBlitTarget& target, uint16_t depth,
                                            const uint16_t* table, Offset& offset) {
    // The columns' quantities side by side, each taken back to the first row drawn so that every column
    // steps on every row: a row's cells are found in whole blocks of eight, with no bounds of their own,
    // and copied in a second pass. A column's value at its own rows is the same sum either way.
    constexpr int32_t kBlock = 8;
    const int32_t blocks = (count + kBlock - 1) / kBlock;
    alignas(32) int32_t shade[kMaxRowColumns];
    alignas(32) int32_t shadeStep[kMaxRowColumns];
    alignas(32) int32_t colour[kMaxRowColumns];
    alignas(32) int32_t colourStep[kMaxRowColumns];
    alignas(32) int32_t parity[kMaxRowColumns];
    alignas(32) uint32_t at[kMaxRowColumns];
    const int32_t firstRow = columns[lowest].first;
    for (int32_t c = 0; c < count; ++c) {
        const int32_t before = columns[c].first - firstRow;
        shade[c] = columns[c].shade - before * columns[c].shadeStep;
        shadeStep[c] = columns[c].shadeStep;
        colour[c] = kColour ? columns[c].colour - before * columns[c].colourStep : columns[c].colour;
        colourStep[c] = columns[c].colourStep;
        parity[c] = columns[c].parity & 1;
    }
    for (int32_t c = count; c < blocks * kBlock; ++c) {
        shade[c] = shadeStep[c] = colourStep[c] = parity[c] = 0;
        colour[c] = columns[0].colour;
    }
    const int32_t x = columns[0].x;
    ForEachRow(columns, count, lowest, highest, [&](int32_t y, int32_t from, int32_t to) {
        const int32_t odd = y & 1;
        for (int32_t b = 0; b < blocks * kBlock; b += kBlock) {
            for (int32_t c = b; c < b + kBlock; ++c) {
                at[c] = static_cast<uint32_t>(offset(shade[c], colour[c], parity[c] ^ odd));
                shade[c] += shadeStep[c];
                if constexpr (kColour)
                    colour[c] += colourStep[c];
            }
        }
        if (from >= to)
            return;
#if defined(TOVIS_TILE_ROWS_AVX2)
        if constexpr (kWide) {
            WriteRowWide(target.ColourRow(y) + x, target.DepthRow(y) + x, table, at, from, to, depth);
            return;
        }
#endif
        CopyCells(target.ColourRow(y) + x, table, at, from, to);
        std::fill_n(target.DepthRow(y) + x + 4 * from, 4 * (to - from), depth);
    });
}

// The same rows where the processor has AVX2: the compiler finds eight cells and fills sixteen depths a step.
template <bool kColour, typename Offset>
TOVIS_TILE_ROWS_WIDE void DrawRowsWide(const TileCellColumn* columns, int32_t count, int32_t lowest, int32_t highest,
                                       const SpriteBlitTarget& target, uint16_t depth, const uint16_t* table,
                                       Offset& offset) {
    DrawRows<kColour, true>(columns, count, lowest, highest, target, depth, table, offset);
}

template <bool kColour, typename Offset>
void DrawRowsBaseline(const TileCellColumn* columns, int32_t count, int32_t lowest, int32_t highest,
                      const SpriteBlitTarget& target, uint16_t depth, const uint16_t* table, Offset& offset) {
    DrawRows<kColour, false>(columns, count, lowest, highest, target, depth, table, offset);
}

// Whether the wide rows may be drawn: the processor has AVX2 and they have not been turned off.
inline bool& WideRowsAllowed() {
    static bool allowed = true;
    return allowed;
}
inline bool WideRowsAvailable() {
#if defined(TOVIS_TILE_ROWS_AVX2)
    static const bool has = __builtin_cpu_supports("avx2");
    return has && WideRowsAllowed();
#else
    return false;
#endif
}

}  // namespace tile_cells

// A column handed on by the tile walk, held to the clip's rows.
inline TileCellColumn CellColumn(const TileColumn& column, const MacRect& clip) {
    TileCellColumn cells{};
    cells.x = column.x;
    cells.first = std::max(column.top, static_cast<int32_t>(clip.top));
    cells.end = std::min(column.top + column.rows, static_cast<int32_t>(clip.bottom));
    cells.shade = column.shade + (cells.first - column.top) * column.shadeStep;
    cells.shadeStep = column.shadeStep;
    cells.colour = column.colour + (cells.first - column.top) * column.colourStep;
    cells.colourStep = column.colourStep;
    cells.parity = column.rows & 1;
    return cells;
}

// `offset(shade, colour, parity)` gives where in `table` the four pixels of a cell lie, from the shade
// and colour (8.8) at its row and the parity of its pattern row; the columns' shade and colour advance a
// row at a time (the colour only when kColour). Columns [0, count) lie side by side from left to right.
template <bool kColour, typename Offset>
void DrawTileCells(const TileCellColumn* columns, int32_t count, const SpriteBlitTarget& target, uint16_t depth,
                   const uint16_t* table, Offset&& offset) {
    if (count <= 0)
        return;
    int32_t lowest = 0;
    int32_t highest = 0;
    if (count > tile_cells::kMaxRowColumns || !tile_cells::Unimodal(columns, count, true, lowest) ||
        !tile_cells::Unimodal(columns, count, false, highest)) {
        for (int32_t c = 0; c < count; ++c) {
            TileCellColumn column = columns[c];
            for (int32_t y = column.first; y < column.end; ++y) {
                std::memcpy(target.ColourRow(y) + column.x,
                            table + offset(column.shade, column.colour, (column.parity ^ y) & 1), 8);
                std::fill_n(target.DepthRow(y) + column.x, 4, depth);
                column.shade += column.shadeStep;
                if constexpr (kColour)
                    column.colour += column.colourStep;
            }
        }
        return;
    }
    if (tile_cells::WideRowsAvailable())
        tile_cells::DrawRowsWide<kColour>(columns, count, lowest, highest, target, depth, table, offset);
    else
        tile_cells::DrawRowsBaseline<kColour>(columns, count, lowest, highest, target, depth, table, offset);
}
