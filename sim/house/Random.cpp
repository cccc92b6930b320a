/*
 * Keeps two separate generators on file-level seeds: NextRandom, which the biased helpers draw
 * from, and NextRandom16. Every draw moves a shared seed, so adding, dropping or reordering calls
 * changes all later values.
 */
#include "sim/house/Random.h"

namespace {

uint32_t gRandomSeed = 0;
uint32_t gRandomSeed16 = 0;

// Two draws modulo n; n == 0 would divide by zero, so it yields 0 without drawing.
void TwoDraws(uint32_t n, uint32_t* first, uint32_t* second) {
    if (n == 0) {
        *first = *second = 0;
        return;
    }
    *first = NextRandom() % n;
    *second = NextRandom() % n;
}

}  // namespace

uint32_t NextRandom() {
    // The 64-bit product matters: the seed keeps bits 0 to 31, the draw is bits 16 to 47. From
    // seed 0 the product is 12345, so the draw is 0 and the seed 12345.
    const uint64_t product = static_cast<uint64_t>(gRandomSeed) * 1103515245u + 12345u;
    gRandomSeed = static_cast<uint32_t>(product);
    return static_cast<uint32_t>(product >> 16);
}

uint32_t GetRandomSeed() {
    return gRandomSeed;
}

void SetRandomSeed(uint32_t seed) {
    gRandomSeed = seed;
}

uint32_t RandomHighBiased(uint32_t n) {
    uint32_t a;
    uint32_t b;
    TwoDraws(n, &a, &b);
    return a > b ? a : b;
}

uint32_t RandomLowBiased(uint32_t n) {
    uint32_t a;
    uint32_t b;
    TwoDraws(n, &a, &b);
    return a < b ? a : b;
}

int32_t RandomSignedLowBiased(uint32_t n) {
    if (n == 0) {
        return 0;
    }
    const auto value = static_cast<int32_t>(RandomLowBiased(n));
    return (NextRandom() & 1) != 0 ? -value : value;
}

void SetRandomSeed16(uint32_t seed) {
    gRandomSeed16 = seed;
}

int16_t NextRandom16(int16_t n) {
    // The product stays below 2^31, so the 32-bit arithmetic never wraps.
    gRandomSeed16 = (gRandomSeed16 % 65536u) * 20077u + 12345u;
    // Tested after the seed has moved, so a refused n still uses up a draw, unlike TwoDraws.
    if (n <= 0) {
        return 0;
    }
    return static_cast<int16_t>(((gRandomSeed16 >> 16) & 0x7FFFu) % static_cast<uint32_t>(n));
}
