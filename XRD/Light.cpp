/*
 * Keeps a light's own position, direction, colour and intensity beside the description meant for
 * the device. A setter first updates its values, then copies or derives the matching description
 * fields, and ends in Apply, whose result it passes on. Lifetime is by reference count: the light
 * deletes itself when the last reference is released.
 */
#include "XRD/Light.h"

namespace {

Vector3 Negated(const Vector3& v) {
    return Vector3{-v.x, -v.y, -v.z};
}

}  // namespace

Light::Light(Device3D* device, uint32_t type) : mDevice(device) {
    mDirection.Normalize();
    mDescription.type = type;
    mDescription.position = mPosition;
    mDescription.direction = Negated(mDirection);
    ScaleColor();
}

// The count is copied to a local first, because no member may be read once the object has deleted
// itself.
uint32_t Light::Release() {
    const uint32_t left = --mRefCount;
    if (left == 0)
        delete this;
    return left;
}

uint32_t Light::SetTag(uint32_t tag) {
    const uint32_t previous = mTag;
    mTag = tag;
    return previous;
}

XRDResult Light::SetPositionDirection(const Vector3& position, const Vector3& direction) {
    mPosition = position;
    mDirection = direction;
    mDirection.Normalize();
    mDescription.position = mPosition;
    mDescription.direction = mDirection;
    return Apply();
}

XRDResult Light::SetPosition(const Vector3& position) {
    mPosition = position;
    mDescription.position = mPosition;
    return Apply();
}

XRDResult Light::SetDirection(const Vector3& direction) {
    mDirection = direction;
    mDirection.Normalize();
    mDescription.direction = Negated(mDirection);
    return Apply();
}

// The direction is worked out once, from the position held now; a later SetPosition does not turn
// the light back to the target.
XRDResult Light::SetTarget(const Vector3& point) {
    SubtractVectors(&mDirection, point, mPosition);
    mDirection.Normalize();
    mDescription.direction = Negated(mDirection);
    return Apply();
}

XRDResult Light::SetRange(float range) {
    mDescription.range = range;
    return Apply();
}

XRDResult Light::SetAttenuation(float a0, float a1, float a2) {
    mDescription.attenuation0 = a0;
    mDescription.attenuation1 = a1;
    mDescription.attenuation2 = a2;
    return Apply();
}

XRDResult Light::SetSpotCone(float theta, float phi, float falloff) {
    mDescription.theta = theta;
    mDescription.phi = phi;
    mDescription.falloff = falloff;
    return Apply();
}

XRDResult Light::SetColor(float r, float g, float b) {
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = 1.0f;
    ScaleColor();
    return Apply();
}

XRDResult Light::SetIntensity(float intensity) {
    mIntensity = intensity;
    ScaleColor();
    return Apply();
}

XRDResult Light::Apply() {
    // Nothing to hand the description to until the device creates its light.
    return XRD_OK;
}

// mColor stays unscaled, so colour and intensity can be set in either order and repeated changes
// do not pile up: 0.5 at intensity 2 gives 1.0, and back at intensity 1 gives 0.5. The fourth
// component is scaled too, and nothing is clamped.
void Light::ScaleColor() {
    for (int c = 0; c < 4; ++c)
        mDescription.color[c] = mColor[c] * mIntensity;
}
