/*
 * Implements the 3x3 and 4x4 matrices: setting, inverting, multiplying and comparing. Both
 * inverses copy their rows into plain arrays and share one elimination routine, writing the output
 * only once it has succeeded. Element numbers map to row n / 4 and column n % 4, and the 4x4
 * inverse and the product address elements this way.
 */
#include "XRD/algebra/Matrix.h"

#include <cmath>
#include <utility>

namespace {

float& Component(Vector4& row, int n) {
    switch (n) {
        case 0:
            return row.x;
        case 1:
            return row.y;
        case 2:
            return row.z;
        default:
            return row.w;
    }
}

// Gauss-Jordan elimination on N rows of N floats. False, with `result` untouched, on a zero pivot.
template <int N>
bool InvertRows(const float (&source)[N][N], float (&result)[N][N]) {
    // The left half is reduced to the identity while the same row operations turn the identity in
    // the other half into the inverse.
    float work[N][N];
    float inverse[N][N];
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            work[r][c] = source[r][c];
            inverse[r][c] = r == c ? 1.0f : 0.0f;
        }
    }
    for (int c = 0; c < N; ++c) {
        // Takes the largest value at or below the diagonal as pivot. This limits rounding errors
        // and rescues matrices with a zero on the diagonal: rows starting (0, 1) and (1, 0) are
        // simply swapped.
        int pivot = c;
        for (int r = c + 1; r < N; ++r) {
            if (std::fabs(work[r][c]) > std::fabs(work[pivot][c]))
                pivot = r;
        }
        if (pivot != c) {
            // Both halves must swap together, or the inverse would belong to a different matrix.
            std::swap(work[pivot], work[c]);
            std::swap(inverse[pivot], inverse[c]);
        }
        // Even the largest candidate is zero, so the matrix is singular. The test is exact: a tiny
        // pivot still passes and gives very large values.
        if (work[c][c] == 0.0f)
            return false;
        // Kept in a local, because the loop changes the pivot itself to 1 on its way.
        const float scale = 1.0f / work[c][c];
        for (int k = 0; k < N; ++k) {
            work[c][k] *= scale;
            inverse[c][k] *= scale;
        }
        for (int r = 0; r < N; ++r) {
            if (r == c)
                continue;
            // Also copied first: at k == c the loop clears work[r][c], and the later columns still
            // need the factor.
            const float factor = work[r][c];
            for (int k = 0; k < N; ++k) {
                work[r][k] -= factor * work[c][k];
                inverse[r][k] -= factor * inverse[c][k];
            }
        }
    }
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c)
            result[r][c] = inverse[r][c];
    }
    return true;
}

}  // namespace

const Matrix4 kIdentityMatrix4{};

void Matrix3::SetRows(const Vector3& r0, const Vector3& r1, const Vector3& r2) {
    rows[0] = r0;
    rows[1] = r1;
    rows[2] = r2;
}

void Matrix3::SetRows(const Vector3 source[3]) {
    SetRows(source[0], source[1], source[2]);
}

void Matrix3::SetIdentity() {
    *this = Matrix3{};
}

// The copy in and out of arrays lets `out` be this same matrix.
XRDResult Matrix3::Inverse(Matrix3* out) const {
    float source[3][3];
    for (int r = 0; r < 3; ++r) {
        source[r][0] = rows[r].x;
        source[r][1] = rows[r].y;
        source[r][2] = rows[r].z;
    }
    float result[3][3];
    if (!InvertRows(source, result))
        return XRD_ERR_BAD_PARAMETER;
    for (int r = 0; r < 3; ++r)
        out->rows[r] = Vector3{result[r][0], result[r][1], result[r][2]};
    return XRD_OK;
}

// Element 14 is row 3, column 2, the z of the translation. n must be 0 to 15, as nothing checks
// it.
float& Matrix4::Element(int n) {
    return Component(rows[n / 4], n % 4);
}

float Matrix4::Element(int n) const {
    // Borrows the non-const lookup; the value is returned as a copy, so nothing is written through
    // the cast.
    return const_cast<Matrix4*>(this)->Element(n);
}

void Matrix4::Assign(const Matrix4& other) {
    if (&other != this)
        *this = other;
}

void Matrix4::SetRows(const Vector4& r0, const Vector4& r1, const Vector4& r2, const Vector4& r3) {
    rows[0] = r0;
    rows[1] = r1;
    rows[2] = r2;
    rows[3] = r3;
}

void Matrix4::SetRows(const Vector4 source[4]) {
    SetRows(source[0], source[1], source[2], source[3]);
}

void Matrix4::SetIdentity() {
    *this = kIdentityMatrix4;
}

XRDResult Matrix4::Inverse(Matrix4* out) const {
    float source[4][4];
    for (int n = 0; n < 16; ++n)
        source[n / 4][n % 4] = Element(n);
    float result[4][4];
    if (!InvertRows(source, result))
        return XRD_ERR_BAD_PARAMETER;
    for (int n = 0; n < 16; ++n)
        out->Element(n) = result[n / 4][n % 4];
    return XRD_OK;
}

void MultiplyMatrices(Matrix4* out, const Matrix4& a, const Matrix4& b) {
    // Built in a local because Transform3D::Multiply passes its own matrix as both `out` and `a`;
    // writing in place would spoil elements still to be read. With row vectors `a` acts first: a
    // move by 1 in x times a scale by 2 has 2 as element 12.
    Matrix4 product;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.Element(r * 4 + k) * b.Element(k * 4 + c);
            product.Element(r * 4 + c) = sum;
        }
    }
    *out = product;
}

bool ApproximatelyEqual(const Matrix4& a, const Matrix4& b) {
    for (int r = 0; r < 4; ++r) {
        // Calls the Vector4 overload, so the tolerance is the one used for vectors.
        if (!ApproximatelyEqual(a.rows[r], b.rows[r]))
            return false;
    }
    return true;
}
