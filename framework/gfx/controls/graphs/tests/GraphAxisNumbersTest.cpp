// Where an axis' ticks fall and how their labels read: the single-precision sums of the steps and
// labels that match Python's '%.*f' of the same values, and steps that must not draw for ever.
#include "framework/gfx/controls/graphs/JXGraphAxisNumbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Pins the arithmetic behind an axis by calling the free functions directly, with no graph, buffer
// or display involved. The path runs from a range to its step sums, then from each sum to label
// text, with separate checks on how many digits a narrow range asks for and on the conversion to
// pixels. Most tests walk a table of inputs and print the failing row. Exact float comparison is
// meant here: a result one unit off in the last place can change a label.
TEST(GraphAxisNumbersTest, TheRangeMarginIsTheFloatNearestTenNinths) {
    // The bits are compared because 10/9 has no exact float. The nearest one lies slightly above
    // it, which is why 90 times the margin below gives 100.00001 and not 100.
    EXPECT_EQ(std::bit_cast<uint32_t>(kJXGraphRangeMargin), 0x3F8E38E4u);
    EXPECT_EQ(50.0f * kJXGraphRangeMargin, 55.555557f);
    EXPECT_EQ(100.0f * kJXGraphRangeMargin, 111.111115f);
    EXPECT_EQ(90.0f * kJXGraphRangeMargin, 100.00001f);
}

