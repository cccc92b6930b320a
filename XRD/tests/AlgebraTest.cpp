/*
 * Checks vector, matrix and transform arithmetic against hand-worked results and against two
 * reference tables read from the test data folder. A Transform3D pairs a matrix with a kind
 * (identity, translation or general), so the tests look at both: the numbers an operation gives
 * and the kind it leaves behind. Small helpers return transforms by value, which lets the table of
 * kinds state each operation as one expression. The last tests cover the text form, where only the
 * matrix is written and the kind has to be worked out again on reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "XRD/algebra/AlgebraText.h"
#include "XRD/algebra/Matrix.h"
#include "XRD/algebra/Transform3D.h"
#include "XRD/algebra/Vector.h"
#include "resfile/base/MathConstants.h"

namespace {

Matrix4 FromElements(const float (&e)[16]) {
    Matrix4 m;
    for (int n = 0; n < 16; ++n)
        m.Element(n) = e[n];
    return m;
}

Transform3D Translation(float x, float y, float z) {
    Transform3D t;
    t.SetTranslation(Vector3{x, y, z});
    return t;
}

// A turn of seed degrees about (1, 2, 3), then a move: General(30) moves by (30, -30, 2). Row 3 is
// written straight into the matrix, past the setters, so the kind stays as MakeRotation left it.
Transform3D General(float seed) {
    Transform3D t;
    t.MakeRotation(Vector3{1.0f, 2.0f, 3.0f}, seed);
    t.matrix.rows[3] = Vector4{seed, -seed, 2.0f, 1.0f};
    return t;
}

// Swapping the operands flips the sign, and parallel vectors give zero. For (2, 3, 4) and (5, 6,
// 7), x is 3*7 - 4*6 = -3, y is 4*5 - 2*7 = 6 and z is 2*6 - 3*5 = -3. Small whole numbers are
// exact in a float, so the comparison needs no tolerance.
TEST(AlgebraTest, TheCrossProductTurnsFromTheFirstVectorToTheSecond) {
    const struct {
        Vector3 a, b, expected;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{2, 3, 4}, {5, 6, 7}, {-3, 6, -3}}, {{1, 2, 3}, {2, 4, 6}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 n = CrossProduct(c.a, c.b);
        EXPECT_EQ(n.x, c.expected.x);
        EXPECT_EQ(n.y, c.expected.y);
        EXPECT_EQ(n.z, c.expected.z);
    }
}

// Each case in the table is 32 numbers: the 16 elements of a matrix, then the 16 of its expected
// inverse.
TEST(AlgebraTest, InverseMatchesNumpyOnWellConditionedMatrices) {
    std::ifstream table(XRD_TEST_DATA "inverse_table.txt");
    ASSERT_TRUE(table) << "missing inverse_table.txt";
    int cases = 0;
    float source[16];
    float expected[16];
    while (true) {
        for (float& v : source)
            table >> v;
        for (float& v : expected)
            table >> v;
        // The stream is tested only after both arrays are read, so the end of the table, or a case
        // cut short, leaves the loop before stale numbers are compared.
        if (!table)
            break;
        Matrix4 inverse;
        ASSERT_EQ(FromElements(source).Inverse(&inverse), XRD_OK) << "case " << cases;
        for (int n = 0; n < 16; ++n)
            EXPECT_NEAR(inverse.Element(n), expected[n], 1e-4f) << "case " << cases << " element " << n;
        ++cases;
    }
    // Without this count an empty or shortened table would pass, since the loop would simply check
    // fewer cases.
    EXPECT_EQ(cases, 64);
}

// Both matrices have a zero determinant, one through a column of zeros and one through two equal
// rows. A failed inverse must leave the whole target as it was, the kind as well as the matrix, so
// a caller may go on using the old value.
TEST(AlgebraTest, SingularInverseFailsAndLeavesTheTargetUnchanged) {
    const float zeroColumn[16] = {0, 1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 0, 13, 14, 15};
    const float twoEqualRows[16] = {1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const auto* elements : {&zeroColumn, &twoEqualRows}) {
        Transform3D target = Translation(1, 2, 3);
        Transform3D singular;
        singular.SetMatrix(FromElements(*elements));
        EXPECT_EQ(singular.GetInverse(&target), XRD_ERR_BAD_PARAMETER);
        EXPECT_EQ(target.kind, kTransformTranslation);
        EXPECT_TRUE(ApproximatelyEqual(target.matrix, Translation(1, 2, 3).matrix));
        // Invert reads and writes the same object, so a copy is needed to show that the failure
        // changed nothing.
        const Transform3D before = singular;
        EXPECT_EQ(singular.Invert(), XRD_ERR_BAD_PARAMETER);
        EXPECT_TRUE(ApproximatelyEqual(singular.matrix, before.matrix));
    }
    Matrix3 flat;
    // One zero row makes the determinant zero whatever the other two rows hold.
    flat.rows[1] = Vector3{0, 0, 0};
    Matrix3 out;
    // A marker value: the 7 is still there afterwards only if the failed inverse wrote nothing to
    // this row.
    out.rows[0] = Vector3{7, 7, 7};
    EXPECT_EQ(flat.Inverse(&out), XRD_ERR_BAD_PARAMETER);
    EXPECT_EQ(out.rows[0].x, 7.0f);
}

// The determinant here is 2*12 + 1*1 = 25, well away from zero, so a tolerance of 1e-6 is enough.
TEST(AlgebraTest, Matrix3InverseUndoesTheMatrix) {
    Matrix3 m;
    m.SetRows(Vector3{2, 0, 1}, Vector3{1, 3, 0}, Vector3{0, 1, 4});
    Matrix3 inverse;
    ASSERT_EQ(m.Inverse(&inverse), XRD_OK);
    // Each row of m times the inverse is the matching row of the identity.
    const Vector3 identity[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int r = 0; r < 3; ++r) {
        const Vector3& row = m.rows[r];
        // A row times a matrix is the sum of the matrix's rows weighted by the row's elements. Row
        // 0 is (2, 0, 1), so it takes twice the first row of the inverse plus the third.
        Vector3 product;
        AddVectors(&product, inverse.rows[0] * row.x, inverse.rows[1] * row.y);
        AddVectors(&product, product, inverse.rows[2] * row.z);
        EXPECT_NEAR(product.x, identity[r].x, 1e-6f) << r;
        EXPECT_NEAR(product.y, identity[r].y, 1e-6f) << r;
        EXPECT_NEAR(product.z, identity[r].z, 1e-6f) << r;
    }
}

// The kind each operation leaves, as a table.
struct KindCase {
    const char* what;
    Transform3D result;
    int32_t kind;
};

Transform3D Product(const Transform3D& a, const Transform3D& b) {
    Transform3D out;
    MultiplyTransforms(&out, a, b);
    return out;
}

// The first operand is taken by value, so the in-place product changes a copy and the caller's
// transform can be a temporary.
Transform3D InPlace(Transform3D a, const Transform3D& b) {
    a.Multiply(b);
    return a;
}

// EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that returns
// void.
Transform3D Inverse(const Transform3D& t) {
    Transform3D out;
    EXPECT_EQ(t.GetInverse(&out), XRD_OK);
    return out;
}

// The axis is passed on unchecked so that the table can try values outside 0 to 2. The angle is in
// radians.
Transform3D Rotation(int32_t axis) {
    Transform3D t;
    t.MakeAxisRotation(axis, 0.5f);
    return t;
}

Transform3D Scale(float s) {
    Transform3D t;
    t.SetUniformScale(s);
    return t;
}

Transform3D Read(const char* text) {
    std::istringstream in(text);
    Transform3D t;
    // A kind that no row of the table expects, so a row can pass only if reading sets the kind
    // itself.
    t.kind = 99;
    in >> t;
    return t;
}

// An operation sets the kind by rule, not by inspecting its result: setting the identity matrix,
// multiplying two translations or inverting one all leave a general kind, though the matrix is
// simpler. Reading text does inspect the elements, with a small tolerance: 1.0000001 becomes the
// next float above 1 and still counts as identity, while a w of 2 rules out a translation. An axis
// outside 0 to 2 leaves the identity.
TEST(AlgebraTest, KindRules) {
    const KindCase cases[] = {
        {"default", Transform3D{}, kTransformIdentity},
        {"translation", Translation(1, 2, 3), kTransformTranslation},
        {"scale", Scale(2), kTransformGeneral},
        {"set matrix of the identity",
         [] {
             Transform3D t;
             t.SetMatrix(kIdentityMatrix4);
             return t;
         }(),
         kTransformGeneral},
        {"rotation about x", Rotation(0), kTransformGeneral},
        {"rotation about an axis 3", Rotation(3), kTransformIdentity},
        {"rotation about an axis -1", Rotation(-1), kTransformIdentity},
        {"identity x translation", Product(Transform3D{}, Translation(1, 2, 3)), kTransformTranslation},
        {"translation x identity", Product(Translation(1, 2, 3), Transform3D{}), kTransformTranslation},
        {"translation x translation", Product(Translation(1, 2, 3), Translation(4, 5, 6)), kTransformGeneral},
        {"in place: identity x translation", InPlace(Transform3D{}, Translation(1, 2, 3)), kTransformTranslation},
        {"in place: translation x identity", InPlace(Translation(1, 2, 3), Transform3D{}), kTransformTranslation},
        {"in place: general x general", InPlace(General(10), General(20)), kTransformGeneral},
        {"inverse of the identity", Inverse(Transform3D{}), kTransformIdentity},
        {"inverse of a translation", Inverse(Translation(1, 2, 3)), kTransformGeneral},
        {"read identity", Read("| 1 0 0 0 | | 0 1 0 0 | | 0 0 1 0 | | 0 0 0 1 |"), kTransformIdentity},
        {"read translation", Read("| 1 0 0 0 | | 0 1 0 0 | | 0 0 1 0 | | 5 6 7 1 |"), kTransformTranslation},
        {"read translation, w 2", Read("| 1 0 0 0 | | 0 1 0 0 | | 0 0 1 0 | | 5 6 7 2 |"), kTransformGeneral},
        {"read near identity", Read("| 1.0000001 0 0 0 | | 0 1 0 0 | | 0 0 1 0 | | 0 0 0 1 |"), kTransformIdentity},
        {"read sheared", Read("| 1 0.5 0 0 | | 0 1 0 0 | | 0 0 1 0 | | 0 0 0 1 |"), kTransformGeneral},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(c.result.kind, c.kind) << c.what;
}

TEST(AlgebraTest, IdentityOperandsReturnTheOtherUnchanged) {
    const Transform3D general = General(30);
    const Transform3D left = Product(Transform3D{}, general);
    const Transform3D right = Product(general, Transform3D{});
    // Comparing bytes is stricter than comparing floats, as it also tells -0 from 0. Multiplying
    // by the identity must hand back the other operand bit for bit.
    EXPECT_EQ(std::memcmp(&left.matrix, &general.matrix, sizeof(Matrix4)), 0);
    EXPECT_EQ(std::memcmp(&right.matrix, &general.matrix, sizeof(Matrix4)), 0);

    // Two translations give their general product: the translations add.
    const Transform3D both = Product(Translation(1, 2, 3), Translation(4, 5, 6));
    EXPECT_TRUE(ApproximatelyEqual(both.matrix, Translation(5, 7, 9).matrix));

    const Transform3D inverse = Inverse(Translation(1, 2, 3));
    EXPECT_TRUE(ApproximatelyEqual(inverse.matrix, Translation(-1, -2, -3).matrix));
}

// The target is also the first operand. A product that stored its elements as it went would read
// back values it had already overwritten.
TEST(AlgebraTest, ProductMayAliasItsOperands) {
    const Transform3D a = General(10);
    const Transform3D b = General(45);
    Transform3D expected;
    MultiplyTransforms(&expected, a, b);
    Transform3D aliased = a;
    MultiplyTransforms(&aliased, aliased, b);
    EXPECT_TRUE(ApproximatelyEqual(aliased.matrix, expected.matrix));
}

TEST(AlgebraTest, PointsThroughEachKindAgreeWithTheFullProduct) {
    const Vector3 p{1.5f, -2.0f, 3.25f};
    for (const Transform3D& t : {Transform3D{}, Translation(10, 20, 30), General(33)}) {
        Vector3 fast;
        TransformPoint(&fast, p, t);
        Transform3D full = t;
        // Only the kind changes and the matrix stays the same, so any difference between the two
        // results comes from the path the kind selects.
        full.kind = kTransformGeneral;
        Vector3 slow;
        TransformPoint(&slow, p, full);
        EXPECT_NEAR(fast.x, slow.x, 1e-5f);
        EXPECT_NEAR(fast.y, slow.y, 1e-5f);
        EXPECT_NEAR(fast.z, slow.z, 1e-5f);

        Vector4 fast4;
        TransformPoint4(&fast4, Vector4(p), t);
        Vector4 slow4;
        TransformPoint4(&slow4, Vector4(p), full);
        // Scaling both sides by a hundredth shrinks the gap between them as much before the
        // comparison, which leaves room for rounding in coordinates that run into the tens.
        EXPECT_TRUE(ApproximatelyEqual(fast4 * 1e-2f, slow4 * 1e-2f));
    }
    // A general transform divides by w.
    Transform3D projective = Scale(1.0f);
    // Apart from this w the matrix is the identity, so (2, 4, 6) becomes (2, 4, 6, 2) and is
    // divided down to (1, 2, 3).
    projective.matrix.rows[3].w = 2.0f;
    Vector3 out;
    TransformPoint(&out, Vector3{2, 4, 6}, projective);
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.z, 3.0f);
}

// The two ways of making a rotation differ in unit and direction. MakeAxisRotation takes radians
// and turns +x to +y about z, while MakeRotation takes degrees and turns +x to -y about the same
// axis. Replacing one with the other needs both the angle converted and its sign reversed.
TEST(AlgebraTest, AxisRotationsTurnTheAxesAsRowVectors) {
    Vector3 out;
    Transform3D z;
    z.MakeAxisRotation(2, kPiFloat / 2);
    TransformPoint(&out, Vector3{1, 0, 0}, z);
    EXPECT_NEAR(out.y, 1.0f, 1e-6f);  // row (c, s, 0, 0)
    Transform3D about;
    // The axis has length 5 to show that only its direction counts: used as it stands, it would
    // give a y of -5 instead of -1.
    about.MakeRotation(Vector3{0, 0, 5}, 90.0f);
    TransformPoint(&out, Vector3{1, 0, 0}, about);
    EXPECT_NEAR(out.y, -1.0f, 1e-6f);  // row (c + t x x, t x y - s z, ...): the other way round
}

// Dividing by a length of zero would give NaN, so the zero vector has to be handled apart. (3, 0,
// 4) has length 5 and becomes (0.6, 0, 0.8).
TEST(AlgebraTest, NormalisingAZeroVectorGivesZero) {
    Vector3 zero;
    zero.Normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    Vector3 v{3, 0, 4};
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

// Each step works on the result of the one before: (5, 7, 9), then (4, 6, 8), then (2, 3, 4). The
// subtraction also writes over its own operand.
TEST(AlgebraTest, VectorArithmetic) {
    Vector3 sum;
    AddVectors(&sum, Vector3{1, 2, 3}, Vector3{4, 5, 6});
    EXPECT_EQ(sum.z, 9.0f);
    SubtractVectors(&sum, sum, Vector3{1, 1, 1});
    EXPECT_EQ(sum.x, 4.0f);
    sum.DivideBy(2.0f);
    EXPECT_EQ(sum.y, 3.0f);
    Vector3 h;
    h.SetFromHomogeneous(Vector4{2, 4, 6, 2});
    EXPECT_EQ(h.z, 3.0f);
    Vector4 q{2, 4, 6, 8};
    q /= 2.0f;
    EXPECT_EQ(q.w, 4.0f);
    // By now q is (1, 2, 3, 4). The float nearest 4.0000005 is the next one above 4 and counts as
    // equal, while a gap of 0.01 does not.
    EXPECT_TRUE(ApproximatelyEqual(q, Vector4{1, 2, 3, 4.0000005f}));
    EXPECT_FALSE(ApproximatelyEqual(q, Vector4{1, 2, 3, 4.01f}));
}

TEST(AlgebraTest, TextFormMatchesPythonsPercentG) {
    std::ifstream table(XRD_TEST_DATA "gformat_table.txt");
    ASSERT_TRUE(table) << "missing gformat_table.txt";
    std::string bits;
    std::string text;
    int cases = 0;
    // Each line holds a float's bits in hexadecimal and the text expected for it. Copying the bits
    // gives the exact value with no rounding from parsing; 3fc00000, for instance, would be 1.5
    // and print as "| 1.5 1 |".
    while (table >> bits >> text) {
        const auto word = static_cast<uint32_t>(std::stoul(bits, nullptr, 16));
        float value;
        std::memcpy(&value, &word, sizeof value);
        std::ostringstream out;
        out << Vector2{value, 1.0f};
        EXPECT_EQ(out.str(), "| " + text + " 1 |") << bits;
        ++cases;
    }
    EXPECT_GE(cases, 5);
}

TEST(AlgebraTest, MatrixTextHasOneRowPerLine) {
    std::ostringstream out;
    // Only the matrix is written, without the kind, and no line break follows the last row.
    out << Translation(5, 6, 7);
    EXPECT_EQ(out.str(), "| 1 0 0 0 |\n| 0 1 0 0 |\n| 0 0 1 0 |\n| 5 6 7 1 |");
    std::ostringstream three;
    three << Vector3{1, 2.5f, -3} << ' ' << Vector4{0, 0, 0, 1};
    EXPECT_EQ(three.str(), "| 1 2.5 -3 | | 0 0 0 1 |");
}

// The first and last words are skipped whatever they are, so x and y serve as well as bars. A word
// that is not a number leaves its component alone and the reading goes on: "| 1 two 3 |" over (9,
// 9, 9) gives (1, 9, 3).
TEST(AlgebraTest, ReadingSkipsTheBarWordsAndKeepsWhatDoesNotConvert) {
    struct Case {
        const char* text;
        Vector3 expected;
    };
    const Case cases[] = {
        {"| 1 2 3 |", {1, 2, 3}},
        {"x 1 2 3 y", {1, 2, 3}},
        {"| 1 two 3 |", {1, 9, 3}},
        {"| 1e2 -0.5 7 |", {100, -0.5f, 7}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        Vector3 v{9, 9, 9};
        in >> v;
        EXPECT_EQ(v.x, c.expected.x) << c.text;
        EXPECT_EQ(v.y, c.expected.y) << c.text;
        EXPECT_EQ(v.z, c.expected.z) << c.text;
    }
}

// Two rows of four are given, and even those two must not reach the target, so reading has to
// gather the whole matrix before storing it.
TEST(AlgebraTest, ATruncatedMatrixLeavesTheTargetUnchanged) {
    std::istringstream in("| 2 0 0 0 | | 0 2 0 0 |");
    Matrix4 m = Translation(1, 1, 1).matrix;
    in >> m;
    EXPECT_TRUE(ApproximatelyEqual(m, Translation(1, 1, 1).matrix));

    // A full round trip. The text keeps about six significant digits, hence the tolerance of 1e-4,
    // and the general kind is found again from the elements.
    std::ostringstream out;
    out << General(12);
    std::istringstream back(out.str());
    Transform3D read;
    back >> read;
    for (int n = 0; n < 16; ++n)
        EXPECT_NEAR(read.matrix.Element(n), General(12).matrix.Element(n), 1e-4f) << n;
    EXPECT_EQ(read.kind, kTransformGeneral);
}

}  // namespace
