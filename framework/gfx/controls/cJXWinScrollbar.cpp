/*
 * Turns presses, drags, wheel turns and held buttons into changes of the slider's value. HitTest
 * sorts a press into a part of the bar, and Act makes a line or page step of it; the thumb is
 * dragged through the slider's own point-to-value code instead. Both ways end in SetValue, which
 * clamps, moves the thumb and tells the owner. A held part repeats from Paint, timed by the
 * stopwatch that OnMouseDownL starts. Set the orientation before SetBitmap, and the range before
 * SetSteps, whose defaults come from it.
 */
#include "framework/gfx/controls/cJXWinScrollbar.h"

#include <algorithm>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"

namespace {

constexpr int32_t kScrollbarFrames = 12;
constexpr int32_t kVerticalFirstFrame = 6;
// The frames of one orientation, in order.
enum Frame : int32_t { kBack = 0, kBackPressed = 1, kThumbFrame = 2, kTrack = 3, kForward = 4, kForwardPressed = 5 };

// The minimum must not exceed the maximum: a negative difference would wrap to a huge unsigned
// count.
uint32_t Range(int32_t minimum, int32_t maximum) {
    return static_cast<uint32_t>(maximum - minimum);
}

}  // namespace

cJXWinScrollbar::cJXWinScrollbar() : mLineCount(Range(mMin, mMax)), mPageCount(Range(mMin, mMax)) {}

cJXWinScrollbar::~cJXWinScrollbar() = default;

