/*
 * Turns presses on two stacked arrows into steps of a value and notices to the owner. A press
 * captures the mouse and steps at once; after that Paint itself does the repeating, since while an
 * arrow is held it checks a stopwatch, steps when the delay has passed and asks for another paint.
 * Steps change the value through SetValue, which clamps it and writes it to the buddy, unless
 * display mode 0 without a buddy leaves the value to the owner. The arrow bitmap is either owned
 * or borrowed from the control manager, and mBitmapOwned must match the pointer at all times.
 */
#include "framework/gfx/controls/cJXSpinnerWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"

namespace {

constexpr int32_t kDrawnLeft = 1;
constexpr int32_t kDrawnRight = 2;

}  // namespace

cJXSpinnerWindow::cJXSpinnerWindow() : mBitmapOwned(true) {}

cJXSpinnerWindow::cJXSpinnerWindow(int32_t minimum, int32_t maximum, int32_t value, int32_t displayMode)
    : mBitmapOwned(false), mMin(minimum), mMax(maximum), mValue(value), mDisplayMode(displayMode) {}

// Destroy returns early for a spinner that was not created, so a bitmap given to it before Create
// is freed here. After a real Destroy the pointer is null and the delete does nothing.
cJXSpinnerWindow::~cJXSpinnerWindow() {
    Destroy();
    if (mBitmapOwned)
        delete mArrowBitmap;
}

bool cJXSpinnerWindow::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXSpinnerWindow) {
        *out = static_cast<cIJXSpinnerWindow*>(this);
        // The caller receives a counted reference and has to release it.
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

bool cJXSpinnerWindow::SetArrowBitmap(cIJXBuffer* bitmap) {
    // Setting the bitmap already held must not free it, hence the comparison.
    if (mBitmapOwned && mArrowBitmap != bitmap)
        delete mArrowBitmap;
    mArrowBitmap = bitmap;
    mBitmapOwned = true;
    return true;
}

bool cJXSpinnerWindow::Create() {
    if (IsCreated())
        return true;
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    if (mArrowBitmap == nullptr) {
        mArrowBitmap = look->GetBitmap(kLookBitmapSpinner);
        // The control manager's bitmap is borrowed, so neither Destroy nor the destructor may
        // delete it.
        mBitmapOwned = false;
    }
    if (mDisplayMode != 0)
        mFont = look->GetFont(kLookFontControl);
    return cJXWin::Create();
}

bool cJXSpinnerWindow::Destroy() {
    if (!IsCreated())
        return true;
    if (mBitmapOwned)
        delete mArrowBitmap;
    // Back to the state without a bitmap, so that a later Create fetches the control manager's one
    // again.
    mArrowBitmap = nullptr;
    mBitmapOwned = true;
    return cJXWin::Destroy();
}

// The part is written even on a miss, as kNone. Inside the window the height alone decides: y = 11
// is up, and y = 12 or anything lower is down, over the drawn value too.
bool cJXSpinnerWindow::HitTest(int32_t* part, int32_t x, int32_t y) {
    *part = kNone;
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return false;
    *part = y < kArrowSide ? kUp : kDown;
    return true;
}

void cJXSpinnerWindow::Tell(uint32_t code) {
    cIJXWin* owner = GetOwner();
    // A value goes through uint32_t, so -1 travels as 0xFFFFFFFF without sign extension and the
    // receiver must cast it back to int32_t.
    const uintptr_t parameter = mNoticeNamesSpinner ? reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this))
                                                    : static_cast<uintptr_t>(static_cast<uint32_t>(mValue));
    if (owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(JXMessage{kJXEventNotify, code, parameter, 0});
}

int32_t cJXSpinnerWindow::CurrentStepSize() const {
    const uint64_t held = mPressedPart != kNone ? mHeld.GetElapsed() : 0;
    int32_t step = 1;
    // The last entry whose time has come wins, which is why the list must be in order of time.
    // With {0, 1} and {2000, 5}, an arrow held for 2500 ms steps by 5. With no arrow pressed the
    // held time counts as 0.
    for (const Acceleration& a : mAccelerations) {
        if (held >= a.afterMs)
            step = a.step;
    }
    return step;
}

void cJXSpinnerWindow::StepUp() {
    // The step is the size asked for, not the change after clamping: from 99 with a maximum of
    // 100, a step of 5 gives the value 100 and a last step of 5. The value is set before Tell, so
    // the notice carries the new one.
    mLastStep = CurrentStepSize();
    // With a buddy the spinner keeps the value in any display mode; without one, mode 0 leaves it to the
    // owner, who adds the last step.
    if (mDisplayMode != 0 || mBuddy != nullptr)
        SetValue(mValue + mLastStep);
    Tell(kJXNotifySpinUp);
}

void cJXSpinnerWindow::StepDown() {
    mLastStep = -CurrentStepSize();
    // With a buddy the spinner keeps the value in any display mode; without one, mode 0 leaves it to the
    // owner, who adds the last step.
    if (mDisplayMode != 0 || mBuddy != nullptr)
        SetValue(mValue + mLastStep);
    Tell(kJXNotifySpinDown);
}

void cJXSpinnerWindow::Step(int32_t part) {
    if (part == kUp)
        StepUp();
    else if (part == kDown)
        StepDown();
}

