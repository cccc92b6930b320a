// The framework's pseudo-random source: a linear congruential generator for integers and a
// multiplicative one for reals, with a polar normal draw on top of the latter. Every user keeps its
// own object (no lock); the simulation has a generator of its own and never draws from this one.
#pragma once

#include <cstdint>

class RandomGenerator {
public:
    // The seed that RandomInit reads as "the millisecond clock now".
    static constexpr int32_t kSeedFromClock = -1;

    RandomGenerator() = default;
    explicit RandomGenerator(int32_t seed) { RandomInit(seed); }

    // Both seeds = seed (kSeedFromClock: timeGetTime()); a waiting normal value is dropped.
    void RandomInit(int32_t seed);
    uint32_t GetIntegerSeed() const { return mIntegerSeed; }
    uint32_t GetRealSeed() const { return mRealSeed; }

    // One step of the integer generator: bits 16 to 47 of seed * 1103515245 + 12345.
    uint32_t RandomRaw();
    // Uniform in [0, n - 1]; for n of 0xFFFFFF or more in [0, n]. RandomBelow(0) is 0 and draws
    // nothing, so a zero-width range below answers its low bound.
    uint32_t RandomBelow(uint32_t n);
    // low + RandomBelow(high - low).
    int32_t RandomInRange(int32_t low, int32_t high);
    // low + the larger (the smaller) of two RandomBelow(high - low).
    int32_t RandomMaxOfTwo(int32_t low, int32_t high);
    int32_t RandomMinOfTwo(int32_t low, int32_t high);
    // The middle of the range plus or minus the smaller of two draws below half the range. The sign
    // comes from bit 8 of the first draw, so with half a range of 256 or less the result is never
    // below the middle. A range below 2 gives low.
    int32_t RandomAroundMiddle(int32_t low, int32_t high);
    // a + (b - a) * y truncated towards 0, y from the triangular draw in (-1, 1) peaked at 0, or from
    // its lower half (-1, 0] or its upper half (0, 1].
    int32_t RandomTriangular(int32_t a, int32_t b);
    int32_t RandomTriangularBelow(int32_t a, int32_t b);
    int32_t RandomTriangularAbove(int32_t a, int32_t b);

    // In (0, 1).
    double RandomReal();
    double RandomRealInRange(double a, double b);
    // Between a and b, biased towards b (the larger of two) or towards a (the smaller of two).
    double RandomRealMaxOfTwo(double a, double b);
    double RandomRealMinOfTwo(double a, double b);
    // a plus or minus the smaller of two draws over (b - a).
    double RandomRealAround(double a, double b);
    double RandomTriangularReal(double a, double b);
    double RandomTriangularRealBelow(double a, double b);
    double RandomTriangularRealAbove(double a, double b);
    // Mean 0, deviation 1; the draws come in pairs, the second kept for the next call.
    double RandomNormal();
    double RandomNormalInRange(double a, double b);

private:
    double TriangularY();
    double TriangularYBelow();
    double TriangularYAbove();

    uint32_t mIntegerSeed = 0;
    uint32_t mRealSeed = 0;
    bool mNormalCached = false;
    double mCachedNormal = 0.0;
};

// Seeds the process-wide generator from the millisecond clock, the first time only; the framework's
// start-up calls it.
void SeedGlobalRandom();
// RandomBelow on the process-wide generator (main thread only).
uint32_t GlobalRandomBelow(uint32_t n);
