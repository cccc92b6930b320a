/*
 * Checks piecewise linear curves of at most three points, and the set of nine that turns motive
 * values into a happiness score and a score for advertised changes. The fixture ties the set to
 * the model's own array, so a test changes the score simply by writing a motive. Curves start with
 * defaults and can be replaced one at a time from text or all together from a string set, and the
 * result can be dumped as a table.
 */
#include "sim/person/MotiveCurveSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "host/testing/TempFolder.h"
#include "resfile/base/StringSet.h"
#include "sim/person/MotiveModel.h"
#include "sim/tests/TreeFixtures.h"

namespace {

TEST(MotiveCurveTest, PointsKeepXOrderAndTheFirstOfEachX) {
    MotiveCurve curve;
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    curve.AddPoint(50.0f, 50.0f);
    curve.AddPoint(-100.0f, -100.0f);
    curve.AddPoint(50.0f, 10.0f);  // same x: ignored
    curve.AddPoint(0.0f, 20.0f);
    curve.AddPoint(20.0f, 30.0f);  // full: ignored
    ASSERT_EQ(curve.count, 3);
    EXPECT_EQ(curve.x[1], 0.0f);
    // Beyond the end points the curve is flat: -150 gives -100 and 90 gives 50. Between points it
    // is linear: at -50, halfway from (-100,-100) to (0,20), it gives -40, and at 25, halfway to
    // (50,50), it gives 35.
    const struct {
        float x;
        float y;
    } cases[] = {{-150, -100}, {-100, -100}, {-50, -40}, {0, 20}, {25, 35}, {50, 50}, {90, 50}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.x), c.y) << c.x;
    }
}

class MotiveCurveSetTest : public ::testing::Test {
protected:
    // The model must be declared before the curves, which are constructed from its array.
    MotiveModel model;
    MotiveCurveSet curves{model.values};
};

TEST_F(MotiveCurveSetTest, DefaultCurvesScoreHappinessAndAdvertisements) {
    std::fill(model.values, model.values + 16, 0.0f);
    // At 0: 5 -> -50, 6 -> 0 + 45/55 x 10, 7 -> 40 + 25/75 x 10, 8 -> 15 + 35/60 x 10, 9 as 7,
    // 11 -> -90 + 5/10 x 95, 13 as 7, 14 -> 65, 15 -> 65.
    const float at7 = 40.0f + 25.0f / 75.0f * 10.0f;
    const float sum = -50.0f + 45.0f / 55.0f * 10.0f + at7 + (15.0f + 35.0f / 60.0f * 10.0f) + at7 + (-90.0f + 47.5f) +
                      at7 + 65.0f + 65.0f;
    EXPECT_NEAR(curves.GetHappiness(), sum / 9.0f, 1e-4f);

    int16_t block[16] = {};
    // With nothing advertised no motive moves, so the score is the present happiness.
    EXPECT_NEAR(curves.ScoreAdvertisement(block, 1.0f), curves.GetHappiness(), 1e-6f);
    // Food advertised on motive 7: 0 + 2 x 60 = 120 is beyond the curve's last point and scores flat.
    block[7] = 60;
    const float fed = curves.ScoreAdvertisement(block, 2.0f);
    EXPECT_NEAR(fed - curves.GetHappiness(), (50.0f - at7) / 9.0f, 1e-4f);
    // A change of an unscored motive scores nothing.
    int16_t unscored[16] = {};
    unscored[4] = 100;
    EXPECT_NEAR(curves.ScoreAdvertisement(unscored, 1.0f), curves.GetHappiness(), 1e-6f);
}

