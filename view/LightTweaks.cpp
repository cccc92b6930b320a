/*
 * Holds one shared set of lighting parameters, created on the first call to Get, and stamps each
 * change with the frame clock so that readers can tell when their derived tables are out of date.
 */
#include "view/LightTweaks.h"

#include "framework/gfx/XRDDamageList.h"
#include "resfile/FrameClock.h"

namespace {

constexpr float kDefaults[kLightTweakCount] = {0.393f, 0.808f, 1.0f,  1.0f,  0.494f,   0.065f, 0.09f,
                                               12.0f,  3.2f,   12.0f, 0.33f, 10000.0f, 0.2f};

}  // namespace

LightTweaks::LightTweaks() {
    for (int32_t i = 0; i < kLightTweakCount; ++i) {
        mValues[i] = kDefaults[i];
    }
    // A mirror of the damage lists' merge cost, as it stands when the tweaks are built.
    mValues[kDamageSetupParam] = XRDDamageList::kDamageSetupParam;
}

LightTweaks& LightTweaks::Get() {
    static LightTweaks tweaks;
    return tweaks;
}

void LightTweaks::SetValue(LightTweak which, float value) {
    mValues[which] = value;
    if (which == kDamageSetupParam)
        XRDDamageList::kDamageSetupParam = value;
    mStamp = gFrameClock.GetTime();
}

// Goes through SetValue, so the damage lists' own merge cost is set back to 10000 as well and the
// stamp is renewed.
void LightTweaks::RestoreDefaults() {
    for (int32_t i = 0; i < kLightTweakCount; ++i) {
        SetValue(static_cast<LightTweak>(i), kDefaults[i]);
    }
}
