// A sweep graph for watching up to thirty values over time: every paint draws one column at the sweep
// position, a vertical line per channel as tall as its value over the scale, and moves the sweep one
// pixel right, wrapping at the right edge. A caption names the selected channel, the scale and the unit.
// Nothing in the game creates one; it is kept for measuring by hand.
#pragma once

#include <cstdint>
#include <string>

#include "framework/gfx/cJXWin.h"

class cIJXBuffer;
class cJXFont;

class cSweepMeter : public cJXWin {
public:
    static constexpr int32_t kChannelCount = 30;
    static constexpr int32_t kDotColumnStep = 8;

    cSweepMeter();
    ~cSweepMeter() override;

    // Units per pixel of a channel's line; values at or below 0 are kept as 1.
    void SetScale(double unitsPerPixel);
    void SetUnitName(const std::string& units) { mUnitName = units; }
    void SetChannelLabel(int32_t channel, const std::string& label);
    void SetChannelValue(int32_t channel, double value);
    void SetSelectedChannel(int32_t channel);
    void SetGridStep(int32_t pixels) { mGridStep = pixels > 0 ? pixels : 1; }

    int32_t GetSweepPosition() const { return mSweep; }
    uint32_t GetChannelColour(int32_t channel) const;
    // The height in pixels a channel's line is drawn with: value over the scale, rounded, at least 1.
    int32_t GetChannelHeight(int32_t channel) const;
    // "label, scale unit per px".
    std::string GetCaptionText() const;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    // One column into the buffer, whose rectangle `area` the meter covers, then the caption.
    void DrawSweep(cIJXBuffer* buffer, const JXRect& area);

private:
    struct Channel {
        double value = 0.0;
        uint32_t colour = 0;  // 0xRRGGBB
        std::string label;
    };
    static bool IsChannel(int32_t channel) { return channel >= 0 && channel < kChannelCount; }

    Channel mChannels[kChannelCount];
    std::string mUnitName;
    double mScale = 1.0;
    int32_t mSweep = 0;
    int32_t mGridStep = 10;
    int32_t mSelected = 0;
    cJXFont* mFont = nullptr;
};