TEST_F(MotiveCurveSetTest, CurveTexts) {
    // The point (-100,-100) always comes first, which leaves room for two from the text. A
    // repeated x, a malformed or unclosed pair, a value that is not finite and the huge 3e38 are
    // passed over, and reading goes on with the next pair.
    const struct {
        const char* text;
        int32_t count;
        float x1;
        float y1;
    } cases[] = {
        {"", 1, 0, 0},
        {"hunger (-25,40) then (50.5,50)", 3, -25, 40},
        {"(0,10)(0,20)", 2, 0, 10},
        {"(1,2)(3,4)(5,6)(7,8)", 3, 1, 2},
        {"(oops)(10,-5)", 2, 10, -5},
        {"(10,5)(20,7", 2, 10, 5},
        {"(nan,5)(inf,1)(10,-inf)(3e38,1)(20,4)", 2, 20, 4},
    };
    for (const auto& c : cases) {
        // All rows parse into the same curve, so each call has to replace the earlier points;
        // otherwise they would fill it up.
        curves.ParseCurve(2, c.text);
        const MotiveCurve& curve = curves.GetCurve(2);
        ASSERT_EQ(curve.count, c.count) << c.text;
        EXPECT_EQ(curve.x[0], -100.0f);
        if (c.count > 1) {
            EXPECT_EQ(curve.x[1], c.x1) << c.text;
            EXPECT_EQ(curve.y[1], c.y1) << c.text;
        } else {
            EXPECT_EQ(curve.Evaluate(80.0f), -100.0f);
        }
    }
}

TEST_F(MotiveCurveSetTest, PointsAHairApartScoreNoNaN) {
    // The gap of 1e-44 is so small that its reciprocal overflows to infinity in single precision,
    // and infinity times the zero rise is not a number. The value 1e-45 falls between the two
    // points.
    curves.ParseCurve(0, "(0,5)(1e-44,5)");
    for (const float value : {-50.0f, 0.0f, 1e-45f, 50.0f}) {
        model.values[5] = value;
        EXPECT_TRUE(std::isfinite(curves.GetHappiness())) << value;
    }
}

TEST_F(MotiveCurveSetTest, LoadsFromAStringSetAndReportsAMissingOne) {
    TempFolder folder;
    TreeFile file(folder, "Curves.iff");
    StringSet texts;
    for (int k = 0; k < 9; ++k) {
        // Strings count from 1 and curves from 0, so the fifth string becomes curve 4, with the
        // fixed first point as its third.
        texts.SetCString(static_cast<int16_t>(k + 1), k == 4 ? "(0,0)(100,100)" : "");
    }
    ASSERT_EQ(texts.Write(&file.file, MotiveCurveSet::kDefaultCurveSet), 0);
    ASSERT_EQ(curves.Load(&file.file, MotiveCurveSet::kDefaultCurveSet), 0);
    EXPECT_EQ(curves.GetCurve(4).count, 3);
    EXPECT_FLOAT_EQ(curves.GetCurve(4).Evaluate(50.0f), 50.0f);
    EXPECT_EQ(curves.GetCurve(0).count, 1);

    MotiveCurveSet untouched(model.values);
    // A failed load leaves the default curves in place, hence three points.
    EXPECT_NE(untouched.Load(&file.file, 301), 0);
    EXPECT_EQ(untouched.GetCurve(0).count, 3);
}

TEST_F(MotiveCurveSetTest, DumpsATableOfValues) {
    TempFolder folder;
    const std::string path = folder.File("curves.txt");
    StringSet names;
    for (int i = 1; i <= 16; ++i) {
        names.SetCString(static_cast<int16_t>(i), ("m" + std::to_string(i - 1)).c_str());
    }
    ASSERT_TRUE(curves.DumpValues(path.c_str(), &names));
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "Values\tm5\tm6\tm7\tm8\tm9\tm11\tm13\tm14\tm15\t");
    int lines = 0;
    std::string line;
    std::string first;
    while (std::getline(in, line)) {
        first = lines == 0 ? line : first;
        ++lines;
    }
    // One line per unit from -100 to 100, both ends included, makes 201.
    EXPECT_EQ(lines, 201);
    EXPECT_EQ(first.rfind("-100.000000\t-100.000000\t", 0), 0u);
    // The folder "missing" does not exist, so the file cannot be opened and the dump reports
    // failure.
    EXPECT_FALSE(curves.DumpValues(folder.File("missing/curves.txt").c_str(), nullptr));
}

}  // namespace