bool cJXWinScrollbar::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXWinScrollbar) {
        *out = static_cast<cIJXWinScrollbar*>(this);
        // The caller gets a reference of its own and has to release it. The cast above matters
        // because the interface is a second base, whose address differs from that of the window
        // part.
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

void cJXWinScrollbar::SetSteps(uint32_t lines, uint32_t pages) {
    // Zero lines means one step per unit of the range. SetMin and SetMax leave both counts alone,
    // so a new range alone changes the step size: 32 lines over 0 to 320 step by 10.
    mLineCount = std::max<uint32_t>(1, lines != 0 ? lines : Range(mMin, mMax));
    mPageCount = std::max<uint32_t>(1, pages != 0 ? pages : mLineCount);
    LayoutTrack();
}

void cJXWinScrollbar::ShowPixelRange(int32_t most, int32_t line, int32_t page, int32_t value) {
    SetMin(0);
    SetMax(most);
    // Steps are counted across the range.
    SetSteps(static_cast<uint32_t>(std::max(1, most / std::max(1, line))),
             static_cast<uint32_t>(std::max(1, (most + std::max(1, page) - 1) / std::max(1, page))));
    // Comes last because SetValue clamps to the range in force; before SetMax a larger value would
    // be cut to the old maximum.
    SetValue(value);
}

void cJXWinScrollbar::LineBack() {
    if (mValue > mMin)
        SetValue(std::max(mMin, mValue - static_cast<int32_t>(Range(mMin, mMax) / std::max<uint32_t>(1, mLineCount))));
}

void cJXWinScrollbar::LineForward() {
    if (mValue < mMax)
        SetValue(std::min(mMax, mValue + static_cast<int32_t>(Range(mMin, mMax) / std::max<uint32_t>(1, mLineCount))));
}

void cJXWinScrollbar::PageBack() {
    // The range plus one counts the values themselves: 0 to 99 in 10 pages steps by 100 / 10 = 10,
    // where 99 / 10 would give 9.
    if (mValue > mMin)
        SetValue(
            std::max(mMin, mValue - static_cast<int32_t>((Range(mMin, mMax) + 1) / std::max<uint32_t>(1, mPageCount))));
}

void cJXWinScrollbar::PageForward() {
    if (mValue < mMax)
        SetValue(
            std::min(mMax, mValue + static_cast<int32_t>((Range(mMin, mMax) + 1) / std::max<uint32_t>(1, mPageCount))));
}

bool cJXWinScrollbar::SetBitmap(cIJXBuffer* bitmap, bool keyed) {
    if (!HoldBitmap(bitmap, keyed))
        return false;
    // Both orientations share one row of frames, so the width is always split by twelve: a strip
    // of 192 by 16 gives frames of 16 by 16. The bar then takes the frame's size across its track.
    mFrameRect = JXRect{0, 0, bitmap->GetWidth() / kScrollbarFrames, bitmap->GetHeight()};
    if (mOrientation == kJXHorizontal)
        SetHeight(mFrameRect.bottom);
    else if (mOrientation == kJXVertical)
        SetWidth(mFrameRect.right);
    else
        return false;
    return true;
}

void cJXWinScrollbar::LayoutTrack() {
    if (IsHorizontal()) {
        // Start and end are places of the thumb's leading edge, so the end leaves room for the
        // thumb and the far arrow. A bar 100 wide with 16-pixel parts runs from 16 to 100 - 16 -
        // 16 = 68.
        mTrackStart = GetArrowWidth();
        mTrackEnd = GetWidth() - GetArrowWidth() - GetThumbWidth();
    } else {
        mTrackStart = GetArrowHeight();
        mTrackEnd = GetHeight() - GetArrowHeight() - GetThumbHeight();
    }
    PlaceThumb();
}

bool cJXWinScrollbar::HitTest(int32_t* part, int32_t x, int32_t y) {
    *part = kNone;
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return false;
    const int32_t c = IsHorizontal() ? x : y;
    const int32_t length = IsHorizontal() ? GetWidth() : GetHeight();
    const int32_t arrow = IsHorizontal() ? GetArrowWidth() : GetArrowHeight();
    const int32_t extent = IsHorizontal() ? GetThumbWidth() : GetThumbHeight();
    // The tests run from the start of the bar to its end, each relying on the ones before having
    // failed. With length 100, parts of 16 and the thumb at 40, 10 is the back arrow, 30 the track
    // before the thumb, 45 the thumb, 70 the track after it and 84 the forward arrow.
    if (c < arrow)
        *part = kBackArrow;
    else if (c < mThumbPosition)
        *part = kTrackBack;
    else if (c < mThumbPosition + extent)
        *part = kThumb;
    else if (c < length - arrow)
        *part = kTrackForward;
    else
        *part = kForwardArrow;
    return true;
}

void cJXWinScrollbar::Act(int32_t part) {
    switch (part) {
        case kBackArrow:
            LineBack();
            break;
        case kForwardArrow:
            LineForward();
            break;
        case kTrackBack:
            PageBack();
            break;
        case kTrackForward:
            PageForward();
            break;
        default:
            break;
    }
}

bool cJXWinScrollbar::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    int32_t part = kNone;
    if (!HitTest(&part, x, y))
        return false;
    mPressedPart = part;
    mOverPressedPart = true;
    if (!TakeCapture())
        return false;
    // The clock restarts with the press, so the step made by Act below is followed by a repeat
    // only after the full delay. For the thumb Act does nothing; OnMouseMove drags it.
    mRepeat.Reset();
    mRepeat.Start();
    InvalidateWithAncestors();
    Act(part);
    return true;
}

bool cJXWinScrollbar::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    if (!HoldsCapture())
        return true;
    if (mPressedPart == kThumb) {
        SetValueFromPoint(x, y);
        return true;
    }
    int32_t part = kNone;
    // Leaving the pressed part only pauses the repeat in Paint; the capture and the pressed part
    // stay, so coming back resumes it.
    mOverPressedPart = HitTest(&part, x, y) && part == mPressedPart;
    return true;
}

bool cJXWinScrollbar::OnMouseUpL(int32_t x, int32_t y, uint32_t) {
    if (!HoldsCapture())
        return true;
    // The capture goes before the last SetValueFromPoint, so an owner told of that value finds the
    // mouse already free.
    gWinMgr->ReleaseCaptureWindow(this);
    if (mPressedPart == kThumb)
        SetValueFromPoint(x, y);
    mPressedPart = kNone;
    InvalidateWithAncestors();
    return true;
}

uint32_t cJXWinScrollbar::IndexOf(uint32_t count) {
    if (count <= 1 || mMax == mMin)
        return 0;
    // The lowest value gives index 0 and the highest count - 1: at 50 in 0 to 100, five lines give
    // 50 * 4 / 100 = 2. Doubles keep the product from overflowing.
    return static_cast<uint32_t>((static_cast<double>(mValue) - mMin) * (count - 1) /
                                 (static_cast<double>(mMax) - mMin));
}

