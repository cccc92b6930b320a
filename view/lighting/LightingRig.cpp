/*
 * Lights people with a small set of key lights that follow a position, plus the lamps of the room
 * around it. The constructor takes the key lights from a light set and remembers their placing.
 * SetPosition then stores where the person stands, UpdateLights moves the lights there and
 * attaches them, and DetachFromViewport puts back the lights' own values and the viewport's
 * ambient. Room lamps are shared Light objects whose tag records whether they are in the viewport.
 * The free functions turn light levels and distances into intensities and colours.
 */
#include "view/lighting/LightingRig.h"

#include <cmath>

#include "XRD/lights/Light.h"
#include "XRD/lights/LightSet.h"
#include "XRD/viewport/Viewport3D.h"
#include "sim/house/House.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cRotatableWorld.h"
#include "view/geometry/LotTiles.h"
#include "view/lighting/LightTweaks.h"
#include "view/lighting/RoomLampLights.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

// Distances are compared squared, which saves a square root: full light within 15 scene units (5
// tiles), none beyond 20.
constexpr float kFullLampDistanceSquared = 225.0f;
constexpr float kLampReachSquared = 400.0f;
constexpr int32_t kFirstNoRoom = 253;
// A room lamp's light: a warm white that lights every channel, so that what it shines on keeps its own
// colour (under a light without blue, blue jeans turn green).
constexpr float kRoomLampColour[3] = {1.0f, 0.9f, 0.75f};

Room* RoomUnder(const WorldPoint& point) {
    // Sixteen world units make a tile, so 37 falls in tile 2.
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    if (gCurrentWorld == nullptr || !IsInnerTile(x, y))
        return nullptr;
    // GetRoomAt is given a tile in view orientation, so the world tile is turned first.
    const CTilePt view = gCurrentWorld->WorldToView(CTilePt(x, y));
    const int32_t id = gCurrentWorld->GetRoomAt(view);
    RoomManager* rooms = gCurrentWorld->GetRoomManager();
    if (id >= kFirstNoRoom || rooms == nullptr)
        return nullptr;
    return rooms->GetRoom(static_cast<int16_t>(id));
}

}  // namespace

uint32_t PeopleAmbientColour(float intensity) {
    const float low = LightTweakValue(kPeopleAmbientMinimumThreshold);
    const float high = LightTweakValue(kPeopleAmbientMaximumThreshold);
    const float grey = low + (high - low) * intensity;
    // With the default thresholds, intensity 0 gives 100 and 1 gives 206. The cast goes through a
    // signed integer because converting a negative float straight to unsigned is undefined.
    const auto b = static_cast<uint32_t>(static_cast<int32_t>(grey * 255.0f + 0.5f)) & 0xFF;
    return b << 24 | b << 16 | b << 8 | b;
}

float BrightnessOffset(float level) {
    const float normal = LightTweakValue(kNormalAmbient);
    if (level >= normal) {
        // At a normal level of 1 (its default) nothing lies above it to scale into.
        if (normal >= 1.0f)
            return 0.0f;
        return (level - normal) * LightTweakValue(kMaximumBrightnessOffset) / (1.0f - normal);
    }
    // Both branches give 0 at the normal level, so there is no jump between them. With the
    // defaults, level 0.5 gives -0.247 and level 0 the full -0.494.
    return LightTweakValue(kMinimumDarknessOffset) * (level / normal - 1.0f);
}

float RoomLampIntensity(float squaredDistance) {
    if (squaredDistance > kLampReachSquared)
        return -1.0f;
    if (squaredDistance < kFullLampDistanceSquared)
        return 1.0f;
    // Starts at 1 where full light ends and drops fast: 227 gives 0.5, and 400 about 0.011. The -1
    // above marks a lamp out of reach, which no real intensity can be mistaken for.
    return 1.0f / (1.0f + (squaredDistance - kFullLampDistanceSquared) / 2.0f);
}

LightingRig::LightingRig(const LightSet& set, Viewport3D* viewport) {
    // On failure the rig stays without key lights, and the loops over mLightCount do nothing.
    if (viewport == nullptr || viewport->ApplyLightSet(set) != XRD_OK)
        return;
    for (Light* light : viewport->GetLights()) {
        if (mLightCount == kKeyLights)
            break;
        // The rig holds its own reference to each light, given back in the destructor.
        light->AddRef();
        mLights[mLightCount] = light;
        // These are the light set's own values. UpdateLights works from them without changing
        // them, so turns and moves do not add up, and the detach can restore them.
        mOffsets[mLightCount] = light->GetPosition();
        mDirections[mLightCount] = light->GetDirection();
        mIntensities[mLightCount] = light->GetIntensity();
        ++mLightCount;
    }
}

LightingRig::~LightingRig() {
    for (int32_t i = 0; i < mLightCount; ++i)
        mLights[i]->Release();
}

uint32_t LightingRig::Release() {
    // The count is copied out, as the member is gone once the rig is deleted. A rig must therefore
    // be created with new.
    const uint32_t left = --mRefCount;
    if (left == 0)
        delete this;
    return left;
}

void LightingRig::SetPosition(const Vector3& position) {
    mPosition = position;
    // Scene x runs along tile y and scene z along tile x, three units to a tile.
    mTilePoint.v = static_cast<int32_t>(SceneToWorldUnits(position.x));
    mTilePoint.h = static_cast<int32_t>(SceneToWorldUnits(position.z));
}

