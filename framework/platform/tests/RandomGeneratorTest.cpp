/*
 * Checks a seeded random number generator in two ways. The first tests compare its draws with
 * tables from RandomExpected.inc, where the seed fixes every value, and then cover clock seeding,
 * empty ranges and large bounds. The later ones take kDraws values from a fixed seed and compare
 * range, mean or shares with theory, so a run gives the same result each time. Integer and real
 * draws keep separate seeds, and normal draws also keep a waiting second value, so the order of
 * calls on one generator matters.
 */
#include "framework/platform/RandomGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "host/Headless.h"

namespace {

#include "framework/platform/tests/data/RandomExpected.inc"

// Large enough for the tolerances below: a share near one half has a standard error of about
// 0.0016 over 100000 draws, so a margin of 0.01 is some six errors wide.
constexpr int kDraws = 100000;

TEST(RandomGeneratorTest, IntegerDrawsFollowTheRecurrence) {
    RandomGenerator generator(1);
    for (uint32_t expected : kRawFromSeed1) {
        EXPECT_EQ(generator.RandomRaw(), expected);
        // The seed is compared right after the first draw, which pins the stored state as well as
        // the value handed out.
        if (expected == kRawFromSeed1[0]) {
            EXPECT_EQ(generator.GetIntegerSeed(), kIntegerSeedAfterOneDraw);
        }
    }
    struct Case {
        int32_t seed;
        uint32_t bound;
        const uint32_t* expected;
        size_t count;
    };
    // One small bound and two large ones. 0xFFFFFF and 0x80000001 start from the same seed, so
    // their tables differ through the bound alone, and the second also needs all 32 bits.
    for (const Case& c : {Case{12345, 6, kBelow6FromSeed12345, std::size(kBelow6FromSeed12345)},
                          Case{777, 0xFFFFFF, kBelowFFFFFFFromSeed777, std::size(kBelowFFFFFFFromSeed777)},
                          Case{777, 0x80000001u, kBelow80000001FromSeed777, std::size(kBelow80000001FromSeed777)}}) {
        RandomGenerator below(c.seed);
        for (size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(below.RandomBelow(c.bound), c.expected[i]) << "bound " << c.bound << " draw " << i;
        }
    }
}

TEST(RandomGeneratorTest, RealDrawsFollowTheRecurrenceAndAZeroSeedIsReplaced) {
    RandomGenerator generator(0);
    EXPECT_EQ(generator.RandomReal(), kRealsFromSeed0[0]);
    EXPECT_EQ(generator.GetRealSeed(), kRealSeedAfterZero);
    // Checks the table rather than the generator: its first entry must agree with a value written
    // out here by hand.
    EXPECT_NEAR(kRealsFromSeed0[0], 0.0443860, 1e-7);
    for (size_t i = 1; i < std::size(kRealsFromSeed0); ++i) {
        EXPECT_EQ(generator.RandomReal(), kRealsFromSeed0[i]) << "draw " << i;
    }
    // The integer generator keeps its own seed.
    EXPECT_EQ(generator.GetIntegerSeed(), 0u);
}

TEST(RandomGeneratorTest, NormalDrawsComeInPairsAndReseedingDropsTheWaitingOne) {
    RandomGenerator generator(2024);
    for (size_t i = 0; i < std::size(kNormalsFromSeed2024); ++i) {
        EXPECT_NEAR(generator.RandomNormal(), kNormalsFromSeed2024[i], 1e-12) << "draw " << i;
    }
    RandomGenerator reseeded(2024);
    // One draw makes a pair and leaves its second value waiting. If RandomInit kept that value,
    // the next draw would give the second table entry instead of the first.
    reseeded.RandomNormal();
    reseeded.RandomInit(2024);
    EXPECT_NEAR(reseeded.RandomNormal(), kNormalsFromSeed2024[0], 1e-12);
    // A copy carries the waiting value.
    RandomGenerator copy = reseeded;
    // The draw above left a new value waiting in reseeded. A copy with the seeds alone would
    // compute a fresh pair and answer something else.
    EXPECT_EQ(copy.RandomNormal(), reseeded.RandomNormal());
}

TEST(RandomGeneratorTest, ClockSeedTakesTheMillisecondClock) {
    host::headless::Reset();
    // Reset puts the manual clock back to zero, so the advance is the whole reading and both seeds
    // become 4321.
    host::headless::AdvanceClock(4321);
    RandomGenerator generator(RandomGenerator::kSeedFromClock);
    EXPECT_EQ(generator.GetIntegerSeed(), 4321u);
    EXPECT_EQ(generator.GetRealSeed(), 4321u);
    host::headless::Reset();
}

// The global generator outlives this test, and a second seeding is ignored. The comparison
// therefore needs this to be the first seeding in the process, with no global draw before it.
TEST(RandomGeneratorTest, TheProcessWideGeneratorIsSeededFromTheClockOnce) {
    host::headless::Reset();
    host::headless::AdvanceClock(777);
    SeedGlobalRandom();
    RandomGenerator same(777);
    EXPECT_EQ(GlobalRandomBelow(1000), same.RandomBelow(1000));
    host::headless::AdvanceClock(5);
    SeedGlobalRandom();
    // Had the second call reseeded from 782, the global draw would leave the sequence of seed 777,
    // which the local generator is still following.
    EXPECT_EQ(GlobalRandomBelow(1000), same.RandomBelow(1000)) << "a second seeding changes nothing";
    host::headless::Reset();
}

TEST(RandomGeneratorTest, ZeroWidthRangesAnswerTheLowBoundWithoutDrawing) {
    RandomGenerator generator(99);
    EXPECT_EQ(generator.RandomBelow(0), 0u);
    EXPECT_EQ(generator.RandomInRange(-7, -7), -7);
    EXPECT_EQ(generator.RandomMaxOfTwo(5, 5), 5);
    EXPECT_EQ(generator.RandomMinOfTwo(5, 5), 5);
    // Half of a width of 1 is 0 in whole numbers, so this range counts as empty too. The reversed
    // range 10 to 3 also answers its first argument.
    EXPECT_EQ(generator.RandomAroundMiddle(10, 11), 10);
    EXPECT_EQ(generator.RandomAroundMiddle(10, 10), 10);
    EXPECT_EQ(generator.RandomAroundMiddle(10, 3), 10);
    EXPECT_EQ(generator.GetIntegerSeed(), 99u) << "nothing was drawn";
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(generator.RandomBelow(1), 0u);
    }
}

