// The house view's texts (the tool's cost, its cursor text, the frame rate): written in red in the font
// system's face 1 into a scratch buffer as wide as 255 'W's, which is blitted over the render surface
// with black transparent and cleared again. Without the font or the buffer there are no texts; nothing
// else of the view depends on them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/gfx/JXGraphicTypes.h"
#include "resfile/base/CQTSizedQueue.h"
#include "resfile/timing/StepAccumulator.h"

class AnimDevice;
class cJXBuffer;
class cJXFont;

class HouseViewTexts {
public:
    // The longest text drawn, in characters.
    static constexpr int32_t kMaxTextLength = 255;

    HouseViewTexts();
    // Deletes the buffer and gives the font back to the font system.
    ~HouseViewTexts();
    HouseViewTexts(const HouseViewTexts&) = delete;
    HouseViewTexts& operator=(const HouseViewTexts&) = delete;

    // Takes the font and makes the buffer; false when either is missing, which leaves the texts off.
    bool SetUp();
    bool HasFont() const { return font_ != nullptr; }
    bool HasBuffer() const { return buffer_ != nullptr; }

    // The text centred on (x, y), kept inside the viewport, drawn over the device's render surface; the
    // rectangle drawn goes to the device's damage list and is answered (empty when nothing was drawn).
    JXRect Draw(AnimDevice& device, const JXRect& viewport, int32_t x, int32_t y, const char* text);

    // One mark per frame of the frame clock, from which the frame rate is measured.
    void MarkFrame(uint32_t now);
    // The frame-rate text, measured anew once a second of the frame clock.
    const std::string& FrameRateText(uint32_t now);

private:
    cJXFont* font_ = nullptr;
    std::unique_ptr<cJXBuffer> buffer_;
    CQTSizedQueue<unsigned long, 1000> frameTimes_;
    StepAccumulator frameRateSteps_;
    std::string frameRateText_;
};
