// Vectors of two, three and four floats: plain records that never allocate.
#pragma once

struct Vector4;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3& operator-=(const Vector3& other);
    Vector3 operator*(float s) const;
    // Each component multiplied by 1/s.
    Vector3& DivideBy(float s);
    float LengthSquared() const { return x * x + y * y + z * z; }
    // A zero vector stays zero, so a degenerate face never puts NaN into a normal or a light.
    Vector3& Normalize();
    // x, y and z of `v` divided by its w.
    void SetFromHomogeneous(const Vector4& v);
};

// out = a + b and out = a - b; `out` may be either operand.
void AddVectors(Vector3* out, const Vector3& a, const Vector3& b);
void SubtractVectors(Vector3* out, const Vector3& a, const Vector3& b);
// a × b: perpendicular to both, turning from a to b by the right-hand rule of the components.
Vector3 CrossProduct(const Vector3& a, const Vector3& b);

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    Vector4() = default;
    Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A point: w = 1.
    explicit Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}

    Vector4& operator-=(const Vector4& other);
    Vector4 operator*(float s) const;
    // Each component multiplied by 1/s.
    Vector4& operator/=(float s);
};

// Every component within 1e-6 of the other's.
bool ApproximatelyEqual(const Vector4& a, const Vector4& b);
