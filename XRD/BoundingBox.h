// An axis-aligned box in an object's own space. A new box is empty: its minimum lies above its
// maximum, so the first point extended into it becomes both corners.
#pragma once

#include <cstdint>

#include "XRD/Vector.h"

struct Transform3D;

struct BoundingBox {
    Vector3 minimum{1e38f, 1e38f, 1e38f};
    Vector3 maximum{-1e38f, -1e38f, -1e38f};

    void MakeEmpty() { *this = BoundingBox{}; }
    bool IsEmpty() const;
    // Corner i takes x from the maximum when bit 0 is set, y for bit 1, z for bit 2.
    Vector3 GetCorner(int32_t i) const;
    // Both answer whether the box grew.
    bool Extend(const Vector3& point);
    bool ExtendByTransformedBox(const BoundingBox& box, const Transform3D& transform);
    bool Contains(const Vector3& point) const;
    // True when a corner of either box lies in the other: two boxes crossing like a plus sign,
    // with no corner inside the other, do not overlap.
    bool Overlaps(const BoundingBox& other) const;
};
