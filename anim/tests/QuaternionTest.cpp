/*
 * Checks the conversion of quaternions to matrices and the interpolation between two quaternions.
 * One test reads expected values from a text table, where the first word of a line decides how its
 * numbers are read. The others build their inputs in code and check the ends, the step kind, unit
 * length and the choice of the shorter arc. Results are brought to one sign before comparison
 * wherever either sign would be right.
 */
#include "anim/skeleton/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

float Length(const Quaternion& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

// q and -q are the same rotation: compare after making w non-negative.
Quaternion Canonical(Quaternion q) {
    // A w of exactly zero is left alone, so there q and -q would still compare as different.
    if (q.w < 0.0f) {
        q = Quaternion(-q.x, -q.y, -q.z, -q.w);
    }
    return q;
}

Quaternion Read4(std::istream& in) {
    Quaternion q;
    in >> q.x >> q.y >> q.z >> q.w;
    return q;
}

// The reference table: rotation matrices and spherical interpolations as scipy's Rotation.as_matrix
// and Slerp give them (tests/data/make_quaternion_table.py).
TEST(Quaternion, MatchesTheReferenceTable) {
    std::ifstream table(ANIM_TEST_DATA "quaternion_table.txt");
    ASSERT_TRUE(table.is_open());
    std::string line;
    int matrices = 0;
    int interpolations = 0;
    while (std::getline(table, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "matrix") {
            const Quaternion q = Read4(in);
            const Transform3D m = QuaternionToMatrix(q);
            EXPECT_EQ(m.kind, kTransformGeneral);
            // A matrix line holds the quaternion and then nine elements row by row, while the
            // matrix itself is four wide, hence the stride of 4.
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) {
                    float expected = 0.0f;
                    in >> expected;
                    EXPECT_NEAR(m.matrix.Element(row * 4 + column), expected, 2e-6f) << line;
                }
                EXPECT_EQ(m.matrix.Element(row * 4 + 3), 0.0f);
            }
            EXPECT_EQ(m.matrix.Element(15), 1.0f);
            ++matrices;
        } else if (kind == "slerp") {
            const Quaternion a = Read4(in);
            const Quaternion b = Read4(in);
            float t = 0.0f;
            in >> t;
            // The expected value is used as read, so the table must give it with w non-negative to
            // match the canonical result.
            const Quaternion expected = Read4(in);
            const Quaternion got = Canonical(InterpolateQuaternion(kInterpolateSpherical, t, a, b));
            EXPECT_NEAR(got.x, expected.x, 2e-5f) << line;
            EXPECT_NEAR(got.y, expected.y, 2e-5f) << line;
            EXPECT_NEAR(got.z, expected.z, 2e-5f) << line;
            EXPECT_NEAR(got.w, expected.w, 2e-5f) << line;
            EXPECT_NEAR(Length(got), 1.0f, 1e-5f);
            ++interpolations;
        }
    }
    // Lines of an unknown kind are skipped silently; these minimums keep an empty or misspelt
    // table from passing.
    EXPECT_GE(matrices, 10);
    EXPECT_GE(interpolations, 50);
}

TEST(Quaternion, EndsAndStepsPickTheirInputs) {
    const Quaternion a(0.0f, 0.0f, std::sin(0.4f), std::cos(0.4f));
    const Quaternion b(std::sin(0.3f), 0.0f, 0.0f, std::cos(0.3f));
    for (int32_t kind : {kInterpolateLinear, kInterpolateSpherical}) {
        // The parameter is the weight of the first input: 1 gives a and 0 gives b.
        EXPECT_TRUE(ApproximatelyEqual(InterpolateQuaternion(kind, 1.0f, a, b), a)) << kind;
        EXPECT_TRUE(ApproximatelyEqual(InterpolateQuaternion(kind, 0.0f, a, b), b)) << kind;
    }
    EXPECT_TRUE(ApproximatelyEqual(InterpolateQuaternion(kInterpolateStep, 0.51f, a, b), a));
    // Exactly one half still goes to b; a needs more than that.
    EXPECT_TRUE(ApproximatelyEqual(InterpolateQuaternion(kInterpolateStep, 0.5f, a, b), b));
    // A kind that is none of the known ones also gives a at 0.9, with no blending.
    EXPECT_TRUE(ApproximatelyEqual(InterpolateQuaternion(7, 0.9f, a, b), a));
}

TEST(Quaternion, InterpolationStaysNormalisedAndTakesTheShortWay) {
    const Quaternion a(0.1f, 0.7f, -0.3f, 0.6f);
    // The squares add up to 0.95, so the components must be divided by the length to get a unit
    // quaternion.
    const float n = Length(a);
    const Quaternion q(a.x / n, a.y / n, a.z / n, a.w / n);
    const Quaternion minus(-q.x, -q.y, -q.z, -q.w);
    // The identity rotation with its sign turned: its dot product with q is negative, so the short
    // way needs one input negated.
    const Quaternion far(0.0f, 0.0f, 0.0f, -1.0f);
    for (int32_t kind : {kInterpolateLinear, kInterpolateSpherical}) {
        // Steps of 0.125 are exact in binary, so the loop does reach 1.0.
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            const Quaternion same = InterpolateQuaternion(kind, t, q, minus);
            EXPECT_NEAR(Length(same), 1.0f, 1e-5f);
            // q against -q: every point is the same rotation.
            EXPECT_TRUE(ApproximatelyEqual(Canonical(same), Canonical(q))) << kind << " " << t;
            const Quaternion mid = InterpolateQuaternion(kind, t, q, far);
            EXPECT_NEAR(Length(mid), 1.0f, 1e-5f) << kind << " " << t;
        }
    }
}

}  // namespace