TEST(RandomGeneratorTest, LargeBoundsAreMaskedAndIncludeTheBoundItself) {
    RandomGenerator top(kSeedDrawingTheTop);
    // The seed is picked so that the first draw hits the bound, which shows that a large bound is
    // inclusive, while RandomBelow(10) further down has to stay within ten buckets.
    EXPECT_EQ(top.RandomBelow(0xFFFFFF), 0xFFFFFFu);
    // Just above a power of two, most masked draws are refused and drawn again.
    RandomGenerator generator(5);
    uint32_t most = 0;
    for (int i = 0; i < kDraws; ++i) {
        most = std::max(most, generator.RandomBelow(0x1000000));
    }
    EXPECT_LE(most, 0x1000000u);
    // Keeps the upper check from passing on draws that are all small. The span above 0xFF0000 is
    // 65536 of about 16.8 million values, or 1 in 256, so some 390 of the 100000 draws should land
    // there.
    EXPECT_GT(most, 0xFF0000u);
}

// Mean and range over many draws of one integer draw.
struct IntegerCase {
    std::string name;
    // Takes the generator by reference, so that its state moves on from draw to draw. By value,
    // each call would repeat the first number.
    std::function<int32_t(RandomGenerator&)> draw;
    int32_t low;
    int32_t high;  // inclusive
    double mean;
};

TEST(RandomGeneratorTest, IntegerDrawsKeepTheirRangeAndShape) {
    // The upper argument is exclusive for these draws. InRange(-20, 20) gives -20 to 19, whose
    // mean is (-20 + 19) / 2 = -0.5. The larger of two draws below 300 averages about two thirds
    // of the width, 199.5, and the smaller about one third, 99.5.
    const IntegerCase cases[] = {
        {"InRange", [](RandomGenerator& g) { return g.RandomInRange(-20, 20); }, -20, 19, -0.5},
        {"MaxOfTwo", [](RandomGenerator& g) { return g.RandomMaxOfTwo(0, 300); }, 0, 299, 199.5},
        {"MinOfTwo", [](RandomGenerator& g) { return g.RandomMinOfTwo(0, 300); }, 0, 299, 99.5},
        // Half a range of 256 or less never sets the sign bit: never below the middle.
        {"AroundMiddleSmall", [](RandomGenerator& g) { return g.RandomAroundMiddle(0, 100); }, 50, 99, 66.2},
        // Below 1000, bit 8 is set in fewer than half the first draws: the mean sits below the middle.
        {"AroundMiddleWide", [](RandomGenerator& g) { return g.RandomAroundMiddle(0, 2000); }, 1, 1999, 948.0},
        {"Triangular", [](RandomGenerator& g) { return g.RandomTriangular(100, 200); }, 0, 199, 99.5},
        {"TriangularBelow", [](RandomGenerator& g) { return g.RandomTriangularBelow(100, 200); }, 0, 100, 66.2},
        {"TriangularAbove", [](RandomGenerator& g) { return g.RandomTriangularAbove(100, 200); }, 100, 199, 132.8},
    };
    for (const IntegerCase& c : cases) {
        RandomGenerator generator(31337);
        double sum = 0.0;
        int32_t least = INT32_MAX;
        int32_t most = INT32_MIN;
        for (int i = 0; i < kDraws; ++i) {
            const int32_t value = c.draw(generator);
            sum += value;
            least = std::min(least, value);
            most = std::max(most, value);
        }
        EXPECT_GE(least, c.low) << c.name;
        EXPECT_LE(most, c.high) << c.name;
        // The margin is one hundredth of the span: for InRange 39 * 0.01 = 0.39 on either side of
        // -0.5.
        EXPECT_NEAR(sum / kDraws, c.mean, (c.high - c.low) * 0.01) << c.name;
    }
}

