// 3x3 and 4x4 float matrices, row-major. Points are row vectors multiplied on the left (p' = p x M);
// row 3 of a Matrix4 (elements 12, 13, 14) holds the translation.
#pragma once

#include "XRD/algebra/Vector.h"
#include "XRD/diagnostics/XRDResult.h"

struct Matrix3 {
    Vector3 rows[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    void SetRows(const Vector3& r0, const Vector3& r1, const Vector3& r2);
    void SetRows(const Vector3 source[3]);
    void SetIdentity();
    // Gauss-Jordan with partial pivoting. A singular matrix answers XRD_ERR_BAD_PARAMETER and leaves
    // `out` as it was.
    XRDResult Inverse(Matrix3* out) const;
};

struct Matrix4 {
    Vector4 rows[4] = {
        {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

    // Elements 0-15, row by row.
    float& Element(int n);
    float Element(int n) const;

    void Assign(const Matrix4& other);
    void SetRows(const Vector4& r0, const Vector4& r1, const Vector4& r2, const Vector4& r3);
    void SetRows(const Vector4 source[4]);
    void SetIdentity();
    // Gauss-Jordan with partial pivoting. A singular matrix answers XRD_ERR_BAD_PARAMETER and leaves
    // `out` as it was.
    XRDResult Inverse(Matrix4* out) const;
};

// The identity, built once at start-up.
extern const Matrix4 kIdentityMatrix4;

// out = a x b; `out` may alias either operand.
void MultiplyMatrices(Matrix4* out, const Matrix4& a, const Matrix4& b);

// All four rows approximately equal.
bool ApproximatelyEqual(const Matrix4& a, const Matrix4& b);
