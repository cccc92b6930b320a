/*
 * Pins the arithmetic that picks and drives character motion: turns, headings, walking speed and
 * reach heights. Directions count eight to the circle, so one unit is 45 degrees. The rules are
 * plain functions without shared state, and the tables sit on both sides of each limit because
 * which side owns the limit is part of the rule.
 */
#include "anim/animator/MotionRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MotionRulesTest, TurnsChooseTheirSkillByBandAndOnlySmallNearTurnsSnap) {
    struct Case {
        float turn;
        int16_t entry;
        float amount;
    } cases[] = {
        {WrapTurn(4.0f), kEntryTurnMinus180, -4.0f},
        {-3.01f, kEntryTurnMinus180, -4.0f},
        {-3.0f, kEntryTurnMinus90, -2.0f},
        {-1.51f, kEntryTurnMinus90, -2.0f},
        {-1.5f, kEntryTurnMinus45, -1.0f},
        {-0.51f, kEntryTurnMinus45, -1.0f},
        {-0.5f, kEntryTurnInPlace, 0.0f},
        {0.5f, kEntryTurnInPlace, 0.0f},
        {0.51f, kEntryTurnPlus45, 1.0f},
        {1.5f, kEntryTurnPlus45, 1.0f},
        {1.51f, kEntryTurnPlus90, 2.0f},
        {3.0f, kEntryTurnPlus90, 2.0f},
        {3.01f, kEntryTurnPlus180, 4.0f},
    };
    // A limit belongs to the smaller turn: 1.5 still plays the 45 degree skill and 1.51 the 90
    // degree one. The amount is what the skill turns by, not the turn asked for, so -3.01 gives
    // -4.
    for (const Case& c : cases) {
        const TurnChoice choice = ChooseTurn(c.turn);
        EXPECT_EQ(choice.entry, c.entry) << c.turn;
        EXPECT_EQ(choice.amount, c.amount) << c.turn;
    }
    EXPECT_EQ(WrapTurn(4.0f), -4.0f);
    // Both limits are excluded: the turn must be under 0.5 either way and the distance under 2.
    EXPECT_FALSE(SnapsToTarget(0.5f, 0.0f));
    EXPECT_TRUE(SnapsToTarget(0.49f, 1.99f));
    EXPECT_TRUE(SnapsToTarget(-0.49f, 0.0f));
    EXPECT_FALSE(SnapsToTarget(0.49f, 2.0f));
}

TEST(MotionRulesTest, HeadingsAndStepsAgreeAndWrapIntoTheirRanges) {
    for (int i = 0; i < 64; ++i) {
        const float direction = static_cast<float>(i) / 8.0f;
        float dx = 0.0f;
        float dy = 0.0f;
        DirectionStep(direction, &dx, &dy);
        EXPECT_NEAR(std::hypot(dx, dy), 1.0f, 1e-5f);
        const float back = HeadingOf(dx, dy);
        // Near heading 0 the way back may give 7.9999 instead; wrapping the difference turns that
        // into almost 0.
        EXPECT_NEAR(WrapTurn(back - direction), 0.0f, 1e-4f) << direction;
    }
    // Heading 0 moves toward -x, 2 toward +y.
    EXPECT_NEAR(HeadingOf(-1.0f, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(HeadingOf(0.0f, 1.0f), 2.0f, 1e-5f);
    // Directions wrap into 0 up to but not including 8, turns into -4 up to but not including 4,
    // so -4.5 becomes 3.5.
    EXPECT_EQ(WrapDirection(8.0f), 0.0f);
    EXPECT_EQ(WrapDirection(-0.5f), 7.5f);
    EXPECT_EQ(WrapDirection(17.0f), 1.0f);
    EXPECT_EQ(WrapTurn(-4.5f), 3.5f);
    EXPECT_EQ(WrapDirection(NAN), 0.0f);
}

TEST(MotionRulesTest, AWalkingSkillMovesAsFastAsItPlaysAndNotAtAllWithoutTimeOrSpeed) {
    struct Case {
        float distance, duration, scale, expected;
    } cases[] = {
        {3.0f, 1000.0f, 1.0f, 16.0f / 20.0f},
        // Kept: the speed grows with the playback scale (the ticks are divided by it), so that a skill
        // played faster covers its distance sooner and the feet do not slide; divided by the scale, a
        // walk at 1.2 would move slower than its feet.
        {3.0f, 1000.0f, 1.2f, 16.0f * 1.2f / 20.0f},
        {3.0f, 1000.0f, 2.0f, 16.0f * 2.0f / 20.0f},
        {3.0f, 1000.0f, -1.2f, -16.0f * 1.2f / 20.0f},
        {3.0f, 0.0f, 1.2f, 0.0f},
        {3.0f, 1e-6f, 1.2f, 0.0f},
        {3.0f, -1e-7f, 1.2f, 0.0f},
        {3.0f, 1000.0f, 0.0f, 0.0f},
        {3.0f, 1000.0f, 1e-7f, 0.0f},
        {0.0f, 1000.0f, 1.2f, 0.0f},
    };
    for (const Case& c : cases) {
        // Distance 3 over 1000 gives 0.8 at scale 1 and 0.96 at 1.2. A duration or scale close to
        // zero, of either sign, must give 0 and not a huge or infinite speed.
        const float v = WalkSpeed(c.distance, c.duration, c.scale);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(v, c.expected, 1e-6f) << c.duration << " " << c.scale;
    }
}

TEST(MotionRulesTest, ReachHeightsPickTheirSkillAndSittingTakesTheNextOne) {
    struct Case {
        float height;
        int16_t posture;
        int32_t index;
    } cases[] = {
        {-0.1f, 0, 8}, {0.0f, 0, 0}, {0.74f, 0, 0}, {0.75f, 0, 2}, {0.75f, 1, 3}, {1.99f, 0, 2}, {2.0f, 0, 4},
        {2.6f, 1, 5},  {2.7f, 0, 6}, {3.99f, 1, 7}, {4.0f, 0, -1}, {4.0f, 1, -1}, {0.75f, 2, 2},
    };
    for (const Case& c : cases) {
        // Heights from 0, 0.75, 2 and about 2.7 give 0, 2, 4 and 6, and posture 1 adds one: 2.6
        // sitting is 4 + 1 = 5. Posture 2 adds nothing. At 4 and above the answer is -1 for both
        // postures, with nothing added.
        EXPECT_EQ(ReachTableIndex(c.height, c.posture), c.index) << c.height << " posture " << c.posture;
    }
}

}  // namespace
