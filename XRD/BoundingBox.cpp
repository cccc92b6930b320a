/*
 * Grows an axis-aligned box by single points or by the eight transformed corners of another box,
 * and tests it against points and other boxes.
 */
#include "XRD/BoundingBox.h"

#include "XRD/Transform3D.h"

bool BoundingBox::IsEmpty() const {
    return minimum.x > maximum.x || minimum.y > maximum.y || minimum.z > maximum.z;
}

Vector3 BoundingBox::GetCorner(int32_t i) const {
    return Vector3{(i & 1) ? maximum.x : minimum.x, (i & 2) ? maximum.y : minimum.y, (i & 4) ? maximum.z : minimum.z};
}

bool BoundingBox::Extend(const Vector3& point) {
    bool changed = false;
    // Two separate ifs, since the first point put into an empty box lies below the minimum and
    // above the maximum at once.
    auto extendAxis = [&changed](float value, float& low, float& high) {
        if (value < low) {
            low = value;
            changed = true;
        }
        if (value > high) {
            high = value;
            changed = true;
        }
    };
    extendAxis(point.x, minimum.x, maximum.x);
    extendAxis(point.y, minimum.y, maximum.y);
    extendAxis(point.z, minimum.z, maximum.z);
    return changed;
}

bool BoundingBox::ExtendByTransformedBox(const BoundingBox& box, const Transform3D& transform) {
    bool changed = false;
    for (int32_t i = 0; i < 8; ++i) {
        Vector3 corner;
        TransformPoint(&corner, box.GetCorner(i), transform);
        // The |= still calls Extend for each corner; a short-circuiting || would stop growing the
        // box after the first change.
        changed |= Extend(corner);
    }
    return changed;
}

// The faces count as inside, so two boxes that share just a corner point overlap.
bool BoundingBox::Contains(const Vector3& point) const {
    return minimum.x <= point.x && point.x <= maximum.x && minimum.y <= point.y && point.y <= maximum.y &&
           minimum.z <= point.z && point.z <= maximum.z;
}

bool BoundingBox::Overlaps(const BoundingBox& other) const {
    for (int32_t i = 0; i < 8; ++i) {
        if (other.Contains(GetCorner(i)) || Contains(other.GetCorner(i))) {
            return true;
        }
    }
    return false;
}
