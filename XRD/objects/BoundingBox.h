// An axis-aligned box in an object's own space. A new box is empty: its minimum lies above its
// maximum, so the first point extended by becomes both corners.
#pragma once

#include <cstdint>

#include "XRD/algebra/Transform3D.h"
#include "XRD/algebra/Vector.h"

struct BoundingBox {
    Vector3 minimum{1e38f, 1e38f, 1e38f};
    Vector3 maximum{-1e38f, -1e38f, -1e38f};

    void MakeEmpty() { *this = BoundingBox{}; }
    // Corner 0-7: x from the maximum when bit 0 is set, y when bit 1, z when bit 2.
    Vector3 Corner(int32_t index) const;
    // Answers whether the box grew.
    bool Extend(const Vector3& point);
    // Extends by the eight corners of `box` carried through `transform`; answers whether the box grew.
    bool ExtendByTransformedBox(const BoundingBox& box, const Transform3D& transform);
    bool Contains(const Vector3& point) const;
    // A corner of either box lies in the other: two boxes crossing like a plus sign do not overlap.
    bool Overlaps(const BoundingBox& other) const;
};
