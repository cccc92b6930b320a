/*
 * Holds the lighting parameters in one shared object and carries a change through to what depends
 * on it. SetValue is the common way in: it stores the value, marks the change and stamps it, and
 * both RestoreDefaults and SetFromSlider go through it. Only SetFromSlider also rebuilds the
 * lighting tables and relights the house. The first call of Get builds the object and books the
 * write at exit.
 */
#include "view/lighting/LightTweaks.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "framework/gfx/XRDDamageList.h"
#include "resfile/timing/FrameClock.h"
#include "sim/world/RoomManager.h"
#include "sim/world/WallManager.h"
#include "sim/world/cFixedWorld.h"
#include "view/palette/ColorTables.h"

namespace {

// The four tables here are indexed by LightTweak, so their entries must stay in the order of that
// enum.
constexpr float kDefaults[kLightTweakCount] = {0.393f, 0.808f, 1.0f,  1.0f,  0.494f,   0.065f, 0.09f,
                                               12.0f,  3.2f,   12.0f, 0.33f, 10000.0f, 0.2f};
constexpr float kMinimums[kLightTweakCount] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                               1.0f, 0.1f, 8.0f, 0.0f, 0.0f, 0.0f};
constexpr float kMaximums[kLightTweakCount] = {1.0f,  1.0f,  0.99f, 1.0f, 1.0f,      1.0f, 1.0f,
                                               20.0f, 10.0f, 30.0f, 0.5f, 100000.0f, 1.0f};
constexpr const char* kNames[kLightTweakCount] = {"kPeopleAmbientMinimumThreshold",
                                                  "kPeopleAmbientMaximumThreshold",
                                                  "kNormalAmbient",
                                                  "kOutsideAmbient",
                                                  "kMinimumDarknessOffset",
                                                  "kMaximumBrightnessOffset",
                                                  "kHiliteOffset",
                                                  "kLightSourceMax",
                                                  "kWallScaleMin",
                                                  "kWallScaleMax",
                                                  "kMinDark",
                                                  "sDamageSetupParam",
                                                  "kDeHiliteValue"};

bool SizesALightSource(LightTweak which) {
    return which == kLightSourceMax || which == kWallScaleMin || which == kWallScaleMax;
}

// Written at exit only when something was changed, so a plain run leaves no file behind.
void WriteChangedTweaks() {
    const LightTweaks& tweaks = LightTweaks::Get();
    if (tweaks.IsChanged())
        (void)tweaks.Write(LightTweaks::kFileName);
}

}  // namespace

LightTweaks::LightTweaks() {
    for (int32_t i = 0; i < kLightTweakCount; ++i) {
        // Stored directly rather than through SetValue, which would mark the tweaks as changed and
        // cause a file to be written at exit.
        mValues[i] = kDefaults[i];
    }
    // A mirror of the damage lists' merge cost, as it stands when the tweaks are built.
    mValues[sDamageSetupParam] = XRDDamageList::sDamageSetupParam;
    // The exit handler can still read the shared object, as it has only plain members and nothing
    // to destroy.
    std::atexit(WriteChangedTweaks);
}

LightTweaks& LightTweaks::Get() {
    static LightTweaks tweaks;
    return tweaks;
}

void LightTweaks::SetValue(LightTweak which, float value) {
    // Only the lower bound is enforced, and only for these sizes: kWallScaleMax set to 5 becomes
    // 8, but 40 stays 40.
    if (SizesALightSource(which))
        value = std::max(value, kMinimums[which]);
    mValues[which] = value;
    mChanged = true;
    if (which == sDamageSetupParam)
        XRDDamageList::sDamageSetupParam = value;
    mStamp = gFrameClock.GetTime();
}

void LightTweaks::RestoreDefaults() {
    for (int32_t i = 0; i < kLightTweakCount; ++i) {
        SetValue(static_cast<LightTweak>(i), kDefaults[i]);
    }
    // Cleared last, since each SetValue above sets it. The new stamp stays, so palettes still see
    // a change, but nothing is written at exit unless another value is set.
    mChanged = false;
}

const char* LightTweaks::GetName(LightTweak which) {
    return kNames[which];
}

float LightTweaks::GetMinimum(LightTweak which) {
    return kMinimums[which];
}

float LightTweaks::GetMaximum(LightTweak which) {
    return kMaximums[which];
}

int32_t LightTweaks::GetSliderValue(LightTweak which) const {
    const float lo = kMinimums[which];
    const float hi = kMaximums[which];
    // The half rounds to the nearest step: kLightSourceMax at 12 in the range 1 to 20 gives 579.
    // SetFromSlider turns 579 back into about 12.001, so a round trip is not exact.
    return static_cast<int32_t>((mValues[which] - lo) * 1000.0f / (hi - lo) + 0.5f);
}

void LightTweaks::SetFromSlider(LightTweak which, int32_t position) {
    const float lo = kMinimums[which];
    const float hi = kMaximums[which];
    SetValue(which, lo + (hi - lo) * 0.001f * static_cast<float>(position));
    // The tables read the stored values, so they are built after SetValue. This happens even
    // without a house, where the function ends just below.
    BuildLightingTables();
    WallManager* walls = GetWallManager();
    RoomManager* rooms = walls != nullptr ? walls->GetRoomManager() : nullptr;
    if (rooms == nullptr)
        return;
    if (which == kOutsideAmbient)
        rooms->SetOutsideAmbient(mValues[which]);
    // The rooms' light levels and the walls' shading are worked out from the parameters: all again.
    rooms->MarkAllDirty();
    if (cFixedWorld* world = rooms->GetWorld())
        world->ComputeRooms();
    rooms->ComputeRooms();
}

bool LightTweaks::Write(const char* path) const {
    std::ofstream out(path);
    if (!out)
        return false;
    for (int32_t i = 0; i < kLightTweakCount; ++i)
        out << kNames[i] << " = " << mValues[i] << "\n";
    // The stream remembers a failed write, so this one test covers all the lines above.
    return static_cast<bool>(out);
}
