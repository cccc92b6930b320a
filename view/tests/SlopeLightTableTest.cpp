// The slope-shade table: the squared cosine between the light and a terrain triangle's normal,
// computed here in double precision, and the corner differences that pick a triangle's entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "view/geometry/HeightScale.h"
#include "view/terrain/SlopeLightTable.h"

namespace {

// The shade of a triangle with height differences (a, b) under light (x, y, z).
double Expected(double x, double y, double z, int32_t a, int32_t b) {
    const double length = std::sqrt(x * x + y * y + z * z);
    const double k = 2.0 * std::sqrt(6.0);
    const double cosine = (a * x + b * y + k * z) / length / std::sqrt(a * a + b * b + k * k);
    return cosine * cosine;
}

uint32_t Corners(int32_t c0, int32_t c1, int32_t c2, int32_t c3) {
    return static_cast<uint32_t>(c0 | c1 << 8 | c2 << 16 | c3 << 24);
}

TEST(SlopeLightTable, ShadesTrianglesByTheirCornerDifferences) {
    EXPECT_FLOAT_EQ(HeightScale(1.0f), 4.8989797f);
    const Vector3 lights[] = {{0.0f, 0.0f, 2.0f}, {1.0f, -2.0f, 3.0f}, {-0.3f, 0.7f, 0.2f}};
    for (const Vector3& light : lights) {
        SlopeLightTable table;
        table.SetLightDirection(light);
        EXPECT_NEAR(table.GetLightDirection().LengthSquared(), 1.0f, 1e-6f);
        for (int32_t a = -5; a <= 5; ++a) {
            for (int32_t b = -5; b <= 5; ++b) {
                ASSERT_NEAR(table.ShadeAt(a, b), Expected(light.x, light.y, light.z, a, b), 1e-6) << a << " " << b;
            }
        }
        const struct {
            uint32_t corners;
            int32_t leftP, leftQ;    // c0 - c3, c1 - c0
            int32_t rightP, rightQ;  // c1 - c2, c3 - c2
        } tiles[] = {
            {Corners(7, 7, 7, 7), 0, 0, 0, 0},          // flat: entry [5][5]
            {Corners(10, 12, 9, 8), 2, 2, 3, -1},       //
            {Corners(20, 29, 20, 11), 5, 5, 5, -5},     // 9 and -9 held at the edges
            {Corners(0, 255, 250, 200), -5, 5, 5, -5},  //
        };
        for (const auto& t : tiles) {
            EXPECT_NEAR(table.LeftTriangleShade(t.corners), Expected(light.x, light.y, light.z, t.leftP, t.leftQ), 1e-6)
                << std::hex << t.corners;
            EXPECT_NEAR(table.RightTriangleShade(t.corners), Expected(light.x, light.y, light.z, t.rightP, t.rightQ),
                        1e-6)
                << std::hex << t.corners;
        }
        // A flat tile under the light takes the square of the light's vertical part.
        const double z = light.z / std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
        EXPECT_NEAR(table.LeftTriangleShade(Corners(3, 3, 3, 3)), z * z, 1e-6);

        table.Invalidate();
        EXPECT_EQ(table.LeftTriangleShade(Corners(10, 12, 9, 8)), SlopeLightTable::kUnlitShade);
    }
    SlopeLightTable none;
    EXPECT_EQ(none.RightTriangleShade(Corners(1, 2, 3, 4)), SlopeLightTable::kUnlitShade) << "never set";
    none.SetLightDirection(Vector3{});
    EXPECT_EQ(none.LeftTriangleShade(Corners(1, 2, 3, 4)), 0.0f) << "no direction gives no light, not NaN";
}

}  // namespace