XRDResult LightingRig::UpdateLights(Viewport3D* viewport, const cAnimDeviceSub* view) {
    if (viewport == nullptr)
        return XRD_OK;
    for (int32_t i = 0; i < mLightCount; ++i) {
        float stored[3] = {mDirections[i].x, mDirections[i].y, mDirections[i].z};
        // Without a view the stored direction is used unturned.
        float turned[3] = {stored[0], stored[1], stored[2]};
        if (view != nullptr)
            view->RotateToView(stored, turned);
        Vector3 direction{turned[0], turned[1], turned[2]};
        direction.Normalize();
        // Only the direction is turned to the view; the offset is added to the person's position
        // as it stands.
        const Vector3 position{mPosition.x + mOffsets[i].x, mPosition.y + mOffsets[i].y, mPosition.z + mOffsets[i].z};
        // As the light set placed them: the direction is the way the light shines. (SetDirection would
        // hand the device its negation and light people from below.)
        XRDResult result = mLights[i]->SetPositionDirection(position, direction);
        // Every key light gets the rig's intensity here, in place of its own from the light set.
        if (result == XRD_OK)
            result = mLights[i]->SetIntensity(mIntensity);
        if (result != XRD_OK)
            return result;
    }
    // Each update takes the viewport's ambient as it is now, to be restored by the detach.
    mAttached = false;
    return AttachToViewport(viewport);
}

XRDResult LightingRig::AttachToViewport(Viewport3D* viewport) {
    if (viewport == nullptr)
        return XRD_OK;
    for (int32_t i = 0; i < mLightCount; ++i)
        (void)viewport->AddLight(mLights[i]);
    // A lamp that fails ends the attach before the ambient is saved or changed, though the key
    // lights have already been handed to the viewport.
    const XRDResult lamps = PlaceRoomLamps(viewport, true);
    if (lamps != XRD_OK)
        return lamps;
    // Saved only on the first attach. A second one would otherwise save the rig's own ambient, and
    // the detach could not bring back the real one.
    if (!mAttached)
        mSavedAmbient = viewport->GetAmbientLight();
    mAttached = true;
    viewport->SetAmbientLight(PeopleAmbientColour(mIntensity));
    return XRD_OK;
}

XRDResult LightingRig::PlaceRoomLamps(Viewport3D* viewport, bool place) {
    // The lamps are those of the room under mTilePoint at the time of the call, for placing and
    // for removing alike.
    Room* room = RoomUnder(mTilePoint);
    if (room == nullptr)
        return XRD_OK;
    const std::vector<int32_t>& slots = room->GetLights();
    const std::vector<ScenePoint>& positions = room->GetLightPositions();
    // The two lists run in parallel, and the shorter one sets the end.
    for (size_t i = 0; i < slots.size() && i < positions.size(); ++i) {
        Light* light = RoomLampLight(viewport->GetDevice(), slots[i]);
        if (light == nullptr)
            continue;
        if (!place) {
            // Only a lamp tagged as in use is taken out, as the others were not added by this
            // function.
            if (light->GetTag() == kLightTagInUse)
                (void)viewport->RemoveLight(light);
            light->SetTag(0);
            continue;
        }
        const Vector3 at{positions[i].x, positions[i].y, positions[i].z};
        // Points from the lamp to the person. The squared length is taken before Normalize, which
        // changes d in place and would leave 1.
        Vector3 d{mPosition.x - at.x, mPosition.y - at.y, mPosition.z - at.z};
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        const float intensity = RoomLampIntensity(squared);
        if (intensity < 0.0f) {
            // Out of reach: a lamp still lighting from an earlier place leaves the viewport.
            if (light->GetTag() == kLightTagInUse)
                (void)viewport->RemoveLight(light);
            light->SetTag(kLightTagFree);
            continue;
        }
        d.Normalize();
        XRDResult result = light->SetPosition(at);
        if (result == XRD_OK)
            result = light->SetDirection(d);
        if (result == XRD_OK)
            result = light->SetIntensity(intensity);
        if (result == XRD_OK)
            result = light->SetColor(kRoomLampColour[0], kRoomLampColour[1], kRoomLampColour[2]);
        if (result != XRD_OK)
            return result;
        (void)viewport->AddLight(light);
        // Tagged only after all settings succeeded and the lamp was added, so that a later pass
        // knows to remove it.
        light->SetTag(kLightTagInUse);
    }
    return XRD_OK;
}

XRDResult LightingRig::DetachFromViewport(Viewport3D* viewport) {
    if (viewport == nullptr)
        return XRD_OK;
    for (int32_t i = 0; i < mLightCount; ++i) {
        // mOffsets holds the positions the light set gave, so this undoes the move to the person.
        // A failure returns early, with the ambient not yet restored.
        XRDResult result = mLights[i]->SetPositionDirection(mOffsets[i], mDirections[i]);
        if (result == XRD_OK)
            result = mLights[i]->SetIntensity(mIntensities[i]);
        if (result != XRD_OK)
            return result;
        (void)viewport->RemoveLight(mLights[i]);
    }
    (void)PlaceRoomLamps(viewport, false);
    // Written back without a test of mAttached, so an attach must have saved the ambient before.
    viewport->SetAmbientLight(mSavedAmbient);
    mAttached = false;
    return XRD_OK;
}
