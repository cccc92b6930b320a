/*
 * Turns unit quaternions into rotation matrices and blends two of them, t weighting a and 1 - t
 * weighting b. When the dot product is negative the blends negate b's weight, then scale the
 * weighted sum back to unit length. The caller keeps t within 0 to 1, as nothing here clamps it.
 */
#include "anim/skeleton/Quaternion.h"

#include <cmath>

namespace {

constexpr float kEpsilon = 1e-6f;

float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Weighted(float wa, const Quaternion& a, float wb, const Quaternion& b) {
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
}

float Length(const Quaternion& q) {
    return std::sqrt(Dot(q, q));
}

Quaternion NormalisedLinear(float t, const Quaternion& a, const Quaternion& b) {
    const float wb = Dot(a, b) < 0.0f ? -(1.0f - t) : 1.0f - t;
    Quaternion sum = Weighted(t, a, wb, b);
    const float length = Length(sum);
    // For unit inputs the sign flip keeps the sum at least about 0.7 long, so this catches inputs
    // such as zero quaternions, whose sum cannot be divided by its length.
    if (length < kEpsilon) {
        return Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    }
    sum /= length;
    return sum;
}

Quaternion Spherical(float t, const Quaternion& a, const Quaternion& b) {
    if (std::fabs(t - 1.0f) <= kEpsilon || ApproximatelyEqual(a, b)) {
        return a;
    }
    if (std::fabs(t) <= kEpsilon) {
        return b;
    }
    float c = Dot(a, b);
    float sign = 1.0f;
    if (c < 0.0f) {
        c = -c;
        sign = -1.0f;
    }
    float wa = t;
    float wb = 1.0f - t;
    // Nearly equal directions make sin(theta) almost 0, so they keep the plain weights t and 1 -
    // t. Otherwise, with c = 0 and t = 0.5, theta is 90 degrees and both weights are sin(45) / 1,
    // about 0.707.
    if (1.0f - c >= kEpsilon) {
        const float theta = std::acos(c);
        const float s = std::sin(theta);
        wa = std::sin(t * theta) / s;
        wb = std::sin((1.0f - t) * theta) / s;
    }
    Quaternion sum = Weighted(wa, a, sign * wb, b);
    const float length = Length(sum);
    // Only opposite inputs with t = 0.5 in the linear branch can cancel; a is as good an answer as any.
    if (length < kEpsilon) {
        return a;
    }
    sum /= length;
    return sum;
}

}  // namespace

Transform3D QuaternionToMatrix(const Quaternion& q) {
    const float x = q.x;
    const float y = q.y;
    const float z = q.z;
    const float w = q.w;
    Matrix4 m;
    // A quarter turn about z, (0, 0, 0.707, 0.707), gives the first row (0, -1, 0) and the second
    // (1, 0, 0).
    m.SetRows(
        Vector4(1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y - 2.0f * z * w, 2.0f * x * z + 2.0f * y * w, 0.0f),
        Vector4(2.0f * x * y + 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z - 2.0f * x * w, 0.0f),
        Vector4(2.0f * x * z - 2.0f * y * w, 2.0f * y * z + 2.0f * x * w, 1.0f - 2.0f * x * x - 2.0f * y * y, 0.0f),
        Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    Transform3D t;
    t.matrix = m;
    t.kind = kTransformGeneral;
    return t;
}

Quaternion InterpolateQuaternion(int32_t kind, float t, const Quaternion& a, const Quaternion& b) {
    switch (kind) {
        case kInterpolateLinear:
            return NormalisedLinear(t, a, b);
        case kInterpolateSpherical:
            return Spherical(t, a, b);
        default:
            // At exactly t = 0.5 the step gives b.
            return t > 0.5f ? a : b;
    }
}
