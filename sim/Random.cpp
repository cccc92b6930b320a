/*
 * Steps one shared seed by multiply and add, and returns higher bits of the same product.
 */
#include "sim/Random.h"

namespace {

uint32_t gRandomSeed = 0;

}  // namespace

uint32_t NextRandom() {
    // Needs 64 bits, since the result is bits 16 to 47: seed 0 returns 0 and leaves 12345.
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