// The expected labels are Python's '%.*f' % (precision, v) of the ticks summed in single precision
// (each sum rounded through struct.pack('f')).
TEST(GraphAxisNumbersTest, TicksAndLabelsMatchPythonsFormatOfTheSingleSums) {
    // Steps are an eighth of the range in the first five rows. Exact ties round to even: 0.25
    // reads "0.2" and 0.75 reads "0.8". The fifth row shows why the single-precision sum matters:
    // 12.500001 reads "13", where an exact 12.5 would read "12". In the last row 0.8 is the final
    // tick because 1.1 lies too far past 1.
    const struct Case {
        float minimum;
        float maximum;
        float step;
        int32_t precision;
        std::vector<std::string> labels;
    } cases[] = {
        {0.0f, 55.555557f, 6.9444447f, 0, {"0", "7", "14", "21", "28", "35", "42", "49", "56"}},
        {-22.222223f, 33.333336f, 6.9444447f, 0, {"-22", "-15", "-8", "-1", "6", "12", "19", "26", "33"}},
        {0.0f, 1.0f, 0.125f, 1, {"0.0", "0.1", "0.2", "0.4", "0.5", "0.6", "0.8", "0.9", "1.0"}},
        {0.0f, 0.05f, 0.00625f, 2, {"0.00", "0.01", "0.01", "0.02", "0.03", "0.03", "0.04", "0.04", "0.05"}},
        {0.0f, 100.00001f, 12.500001f, 0, {"0", "13", "25", "38", "50", "63", "75", "88", "100"}},
        {-1.0f, 1.0f, 0.3f, 3, {"-1.000", "-0.700", "-0.400", "-0.100", "0.200", "0.500", "0.800"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        for (float v : JXGraphTickValues(c.minimum, c.maximum, c.step))
            labels.push_back(JXGraphTickLabel(v, c.precision));
        EXPECT_EQ(labels, c.labels) << c.minimum << " to " << c.maximum << " by " << c.step;
    }
}

TEST(GraphAxisNumbersTest, TheLastTickShowsWhenTheStepsAddUpALittleShort) {
    // 0.1 summed ten times in single precision is 1.0000001; a step of 0.3 from 0 ends past 0.9 + 0.075.
    const std::vector<float> tenths = JXGraphTickValues(0.0f, 1.0f, 0.1f);
    // An assertion that stops the test, since back() on an empty vector below is undefined. Eleven
    // means the tick at 1.0000001 was kept although it exceeds the maximum of 1; a plain "not
    // above the maximum" test would give ten.
    ASSERT_EQ(tenths.size(), 11u);
    EXPECT_EQ(JXGraphTickLabel(tenths.back(), 1), "1.0");
    // The ticks are 0, 0.3, 0.6 and 0.9. The slack that rescues the last tenth must not let in
    // 1.2.
    EXPECT_EQ(JXGraphTickValues(0.0f, 1.0f, 0.3f).size(), 4u);
    EXPECT_EQ(JXGraphTickValues(0.0f, 0.95f, 0.3f).size(), 4u);
}

// Near 1e8 neighbouring floats are 8 apart, so adding 1 gives the same value again and the sum
// never moves. A step of 1e-30 stalls in the same way long before it reaches 1. Only the cap on
// the count ends those two rows; the others must give no ticks at all.
TEST(GraphAxisNumbersTest, StepsThatWouldNeverEndDrawNoTicksOrAtMostTheCap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct Case {
        const char* what;
        float minimum;
        float maximum;
        float step;
        size_t ticks;
    } cases[] = {
        {"zero step", 0.0f, 1.0f, 0.0f, 0},
        {"negative step", 0.0f, 1.0f, -0.125f, 0},
        {"NaN step", 0.0f, 1.0f, nan, 0},
        {"infinite step", 0.0f, 1.0f, infinity, 0},
        {"tiny step", 0.0f, 1.0f, 1e-30f, kJXGraphMaxTicks},
        {"step lost in the sum", 1e8f, 2e8f, 1.0f, kJXGraphMaxTicks},
        {"inverted range", 1.0f, 0.0f, 0.125f, 0},
        {"NaN range", nan, 1.0f, 0.125f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXGraphTickValues(c.minimum, c.maximum, c.step).size(), c.ticks) << c.what;
}

TEST(GraphAxisNumbersTest, MinorTicksFillOneMajorStepAndShareOneBudget) {
    int32_t budget = 5;
    // Both ends of the major step are left out, as major ticks stand there. Three values come back
    // and the budget falls from 5 to 2.
    EXPECT_EQ(JXGraphMinorTickValues(0.0f, 1.0f, 0.25f, &budget), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(budget, 2);
    // The second argument is the length of the major step, not its end: 1.25, 1.5 and 1.75 would
    // fit, but the remaining budget of 2 cuts the list short.
    EXPECT_EQ(JXGraphMinorTickValues(1.0f, 1.0f, 0.25f, &budget).size(), 2u);
    EXPECT_EQ(budget, 0);
    // Refilled so that the empty results below come from the bad step and not from a used-up
    // budget.
    budget = 10;
    EXPECT_TRUE(JXGraphMinorTickValues(0.0f, 1.0f, 0.0f, &budget).empty());
    EXPECT_TRUE(JXGraphMinorTickValues(0.0f, 1.0f, std::nanf(""), &budget).empty());
}

TEST(GraphAxisNumbersTest, LabelPrecisionIsHeldToNineDigits) {
    const struct Case {
        int32_t precision;
        const char* label;
    } cases[] = {{-3, "2"}, {0, "2"}, {1, "1.5"}, {9, "1.500000000"}, {10, "1.500000000"}, {48, "1.500000000"}};
    for (const Case& c : cases)
        EXPECT_EQ(JXGraphTickLabel(1.5f, c.precision), c.label) << c.precision;
    // The widest float still fits.
    EXPECT_EQ(JXGraphTickLabel(-3.4028235e38f, 9).size(), 50u);
}

// 1 − log10 of the float range in double precision: 0.001f is a little above a thousandth, so 3.
TEST(GraphAxisNumbersTest, PrecisionForARangeOfOneOrLess) {
    // The fraction is dropped: 0.05 gives 2.3 and so 2. Tiny ranges stop at 9, as 1e-30 would
    // otherwise ask for 31. Ranges above 1 answer -1, and so do zero, negative and NaN ranges, for
    // which the logarithm has no usable value.
    const struct Case {
        float range;
        int32_t precision;
    } cases[] = {{100.0f, -1}, {1.0001f, -1}, {1.0f, 1},  {0.5f, 1},   {0.05f, 2},         {0.001f, 3},
                 {1e-8f, 9},   {1e-30f, 9},   {0.0f, -1}, {-1.0f, -1}, {std::nanf(""), -1}};
    for (const Case& c : cases)
        EXPECT_EQ(JXGraphPrecisionForRange(c.range), c.precision) << c.range;
}

// Converting a NaN or an out-of-range float to an integer is undefined in C++, so those inputs
// need an answer before the cast.
TEST(GraphAxisNumbersTest, PixelsAreTruncatedTowardZeroAndHeldInRange) {
    EXPECT_EQ(JXGraphTruncate(2.9f), 2);
    EXPECT_EQ(JXGraphTruncate(-2.9f), -2);
    EXPECT_EQ(JXGraphTruncate(std::nanf("")), 0);
    EXPECT_EQ(JXGraphTruncate(1e30f), kJXGraphPixelLimit);
    EXPECT_EQ(JXGraphTruncate(-std::numeric_limits<float>::infinity()), -kJXGraphPixelLimit);
    // The sum arrives in 64 bits, so that adding pixel positions cannot overflow before the limit
    // is applied.
    EXPECT_EQ(JXGraphPixelSum(int64_t{1} << 40), kJXGraphPixelLimit);
    EXPECT_EQ(JXGraphPixelSum(-5), -5);
}

}  // namespace
