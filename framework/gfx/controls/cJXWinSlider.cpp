/*
 * Keeps an integer value and the pixel place of its thumb in step, in both directions. The mouse
 * handlers take the capture and turn the pointer into a value with ValueFromPoint; SetValue clamps
 * and stores it, PlaceThumb turns it back into a thumb rectangle, and the owner is then notified.
 * LayoutTrack sets the two track ends that both conversions use, so it runs again when the range
 * or the rectangle changes. SetOrientation only stores its argument: call it before SetBitmap and
 * Create, which act on it.
 */
#include "framework/gfx/controls/cJXWinSlider.h"

#include <algorithm>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"
#include "framework/gfx/controls/JXControlNotify.h"

namespace {

constexpr JXRect kNewSlider{0, 0, 32, 96};
constexpr int32_t kSliderFrames = 4;

}  // namespace

cJXWinSlider::cJXWinSlider() {
    SetRect(kNewSlider);
}

cJXWinSlider::~cJXWinSlider() {
    // Virtual calls in a destructor stop at this class, so this runs the slider's own Destroy,
    // which does nothing when the window was not created.
    Destroy();
}

bool cJXWinSlider::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXWinSlider) {
        *out = static_cast<cIJXWinSlider*>(this);
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

void cJXWinSlider::SetValue(int32_t value) {
    // While the owner handles the notification, a nested SetValue is dropped, which keeps the two
    // from calling each other without end.
    if (mInNotification)
        return;
    mInNotification = true;
    // Compared before the clamp: with the value at a maximum of 32, SetValue(32) is silent, while
    // SetValue(40) is cut to 32 and still notifies.
    if (value == mValue) {
        mInNotification = false;
        return;
    }
    if (value > mMax)
        value = mMax;
    if (value < mMin)
        value = mMin;
    // The value and the thumb are settled before the message, so an owner that asks back reads the
    // new state. The slider is used again after the message, so the handler must not delete it.
    mValue = value;
    PlaceThumb();
    cIJXWin* owner = GetOwner();
    if (owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(
            JXMessage{kJXEventNotify, kJXNotifyValue, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)), 0});
    mInNotification = false;
    InvalidateWithAncestors();
}

void cJXWinSlider::SetMin(int32_t minimum) {
    mMin = minimum;
    // Only the thumb moves for a new bound; the value stays as it is and the owner is not told.
    LayoutTrack();
    InvalidateWithAncestors();
}

void cJXWinSlider::SetMax(int32_t maximum) {
    mMax = maximum;
    LayoutTrack();
    InvalidateWithAncestors();
}

bool cJXWinSlider::HoldBitmap(cIJXBuffer* bitmap, bool keyed) {
    // Only the pointer is kept and no reference is taken here, so the strip has to outlive its use
    // by the control. Null returns the control to flat fills.
    mBitmap = bitmap;
    if (bitmap != nullptr && keyed)
        bitmap->SetColorKey(MakeColor(255, 0, 255));
    return bitmap != nullptr;
}

bool cJXWinSlider::SetBitmap(cIJXBuffer* bitmap, bool keyed) {
    if (!HoldBitmap(bitmap, keyed))
        return false;
    if (mOrientation == kJXHorizontal) {
        // A horizontal strip holds its four frames in a row, a vertical one in a column: 128 by 32
        // or 32 by 128 both give frames of 32 by 32.
        mFrameRect = JXRect{0, 0, bitmap->GetWidth() / kSliderFrames, bitmap->GetHeight()};
        SetHeight(mFrameRect.bottom);
    } else if (mOrientation == kJXVertical) {
        mFrameRect = JXRect{0, 0, bitmap->GetWidth(), bitmap->GetHeight() / kSliderFrames};
        SetWidth(mFrameRect.right);
    } else {
        return false;
    }
    return true;
}

bool cJXWinSlider::Create() {
    // The first creation lays out the track, since a change of orientation has not done so by
    // itself.
    if (!IsCreated())
        LayoutTrack();
    return cJXWin::Create();
}

