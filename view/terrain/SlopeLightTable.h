// The brightness of a terrain triangle from the height differences of its corners, for one light
// direction: the squared cosine between the light and the triangle's normal, tabled for differences of
// -5 to 5 (larger ones are held at the table's edges).
#pragma once

#include <cstdint>

#include "view/lighting/Vector3.h"

class SlopeLightTable {
public:
    static constexpr int32_t kSide = 11;
    static constexpr int32_t kMaxDifference = 5;
    // The shade of any triangle while there is no table.
    static constexpr float kUnlitShade = 0.5f;

    // Stores the direction, normalised, and fills the table for it.
    void SetLightDirection(const Vector3& direction);
    void Invalidate() { mValid = 0; }
    bool IsValid() const { return mValid != 0; }
    const Vector3& GetLightDirection() const { return mDirection; }

    // The squared cosine between the light and the normal (a, b, kHeightScale).
    float ShadeAt(int32_t a, int32_t b) const;
    // The corner heights c0..c3 of a tile, c0 in the lowest byte. The left triangle's differences are
    // c0 - c3 and c1 - c0, the right one's c1 - c2 and c3 - c2.
    float LeftTriangleShade(uint32_t corners) const;
    float RightTriangleShade(uint32_t corners) const;

private:
    float Shade(int32_t p, int32_t q) const;

    float mShade[kSide][kSide] = {};
    int16_t mValid = 0;
    Vector3 mDirection;
};