int32_t cJXWinScrollbar::ValueOfIndex(uint32_t count, uint32_t index) {
    if (count <= 1)
        return mMin;
    return mMin + static_cast<int32_t>((static_cast<double>(mMax) - mMin) * index / (count - 1));
}

uint32_t cJXWinScrollbar::GetLineIndex() {
    return IndexOf(mLineCount);
}

int32_t cJXWinScrollbar::LineIndexToValue(uint32_t index) {
    return ValueOfIndex(mLineCount, index);
}

uint32_t cJXWinScrollbar::GetPageIndex() {
    return IndexOf(mPageCount);
}

int32_t cJXWinScrollbar::PageIndexToValue(uint32_t index) {
    return ValueOfIndex(mPageCount, index);
}

bool cJXWinScrollbar::Paint() {
    // The range test relies on the order of Part: it takes in both arrows and both track parts and
    // leaves out kNone and kThumb.
    if (HoldsCapture() && mOverPressedPart && mPressedPart >= kBackArrow && mPressedPart <= kTrackForward) {
        // Repeats come from the frames: the bar paints every frame while the part is held.
        InvalidateWithAncestors();
        if (mRepeat.GetElapsed() > kRepeatMs) {
            // Steps before anything is drawn, so this same paint shows the thumb at its new place.
            // The owner is therefore told from inside Paint.
            Act(mPressedPart);
            mRepeat.Reset();
            mRepeat.Start();
        }
    }
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& d = GetDrawRect();
    const bool horizontal = IsHorizontal();
    const int32_t length = horizontal ? GetWidth() : GetHeight();
    const int32_t side = horizontal ? GetHeight() : GetWidth();
    const int32_t arrow = horizontal ? GetArrowWidth() : GetArrowHeight();
    const int32_t extent = horizontal ? GetThumbWidth() : GetThumbHeight();
    // A stretch [from, to) along the track, across the whole bar.
    const auto along = [&](int32_t from, int32_t to) {
        return horizontal ? JXRect{d.left + from, d.top, d.left + to, d.top + side}
                          : JXRect{d.left, d.top + from, d.left + side, d.top + to};
    };
    if (mBitmap != nullptr) {
        if (!buffer->LockColor(kJXLockBlit))
            return true;
        const int32_t base = horizontal ? 0 : kVerticalFirstFrame;
        const int32_t fw = mFrameRect.right - mFrameRect.left;
        const auto frame = [&](int32_t index) {
            const int32_t n = base + index;
            return JXRect{mFrameRect.left + n * fw, mFrameRect.top, mFrameRect.right + n * fw, mFrameRect.bottom};
        };
        buffer->Blit(mBitmap, frame(mPressedPart == kBackArrow ? kBackPressed : kBack), along(0, arrow), nullptr);
        buffer->TileBlit(mBitmap, frame(kTrack), along(arrow, length - arrow), 0, 0);
        buffer->Blit(mBitmap, frame(mPressedPart == kForwardArrow ? kForwardPressed : kForward),
                     along(length - arrow, length), nullptr);
        // Drawn after the track, which is tiled over the whole stretch between the arrows and
        // would cover it.
        buffer->Blit(mBitmap, frame(kThumbFrame), along(mThumbPosition, mThumbPosition + extent), nullptr);
        buffer->UnlockColor(kJXLockBlit);
        return true;
    }
    if (!buffer->LockColor(kJXLockFill))
        return true;
    const uint32_t c = GetUserValue();
    buffer->FillRect(c, along(0, arrow), nullptr);
    buffer->FillRect(~c & 0xFFFFu, along(arrow, length - arrow), nullptr);
    buffer->FillRect(c, along(length - arrow, length), nullptr);
    buffer->FillRect(c, along(mThumbPosition, mThumbPosition + extent), nullptr);
    buffer->UnlockColor(kJXLockFill);
    return true;
}

bool cJXWinScrollbar::OnWheel(int32_t delta, uint32_t) {
    // Counts the signed rows towards zero, one SetValue per row: 3 makes three steps back, -2 two
    // steps forward.
    for (int32_t rows = mWheel.Take(delta); rows != 0; rows += rows > 0 ? -1 : 1) {
        if (rows > 0)
            LineBack();
        else
            LineForward();
    }
    return true;
}