bool cJXSpinnerWindow::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    int32_t part = kNone;
    if (!HitTest(&part, x, y) || gWinMgr == nullptr)
        return false;
    mOverPressedPart = true;
    // Without the capture the release could go to another window, so the press is refused before a
    // part is marked as pressed.
    if (gWinMgr->GetCaptureWindow() != this && !gWinMgr->SetCaptureWindow(this))
        return false;
    mPressedPart = part;
    mRepeat.Reset();
    mRepeat.Start();
    // Started before the first Step, which reads it through CurrentStepSize; the time of an
    // earlier press must not enlarge this one.
    mHeld.Reset();
    mHeld.Start();
    InvalidateWithAncestors();
    Step(part);
    return true;
}

bool cJXSpinnerWindow::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    if (gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this) {
        int32_t part = kNone;
        // Sliding off the pressed arrow pauses the repeats and shows it released; sliding back
        // resumes them, as the pressed part is kept until the button goes up.
        mOverPressedPart = HitTest(&part, x, y) && part == mPressedPart;
    }
    return true;
}

bool cJXSpinnerWindow::OnMouseUpL(int32_t, int32_t, uint32_t) {
    // The next press starts again with the long first delay.
    mRepeatDelay = kFirstDelayMs;
    mPressedPart = kNone;
    if (gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this)
        gWinMgr->ReleaseCaptureWindow(this);
    InvalidateWithAncestors();
    return true;
}

bool cJXSpinnerWindow::Paint() {
    const bool held =
        gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this && mOverPressedPart && mPressedPart != kNone;
    if (held) {
        // At most one step is made in a paint, however late it comes. The delay falls from 400 to
        // exactly 50 in 14 repeats and stays there.
        if (mRepeat.GetElapsed() > mRepeatDelay) {
            Step(mPressedPart);
            if (mRepeatDelay > kShortestDelayMs)
                mRepeatDelay -= kDelayStepMs;
            mRepeat.Reset();
            mRepeat.Start();
        }
        // The repeat lives on this request: without it no further paint would be due and the held
        // arrow would stop stepping.
        InvalidateWithAncestors();
    }
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& d = GetDrawRect();
    // In mode 1 the value is drawn from the left edge, so the arrows stand at the right.
    const int32_t arrowsX = mDisplayMode == kDrawnLeft ? d.right - kArrowSide : d.left;
    if (mArrowBitmap != nullptr && buffer->LockColor(kJXLockBlit)) {
        // The pressed image is one square to the right in the bitmap, so a held up arrow is copied
        // from x = 12 instead of 0.
        const int32_t upX = held && mPressedPart == kUp ? kArrowSide : 0;
        const int32_t downX = held && mPressedPart == kDown ? kArrowSide : 0;
        buffer->Blit(mArrowBitmap, JXRect{upX, 0, upX + kArrowSide, kArrowSide},
                     JXRect{arrowsX, d.top, arrowsX + kArrowSide, d.top + kArrowSide}, nullptr);
        buffer->Blit(mArrowBitmap, JXRect{downX, kArrowSide, downX + kArrowSide, 2 * kArrowSide},
                     JXRect{arrowsX, d.top + kArrowSide, arrowsX + kArrowSide, d.top + 2 * kArrowSide}, nullptr);
        buffer->UnlockColor(kJXLockBlit);
    }
    if ((mDisplayMode == kDrawnLeft || mDisplayMode == kDrawnRight) && mFont != nullptr) {
        const std::string text = std::to_string(mValue);
        // Centres the text on the seam between the arrows: a line height of 14 starts it 12 - 7 =
        // 5 pixels below the top.
        const JXRect rect{d.left, d.top + kArrowSide - mFont->GetLineHeight() / 2,
                          mDisplayMode == kDrawnLeft ? arrowsX : d.right, d.bottom};
        if (mDisplayMode == kDrawnLeft)
            mFont->DrawTextInRect(buffer, rect, text.c_str(), static_cast<int32_t>(text.size()));
        else
            mFont->DrawTextAligned(buffer, rect, text.c_str(), static_cast<int32_t>(text.size()), kJXAlignRight);
    }
    return true;
}

void cJXSpinnerWindow::SetBuddy(cJXLineInputWindow* buddy) {
    mBuddy = buddy;
    ShowInBuddy();
}

void cJXSpinnerWindow::SetRange(int32_t minimum, int32_t maximum) {
    mMin = minimum;
    // A maximum below the minimum is raised to it, because std::clamp needs ordered bounds: (10,
    // 5) becomes 10 to 10. The value is then set again to bring it into the new range.
    mMax = std::max(minimum, maximum);
    SetValue(mValue);
}

void cJXSpinnerWindow::SetValue(int32_t value) {
    mValue = std::clamp(value, mMin, mMax);
    ShowInBuddy();
    InvalidateWithAncestors();
}

int32_t cJXSpinnerWindow::ReadBuddy() {
    if (mBuddy != nullptr) {
        const cQLString& text = mBuddy->GetTextRef();
        const std::string typed = text.GetLength() > 0 ? std::string(text.GetData(), text.GetLength()) : std::string();
        const long number = std::strtol(typed.c_str(), nullptr, 10);
        // Clamped as a long before it is narrowed, so a huge number ends at the maximum instead of
        // wrapping. \"12abc\" reads as 12, and SetValue writes the accepted number back over what
        // was typed.
        SetValue(static_cast<int32_t>(std::clamp<long>(number, mMin, mMax)));
    }
    return mValue;
}

void cJXSpinnerWindow::ShowInBuddy() {
    if (mBuddy != nullptr) {
        mBuddy->SetTextChars(std::to_string(mValue).c_str());
        mBuddy->InvalidateWithAncestors();
    }
}
