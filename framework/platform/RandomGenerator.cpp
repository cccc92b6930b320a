/*
 * Produces integer and real random draws from two separate 32-bit seeds, which RandomInit sets
 * together. Bounded integer draws step the integer seed through RandomBelow; real, triangular and
 * normal draws step the other through RandomReal, even where a triangular result is cut to an
 * integer. A seeded sequence repeats only if the calls come in the same order, so adding or
 * dropping a draw shifts the later values. A process-wide object serves callers without a
 * generator of their own.
 */
#include "framework/platform/RandomGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>

#include "host/Time.h"

namespace {

constexpr uint64_t kIntegerMultiplier = 1103515245u;
constexpr uint64_t kIntegerIncrement = 12345u;
constexpr uint32_t kRealMultiplier = 663608941u;
// A zero seed would stay zero under multiplication.
constexpr uint32_t kRealSeedForZero = 0x12345678u;
// The double just above 2^-32: seed * it stays below 1 for every 32-bit seed.
const double kRealScale = std::bit_cast<double>(0x3DF0000000000007ull);
// At this bound and above, draws are masked to the bound's bit length and retried, not reduced
// modulo the bound.
constexpr uint32_t kMaskedDrawBound = 0xFFFFFFu;

// All ones up to the highest set bit of n: 0x1000000 gives 0x1FFFFFF. Zero is handled apart
// because a shift by 32 is undefined.
uint32_t MaskCovering(uint32_t n) {
    return n == 0 ? 0 : 0xFFFFFFFFu >> std::countl_zero(n);
}

RandomGenerator gGlobalRandom;

}  // namespace

void RandomGenerator::RandomInit(int32_t seed) {
    // The clock marker is -1, so 0xFFFFFFFF cannot be chosen as a fixed seed.
    const uint32_t value = seed == kSeedFromClock ? timeGetTime() : static_cast<uint32_t>(seed);
    mIntegerSeed = value;
    mRealSeed = value;
    // Otherwise the first normal draw after reseeding would still come from the old seed.
    mNormalCached = false;
}

uint32_t RandomGenerator::RandomRaw() {
    // The product needs 64 bits, since the result reaches up to bit 47 while the seed keeps the
    // low 32. From seed 0, x is 12345: the draw is 0 and the next seed 12345.
    const uint64_t x = mIntegerSeed * kIntegerMultiplier + kIntegerIncrement;
    mIntegerSeed = static_cast<uint32_t>(x);
    return static_cast<uint32_t>(x >> 16);
}

uint32_t RandomGenerator::RandomBelow(uint32_t n) {
    if (n == 0)
        return 0;
    if (n < kMaskedDrawBound)
        return RandomRaw() % n;
    // The mask's highest bit is also n's, so more than half of the masked values are accepted and
    // retries stay few. The number of generator steps therefore varies here, unlike the single
    // step of the remainder above.
    const uint32_t mask = MaskCovering(n);
    uint32_t r;
    do {
        r = RandomRaw() & mask;
    } while (r > n);
    return r;
}

int32_t RandomGenerator::RandomInRange(int32_t low, int32_t high) {
    // Unsigned subtraction holds widths beyond the signed range: from -2000000000 to 2000000000 is
    // 4000000000.
    const uint32_t width = static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
    return static_cast<int32_t>(static_cast<uint32_t>(low) + RandomBelow(width));
}

int32_t RandomGenerator::RandomMaxOfTwo(int32_t low, int32_t high) {
    const uint32_t width = static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
    const uint32_t first = RandomBelow(width);
    const uint32_t second = RandomBelow(width);
    return static_cast<int32_t>(static_cast<uint32_t>(low) + std::max(first, second));
}

int32_t RandomGenerator::RandomMinOfTwo(int32_t low, int32_t high) {
    const uint32_t width = static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
    const uint32_t first = RandomBelow(width);
    const uint32_t second = RandomBelow(width);
    return static_cast<int32_t>(static_cast<uint32_t>(low) + std::min(first, second));
}

int32_t RandomGenerator::RandomAroundMiddle(int32_t low, int32_t high) {
    // Widened to 64 bits because high - low may not fit in 32.
    const int64_t half = (static_cast<int64_t>(high) - low) / 2;
    if (half <= 0)
        return low;
    const uint32_t first = RandomBelow(static_cast<uint32_t>(half));
    const uint32_t second = RandomBelow(static_cast<uint32_t>(half));
    int64_t m = std::min(first, second);
    // For 0 to 1000, half is 500; draws of 300 and 120 give m = 120, and 300 has bit 8 set, so the
    // result is 500 - 120 = 380.
    if ((first & 0x100u) != 0)
        m = -m;
    return static_cast<int32_t>(low + half + m);
}

