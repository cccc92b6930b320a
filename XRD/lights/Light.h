// One light of the 3D device: kind, colour and intensity, position and direction, range,
// attenuation and spot cone, kept in the description that is handed to the device's light whenever a
// value changes. The device creates lights and keeps them in its table.
#pragma once

#include <cstdint>

#include "XRD/algebra/Vector.h"
#include "XRD/diagnostics/XRDResult.h"
#include "host/Direct3D.h"

class Device3D;

// The light kinds, as the description's type word holds them.
enum LightKind : uint32_t {
    kLightPoint = D3DLIGHT_POINT,
    kLightSpot = D3DLIGHT_SPOT,
    kLightDirectional = D3DLIGHT_DIRECTIONAL,
    kLightParallelPoint = D3DLIGHT_PARALLELPOINT,
};

// The device's light description, 76 bytes as the device takes it.
struct LightDescription {
    uint32_t size = 76;
    uint32_t type = kLightPoint;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    Vector3 position;
    Vector3 direction;
    float range = 256.0f;
    float falloff = 0.0f;
    float attenuation0 = 1.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.4f;
    float phi = 0.5f;
};
static_assert(sizeof(LightDescription) == 76, "the device takes a 76-byte description");

// Tags the lighting rig gives its lights.
constexpr uint32_t kLightTagInUse = 1;
constexpr uint32_t kLightTagFree = 255;

class Light {
public:
    Light(Device3D* device, uint32_t type);
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;

    // Creates the Direct3D light through the device's Direct3D interface, then colour (1, 1, 1) and
    // intensity 1.
    XRDResult Init();

    uint32_t AddRef() { return ++mRefCount; }
    // At 0 the Direct3D light is released and the light deletes itself.
    uint32_t Release();
    uint32_t GetRefCount() const { return mRefCount; }

    // Answers the previous tag.
    uint32_t SetTag(uint32_t tag);
    uint32_t GetTag() const { return mTag; }

    // The direction is normalised and goes into the description as it is.
    XRDResult SetPositionDirection(const Vector3& position, const Vector3& direction);
    XRDResult SetPosition(const Vector3& position);
    // The direction is normalised; the description holds its negation.
    XRDResult SetDirection(const Vector3& direction);
    // Points the light from its position at `point`.
    XRDResult SetTarget(const Vector3& point);
    XRDResult SetRange(float range);
    float GetRange() const { return mDescription.range; }
    XRDResult SetAttenuation(float a0, float a1, float a2);
    // Angles in radians.
    XRDResult SetSpotCone(float theta, float phi, float falloff);
    // Alpha 1; the description's colour is the colour times the intensity.
    XRDResult SetColor(float r, float g, float b);
    XRDResult SetIntensity(float intensity);
    // Hands the description to the Direct3D light; a light not yet initialised has none and answers 0.
    XRDResult Apply();
    // When the device loses its Direct3D objects: the description is read back and the Direct3D light
    // released. Resume creates a new one and applies the description.
    void Suspend();
    XRDResult Resume();
    IDirect3DLight* GetDirect3DLight() const { return mLight; }

    Device3D* GetDevice() const { return mDevice; }
    const LightDescription& GetDescription() const { return mDescription; }
    const Vector3& GetPosition() const { return mPosition; }
    const Vector3& GetDirection() const { return mDirection; }
    float GetIntensity() const { return mIntensity; }

protected:
    virtual ~Light();

private:
    void ScaleColor();

    uint32_t mRefCount = 0;
    Device3D* mDevice;
    IDirect3DLight* mLight = nullptr;
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float mIntensity = 1.0f;
    uint32_t mTag = 0;
    LightDescription mDescription;
    Vector3 mPosition{-100.0f, -100.0f, 0.0f};
    Vector3 mDirection{100.0f, 100.0f, 0.0f};
};

class PointLight : public Light {
public:
    explicit PointLight(Device3D* device) : Light(device, kLightPoint) {}

protected:
    ~PointLight() override = default;
};

class SpotLight : public Light {
public:
    explicit SpotLight(Device3D* device) : Light(device, kLightSpot) {}

protected:
    ~SpotLight() override = default;
};

class DirectionalLight : public Light {
public:
    explicit DirectionalLight(Device3D* device) : Light(device, kLightDirectional) {}

protected:
    ~DirectionalLight() override = default;
};

class ParallelPointLight : public Light {
public:
    explicit ParallelPointLight(Device3D* device) : Light(device, kLightParallelPoint) {}

protected:
    ~ParallelPointLight() override = default;
};
