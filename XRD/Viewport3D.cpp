/*
 * Holds the state a scene is viewed with: size, damage lists, lights, ambient colour, camera and a
 * stack of world transforms. Lights are shared by reference count, and each entry in the light
 * list stands for one reference that removal or destruction gives back. A light set replaces the
 * whole list, while the world stack grows and shrinks in matched pushes and pops above its bottom
 * entry.
 */
#include "XRD/Viewport3D.h"

#include <algorithm>
#include <cmath>

#include "XRD/Light.h"

namespace {

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1.0 becomes 255.5, cut to 255.
uint32_t ColourByte(float value) {
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

XRDResult Camera::SetPositionAndDirection(const Vector3& position, const Vector3& direction) {
    mPosition = position;
    mDirection = direction;
    return XRD_OK;
}

Viewport3D::Viewport3D(Device3D* device) : mDevice(device) {
    // The ring starts full, so its three lists have their ages from the first frame on.
    for (int i = 0; i < 3; ++i)
        mDamage.Push(XRDDamageList());
}

Viewport3D::~Viewport3D() {
    RemoveAllLights();
}

XRDResult Viewport3D::SetSize(int32_t width, int32_t height) {
    // Refusing sizes below 1 also keeps GetAspect from dividing by zero; the old size stays.
    if (width < 1 || height < 1)
        return XRD_ERR_BAD_PARAMETER;
    mWidth = width;
    mHeight = height;
    return XRD_OK;
}

void Viewport3D::RollDamageLists() {
    // Clear before stepping: afterwards age 2 is what was the previous frame's list, and its
    // damage would be lost.
    mDamage.GetByAge(2).Clear();
    mDamage.StepBack();
}

bool Viewport3D::BeginScene() {
    mInScene = true;
    return true;
}

XRDResult Viewport3D::AddLight(Light* light) {
    if (light == nullptr)
        return XRD_ERR_BAD_PARAMETER;
    // A light already in the list gets no second reference, so a single RemoveLight always
    // balances it.
    if (std::find(mLights.begin(), mLights.end(), light) != mLights.end())
        return XRD_OK;
    light->AddRef();
    mLights.push_back(light);
    return XRD_OK;
}

XRDResult Viewport3D::RemoveLight(Light* light) {
    auto at = std::find(mLights.begin(), mLights.end(), light);
    if (at == mLights.end())
        return XRD_ERR_BAD_PARAMETER;
    // Erased before the release, which may delete the light.
    mLights.erase(at);
    light->Release();
    return XRD_OK;
}

void Viewport3D::RemoveAllLights() {
    std::vector<Light*> lights;
    // The list is emptied first, so mLights holds no dangling pointer while the lights are
    // released.
    lights.swap(mLights);
    for (Light* light : lights)
        light->Release();
}

// Stops at the first failure and leaves the lights added so far in place. Without an ambient
// record the ambient colour stays as it was.
XRDResult Viewport3D::ApplyLightSet(const LightSet& set) {
    RemoveAllLights();
    for (const LightRecord& record : set.Records()) {
        if (record.type == kLightRecordAmbient) {
            // Colour (1, 0.5, 0) at intensity 1 packs to 0xFFFF8000.
            mAmbient = 0xFF000000u | ColourByte(record.color[0] * record.intensity) << 16 |
                       ColourByte(record.color[1] * record.intensity) << 8 |
                       ColourByte(record.color[2] * record.intensity);
            continue;
        }
        Light* light = nullptr;
        if (record.type == kLightRecordSpot)
            light = new SpotLight(mDevice);
        else if (record.type == kLightRecordDirectional)
            light = new DirectionalLight(mDevice);
        else
            light = new PointLight(mDevice);
        // A temporary reference for the time of the set-up. AddLight takes the viewport's own, and
        // the Release below gives this one back on success and failure alike.
        light->AddRef();
        XRDResult result = light->SetPositionDirection(record.position, record.direction);
        if (result == XRD_OK)
            result = light->SetColor(record.color[0], record.color[1], record.color[2]);
        if (result == XRD_OK)
            result = light->SetIntensity(record.intensity);
        if (result == XRD_OK)
            result = AddLight(light);
        light->Release();
        if (result != XRD_OK)
            return result;
    }
    return XRD_OK;
}

Camera* Viewport3D::CreateCamera() {
    if (mCamera == nullptr)
        mCamera = std::make_unique<Camera>();
    return mCamera.get();
}

XRDResult Viewport3D::PushWorldTransform(const Transform3D& transform) {
    Transform3D top;
    // The new transform is the left factor, so with row vectors it acts on a point before the ones
    // already on the stack.
    MultiplyTransforms(&top, transform, mWorldStack.back());
    mWorldStack.push_back(top);
    return XRD_OK;
}

XRDResult Viewport3D::PopWorldTransform() {
    // The last entry must stay, as GetWorldTransform reads the back of the stack; a surplus pop
    // still answers XRD_OK.
    if (mWorldStack.size() > 1) {
        mWorldStack.pop_back();
    }
    return XRD_OK;
}
