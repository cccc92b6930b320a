/*
 * Grows a box point by point and tests it against points and other boxes. ExtendByTransformedBox
 * feeds the eight points of Corner through Extend, and Overlaps feeds them to Contains. The box
 * only grows here; MakeEmpty starts it afresh.
 */
#include "XRD/objects/BoundingBox.h"

Vector3 BoundingBox::Corner(int32_t index) const {
    return Vector3{(index & 1) != 0 ? maximum.x : minimum.x, (index & 2) != 0 ? maximum.y : minimum.y,
                   (index & 4) != 0 ? maximum.z : minimum.z};
}

bool BoundingBox::Extend(const Vector3& point) {
    bool grew = false;
    float* low[3] = {&minimum.x, &minimum.y, &minimum.z};
    float* high[3] = {&maximum.x, &maximum.y, &maximum.z};
    const float value[3] = {point.x, point.y, point.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The two tests are independent: on an empty box a first value of 5 is below 1e38 and
        // above -1e38, so it becomes both minimum and maximum.
        if (value[axis] < *low[axis]) {
            *low[axis] = value[axis];
            grew = true;
        }
        if (value[axis] > *high[axis]) {
            *high[axis] = value[axis];
            grew = true;
        }
    }
    return grew;
}

bool BoundingBox::ExtendByTransformedBox(const BoundingBox& box, const Transform3D& transform) {
    bool grew = false;
    for (int32_t i = 0; i < 8; ++i) {
        Vector3 corner;
        TransformPoint(&corner, box.Corner(i), transform);
        // Extend stands first because `||` would skip it once `grew` is true, losing the later
        // corners.
        grew = Extend(corner) || grew;
    }
    return grew;
}

bool BoundingBox::Contains(const Vector3& p) const {
    return minimum.x <= p.x && p.x <= maximum.x && minimum.y <= p.y && p.y <= maximum.y && minimum.z <= p.z &&
           p.z <= maximum.z;
}

bool BoundingBox::Overlaps(const BoundingBox& other) const {
    for (int32_t i = 0; i < 8; ++i) {
        // Both directions are needed: a large box around a small one has no corner inside it.
        if (other.Contains(Corner(i)) || Contains(other.Corner(i))) {
            return true;
        }
    }
    return false;
}
