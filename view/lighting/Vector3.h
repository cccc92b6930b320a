// The lighting code's own helpers over the 3D library's vectors and matrices: light positions and
// directions, in the people's 3D units.
#pragma once

#include "XRD/algebra/Matrix.h"
#include "XRD/algebra/Vector.h"

inline float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vector3 operator/(const Vector3& v, float divisor) {
    return Vector3{v.x / divisor, v.y / divisor, v.z / divisor};
}

// A row vector times the matrix: each component the dot product of the vector with one column.
inline Vector3 operator*(const Vector3& v, const Matrix3& matrix) {
    const Vector3* m = matrix.rows;
    return Vector3{v.x * m[0].x + v.y * m[1].x + v.z * m[2].x, v.x * m[0].y + v.y * m[1].y + v.z * m[2].y,
                   v.x * m[0].z + v.y * m[1].z + v.z * m[2].z};
}
