// Sliders and scroll bars as their creators see them: a value between a minimum and a maximum shown as
// the place of a thumb on a track; a scroll bar also steps by lines and pages.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cIJXBuffer;

// Orientations.
constexpr int32_t kJXHorizontal = 1;
constexpr int32_t kJXVertical = 2;

class cIJXWinSlider : public cIJXUnknown {
public:
    virtual int32_t GetValue() = 0;
    // Clamped to the range; a change tells the owner at once (notification 14). A value set from inside
    // that notification is ignored.
    virtual void SetValue(int32_t value) = 0;
    // The value is not clamped to a new bound.
    virtual void SetMin(int32_t minimum) = 0;
    virtual void SetMax(int32_t maximum) = 0;
    // Before the bitmap and the rectangle.
    virtual void SetOrientation(int32_t orientation) = 0;
    // The frame strip (borrowed); the control takes the frames' thickness. False for null (the plain look)
    // or an unknown orientation.
    virtual bool SetBitmap(cIJXBuffer* bitmap, bool keyed) = 0;

protected:
    ~cIJXWinSlider() = default;
};

class cIJXWinScrollbar : public cIJXUnknown {
public:
    // Line and page steps across the range; 0 lines: one per value, 0 pages: as many as lines.
    virtual void SetSteps(uint32_t lines, uint32_t pages) = 0;
    virtual void LineBack() = 0;
    virtual void LineForward() = 0;
    virtual void PageBack() = 0;
    virtual void PageForward() = 0;

protected:
    ~cIJXWinScrollbar() = default;
};
