// The slider: an integer value between a minimum and a maximum shown as the place of a square thumb on
// a horizontal or vertical track, dragged with the mouse. It is drawn from a strip of four frames of the
// interface look (end, track, end, thumb) or, without one, as flat fills of its background colour and
// that colour's complement. Every change of the value tells the owner at once.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cIJXWinSlider.h"

class cJXWinSlider : public cJXWin, public cIJXWinSlider {
public:
    cJXWinSlider();
    ~cJXWinSlider() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    int32_t GetValue() override { return mValue; }
    void SetValue(int32_t value) override;
    void SetMin(int32_t minimum) override;
    void SetMax(int32_t maximum) override;
    void SetOrientation(int32_t orientation) override { mOrientation = orientation; }
    bool SetBitmap(cIJXBuffer* bitmap, bool keyed) override;

    bool Create() override;
    bool Destroy() override;
    // With a bitmap the control keeps the frames' thickness across the track.
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;

    // The value under a local point (not clamped); always true.
    virtual bool ValueFromPoint(int32_t* value, int32_t x, int32_t y);
    virtual void PlaceThumb();
    virtual void LayoutTrack();
    // The thumb is a square of the control's thickness.
    virtual int32_t GetThumbWidth();
    virtual int32_t GetThumbHeight();

    int32_t GetMin() const { return mMin; }
    int32_t GetMax() const { return mMax; }
    int32_t GetOrientation() const { return mOrientation; }
    int32_t GetTrackStart() const { return mTrackStart; }
    int32_t GetTrackEnd() const { return mTrackEnd; }
    int32_t GetThumbPosition() const { return mThumbPosition; }
    const JXRect& GetThumbRect() const { return mThumbRect; }
    cIJXBuffer* GetBitmap() const { return mBitmap; }
    const JXRect& GetFrameRect() const { return mFrameRect; }

protected:
    bool IsHorizontal() const { return mOrientation == kJXHorizontal; }
    // Forgets the strip, then keeps the new one (keyed on magenta when asked); false for null.
    bool HoldBitmap(cIJXBuffer* bitmap, bool keyed);
    bool HoldsCapture();
    // Takes the mouse capture; false when another window holds it.
    bool TakeCapture();
    // The control's thickness across the track.
    int32_t Thickness();
    // Frame `index` of the strip: stepped along its row, or down its column for a vertical slider.
    JXRect Frame(int32_t index, bool down);
    void SetValueFromPoint(int32_t x, int32_t y);

    int32_t mOrientation = kJXVertical;
    int32_t mMin = 0;
    int32_t mMax = 32;
    int32_t mValue = 0;
    int32_t mTrackStart = 0;
    int32_t mThumbPosition = 0;
    int32_t mTrackEnd = 0;
    JXRect mThumbRect{0, 0, 0, 0};
    bool mInNotification = false;
    cIJXBuffer* mBitmap = nullptr;
    JXRect mFrameRect{0, 0, 0, 0};
};