bool cJXWinSlider::Destroy() {
    if (!IsCreated())
        return true;
    return cJXWin::Destroy();
}

void cJXWinSlider::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (mBitmap != nullptr) {
        // The asked size across the track is overruled: with frames 32 wide, a vertical slider
        // given left 10 and right 100 ends at 42.
        if (mOrientation == kJXVertical)
            right = left + (mFrameRect.right - mFrameRect.left);
        else if (mOrientation == kJXHorizontal)
            bottom = top + (mFrameRect.bottom - mFrameRect.top);
    }
    cJXWin::SetRectCoords(left, top, right, bottom);
    LayoutTrack();
}

int32_t cJXWinSlider::Thickness() {
    if (mBitmap != nullptr)
        return IsHorizontal() ? mFrameRect.bottom - mFrameRect.top : mFrameRect.right - mFrameRect.left;
    return IsHorizontal() ? GetHeight() : GetWidth();
}

int32_t cJXWinSlider::GetThumbWidth() {
    return Thickness();
}

int32_t cJXWinSlider::GetThumbHeight() {
    return Thickness();
}

void cJXWinSlider::LayoutTrack() {
    if (IsHorizontal()) {
        mTrackStart = 0;
        mTrackEnd = GetWidth() - GetThumbWidth();
    } else {
        // A vertical track starts at the bottom, so the value grows upwards. At 32 by 96 the start
        // is 96 - 32 = 64 and the end 0, and value 8 of 0 to 32 puts the thumb at 64 - 64 * 8 / 32
        // = 48.
        mTrackStart = GetHeight() - GetThumbHeight();
        mTrackEnd = 0;
    }
    PlaceThumb();
}

void cJXWinSlider::PlaceThumb() {
    // An empty range would divide by zero below; the thumb rests at the start instead.
    if (mMax == mMin) {
        mThumbPosition = mTrackStart;
    } else {
        mThumbPosition = mTrackStart + static_cast<int32_t>(static_cast<double>(mTrackEnd - mTrackStart) *
                                                            (static_cast<double>(mValue) - mMin) /
                                                            (static_cast<double>(mMax) - mMin));
    }
    const int32_t w = GetThumbWidth();
    const int32_t h = GetThumbHeight();
    if (IsHorizontal()) {
        const int32_t top = GetHeight() / 2 - h / 2;
        mThumbRect = JXRect{mThumbPosition, top, mThumbPosition + w, top + h};
    } else {
        const int32_t left = GetWidth() / 2 - w / 2;
        mThumbRect = JXRect{left, mThumbPosition, left + w, mThumbPosition + h};
    }
}

bool cJXWinSlider::ValueFromPoint(int32_t* value, int32_t x, int32_t y) {
    // Half a thumb is taken off so that the thumb's middle lands under the pointer. The limit is
    // the control's length, not the track's, so the result can leave the range: at 32 by 96 with 0
    // to 32, y = 48 gives 16 but y = 96 gives -8, which SetValue cuts to 0. The inner max keeps
    // the clamp's bounds in order for a negative size.
    const int32_t p = IsHorizontal() ? std::clamp(x - GetThumbWidth() / 2, 0, std::max(0, GetWidth()))
                                     : std::clamp(y - GetThumbHeight() / 2, 0, std::max(0, GetHeight()));
    // A track without length has no place but the minimum.
    if (mTrackEnd == mTrackStart) {
        *value = mMin;
        return true;
    }
    *value = mMin + static_cast<int32_t>(static_cast<double>(p - mTrackStart) * (static_cast<double>(mMax) - mMin) /
                                         static_cast<double>(mTrackEnd - mTrackStart));
    return true;
}

void cJXWinSlider::SetValueFromPoint(int32_t x, int32_t y) {
    int32_t value = 0;
    ValueFromPoint(&value, x, y);
    SetValue(value);
}

bool cJXWinSlider::HoldsCapture() {
    return gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this;
}

