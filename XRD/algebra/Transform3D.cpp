/*
 * Pairs a 4x4 matrix with a kind that tells how simple it is, so that products and point
 * transforms can skip work. The kind must never promise more than the matrix holds: identity and
 * translation select shortcuts that ignore the other elements, while general is right for any
 * matrix. Code that changes the matrix therefore sets the kind with it, or has DetectKind derive
 * it afterwards.
 */
#include "XRD/algebra/Transform3D.h"
#include "resfile/base/MathConstants.h"

#include <cmath>

namespace {

// An absolute tolerance, fit for comparing with the 0s and 1s of the identity.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f;
}

}  // namespace

const Transform3D kIdentityTransform{};

void Transform3D::SetMatrix(const Matrix4& m) {
    matrix.Assign(m);
    // General without a look at the matrix; DetectKind can narrow it afterwards.
    kind = kTransformGeneral;
}

void Transform3D::SetTranslation(const Vector3& t) {
    matrix.SetIdentity();
    matrix.rows[3] = Vector4{t.x, t.y, t.z, 1.0f};
    kind = kTransformTranslation;
}

Vector3 Transform3D::GetTranslation() const {
    return Vector3{matrix.rows[3].x, matrix.rows[3].y, matrix.rows[3].z};
}

void Transform3D::SetUniformScale(float s) {
    matrix.SetIdentity();
    matrix.rows[0].x = s;
    matrix.rows[1].y = s;
    matrix.rows[2].z = s;
    kind = kTransformGeneral;
}

// The angle is in radians, and axes 0, 1 and 2 are x, y and z; any other number leaves the
// identity. A quarter turn about axis 2 makes row 0 (0, 1, 0), so the point (1, 0, 0) goes to (0,
// 1, 0).
void Transform3D::MakeAxisRotation(int32_t axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *this = kIdentityTransform;
    switch (axis) {
        case 0:
            matrix.rows[1] = Vector4{0, c, s, 0};
            matrix.rows[2] = Vector4{0, -s, c, 0};
            break;
        case 1:
            matrix.rows[0] = Vector4{c, 0, -s, 0};
            matrix.rows[2] = Vector4{s, 0, c, 0};
            break;
        case 2:
            matrix.rows[0] = Vector4{c, s, 0, 0};
            matrix.rows[1] = Vector4{-s, c, 0, 0};
            break;
        default:
            return;
    }
    kind = kTransformGeneral;
}

void Transform3D::MakeRotation(const Vector3& axis, float degrees) {
    Vector3 a = axis;
    a.Normalize();
    // The last factor is 1/180, which turns degrees into radians.
    const float angle = degrees * kPiFloat * 0.0055555557f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    // Rodrigues' rotation formula written out by rows; it holds only for an axis of length 1,
    // hence the Normalize above. For 90 degrees about z, row 0 is (0, -1, 0).
    matrix.rows[0] = Vector4{c + t * a.x * a.x, t * a.x * a.y - s * a.z, t * a.x * a.z + s * a.y, 0};
    matrix.rows[1] = Vector4{t * a.x * a.y + s * a.z, c + t * a.y * a.y, t * a.y * a.z - s * a.x, 0};
    matrix.rows[2] = Vector4{t * a.x * a.z - s * a.y, t * a.y * a.z + s * a.x, c + t * a.z * a.z, 0};
    matrix.rows[3] = Vector4{0, 0, 0, 1};
    kind = kTransformGeneral;
}

XRDResult Transform3D::GetInverse(Transform3D* out) const {
    // Inverted into a local, so a singular matrix leaves `out` untouched, and Invert can pass the
    // object itself.
    Matrix4 inverse;
    const XRDResult result = matrix.Inverse(&inverse);
    if (result != XRD_OK)
        return result;
    // The inverse of a translation is marked general, which is correct but takes the longer path
    // until DetectKind is called.
    out->kind = kind == kTransformIdentity ? kTransformIdentity : kTransformGeneral;
    out->matrix = inverse;
    return XRD_OK;
}

XRDResult Transform3D::Invert() {
    return GetInverse(this);
}

void Transform3D::Multiply(const Transform3D& other) {
    // An identity on either side saves the product; otherwise this becomes this x other, with this
    // one acting first on a point.
    if (other.kind == kTransformIdentity)
        return;
    if (kind == kTransformIdentity) {
        *this = other;
        return;
    }
    MultiplyMatrices(&matrix, matrix, other.matrix);
    kind = kTransformGeneral;
}

void Transform3D::DetectKind() {
    kind = DetectTransformKind(matrix);
}