TEST(RandomGeneratorTest, UniformDrawsFillEveryBucketEvenly) {
    RandomGenerator generator(424242);
    std::array<int, 10> buckets{};
    for (int i = 0; i < kDraws; ++i) {
        ++buckets[generator.RandomBelow(10)];
    }
    for (size_t i = 0; i < buckets.size(); ++i) {
        // 10000 expected; the deviation of a bucket is about 95.
        EXPECT_NEAR(buckets[i], kDraws / 10, 400) << "bucket " << i;
    }
}

struct RealCase {
    std::string name;
    std::function<double(RandomGenerator&)> draw;
    double low;
    double high;
    double mean;
};

TEST(RandomGeneratorTest, RealDrawsStayBetweenTheirBoundsWithTheirShape) {
    // Around and the Triangular draws take a middle and an upper edge. For Around(5, 8) the reach
    // is 3, which gives 2 to 8.
    const RealCase cases[] = {
        {"Real", [](RandomGenerator& g) { return g.RandomReal(); }, 0.0, 1.0, 0.5},
        {"InRange", [](RandomGenerator& g) { return g.RandomRealInRange(2.0, 6.0); }, 2.0, 6.0, 4.0},
        // Biased towards b or towards a, and kept inside [a, b]: a step of (a - b) from a would fall
        // below a, outside the range asked for.
        {"MaxOfTwo", [](RandomGenerator& g) { return g.RandomRealMaxOfTwo(2.0, 6.0); }, 2.0, 6.0, 2.0 + 4.0 * 2 / 3},
        {"MinOfTwo", [](RandomGenerator& g) { return g.RandomRealMinOfTwo(2.0, 6.0); }, 2.0, 6.0, 2.0 + 4.0 / 3},
        {"Around", [](RandomGenerator& g) { return g.RandomRealAround(5.0, 8.0); }, 2.0, 8.0, 5.0},
        {"Triangular", [](RandomGenerator& g) { return g.RandomTriangularReal(10.0, 20.0); }, 0.0, 20.0, 10.0},
        {"TriangularBelow", [](RandomGenerator& g) { return g.RandomTriangularRealBelow(10.0, 20.0); }, 0.0, 10.0,
         10.0 - 10.0 / 3},
        {"TriangularAbove", [](RandomGenerator& g) { return g.RandomTriangularRealAbove(10.0, 20.0); }, 10.0, 20.0,
         10.0 + 10.0 / 3},
    };
    for (const RealCase& c : cases) {
        RandomGenerator generator(8086);
        double sum = 0.0;
        for (int i = 0; i < kDraws; ++i) {
            const double value = c.draw(generator);
            // ASSERT ends the test at the first value out of range, where EXPECT could report the
            // same failure up to 100000 times.
            ASSERT_GE(value, c.low) << c.name;
            ASSERT_LE(value, c.high) << c.name;
            sum += value;
        }
        EXPECT_NEAR(sum / kDraws, c.mean, (c.high - c.low) * 0.01) << c.name;
    }
}

TEST(RandomGeneratorTest, TriangularDrawsPeakInTheMiddle) {
    RandomGenerator generator(1999);
    int middleHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double value = generator.RandomTriangularReal(0.0, 1.0);  // in (-1, 1)
        middleHalf += std::abs(value) < 0.5 ? 1 : 0;
    }
    // Three quarters of a triangle lie in its middle half (a uniform draw would give a half).
    EXPECT_NEAR(static_cast<double>(middleHalf) / kDraws, 0.75, 0.01);
}

TEST(RandomGeneratorTest, NormalDrawsHaveMeanZeroAndDeviationOne) {
    RandomGenerator generator(65535);
    double sum = 0.0;
    double squares = 0.0;
    int withinOne = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double value = generator.RandomNormal();
        sum += value;
        squares += value * value;
        withinOne += std::abs(value) < 1.0 ? 1 : 0;
    }
    const double mean = sum / kDraws;
    EXPECT_NEAR(mean, 0.0, 0.02);
    // The variance is the mean of the squares less the square of the mean, which needs only the
    // two running sums and no stored draws.
    EXPECT_NEAR(std::sqrt(squares / kDraws - mean * mean), 1.0, 0.02);
    EXPECT_NEAR(static_cast<double>(withinOne) / kDraws, 0.6827, 0.01);
    RandomGenerator ranged(65535);
    RandomGenerator plain(65535);
    // The second argument lies one deviation above the first: 3 to 5 gives a factor of 2. Equal
    // seeds make both generators produce the same normal value.
    EXPECT_DOUBLE_EQ(ranged.RandomNormalInRange(3.0, 5.0), 3.0 + 2.0 * plain.RandomNormal());
}

}  // namespace
