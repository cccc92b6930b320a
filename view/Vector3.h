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
