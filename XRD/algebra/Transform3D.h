// A 4x4 matrix with a kind word, so that identity and translation-only transforms are applied
// without a matrix product. The kind is a promise made by whoever set the matrix; the operations
// here keep it.
#pragma once

#include <cstdint>

#include "XRD/algebra/Matrix.h"
#include "XRD/algebra/Vector.h"
#include "XRD/diagnostics/XRDResult.h"

enum TransformKind : int32_t {
    kTransformGeneral = 0,
    kTransformIdentity = 1,
    // Rows 0-2 are the identity rows.
    kTransformTranslation = 2,
};

struct Transform3D {
    Matrix4 matrix;
    int32_t kind = kTransformIdentity;

    void Assign(const Transform3D& other) { *this = other; }
    void SetMatrix(const Matrix4& m);
    void SetTranslation(const Vector3& t);
    Vector3 GetTranslation() const;
    void SetUniformScale(float s);
    // Axis 0 X, 1 Y, 2 Z, angle in radians; any other axis gives the identity.
    void MakeAxisRotation(int32_t axis, float angle);
    // Rotation about an arbitrary axis (normalised here) by an angle in degrees.
    void MakeRotation(const Vector3& axis, float degrees);
    // The inverse into `out` (kind 1 stays 1, any other kind becomes 0). A singular matrix answers
    // XRD_ERR_BAD_PARAMETER and leaves `out` as it was.
    XRDResult GetInverse(Transform3D* out) const;
    // The same in place.
    XRDResult Invert();
    // this = this x other.
    void Multiply(const Transform3D& other);
    // Sets the kind from the matrix, as for a transform read from text.
    void DetectKind();
};

// The identity transform, built once at start-up.
extern const Transform3D kIdentityTransform;

// out = a x b; `out` may alias either operand.
void MultiplyTransforms(Transform3D* out, const Transform3D& a, const Transform3D& b);
void TransformPoint(Vector3* out, const Vector3& point, const Transform3D& t);
void TransformPoint4(Vector4* out, const Vector4& point, const Transform3D& t);
// The perspective that scales x by `sx` and y by `sy` and puts depth `s` x far / (near (far - near))
// over `s` / near, so that the near plane maps to 0 and the far one to 1.
Transform3D PerspectiveTransform(float sx, float sy, float s, float nearPlane, float farPlane);
// The kind a matrix earns: identity, translation or general, each element within 1e-6.
int32_t DetectTransformKind(const Matrix4& m);
