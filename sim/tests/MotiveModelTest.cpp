/*
 * Holds MotiveModel to a second, plain version of its update and pins its rules at the edges.
 * ReferenceUpdate moves its own array on from the same inputs, with the caller's previous array in
 * the place of the model's snapshot, the values as the last update left them. Code may write
 * motives freely between updates, even outside -100 to 100, and the next update brings them back
 * into range. The remaining tests cover the starting values, extreme hunger rates, direct changes
 * and the choice of the worst motive.
 */
#include "sim/person/MotiveModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace {

using Motives = std::array<float, 16>;

// The update written out again, motive by motive, in single precision.
void ReferenceUpdate(Motives& m, const Motives& previous, float p4, float p6, bool sinking) {
    // Motives 5 and 11 drive each other. Motive 5 moves first, from both old values; motive 11
    // then uses the new motive 5 but its own old value, so swapping the steps changes the result.
    // From 70 and 20: 70 - 0.2 + 0.01 = 69.81, then 20 + 69.81 x 0.0002 x 80 = 21.117.
    const float old5 = m[5];
    const float old11 = m[11];
    float change5 = 0.0f;
    if (old5 > 0.0f && old11 > 0.0f) {
        change5 = 0.01f * old11;
    } else if (old5 > 0.0f) {
        change5 = (100.0f - old5) * 0.02f * 0.01f * old11;
    } else if (old11 > 0.0f) {
        change5 = (old5 + 100.0f) * 0.02f * 0.01f * old11;
    } else {
        change5 = 0.013157895f * old11;
    }
    m[5] = old5 - change5;
    m[5] = sinking ? m[5] - 0.01f : m[5] + 0.01f;
    const bool sameSign = (m[5] > 0.0f && old11 > 0.0f) || (m[5] <= 0.0f && old11 <= 0.0f);
    // With equal signs the step shrinks with the room left before the limit: 80 x 0.02 = 1.6 times
    // the plain step at 20, and none at 100. Zero counts with the negative values.
    if (sameSign) {
        m[11] = old11 + m[5] * 0.01f * 0.02f * (old11 > 0.0f ? 100.0f - old11 : old11 + 100.0f);
    } else {
        m[11] = old11 + m[5] * 0.01f;
    }
    // The rise is measured from the end of the last update and must be taken before motive 7
    // decays below. A rise of 30 adds 7.5 to motive 5 and takes 7.5 from motive 9.
    const float rise = m[7] - previous[7];
    if (rise > 0.0f) {
        m[5] += 0.25f * rise;
        m[9] -= 0.25f * rise;
    }
    m[6] -= 0.5f;
    float divisor = 800.0f - 20.0f * p4;
    // At a p4 of 40 the divisor would be 0 and above that negative, which would turn the fall of
    // motive 7 into a rise.
    if (divisor < 1.0f) {
        divisor = 1.0f;
    }
    // The last factor is 0 at -100, so the fall slows down as motive 7 nears the bottom.
    m[7] -= (m[11] + 100.0f) / divisor * ((m[7] + 100.0f) * 0.01f);
    if (m[11] > 0.0f) {
        m[14] -= 0.04f * p6 + 0.1f;
        m[15] -= 0.25f;
        m[8] -= 0.15f;
        m[9] -= 0.3f;
    } else {
        m[15] *= 0.5f;
        m[8] -= 0.1f;
        m[9] -= 0.2f;
    }
    const float mood = (m[7] + m[6] + m[8] + m[9] + m[15] + m[14] + m[13]) * 0.14285715f;
    m[3] = mood;
    // Running averages of the mood: motive 2 takes in 1/720 of it per update and motive 1 takes in
    // 1/5040. Motive 0 follows the new motive 1 by a tenth. The mood used here is not yet clamped.
    m[2] = (mood + 719.0f * m[2]) * 0.0013888889f;
    m[1] = (mood + 5039.0f * m[1]) * 0.0001984127f;
    m[0] = (m[1] + 9.0f * m[0]) * 0.1f;
    for (float& value : m) {
        value = value < -100.0f ? -100.0f : (value > 100.0f ? 100.0f : value);
    }
}

TEST(MotiveModelTest, StartsRested) {
    const MotiveModel model;
    for (int i = 0; i < 16; ++i) {
        const float expected = i == 5 ? 70.0f : (i == 11 ? 20.0f : (i == 7 ? -40.0f : 0.0f));
        EXPECT_EQ(model.values[i], expected) << i;
        EXPECT_EQ(model.snapshot[i], 0.0f) << i;
    }
    EXPECT_EQ(model.counter, 0);
}

