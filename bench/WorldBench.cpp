// Cell access through a named grid's row table against raw two-dimensional indexing of the same
// bytes: a full sweep of a 64 x 64 layer of 2-byte cells (object ids), as the house view and the room
// flood fill read them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "resfile/base/Array2D.h"

namespace {

constexpr int kSide = 64;

void BM_Array2DSweep(benchmark::State& state) {
    Array2D grid(2, kSide, kSide, "bench objects");
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            grid.Set<uint16_t>(x, y, static_cast<uint16_t>(x * kSide + y));
        }
    }
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                sum += grid.Get<uint16_t>(x, y);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_Array2DSweep);

void BM_Raw2DSweep(benchmark::State& state) {
    std::vector<uint16_t> cells(kSide * kSide);
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            cells[static_cast<size_t>(x * kSide + y)] = static_cast<uint16_t>(x * kSide + y);
        }
    }
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                sum += cells[static_cast<size_t>(x * kSide + y)];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_Raw2DSweep);

// Scattered reads (a neighbour walk), where the row table lookup cannot be hoisted out of a loop.
void BM_Array2DScattered(benchmark::State& state) {
    Array2D grid(1, kSide, kSide, "bench rooms");
    grid.Fill(3);
    uint32_t x = 1;
    uint32_t y = 1;
    for (auto _ : state) {
        x = (x * 29 + 7) & (kSide - 1);
        y = (y * 13 + 5) & (kSide - 1);
        benchmark::DoNotOptimize(*grid.Cell(static_cast<int32_t>(x), static_cast<int32_t>(y)));
    }
}
BENCHMARK(BM_Array2DScattered);

void BM_Raw2DScattered(benchmark::State& state) {
    std::vector<uint8_t> cells(kSide * kSide, 3);
    uint32_t x = 1;
    uint32_t y = 1;
    for (auto _ : state) {
        x = (x * 29 + 7) & (kSide - 1);
        y = (y * 13 + 5) & (kSide - 1);
        benchmark::DoNotOptimize(cells[x * kSide + y]);
    }
}
BENCHMARK(BM_Raw2DScattered);

}  // namespace
