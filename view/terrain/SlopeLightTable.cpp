/*
 * Works out the brightness of every slope once for a light direction and then answers triangles by
 * table lookup. Setting the direction fills the table and marks it valid; each triangle turns two
 * corner height differences into indexes.
 */
#include "view/terrain/SlopeLightTable.h"

#include <cmath>

#include "view/geometry/HeightScale.h"

namespace {

int32_t Corner(uint32_t corners, int32_t i) {
    return static_cast<int32_t>(corners >> (8 * i) & 0xFF);
}

int32_t TableIndex(int32_t difference) {
    // Holding comes before the shift so that the index stays within 0 to 10: -7 is held to -5 and
    // gives 0, while 3 gives 8.
    const int32_t max = SlopeLightTable::kMaxDifference;
    return (difference < -max ? -max : difference > max ? max : difference) + max;
}

}  // namespace

void SlopeLightTable::SetLightDirection(const Vector3& direction) {
    mDirection = direction;
    mDirection.Normalize();
    for (int32_t i = 0; i < kSide; ++i) {
        for (int32_t j = 0; j < kSide; ++j) {
            mShade[i][j] = ShadeAt(i - kMaxDifference, j - kMaxDifference);
        }
    }
    mValid = 1;
}

float SlopeLightTable::ShadeAt(int32_t a, int32_t b) const {
    const Vector3 normal{static_cast<float>(a), static_cast<float>(b), kHeightScale};
    // Only the normal's length is divided out, as mDirection is already of unit length.
    const float cosine = Dot(normal, mDirection) / std::sqrt(normal.LengthSquared());
    return cosine * cosine;
}

float SlopeLightTable::Shade(int32_t p, int32_t q) const {
    return mValid != 0 ? mShade[TableIndex(p)][TableIndex(q)] : kUnlitShade;
}

float SlopeLightTable::LeftTriangleShade(uint32_t corners) const {
    return Shade(Corner(corners, 0) - Corner(corners, 3), Corner(corners, 1) - Corner(corners, 0));
}

float SlopeLightTable::RightTriangleShade(uint32_t corners) const {
    return Shade(Corner(corners, 1) - Corner(corners, 2), Corner(corners, 3) - Corner(corners, 2));
}
