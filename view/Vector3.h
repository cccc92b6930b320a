// Three floats for the lighting code: light positions and directions, in the people's 3D units.
// Stand-in: the 3D library's Vector3 replaces this struct when it lands; the functions below are the
// lighting code's own and stay.
#pragma once

#include <cmath>

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    float LengthSquared() const { return x * x + y * y + z * z; }
    // Divides by the length; a vector of no length stays as it is.
    void Normalize() {
        const float length = std::sqrt(LengthSquared());
        if (length > 0.0f) {
            x /= length;
            y /= length;
            z /= length;
        }
    }
};

inline float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vector3 operator*(const Vector3& v, float scale) {
    return Vector3{v.x * scale, v.y * scale, v.z * scale};
}

inline Vector3 operator/(const Vector3& v, float divisor) {
    return Vector3{v.x / divisor, v.y / divisor, v.z / divisor};
}

// A 3 x 3 matrix, m[row][column].
struct Matrix3 {
    float m[3][3];
};

// A row vector times the matrix: each component the dot product of the vector with one column.
inline Vector3 operator*(const Vector3& v, const Matrix3& matrix) {
    const auto& m = matrix.m;
    return Vector3{v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
                   v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}
