/*
 * Plots a set of values as vertical lines, one pixel column per paint, so that the columns left in
 * the buffer form a graph over time. The setters store each channel's latest value and the scale,
 * and DrawSweep reads them when it draws; earlier values live on only as pixels. The sweep
 * position is what carries over from one paint to the next. Create borrows the caption's font from
 * the framework and Destroy returns it, and without a font the graph is drawn with no caption.
 */
#include "game/debug/cSweepMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"
#include "framework/main/cJXFrameWorkW95.h"

namespace {

// The channels take these in turn.
constexpr uint32_t kChannelColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
constexpr uint32_t kGridDotColour = 0x808080;
constexpr uint32_t kCaptionColour = 0x00FF00;
constexpr int32_t kCaptionFace = 0;
constexpr int32_t kCaptionSize = 12;
constexpr int32_t kCaptionInset = 2;

uint16_t Pixel(cIJXBuffer* buffer, uint32_t rgb) {
    return buffer->MakeColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

cSweepMeter::cSweepMeter() : mUnitName("units") {
    // The six colours repeat, so channels 0, 6 and 12 are all red.
    for (int32_t i = 0; i < kChannelCount; ++i) {
        mChannels[i].colour = kChannelColours[i % std::size(kChannelColours)];
        mChannels[i].label = "no label";
    }
}

cSweepMeter::~cSweepMeter() = default;

void cSweepMeter::SetScale(double unitsPerPixel) {
    // The scale stays above 0, which GetChannelHeight relies on when it divides by it; a NaN fails
    // the comparison and becomes 1 too.
    mScale = unitsPerPixel > 0.0 ? unitsPerPixel : 1.0;
}

void cSweepMeter::SetChannelLabel(int32_t channel, const std::string& label) {
    if (IsChannel(channel))
        mChannels[channel].label = label;
}

void cSweepMeter::SetChannelValue(int32_t channel, double value) {
    if (IsChannel(channel))
        mChannels[channel].value = value;
}

void cSweepMeter::SetSelectedChannel(int32_t channel) {
    // A number out of range keeps the old selection, so GetCaptionText can index the channels
    // without a test.
    if (IsChannel(channel))
        mSelected = channel;
}

uint32_t cSweepMeter::GetChannelColour(int32_t channel) const {
    return IsChannel(channel) ? mChannels[channel].colour : 0;
}

int32_t cSweepMeter::GetChannelHeight(int32_t channel) const {
    if (!IsChannel(channel))
        return 0;
    // A value of 37 at 2.5 units per pixel is 14.8 and gives 15 pixels; zero and negative values
    // give 1, so the channel still marks the bottom row.
    const auto height = static_cast<int32_t>(std::lround(mChannels[channel].value / mScale));
    return height < 1 ? 1 : height;
}

std::string cSweepMeter::GetCaptionText() const {
    char text[256];
    // A long label or unit name is cut so that the text fits the array with its closing zero.
    std::snprintf(text, sizeof text, "%s, %.2f %s per px", mChannels[mSelected].label.c_str(), mScale,
                  mUnitName.c_str());
    return text;
}

bool cSweepMeter::Create() {
    if (!IsCreated() && mFont == nullptr && gFrameWork != nullptr) {
        if (cIJXFontSys* fonts = gFrameWork->GetFontSystem()) {
            const uint16_t green = gFrameWork->GetGraphicSystemObject().MakeColor(
                (kCaptionColour >> 16) & 0xFF, (kCaptionColour >> 8) & 0xFF, kCaptionColour & 0xFF);
            mFont = fonts->GetFont(kCaptionFace, kCaptionSize, 0, green);
        }
    }
    return cJXWin::Create();
}

bool cSweepMeter::Destroy() {
    if (mFont != nullptr && gFrameWork != nullptr && gFrameWork->GetFontSystem() != nullptr)
        gFrameWork->GetFontSystem()->ReleaseFont(mFont);
    // Cleared even when there was no font system to give it back to, so a later Create asks for a
    // font again.
    mFont = nullptr;
    return cJXWin::Destroy();
}

bool cSweepMeter::Paint() {
    DrawSweep(GetDrawBuffer(), GetDrawRect());
    return true;
}

void cSweepMeter::DrawSweep(cIJXBuffer* buffer, const JXRect& area) {
    const int32_t width = area.right - area.left;
    if (buffer == nullptr || width <= 0 || area.bottom <= area.top)
        return;
    // The area may be narrower than at the last paint, which would leave the position outside it.
    if (mSweep >= width)
        mSweep = 0;
    const int32_t x = area.left + mSweep;
    if (buffer->LockColor(kJXLockPixels)) {
        for (int32_t i = 0; i < kChannelCount; ++i) {
            const uint16_t colour = Pixel(buffer, mChannels[i].colour);
            // Lines taller than the area are cut at its top. Later channels draw over earlier ones
            // in the same column, so a short line shows in front of a taller one only if its
            // channel number is higher.
            const int32_t top = std::max(area.top, area.bottom - GetChannelHeight(i));
            for (int32_t y = top; y < area.bottom; ++y)
                buffer->PutPixel(x, y, colour);
        }
        if (mSweep % kDotColumnStep == 0) {
            const uint16_t dot = Pixel(buffer, kGridDotColour);
            // The dots go over the lines, from the bottom up: with a bottom of 100 and a step of
            // 10 they fall on rows 99, 89, 79 and so on. SetGridStep keeps the step at 1 or more,
            // without which this loop would not end.
            for (int32_t y = area.bottom - 1; y >= area.top; y -= mGridStep)
                buffer->PutPixel(x, y, dot);
        }
        buffer->UnlockColor(kJXLockPixels);
    }
    mSweep = mSweep + 1 >= width ? 0 : mSweep + 1;
    if (mFont != nullptr) {
        const std::string caption = GetCaptionText();
        mFont->DrawText(buffer, area.left + kCaptionInset, area.top + kCaptionInset, caption.c_str(),
                        static_cast<int32_t>(caption.size()));
    }
}