// Like Multiply, but into a separate result. Two translations also come out as general, since only
// an identity operand is singled out.
void MultiplyTransforms(Transform3D* out, const Transform3D& a, const Transform3D& b) {
    if (a.kind == kTransformIdentity) {
        *out = b;
    } else if (b.kind == kTransformIdentity) {
        *out = a;
    } else {
        MultiplyMatrices(&out->matrix, a.matrix, b.matrix);
        out->kind = kTransformGeneral;
    }
}

// Each branch builds the whole result before storing it, so `out` may be the point itself.
void TransformPoint(Vector3* out, const Vector3& p, const Transform3D& t) {
    const Matrix4& m = t.matrix;
    if (t.kind == kTransformIdentity) {
        *out = p;
    } else if (t.kind == kTransformTranslation) {
        *out = Vector3{p.x + m.rows[3].x, p.y + m.rows[3].y, p.z + m.rows[3].z};
    } else {
        // The point counts as having w = 1. Without perspective this sum is 1 and the division
        // changes nothing; with a PerspectiveTransform it grows with z and makes distant points
        // draw together.
        const float w = p.x * m.rows[0].w + p.y * m.rows[1].w + p.z * m.rows[2].w + m.rows[3].w;
        *out = Vector3{(p.x * m.rows[0].x + p.y * m.rows[1].x + p.z * m.rows[2].x + m.rows[3].x) / w,
                       (p.x * m.rows[0].y + p.y * m.rows[1].y + p.z * m.rows[2].y + m.rows[3].y) / w,
                       (p.x * m.rows[0].z + p.y * m.rows[1].z + p.z * m.rows[2].z + m.rows[3].z) / w};
    }
}

// Leaves the division by w to the caller. The translation branch takes p.w to be 1.
void TransformPoint4(Vector4* out, const Vector4& p, const Transform3D& t) {
    const Matrix4& m = t.matrix;
    if (t.kind == kTransformIdentity) {
        *out = p;
    } else if (t.kind == kTransformTranslation) {
        *out = Vector4{p.x + m.rows[3].x, p.y + m.rows[3].y, p.z + m.rows[3].z, 1.0f};
    } else {
        *out = Vector4{p.x * m.rows[0].x + p.y * m.rows[1].x + p.z * m.rows[2].x + p.w * m.rows[3].x,
                       p.x * m.rows[0].y + p.y * m.rows[1].y + p.z * m.rows[2].y + p.w * m.rows[3].y,
                       p.x * m.rows[0].z + p.y * m.rows[1].z + p.z * m.rows[2].z + p.w * m.rows[3].z,
                       p.x * m.rows[0].w + p.y * m.rows[1].w + p.z * m.rows[2].w + p.w * m.rows[3].w};
    }
}

// Depth runs from 0 at the near plane to 1 at the far plane once divided by w. With s = 1, near 1
// and far 2, row 2 holds z 2 and w 1, and row 3 holds z -2: a point at z = 1 gives 0 / 1 = 0, one
// at z = 2 gives 2 / 2 = 1. The near plane must not be 0, nor the two planes equal.
Transform3D PerspectiveTransform(float sx, float sy, float s, float nearPlane, float farPlane) {
    const float depth = farPlane - nearPlane;
    Transform3D projection;
    projection.matrix.rows[0] = Vector4{sx, 0.0f, 0.0f, 0.0f};
    projection.matrix.rows[1] = Vector4{0.0f, sy, 0.0f, 0.0f};
    projection.matrix.rows[2] = Vector4{0.0f, 0.0f, farPlane * s / (depth * nearPlane), s / nearPlane};
    projection.matrix.rows[3] = Vector4{0.0f, 0.0f, -farPlane * s / depth, 0.0f};
    // Needed because a new transform starts as the identity, and the point functions would then
    // ignore the matrix.
    projection.kind = kTransformGeneral;
    return projection;
}

// Tests the narrowest kind first. A shift of at most 0.000001 still counts as identity, so the
// shortcuts drop it.
int32_t DetectTransformKind(const Matrix4& m) {
    bool identity = true;
    for (int n = 0; n < 16; ++n) {
        if (!Near(m.Element(n), kIdentityMatrix4.Element(n)))
            identity = false;
    }
    if (identity)
        return kTransformIdentity;
    // Elements 0 to 11 are the upper three rows; 12 to 14 are the translation and may hold
    // anything, while 15 must be 1 because the translation shortcut never divides by w.
    for (int n = 0; n < 12; ++n) {
        if (!Near(m.Element(n), kIdentityMatrix4.Element(n)))
            return kTransformGeneral;
    }
    return Near(m.Element(15), 1.0f) ? kTransformTranslation : kTransformGeneral;
}
