// The lighting parameters that the colour and light tables read, with their defaults, and the frame
// clock's time of the last change (palettes rebuild their tables when it is newer than theirs).
// Stand-in: the lighting rig's light tweaks replace this record, adding the slider ranges, the setting
// from a slider with everything it refreshes, and "LgtTweek.txt".
#pragma once

#include <cstdint>

enum LightTweak : int32_t {
    kPeopleAmbientMinimumThreshold = 0,
    kPeopleAmbientMaximumThreshold = 1,
    kNormalAmbient = 2,
    kOutsideAmbient = 3,
    kMinimumDarknessOffset = 4,
    kMaximumBrightnessOffset = 5,
    kHiliteOffset = 6,
    kLightSourceMax = 7,
    kWallScaleMin = 8,
    kWallScaleMax = 9,
    kMinDark = 10,
    kDamageSetupParam = 11,
    kDeHiliteValue = 12,
};
constexpr int32_t kLightTweakCount = 13;

class LightTweaks {
public:
    static LightTweaks& Get();

    float GetValue(LightTweak which) const { return mValues[which]; }
    // Stamps the change with the frame clock's time.
    void SetValue(LightTweak which, float value);
    void RestoreDefaults();
    uint32_t GetStamp() const { return mStamp; }

private:
    LightTweaks();

    float mValues[kLightTweakCount];
    uint32_t mStamp = 0;
};

inline float LightTweakValue(LightTweak which) {
    return LightTweaks::Get().GetValue(which);
}
