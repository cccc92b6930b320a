// Decoding a sprite frame of 128 x 128 pixels row by row, against memcpy of the decoded rows (the
// limit: the decoder writes its fills and literals with the C library's block moves). Two frames: long
// fills with few codes per row, and short runs of noise with many.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "view/sprites/Decompressor.h"
#include "view/sprites/RLEEncoder.h"
#include "view/sprites/SpriteRowCodes.h"

namespace {

constexpr int32_t kSide = 128;

std::vector<uint8_t> Pixels(int32_t runLength) {
    std::vector<uint8_t> pixels(kSide * kSide);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int32_t run = x / runLength;
            // A gap every fourth run; long runs hold one value, short ones noise.
            pixels[y * kSide + x] = run % 4 == 3    ? kSpriteUncovered
                                    : runLength > 4 ? static_cast<uint8_t>(run * 17 + y)
                                                    : static_cast<uint8_t>((seed >> 16) % 255);
        }
    }
    return pixels;
}

void DecodeFrame(benchmark::State& state, int32_t runLength) {
    const std::vector<uint8_t> pixels = Pixels(runLength);
    std::vector<uint8_t> stream;
    EncodeSpriteRows(pixels.data(), kSide, kSide, kSide, stream);
    std::vector<uint8_t> row(kSide, kSpriteUncovered);
    for (auto _ : state) {
        RLEDecompressor rows(stream.data(), stream.size(), kSide, kSide);
        const uint8_t* out = nullptr;
        for (int32_t y = 0; y < kSide; ++y) {
            rows.DecodeRow(row.data(), out);
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide);
}

void BM_DecodeLongRuns128(benchmark::State& state) {
    DecodeFrame(state, 24);
}
BENCHMARK(BM_DecodeLongRuns128);

void BM_DecodeNoise128(benchmark::State& state) {
    DecodeFrame(state, 3);
}
BENCHMARK(BM_DecodeNoise128);

void BM_MemcpyRows128(benchmark::State& state) {
    const std::vector<uint8_t> pixels = Pixels(24);
    std::vector<uint8_t> row(kSide);
    for (auto _ : state) {
        for (int32_t y = 0; y < kSide; ++y) {
            std::memcpy(row.data(), pixels.data() + y * kSide, kSide);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_MemcpyRows128);

}  // namespace