TEST(MotiveModelTest, UpdatesMatchAnIndependentComputation) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> motive(-120.0f, 120.0f);
    // The range goes past 40, so the lower limit of the divisor is exercised too.
    std::uniform_int_distribution<int> word4(-10, 45);
    std::uniform_int_distribution<int> word6(-5, 20);
    for (int run = 0; run < 20; ++run) {
        MotiveModel model;
        for (float& value : model.values) {
            value = motive(random);  // a tree may leave values outside the range
        }
        Motives m;
        // Zero matches the snapshot of a new model, so in the first update a positive motive 7
        // counts in full as a rise.
        Motives previous{};
        std::copy(model.values, model.values + 16, m.begin());
        int16_t person[64] = {};
        for (int update = 0; update < 3000; ++update) {
            if (update % 250 == 0) {
                person[4] = static_cast<int16_t>(word4(random));
                person[6] = static_cast<int16_t>(word6(random));
            }
            if (update % 400 == 17) {
                // Eating: the rise of motive 7 moves motives 5 and 9 at the next update.
                model.values[7] = std::min(100.0f, model.values[7] + 30.0f);
                // previous is left alone, so both sides see the jump as a rise at this update.
                m[7] = model.values[7];
            }
            const bool sinking = (update / 700) % 2 == 1;
            model.Update(person, sinking ? MotiveModel::kDayPeriodSinking : 1);
            ReferenceUpdate(m, previous, person[4], person[6], sinking);
            previous = m;
            for (int i = 0; i < 16; ++i) {
                ASSERT_TRUE(std::isfinite(model.values[i]));
                ASSERT_NEAR(model.values[i], m[i], 1e-3f) << "run " << run << " update " << update << " motive " << i;
                ASSERT_EQ(model.snapshot[i], model.values[i]);
            }
        }
        EXPECT_EQ(model.counter, 3000 % 100);
    }
}

TEST(MotiveModelTest, AHungerRateOfFortyOrMoreNeverMakesANumberThatIsNone) {
    // The divisor 800 - 20 x rate is 0 at 40 and -20 at 41; at the two ends of the word, 20 times
    // the rate no longer fits in 16 bits.
    for (const int16_t rate : {int16_t{40}, int16_t{41}, int16_t{32767}, int16_t{-32768}}) {
        MotiveModel model;
        int16_t person[64] = {};
        person[4] = rate;
        for (int update = 0; update < 500; ++update) {
            model.Update(person, 0);
            for (const float value : model.values) {
                ASSERT_FALSE(std::isnan(value)) << rate;
                ASSERT_GE(value, -100.0f);
                ASSERT_LE(value, 100.0f);
            }
        }
        // A huge rate only makes the person hungry faster, never fuller.
        EXPECT_LE(model.values[7], -40.0f) << rate;
    }
    // A value that is not a number (from a damaged save) is put back to 0 by the next update.
    MotiveModel model;
    int16_t person[64] = {};
    model.values[14] = std::nanf("");
    model.Update(person, 0);
    EXPECT_EQ(model.values[14], 0.0f);
}

TEST(MotiveModelTest, ValuesOutsideTheRangeAreClampedOnlyByTheNextUpdate) {
    MotiveModel model;
    model.values[4] = 250.0f;
    model.values[10] = -300.0f;
    EXPECT_EQ(model.values[4], 250.0f);
    int16_t person[64] = {};
    model.Update(person, 0);
    EXPECT_EQ(model.values[4], 100.0f);
    EXPECT_EQ(model.values[10], -100.0f);
    // Unlike a direct write, AddToMotive clamps at once: 100 - 500 is stored as -100.
    model.AddToMotive(4, -500.0f);
    EXPECT_EQ(model.values[4], -100.0f);
    model.AddToMotive(16, 1.0f);  // no such motive
}

TEST(MotiveModelTest, WorstMotiveAndNeed) {
    MotiveModel model;
    std::fill(model.values, model.values + 16, 10.0f);
    EXPECT_EQ(model.FindWorstMotive(), -1);
    model.values[10] = -90.0f;  // not a need
    model.values[4] = -90.0f;
    EXPECT_EQ(model.FindWorstMotive(), -1);
    model.values[13] = -20.0f;
    model.values[8] = -20.0f;
    EXPECT_EQ(model.FindWorstMotive(), 8);  // the first of a tie
    model.values[15] = -21.0f;
    EXPECT_EQ(model.FindWorstMotive(), 15);

    float urgency = 0.0f;
    // While the need is not urgent, the urgency is the distance above the threshold: -40 + 50 =
    // 10.
    model.values[9] = -40.0f;  // threshold -50: not urgent
    EXPECT_EQ(model.GetNeed(9, &urgency), 0);
    EXPECT_FLOAT_EQ(urgency, 10.0f);
    model.values[9] = -75.0f;
    EXPECT_EQ(model.GetNeed(9, &urgency), 5);
    // -75 is halfway from the threshold of -50 to the bottom at -100, so the urgency is 0.4 + 0.6
    // x 0.5 = 0.7.
    EXPECT_FLOAT_EQ(urgency, 0.4f - 0.6f * -25.0f / 50.0f);
}

}  // namespace
