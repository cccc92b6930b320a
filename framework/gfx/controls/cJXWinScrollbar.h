// The scroll bar: a slider with an arrow at each end that steps by a line, a track that pages towards
// the pointer, a thumb that is dragged, and auto-repeat every 200 ms while the pointer is held on an
// arrow or the track. Its value grows from the top (vertical) or the left (horizontal).
#pragma once

#include <cstdint>

#include "framework/core/cQLStopwatch.h"
#include "framework/gfx/JXWheel.h"
#include "framework/gfx/controls/cJXWinSlider.h"

class cJXWinScrollbar : public cJXWinSlider, public cIJXWinScrollbar {
public:
    // The parts along the track.
    enum Part : int32_t { kNone = 0, kBackArrow = 1, kForwardArrow = 2, kTrackBack = 3, kTrackForward = 4, kThumb = 5 };
    static constexpr uint64_t kRepeatMs = 200;

    cJXWinScrollbar();
    ~cJXWinScrollbar() override;

    // Answers the scroll-bar interface and otherwise the plain window's (not the slider's).
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    // Counts of 0 take the defaults; a count never falls below 1, so a step never divides by zero.
    void SetSteps(uint32_t lines, uint32_t pages) override;
    // A bar over a view of pixels: the values 0 to `most` (how far the view can move), a line step of
    // `line` pixels and a page of `page` (each at least 1), and the view at `value`.
    void ShowPixelRange(int32_t most, int32_t line, int32_t page, int32_t value);
    void LineBack() override;
    void LineForward() override;
    void PageBack() override;
    void PageForward() override;

    // Twelve frames side by side: 0 to 5 for a horizontal bar, 6 to 11 for a vertical one.
    bool SetBitmap(cIJXBuffer* bitmap, bool keyed) override;
    void LayoutTrack() override;
    // Also repeats the pressed arrow or track part while the pointer stays on it.
    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    // Steps kJXWheelRows lines a notch, back for a turn away from the user, and tells as a click would.
    bool OnWheel(int32_t delta, uint32_t flags) override;

    // The part under a local point; false (part 0) outside the window.
    virtual bool HitTest(int32_t* part, int32_t x, int32_t y);
    virtual int32_t GetArrowWidth() { return GetThumbWidth(); }
    virtual int32_t GetArrowHeight() { return GetThumbHeight(); }
    virtual uint32_t GetLineIndex();
    virtual int32_t LineIndexToValue(uint32_t index);
    virtual uint32_t GetPageIndex();
    virtual int32_t PageIndexToValue(uint32_t index);

    uint32_t GetLineCount() const { return mLineCount; }
    uint32_t GetPageCount() const { return mPageCount; }
    int32_t GetPressedPart() const { return mPressedPart; }
    bool IsOverPressedPart() const { return mOverPressedPart; }

private:
    void Act(int32_t part);
    uint32_t IndexOf(uint32_t count);
    int32_t ValueOfIndex(uint32_t count, uint32_t index);

    uint32_t mLineCount;
    uint32_t mPageCount;
    cQLStopwatch mRepeat{kStopwatchMilliseconds};
    int32_t mPressedPart = kNone;
    bool mOverPressedPart = true;
    JXWheelRows mWheel;
};
