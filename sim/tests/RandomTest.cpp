// The random generators against their recurrences, worked out independently with exact integers.
#include <gtest/gtest.h>

#include <vector>

#include "sim/house/Random.h"

namespace {

// Four successive draws from one seed, and the state they leave. In each row the low half of the
// last value is the high half of seedAfter: the first ends with 0x6E80D665 and leaves 0xD6651C2C.
struct SequenceCase {
    uint32_t seed;
    uint32_t values[4];
    uint32_t seedAfter;
};

const SequenceCase kSequences[] = {
    {0x00000000u, {0x00000000u, 0x0C63D3DCu, 0xFED6A704u, 0x6E80D665u}, 0xD6651C2Cu},
    {0x00000001u, {0x000041C6u, 0x59D4967Eu, 0xBF022781u, 0x959AC46Bu}, 0xC46B9B3Du},
    {0x00003039u, {0x0C63D3DCu, 0xFED6A704u, 0x6E80D665u, 0xC0090DAAu}, 0x0DAA96F5u},
    {0xDEADBEEFu, {0x9C141C01u, 0x06639F39u, 0xDB4D6AC6u, 0x27BF7D41u}, 0x7D415B0Bu},
    {0xFFFFFFFFu, {0x4E6CBE39u, 0x0D601139u, 0xF03E2686u, 0xF8F9E85Eu}, 0xE85E9D1Bu},
};

TEST(Random, FollowsTheRecurrence) {
    for (const SequenceCase& c : kSequences) {
        SetRandomSeed(c.seed);
        for (uint32_t expected : c.values) {
            EXPECT_EQ(NextRandom(), expected) << std::hex << c.seed;
        }
        EXPECT_EQ(GetRandomSeed(), c.seedAfter) << std::hex << c.seed;
    }
}

// Expected draws below n, each list starting afresh from the seed. The signed list is not the low
// list with signs added: for seed 42 the second low draw is 61, but the second signed one is -40.
struct BiasedCase {
    uint32_t seed;
    uint32_t n;
    std::vector<uint32_t> high;
    std::vector<uint32_t> low;
    std::vector<int32_t> signedLow;
};

const BiasedCase kBiased[] = {
    {42, 100, {13, 73, 77, 69}, {9, 61, 40, 16}, {-9, -40, -16, 13}},
    {7, 6, {4, 4, 3, 4}, {0, 2, 1, 2}, {0, -3, -2, -3}},
    {0xCAFEBABEu, 1000, {847, 959, 696, 816}, {280, 591, 249, 533}, {-280, -591, -533, 30}},
};

TEST(Random, BiasedDrawsTakeTwoOrThreeValues) {
    for (const BiasedCase& c : kBiased) {
        // All three functions advance the same seed, so it is set again before each list;
        // otherwise a list would depend on how many draws the one before it used.
        SetRandomSeed(c.seed);
        for (uint32_t expected : c.high) {
            EXPECT_EQ(RandomHighBiased(c.n), expected) << c.seed;
        }
        SetRandomSeed(c.seed);
        for (uint32_t expected : c.low) {
            EXPECT_EQ(RandomLowBiased(c.n), expected) << c.seed;
        }
        SetRandomSeed(c.seed);
        for (int32_t expected : c.signedLow) {
            EXPECT_EQ(RandomSignedLowBiased(c.n), expected) << c.seed;
        }
    }
}

TEST(Random, EmptyRangesGiveZeroWithoutDrawing) {
    SetRandomSeed(1234);
    EXPECT_EQ(RandomHighBiased(0), 0u);
    EXPECT_EQ(RandomLowBiased(0), 0u);
    EXPECT_EQ(RandomSignedLowBiased(0), 0);
    // The seed is unchanged, so a call with an empty range does not shift the draws that follow
    // it.
    EXPECT_EQ(GetRandomSeed(), 1234u);
}

TEST(Random, SixteenBitGeneratorKeepsItsOwnSeed) {
    struct Case {
        uint32_t seed;
        int16_t n;
        std::vector<int16_t> values;
    };
    // Only the low 16 bits of the seed take part.
    const Case cases[] = {
        {1, 1000, {0, 932, 873, 926, 174}},
        {0x12345, 32767, {2766, 4596, 1238, 15344, 13705}},
        {0xFFFFFFFFu, 7, {0, 5, 1, 4, 1}},
    };
    // A marker in the 32-bit generator's state: if seeding or drawing from the 16-bit generator
    // touched it, the final check would no longer find 555.
    SetRandomSeed(555);
    for (const Case& c : cases) {
        SetRandomSeed16(c.seed);
        for (int16_t expected : c.values) {
            EXPECT_EQ(NextRandom16(c.n), expected) << c.seed;
        }
    }
    EXPECT_EQ(GetRandomSeed(), 555u);
}

}  // namespace