bool cJXWinSlider::TakeCapture() {
    if (gWinMgr == nullptr)
        return false;
    if (HoldsCapture())
        return true;
    return gWinMgr->SetCaptureWindow(this);
}

bool cJXWinSlider::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    // Without the capture the value stays untouched. With it, the thumb jumps to the pointer at
    // once, wherever on the control the press fell.
    if (!TakeCapture())
        return false;
    SetValueFromPoint(x, y);
    return true;
}

bool cJXWinSlider::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    if (HoldsCapture())
        SetValueFromPoint(x, y);
    return true;
}

bool cJXWinSlider::OnMouseUpL(int32_t x, int32_t y, uint32_t) {
    if (HoldsCapture()) {
        gWinMgr->ReleaseCaptureWindow(this);
        SetValueFromPoint(x, y);
    }
    return true;
}

JXRect cJXWinSlider::Frame(int32_t index, bool down) {
    const int32_t w = mFrameRect.right - mFrameRect.left;
    const int32_t h = mFrameRect.bottom - mFrameRect.top;
    // With frames of 32 by 32, frame 3 spans 96 to 128, measured down the strip or along it.
    if (down)
        return JXRect{mFrameRect.left, mFrameRect.top + index * h, mFrameRect.right, mFrameRect.bottom + index * h};
    return JXRect{mFrameRect.left + index * w, mFrameRect.top, mFrameRect.right + index * w, mFrameRect.bottom};
}

bool cJXWinSlider::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& d = GetDrawRect();
    const auto at = [&d](const JXRect& r) {
        return JXRect{d.left + r.left, d.top + r.top, d.left + r.right, d.top + r.bottom};
    };
    if (mBitmap != nullptr) {
        if (!buffer->LockColor(kJXLockBlit))
            return true;
        const int32_t fw = mFrameRect.right - mFrameRect.left;
        const int32_t fh = mFrameRect.bottom - mFrameRect.top;
        const bool down = !IsHorizontal();
        JXRect first, middle, last;
        if (IsHorizontal()) {
            first = JXRect{0, 0, fw, fh};
            middle = JXRect{fw, 0, GetWidth() - fw, fh};
            last = JXRect{GetWidth() - fw, 0, GetWidth(), fh};
        } else {
            first = JXRect{0, 0, fw, fh};
            middle = JXRect{0, fh, fw, GetHeight() - fh};
            last = JXRect{0, GetHeight() - fh, fw, GetHeight()};
        }
        // The two end pieces keep their size and the middle is tiled between them; the thumb goes
        // on last, over the track.
        buffer->Blit(mBitmap, Frame(0, down), at(first), nullptr);
        buffer->TileBlit(mBitmap, Frame(1, down), at(middle), 0, 0);
        buffer->Blit(mBitmap, Frame(2, down), at(last), nullptr);
        buffer->Blit(mBitmap, Frame(3, down),
                     at(JXRect{mThumbRect.left, mThumbRect.top, mThumbRect.left + fw, mThumbRect.top + fh}), nullptr);
        buffer->UnlockColor(kJXLockBlit);
        return true;
    }
    const uint32_t c = GetUserValue();
    // The complement within 16 bits sets the line and the thumb off from the background: 0x1234
    // gives 0xEDCB.
    const uint32_t inverse = ~c & 0xFFFFu;
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(c, d, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    // DrawLine is reached through cJXBuffer, so any other kind of buffer gets the fill and the
    // thumb without the line.
    auto* lines = dynamic_cast<cJXBuffer*>(buffer);
    if (lines != nullptr && buffer->LockColor(kJXLockLine)) {
        const int32_t w = GetWidth();
        const int32_t h = GetHeight();
        if (IsHorizontal())
            lines->DrawLine(d.left, d.top + h / 2, d.left + w, d.top + h / 2, inverse, 1);
        else
            lines->DrawLine(d.left + w / 2, d.top, d.left + w - w / 2, d.top + h - 1, inverse, 1);
        buffer->UnlockColor(kJXLockLine);
    }
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(inverse, at(mThumbRect), nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    return true;
}