int32_t RandomGenerator::RandomTriangular(int32_t a, int32_t b) {
    // The peak lies at a, not midway: for a = 100 and b = 200, y = -0.25 gives 75.
    return static_cast<int32_t>(a + (static_cast<double>(b) - a) * TriangularY());
}

int32_t RandomGenerator::RandomTriangularBelow(int32_t a, int32_t b) {
    return static_cast<int32_t>(a + (static_cast<double>(b) - a) * TriangularYBelow());
}

int32_t RandomGenerator::RandomTriangularAbove(int32_t a, int32_t b) {
    return static_cast<int32_t>(a + (static_cast<double>(b) - a) * TriangularYAbove());
}

double RandomGenerator::RandomReal() {
    if (mRealSeed == 0)
        mRealSeed = kRealSeedForZero;
    // An odd multiplier never turns a nonzero seed into zero modulo 2^32, so the result stays
    // above 0.
    mRealSeed *= kRealMultiplier;
    return mRealSeed * kRealScale;
}

double RandomGenerator::RandomRealInRange(double a, double b) {
    return a + RandomReal() * (b - a);
}

// Both draws are in (0, 1), so their larger (or smaller) one is too, and a + (b - a) x that fraction is
// a point between a and b whichever of them is the larger: the bias moves the result within the range,
// never past either end.
double RandomGenerator::RandomRealMaxOfTwo(double a, double b) {
    const double first = RandomReal();
    const double second = RandomReal();
    return a + (b - a) * std::max(first, second);
}

double RandomGenerator::RandomRealMinOfTwo(double a, double b) {
    const double first = RandomReal();
    const double second = RandomReal();
    return a + (b - a) * std::min(first, second);
}

double RandomGenerator::RandomRealAround(double a, double b) {
    const double first = RandomReal() * (b - a);
    const double second = RandomReal() * (b - a);
    double m = std::min(first, second);
    // The sign comes from the integer generator, so this call advances both seeds.
    if (RandomBelow(2) == 1)
        m = -m;
    return a + m;
}

double RandomGenerator::RandomTriangularReal(double a, double b) {
    return a + (b - a) * TriangularY();
}

double RandomGenerator::RandomTriangularRealBelow(double a, double b) {
    return a + (b - a) * TriangularYBelow();
}

double RandomGenerator::RandomTriangularRealAbove(double a, double b) {
    return a + (b - a) * TriangularYAbove();
}

double RandomGenerator::RandomNormal() {
    if (mNormalCached) {
        mNormalCached = false;
        return mCachedNormal;
    }
    double p;
    double q;
    double s;
    // Points are drawn in a square until one falls inside the unit circle; s = 0 is refused
    // because its logarithm and the division have no finite value.
    do {
        p = 2.0 * RandomReal() - 1.0;
        q = 2.0 * RandomReal() - 1.0;
        s = p * p + q * q;
    } while (s >= 1.0 || s == 0.0);
    // One point yields two normal values: p = q = 0.5 gives s = 0.5, f about 1.665 and both values
    // about 0.833.
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    mCachedNormal = q * f;
    mNormalCached = true;
    return p * f;
}

double RandomGenerator::RandomNormalInRange(double a, double b) {
    // Here a is the mean and b - a the deviation, so results may fall outside a to b.
    return a + RandomNormal() * (b - a);
}

double RandomGenerator::TriangularY() {
    const double x = RandomReal();
    // Turns a uniform x into the triangular shape by its inverse distribution: 0.125 gives -0.5,
    // 0.5 gives 0 and 0.875 gives 0.5.
    return x <= 0.5 ? std::sqrt(2.0 * x) - 1.0 : 1.0 - std::sqrt(2.0 * (1.0 - x));
}

double RandomGenerator::TriangularYBelow() {
    double x = RandomReal();
    // Folding the upper half down, 0.7 to 0.2, keeps to one draw per call.
    if (x > 0.5)
        x -= 0.5;
    return std::sqrt(2.0 * x) - 1.0;
}

double RandomGenerator::TriangularYAbove() {
    double x = RandomReal();
    if (x <= 0.5)
        x += 0.5;
    return 1.0 - std::sqrt(2.0 * (1.0 - x));
}

void SeedGlobalRandom() {
    static std::once_flag seeded;
    // Until this has run, the global seeds are 0 and the draws follow one fixed sequence.
    std::call_once(seeded, [] { gGlobalRandom.RandomInit(RandomGenerator::kSeedFromClock); });
}

uint32_t GlobalRandomBelow(uint32_t n) {
    return gGlobalRandom.RandomBelow(n);
}
