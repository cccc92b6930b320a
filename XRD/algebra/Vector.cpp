/*
 * Componentwise arithmetic, length, cross product and homogeneous divide for the float vectors;
 * the member operators that modify a vector return it, so calls can be chained.
 */
#include "XRD/algebra/Vector.h"

#include <cmath>

Vector3& Vector3::operator-=(const Vector3& other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

Vector3 Vector3::operator*(float s) const {
    return Vector3{x * s, y * s, z * s};
}

Vector3& Vector3::DivideBy(float s) {
    // One division and three multiplications; the result can differ in the last bit from dividing
    // each component.
    const float inverse = 1.0f / s;
    x *= inverse;
    y *= inverse;
    z *= inverse;
    return *this;
}

Vector3& Vector3::Normalize() {
    const float length = std::sqrt(LengthSquared());
    // Tiny vectors come here too: components of 1e-30 have squares that underflow to 0, so the
    // vector is returned unscaled.
    if (length == 0.0f)
        return *this;
    x /= length;
    y /= length;
    z /= length;
    return *this;
}

void Vector3::SetFromHomogeneous(const Vector4& v) {
    // The caller must pass a nonzero w: (2, 4, 6, 2) becomes (1, 2, 3).
    const float inverse = 1.0f / v.w;
    x = v.x * inverse;
    y = v.y * inverse;
    z = v.z * inverse;
}

void AddVectors(Vector3* out, const Vector3& a, const Vector3& b) {
    *out = Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}

void SubtractVectors(Vector3* out, const Vector3& a, const Vector3& b) {
    *out = Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 CrossProduct(const Vector3& a, const Vector3& b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector4& Vector4::operator-=(const Vector4& other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
    w -= other.w;
    return *this;
}

Vector4 Vector4::operator*(float s) const {
    return Vector4{x * s, y * s, z * s, w * s};
}

Vector4& Vector4::operator/=(float s) {
    const float inverse = 1.0f / s;
    x *= inverse;
    y *= inverse;
    z *= inverse;
    w *= inverse;
    return *this;
}

bool ApproximatelyEqual(const Vector4& a, const Vector4& b) {
    // The tolerance is absolute, whatever the magnitude, and a NaN component makes the answer
    // false.
    return std::fabs(a.x - b.x) <= 1e-6f && std::fabs(a.y - b.y) <= 1e-6f && std::fabs(a.z - b.z) <= 1e-6f &&
           std::fabs(a.w - b.w) <= 1e-6f;
}
