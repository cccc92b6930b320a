// The lighting parameters that the colour and light tables read, with their defaults and the slider
// ranges of the debug panel, and the frame clock's time of the last change (palettes rebuild their
// tables when it is newer than theirs). When the program ends after a change they are written to
// "LgtTweek.txt", which nothing reads back.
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
    sDamageSetupParam = 11,
    kDeHiliteValue = 12,
};
constexpr int32_t kLightTweakCount = 13;

class LightTweaks {
public:
    static LightTweaks& Get();

    static constexpr const char* kFileName = "LgtTweek.txt";

    float GetValue(LightTweak which) const { return mValues[which]; }
    // Stamps the change with the frame clock's time. The light-source sizes are kept at their
    // minimum or above: the shading tables take square roots of them for their sizes.
    void SetValue(LightTweak which, float value);
    void RestoreDefaults();
    uint32_t GetStamp() const { return mStamp; }
    static const char* GetName(LightTweak which);
    static float GetMinimum(LightTweak which);
    static float GetMaximum(LightTweak which);

    // The slider position 0-1000 of a value within its range.
    int32_t GetSliderValue(LightTweak which) const;
    // Sets a value from a slider position, rebuilds the lighting tables that read it and, with a house,
    // relights it: the outdoors takes kOutsideAmbient, the rooms and the walls are worked out again.
    void SetFromSlider(LightTweak which, int32_t position);

    // Whether any value was set since the program started.
    bool IsChanged() const { return mChanged; }
    // One line per parameter, "name = value"; false when the file cannot be written.
    bool Write(const char* path) const;

private:
    LightTweaks();

    float mValues[kLightTweakCount];
    uint32_t mStamp = 0;
    bool mChanged = false;
};

inline float LightTweakValue(LightTweak which) {
    return LightTweaks::Get().GetValue(which);
}
