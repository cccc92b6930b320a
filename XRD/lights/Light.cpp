/*
 * Keeps a Direct3D light in step with a description held in memory. The setters change the
 * description and then send all of it through Apply, so the description stays usable while no COM
 * light exists. Init creates the COM light and sets it to white at full intensity. Suspend reads
 * the light's state back and lets it go, and Resume creates a new one from the saved description.
 * Colour and intensity are kept apart and multiplied into the description whenever either is set.
 */
#include "XRD/lights/Light.h"

#include "XRD/device/ComReference.h"
#include "XRD/device/Device3D.h"

namespace {

Vector3 Negated(const Vector3& v) {
    return Vector3{-v.x, -v.y, -v.z};
}

D3DLIGHT ToDirect3D(const LightDescription& d) {
    D3DLIGHT light;
    light.dwSize = d.size;
    light.dltType = d.type;
    light.dcvColor = D3DCOLORVALUE{d.color[0], d.color[1], d.color[2], d.color[3]};
    light.dvPosition = D3DVECTOR{d.position.x, d.position.y, d.position.z};
    light.dvDirection = D3DVECTOR{d.direction.x, d.direction.y, d.direction.z};
    light.dvRange = d.range;
    light.dvFalloff = d.falloff;
    light.dvAttenuation0 = d.attenuation0;
    light.dvAttenuation1 = d.attenuation1;
    light.dvAttenuation2 = d.attenuation2;
    light.dvTheta = d.theta;
    light.dvPhi = d.phi;
    return light;
}

// The mirror of ToDirect3D. A field added to one must be added to the other, or its value is lost
// between Suspend and Resume.
LightDescription FromDirect3D(const D3DLIGHT& l) {
    LightDescription d;
    d.size = l.dwSize;
    d.type = l.dltType;
    d.color[0] = l.dcvColor.r;
    d.color[1] = l.dcvColor.g;
    d.color[2] = l.dcvColor.b;
    d.color[3] = l.dcvColor.a;
    d.position = Vector3{l.dvPosition.x, l.dvPosition.y, l.dvPosition.z};
    d.direction = Vector3{l.dvDirection.x, l.dvDirection.y, l.dvDirection.z};
    d.range = l.dvRange;
    d.falloff = l.dvFalloff;
    d.attenuation0 = l.dvAttenuation0;
    d.attenuation1 = l.dvAttenuation1;
    d.attenuation2 = l.dvAttenuation2;
    d.theta = l.dvTheta;
    d.phi = l.dvPhi;
    return d;
}

}  // namespace

// No COM light is created here; the constructor only prepares the description, and Init must
// follow before anything reaches Direct3D.
Light::Light(Device3D* device, uint32_t type) : mDevice(device) {
    mDirection.Normalize();
    mDescription.type = type;
    mDescription.position = mPosition;
    mDescription.direction = Negated(mDirection);
    ScaleColor();
}

Light::~Light() {
    if (mLight != nullptr)
        mLight->Release();
}

XRDResult Light::Init() {
    IDirect3D* direct3D = mDevice != nullptr ? mDevice->GetDirect3D() : nullptr;
    if (direct3D == nullptr)
        return XRD_ERR_NULL_COM_POINTER;
    // A second Init keeps the existing COM light and only resets the colour and intensity.
    if (mLight == nullptr) {
        const HRESULT created = direct3D->CreateLight(&mLight, nullptr);
        if (created != D3D_OK)
            return created;
    }
    // Must come before SetColor, which multiplies the colour by the intensity. SetColor then sends
    // the whole description, not just the colour.
    mIntensity = 1.0f;
    return SetColor(1.0f, 1.0f, 1.0f);
}

void Light::Suspend() {
    if (mLight == nullptr)
        return;
    D3DLIGHT light;
    // Reading back also picks up changes made directly on the COM light. If it fails, the
    // description keeps the values last set here. mColor and mIntensity are not updated, so a
    // later SetColor or SetIntensity starts from their old values.
    if (mLight->GetLight(&light) == D3D_OK)
        mDescription = FromDirect3D(light);
    ReleaseReference(mLight);
}

XRDResult Light::Resume() {
    IDirect3D* direct3D = mDevice != nullptr ? mDevice->GetDirect3D() : nullptr;
    if (direct3D == nullptr)
        return XRD_ERR_NULL_COM_POINTER;
    // Drops any light still held, so calling Resume without Suspend does not leak one.
    ReleaseReference(mLight);
    const HRESULT created = direct3D->CreateLight(&mLight, nullptr);
    if (created != D3D_OK)
        return created;
    return Apply();
}

uint32_t Light::Release() {
    // The count is copied to a local because no member may be read after the delete.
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

// Aims from the position stored at this moment, so the position has to be set first. A later
// SetPosition does not turn the light back towards the point.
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
    // Having no COM light is not an error: the change is already in the description, and Resume
    // sends it later.
    if (mLight == nullptr)
        return XRD_OK;
    const D3DLIGHT light = ToDirect3D(mDescription);
    return mLight->SetLight(&light);
}

// Works from the unscaled mColor, so repeated intensity changes do not build up: a red of 0.8 at
// intensity 0.5 gives 0.4, and going back to 1 gives 0.8 again. Alpha is scaled as well.
void Light::ScaleColor() {
    for (int c = 0; c < 4; ++c)
        mDescription.color[c] = mColor[c] * mIntensity;
}
