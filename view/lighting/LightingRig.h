// The small set of lights that follows a person while it is rendered: the key lights of the light set
// "stdlight" placed around the person and turned with the view, the lamps of the room the person stands
// in, and the people's ambient level.
#pragma once

#include <cstdint>

#include "XRD/algebra/Vector.h"
#include "XRD/diagnostics/XRDResult.h"
#include "sim/world/CTilePt.h"

class LightSet;
class Light;
class Viewport3D;
class cAnimDeviceSub;

// The grey ambient colour of people at a rig intensity, in all four bytes.
uint32_t PeopleAmbientColour(float intensity);
// The shading offset of a light level: 0 at the normal ambient level.
float BrightnessOffset(float level);
// The intensity of a room lamp at a squared distance from the rig; below 0 when it is too far to use.
float RoomLampIntensity(float squaredDistance);

class LightingRig {
public:
    static constexpr int32_t kKeyLights = 5;

    LightingRig() = default;
    // Applies the set to the viewport and takes its first five lights.
    LightingRig(const LightSet& set, Viewport3D* viewport);
    virtual ~LightingRig();
    LightingRig(const LightingRig&) = delete;
    LightingRig& operator=(const LightingRig&) = delete;

    uint32_t AddRef() { return ++mRefCount; }
    // At 0 the rig deletes itself.
    uint32_t Release();

    // The person's position in 3D units; its world point follows.
    void SetPosition(const Vector3& position);
    void SetIntensity(float intensity) { mIntensity = intensity; }
    float GetIntensity() const { return mIntensity; }
    void SetFileAmbient(uint32_t ambient) { mFileAmbient = ambient; }
    uint32_t GetFileAmbient() const { return mFileAmbient; }
    const WorldPoint& GetTilePoint() const { return mTilePoint; }
    int32_t GetLightCount() const { return mLightCount; }

    // Places the key lights around the position, then attaches the rig; 0 or the first error of the
    // 3D library.
    XRDResult UpdateLights(Viewport3D* viewport, const cAnimDeviceSub* view);
    // Adds the key lights as last placed and the lamps of the room under the rig to the viewport and
    // sets the people's ambient. Attaching again without an update keeps the ambient saved before, so
    // that the detach still restores the viewport's own.
    XRDResult AttachToViewport(Viewport3D* viewport);
    // Takes them out again and restores the ambient.
    XRDResult DetachFromViewport(Viewport3D* viewport);

private:
    // The room lamps near the rig (outside the inner lot, or off any room, none).
    XRDResult PlaceRoomLamps(Viewport3D* viewport, bool place);

    Vector3 mPosition;
    WorldPoint mTilePoint{-16, -16};
    uint32_t mRefCount = 0;
    float mIntensity = 1.0f;
    int32_t mLightCount = 0;
    Light* mLights[kKeyLights] = {};
    Vector3 mOffsets[kKeyLights];
    Vector3 mDirections[kKeyLights];
    float mIntensities[kKeyLights] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t mSavedAmbient = 0;
    bool mAttached = false;
    uint32_t mFileAmbient = 0;
};
