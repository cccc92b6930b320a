/*
 * Draws and runs the buttons: a base class paints one frame of a picture or a plain bevel, and the
 * derived kinds turn mouse input into states, frames and notifies. A press takes the mouse
 * capture, moves change the state while it is held, and the release gives it up. Each kind works
 * out its source rectangle from its state just before the base Paint copies it, so a state change
 * only needs Invalidate. Clicks reach the owner as posted messages, not as direct calls. Bitmaps
 * and fonts are given back only while marked as owned.
 */
#include "framework/gfx/controls/cJXWinBtn.h"

#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cQLCallbackTimer.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/MenuItemText.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"

namespace {

// Does nothing for a null font, or when the framework or its font system is not there.
void GiveBackFont(cJXFont* font) {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    if (font != nullptr && frameWork != nullptr && frameWork->GetFontSystem() != nullptr)
        frameWork->GetFontSystem()->ReleaseFont(font);
}

int32_t Width(const JXRect& r) {
    return r.right - r.left;
}

int32_t Height(const JXRect& r) {
    return r.bottom - r.top;
}

// A glyph of a command that is not available, as toolbars show it: its ink (every pixel that is neither
// the strip's see-through key, the face's grey nor white) in dark grey, over the same ink in white a
// pixel right and down, so that the glyph looks etched into the face.
void DrawGreyedGlyph(cIJXBuffer* buffer, cIJXBuffer* strip, const JXRect& cell, int32_t left, int32_t top) {
    if (!strip->LockColor(kJXLockPixels))
        return;
    // These three are made by the strip because they are compared with its own pixels; the drawing
    // colours further down come from the target buffer.
    const uint16_t key = strip->MakeColor(255, 0, 255);
    const uint16_t face = strip->MakeColor(192, 192, 192);
    const uint16_t highlight = strip->MakeColor(255, 255, 255);
    // Ink is stored as target positions, so the strip can be unlocked before the buffer is locked.
    // With left 10 and cell.left 32, a strip pixel at x 35 is stored at x 13.
    std::vector<JXPoint> ink;
    for (int32_t y = cell.top; y < cell.bottom; ++y)
        for (int32_t x = cell.left; x < cell.right; ++x) {
            const uint16_t pixel = strip->GetPixel(x, y);
            if (pixel != key && pixel != face && pixel != highlight)
                ink.push_back(JXPoint{left + x - cell.left, top + y - cell.top});
        }
    strip->UnlockColor(kJXLockPixels);
    if (!buffer->LockColor(kJXLockFill))
        return;
    const uint32_t white = buffer->MakeColor(255, 255, 255);
    const uint32_t grey = buffer->MakeColor(128, 128, 128);
    // White goes down first, so that the grey stays on top wherever the shifted copy overlaps the
    // ink.
    for (const JXPoint& p : ink)
        buffer->FillRectCoords(white, p.x + 1, p.y + 1, p.x + 2, p.y + 2, nullptr);
    for (const JXPoint& p : ink)
        buffer->FillRectCoords(grey, p.x, p.y, p.x + 1, p.y + 1, nullptr);
    buffer->UnlockColor(kJXLockFill);
}

}  // namespace

// ---- cJXWinBtn

cJXWinBtn::~cJXWinBtn() {
    // Within a destructor this call reaches cJXWinBtn::Destroy and no override further down, so a
    // derived class with resources of its own must free them in its own destructor.
    Destroy();
}

bool cJXWinBtn::QueryInterface(uint32_t id, void** out) {
    // An id of 0 means that the class offers no button interface, so a request for id 0 must not
    // match here.
    const uint32_t own = ButtonInterfaceId();
    if (own != 0 && id == own) {
        *out = static_cast<cIJXWinBtn*>(this);
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

// Setting the same bitmap again keeps it alive but still clears the ownership mark, so
// SetBitmapOwned has to come after this call, not before it.
bool cJXWinBtn::SetBitmap(cIJXBuffer* bitmap) {
    if (mBitmapOwned && mBitmap != nullptr && mBitmap != bitmap)
        delete mBitmap;
    mBitmap = bitmap;
    mBitmapOwned = false;
    return true;
}

bool cJXWinBtn::SetFont(cJXFont* font) {
    // The same ownership rule as for the bitmap, except that a font goes back to the font system
    // and is not deleted here.
    if (mFontOwned && mFont != font)
        GiveBackFont(mFont);
    mFont = font;
    mFontOwned = false;
    return true;
}

void cJXWinBtn::SetCaption(const cQLString& caption) {
    cJXWin::SetCaption(caption);
    Invalidate();
}

void cJXWinBtn::SetActive(bool active) {
    if (active == mActive)
        return;
    mActive = active;
    Invalidate();
}

bool cJXWinBtn::SetSourceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    mSourceRect = JXRect{left, top, right, bottom};
    return true;
}

bool cJXWinBtn::SetFrameCell(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    mFrameCell = JXRect{left, top, right, bottom};
    return true;
}

// Repaints on a change, unlike the base OnMouseEnter and OnMouseLeave, which only record the flag.
void cJXWinBtn::SetHover(bool hover) {
    if (hover == mHover)
        return;
    mHover = hover;
    Invalidate();
}

void cJXWinBtn::SetFrameSize(int32_t width, int32_t height) {
    // The cell starts at the picture's origin and describes the first frame; the strip buttons
    // step from it by whole widths to reach the others.
    mFrameCell = JXRect{0, 0, width, height};
    mSourceRect = mFrameCell;
    SetWidth(width);
    SetHeight(height);
}

bool cJXWinBtn::Create() {
    // Done for a button that already exists too, which puts the source back on the first frame.
    mSourceRect = mFrameCell;
    if (!IsCreated())
        return cJXWin::Create();
    return true;
}

bool cJXWinBtn::Destroy() {
    if (IsCreated()) {
        if (mBitmapOwned)
            delete mBitmap;
        if (mFontOwned)
            GiveBackFont(mFont);
        // Pointers and marks are cleared together, so a second Destroy, such as the one from the
        // destructor, has nothing left to give back.
        mBitmap = nullptr;
        mFont = nullptr;
        mBitmapOwned = false;
        mFontOwned = false;
        cJXWin::Destroy();
    }
    return true;
}

bool cJXWinBtn::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    // A picture wins over the plain look: the bevel and the glyph appear only while no bitmap is
    // set.
    if (mBitmap == nullptr && mPlainLook && buffer != nullptr) {
        if (!buffer->LockColor(kJXLockFill))
            return false;
        const JXRect& draw = GetDrawRect();
        jxplain::DrawBevel(buffer, JXRect{draw.left, draw.top, draw.left + GetWidth(), draw.top + GetHeight()},
                           mPlainSunken, true);
        // The bevel's lock ends here because the glyph drawing takes locks of its own.
        buffer->UnlockColor(kJXLockFill);
        // The greyed glyph is centred without the sunken shift. On a button 24 pixels wide a 16
        // pixel cell starts 4 pixels in; a clickable, sunken one starts at 5.
        if (mGlyphStrip != nullptr && !IsClickable()) {
            DrawGreyedGlyph(buffer, mGlyphStrip, mGlyphCell, draw.left + (GetWidth() - Width(mGlyphCell)) / 2,
                            draw.top + (GetHeight() - Height(mGlyphCell)) / 2);
        } else if (mGlyphStrip != nullptr && buffer->LockColor(kJXLockBlit)) {
            // Centred, and moved a pixel right and down while sunken, as the caption is.
            const int32_t width = mGlyphCell.right - mGlyphCell.left;
            const int32_t height = mGlyphCell.bottom - mGlyphCell.top;
            const int32_t shift = mPlainSunken ? 1 : 0;
            const int32_t left = draw.left + (GetWidth() - width) / 2 + shift;
            const int32_t top = draw.top + (GetHeight() - height) / 2 + shift;
            buffer->Blit(mGlyphStrip, mGlyphCell, JXRect{left, top, left + width, top + height}, nullptr);
            buffer->UnlockColor(kJXLockBlit);
        }
        return true;
    }
    // A button without its picture draws nothing: its size comes from the picture.
    if (buffer == nullptr || mBitmap == nullptr || !buffer->LockColor(kJXLockBlit))
        return false;
    // The derived Paint methods have already aimed mSourceRect at the frame to show.
    buffer->Blit(mBitmap, mSourceRect, GetDrawRect(), nullptr);
    buffer->UnlockColor(kJXLockBlit);
    return true;
}

void cJXWinBtn::DrawCaption(bool moved) {
    const cQLString& caption = cJXWin::GetCaption();
    cIJXBuffer* buffer = GetDrawBuffer();
    if (caption.GetLength() == 0 || mFont == nullptr || buffer == nullptr)
        return;
    const JXRect& draw = GetDrawRect();
    // Only the height is centred by hand: a button 24 pixels high with a 14 pixel line starts its
    // text 5 pixels down. The aligned drawing centres it across.
    JXRect rect{draw.left, draw.top + (GetHeight() - mFont->GetLineHeight()) / 2, draw.right, draw.bottom};
    if (moved)
        rect = JXRect{rect.left + 2, rect.top + 2, rect.right + 2, rect.bottom + 2};
    if (!mPlainLook) {
        if (ShowsDisabled())
            mDisabledText.DrawAligned(buffer, mFont, rect, caption.GetData(), static_cast<int32_t>(caption.GetLength()),
                                      kJXAlignCentre);
        else
            mFont->DrawTextAligned(buffer, rect, caption.GetData(), static_cast<int32_t>(caption.GetLength()),
                                   kJXAlignCentre);
        return;
    }
    // The plain (editor) look shows the caption as a menu item's label: "Se&t Check" is "Set Check" with
    // its 't' underlined, the key that presses the button with Alt.
    const MenuItemText shown = SplitMenuItemText(caption.GetData(), static_cast<int32_t>(caption.GetLength()));
    const auto length = static_cast<int32_t>(shown.label.size());
    // The plain look asks IsClickable directly, while the picture look above goes through
    // ShowsDisabled, which a derived class can override.
    const bool greyed = !IsClickable();
    if (greyed)
        mDisabledText.DrawAligned(buffer, mFont, rect, shown.label.data(), length, kJXAlignCentre);
    else
        mFont->DrawTextAligned(buffer, rect, shown.label.data(), length, kJXAlignCentre);
    if (shown.underlined >= 0) {
        // Works out where the centred text begins, then adds the width of the characters before
        // the marked one. In a rectangle 100 wide, a 40 pixel label begins at 30; if two
        // characters taking 14 pixels come before the mark, the underscore goes to 44.
        const int32_t left =
            rect.left + ((rect.right - rect.left) >> 1) - mFont->MeasureText(shown.label.data(), length) / 2;
        const int32_t x = left + mFont->MeasureText(shown.label.data(), shown.underlined);
        if (greyed)
            mDisabledText.Draw(buffer, mFont, x, rect.top, "_", 1);
        else
            mFont->DrawTextClipped(buffer, x, rect.top, "_", 1, draw);
    }
}

void cJXWinBtn::PostNotify(uint32_t code, uintptr_t parameter) {
    cIJXWin* owner = GetOwner();
    // Without an owner or a window manager the notify is dropped.
    if (owner != nullptr && gWinMgr != nullptr)
        gWinMgr->PostWinMessage(owner, kJXEventNotify, code, parameter, 0);
}

bool cJXWinBtn::HoldsCapture() {
    // A true result also proves that gWinMgr is not null; the release handlers rely on this when
    // they use it without a check of their own.
    return gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this;
}

bool cJXWinBtn::OnMouseEnter(int32_t, int32_t, uint32_t) {
    mHover = true;
    return true;
}

bool cJXWinBtn::OnMouseLeave(int32_t, int32_t, uint32_t) {
    mHover = false;
    return true;
}

bool cJXWinBtn::OnFocusGained(cIJXWin*) {
    if (gWinMgr == nullptr)
        return false;
    gWinMgr->SetFocusWindow(GetParent());
    // Tells whether some window has the focus afterwards, not whether it is the parent.
    return gWinMgr->GetFocusWindow() != nullptr;
}

// ---- cJXWinPushBtn

uint32_t cJXWinPushBtn::ButtonInterfaceId() const {
    return kIID_cIJXWinPushBtn;
}

bool cJXWinPushBtn::SetBitmapFrames(cIJXBuffer* bitmap, uint32_t frames) {
    // The base version is named on purpose: this class's own SetBitmap calls SetBitmapFrames, so
    // an unqualified call would never end.
    cJXWinBtn::SetBitmap(bitmap);
    if (bitmap == nullptr || frames == 0) {
        SetFrameSize(0, 0);
        return true;
    }
    // A strip 256 wide with 4 frames gives a button 64 wide. A remainder is dropped, so 258 gives
    // 64 too. The test above keeps a zero count out of the division.
    SetFrameSize(static_cast<int32_t>(static_cast<uint32_t>(bitmap->GetWidth()) / frames), bitmap->GetHeight());
    return true;
}

bool cJXWinPushBtn::SetVisualState(int32_t state) {
    if (state != mVisualState) {
        mVisualState = state;
        Invalidate();
    }
    return true;
}

bool cJXWinPushBtn::Paint() {
    int32_t frame = 0;
    // A button that takes no clicks shows its disabled frame (0) whatever its state.
    switch (ShowsDisabled() ? kDisabled : mVisualState) {
        case kUp:
        case kPressedOutside:
            frame = 1;
            break;
        case kOwnerPressed:
        case kPressedInside:
            frame = 2;
            break;
        case kOwnerAlternate:
            frame = 3;
            break;
        default:
            break;
    }
    const int32_t width = Width(mFrameCell);
    // Only the left and right edges move: with a cell 64 wide at 0, frame 2 reads x 128 to 192.
    mSourceRect.left = mFrameCell.left + width * frame;
    mSourceRect.right = mSourceRect.left + width;
    // The base Paint reads this for the bevel and the glyph, so it has to be set before that call.
    mPlainSunken = mVisualState == kOwnerPressed || mVisualState == kPressedInside;
    if (!cJXWinBtn::Paint())
        return false;
    DrawCaption(mVisualState == kOwnerPressed || mVisualState == kPressedInside);
    return true;
}

bool cJXWinPushBtn::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    // An inactive button makes no sound and takes no capture, so the moves and the release that
    // follow do not press it.
    if (!mActive)
        return cJXWin::OnMouseDownL(x, y, flags);
    PlayLookSound(kLookSoundButtonDown);
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    mVisualState = kPressedInside;
    // The cast to cIJXWin comes first because the class has several bases and their addresses can
    // differ; a receiver must turn the number back into a cIJXWin pointer and no other type.
    if (mNotifyOnPress == 1)
        PostNotify(kJXNotifyClicked, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)));
    Invalidate();
    return true;
}

bool cJXWinPushBtn::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    if (!HoldsCapture())
        return cJXWin::OnMouseMove(x, y, flags);
    const int32_t before = mVisualState;
    if (!IsInside(x, y)) {
        // Dragging out lifts the button but keeps the capture, so dragging back in presses it
        // again; only the place of the release decides about the click.
        if (mVisualState == kPressedInside)
            mVisualState = kPressedOutside;
    } else if (mVisualState != kPressedInside) {
        mVisualState = kPressedInside;
    }
    // Repaints when the pointer crosses the edge, not on every move.
    if (mVisualState != before)
        Invalidate();
    return true;
}

bool cJXWinPushBtn::OnMouseUpL(int32_t x, int32_t y, uint32_t) {
    if (!HoldsCapture())
        return true;
    gWinMgr->ReleaseCaptureWindow(this);
    // With mNotifyOnPress at 1 the click was told at the press, so it is not told a second time
    // here.
    if (IsInside(x, y) && mNotifyOnPress == 0)
        PostNotify(kJXNotifyClicked, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)));
    // The button ends up, even if the owner had set another look before the press.
    mVisualState = kUp;
    Invalidate();
    return true;
}

// ---- cJXWinTogglePushBtn

uint32_t cJXWinTogglePushBtn::ButtonInterfaceId() const {
    return kIID_cIJXWinTogglePushBtn;
}

bool cJXWinTogglePushBtn::SetBitmap(cIJXBuffer* bitmap) {
    cJXWinBtn::SetBitmap(bitmap);
    // A strip 192 wide gives a button 32 wide. No bitmap shrinks the button to nothing.
    if (bitmap == nullptr)
        SetFrameSize(0, 0);
    else
        SetFrameSize(bitmap->GetWidth() / 6, bitmap->GetHeight());
    return true;
}

bool cJXWinTogglePushBtn::SetToggleState(int32_t state) {
    if (state != mToggleState) {
        mToggleState = state;
        Invalidate();
    }
    return true;
}

bool cJXWinTogglePushBtn::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    // The check mark is drawn here in full; neither the base Paint nor the caption follows.
    if (mCheckMarkLook && mPlainLook && mBitmap == nullptr && buffer != nullptr) {
        if (!buffer->LockColor(kJXLockFill))
            return false;
        const JXRect& draw = GetDrawRect();
        const bool pressing = mToggleState == kPressingFromUp || mToggleState == kPressingFromDown;
        // A check box's square is disabled with the check box.
        const bool enabled = IsEnabled() && (GetParent() == nullptr || GetParent()->IsEnabled());
        jxplain::DrawCheckBox(buffer, JXRect{draw.left, draw.top, draw.left + GetWidth(), draw.top + GetHeight()},
                              IsTicked(), pressing, enabled);
        buffer->UnlockColor(kJXLockFill);
        return true;
    }
    // The state doubles as the frame number, and a value outside 0 to 5 falls back to frame 0, so
    // the source stays within the six frames.
    int32_t frame = mToggleState >= 0 && mToggleState <= 5 ? mToggleState : 0;
    // A toggle that takes no clicks shows its disabled frames: 5 while down, 0 otherwise.
    if (ShowsDisabled())
        frame = IsTicked() ? 5 : 0;
    const int32_t width = Width(mFrameCell);
    mSourceRect.left = mFrameCell.left + width * frame;
    mSourceRect.right = mSourceRect.left + width;
    // The plain look shows a toggle that is down (or going down) sunken.
    mPlainSunken = mToggleState == kDown || mToggleState == kPressingFromUp;
    if (!cJXWinBtn::Paint())
        return false;
    // The caption moves only during a press; a toggle resting in kDown keeps it centred although
    // its bevel is sunken.
    DrawCaption(mToggleState == kPressingFromUp || mToggleState == kPressingFromDown);
    return true;
}

bool cJXWinTogglePushBtn::OnMouseDownL(int32_t, int32_t, uint32_t) {
    PlayLookSound(kLookSoundButtonDown);
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    // The pressing state remembers where the press began, so a drag out can restore the old state
    // and a release inside can flip it.
    mToggleState = mToggleState == kDown ? kPressingFromDown : kPressingFromUp;
    if (mNotifyOnPress == 1)
        PostNotify(kJXNotifyClicked, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)));
    Invalidate();
    return true;
}

bool cJXWinTogglePushBtn::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    if (!HoldsCapture())
        return cJXWin::OnMouseMove(x, y, flags);
    const int32_t before = mToggleState;
    if (IsInside(x, y)) {
        // Coming back in rebuilds the pressing state from the resting one. Starting at kDown (2),
        // a press gives 4, leaving gives 2, coming back gives 4 and a release inside gives kUp
        // (1).
        if (mToggleState != kPressingFromUp && mToggleState != kPressingFromDown)
            mToggleState = mToggleState == kDown ? kPressingFromDown : kPressingFromUp;
    } else if (mToggleState == kPressingFromDown) {
        mToggleState = kDown;
    } else if (mToggleState == kPressingFromUp) {
        mToggleState = kUp;
    }
    if (mToggleState != before)
        Invalidate();
    return true;
}

bool cJXWinTogglePushBtn::OnMouseUpL(int32_t x, int32_t y, uint32_t) {
    if (HoldsCapture()) {
        gWinMgr->ReleaseCaptureWindow(this);
        // A release outside needs no change of state: the move that left the button has already
        // restored the resting one.
        if (IsInside(x, y) && mNotifyOnPress == 0) {
            mToggleState = mToggleState == kPressingFromDown ? kUp : kDown;
            PostNotify(kJXNotifyClicked, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)));
        }
    }
    Invalidate();
    return true;
}

// ---- cJXWinHoldPushBtn

cJXWinHoldPushBtn::~cJXWinHoldPushBtn() {
    // The base destructor does not reach this class's Destroy, so the timer has to be stopped
    // here.
    StopHoldTimer();
}

bool cJXWinHoldPushBtn::Destroy() {
    StopHoldTimer();
    return cJXWinTogglePushBtn::Destroy();
}

uint32_t cJXWinHoldPushBtn::HoldTimerProc(uint32_t cookie) {
    cJXWinMgrW95::PostTimerEvent(cookie);
    return 0;
}

void cJXWinHoldPushBtn::StopHoldTimer() {
    // The timer's own destructor kills it, waiting for a callback still posting.
    delete mHoldTimer;
    mHoldTimer = nullptr;
    // Comes after the timer is gone, when no further callback can post the cookie. A cookie of 0
    // means nothing is registered, so repeated calls do nothing.
    if (mHoldCookie != 0 && gWinMgr != nullptr)
        gWinMgr->UnregisterTimerTarget(mHoldCookie);
    mHoldCookie = 0;
}

bool cJXWinHoldPushBtn::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    // A timer still pending from an earlier press would be lost when the pointer is overwritten
    // below.
    StopHoldTimer();
    if (gWinMgr != nullptr) {
        // The cookie has to exist before the timer starts, because the callback carries it and
        // DoMessage compares against it.
        mHoldCookie = gWinMgr->RegisterTimerTarget(this);
        mHoldTimer = new cQLCallbackTimer();
        mHoldTimer->SetCallback(HoldTimerProc, mHoldCookie);
        // If the timer does not start, its registration is dropped as well and the press goes on
        // as that of an ordinary toggle.
        if (!mHoldTimer->StartOneShot(kHoldMilliseconds))
            StopHoldTimer();
    }
    return cJXWinTogglePushBtn::OnMouseDownL(x, y, flags);
}

bool cJXWinHoldPushBtn::DoMessage(const JXMessage& message) {
    if (message.type != kJXEventTimer)
        return cJXWinTogglePushBtn::DoMessage(message);
    // A cookie of an earlier press that was released in time is not this one.
    if (mHoldTimer == nullptr || message.param1 != mHoldCookie)
        return false;
    // Stopping first means one press tells at most one hold. The notify carries the button's ID,
    // whereas a click carries a window pointer.
    StopHoldTimer();
    PostNotify(kJXNotifyHeld, GetID());
    return true;
}

bool cJXWinHoldPushBtn::OnMouseUpL(int32_t x, int32_t y, uint32_t flags) {
    // An early release cancels the hold; after a hold there is nothing left to stop. The toggle's
    // release runs in both cases, so a held button let go inside still flips and tells its click
    // by default.
    StopHoldTimer();
    return cJXWinTogglePushBtn::OnMouseUpL(x, y, flags);
}

// ---- cJXWinNicePushBtn

uint32_t cJXWinNicePushBtn::ButtonInterfaceId() const {
    return kIID_cIJXWinNicePushBtn;
}

bool cJXWinNicePushBtn::SetBitmapGrid(cIJXBuffer* bitmap, int32_t columns, int32_t rows) {
    cJXWinBtn::SetBitmap(bitmap);
    mColumns = columns;
    mRows = rows;
    // A bitmap of 192 by 64 with 6 columns and 2 rows gives cells of 32 by 32. Counts of zero or
    // less never reach the division.
    if (bitmap == nullptr || columns <= 0 || rows <= 0)
        SetFrameSize(0, 0);
    else
        SetFrameSize(bitmap->GetWidth() / columns, bitmap->GetHeight() / rows);
    return true;
}

void cJXWinNicePushBtn::SetDown(int32_t down) {
    if (down == mDown)
        return;
    mDown = down;
    UpdateCell();
    Invalidate();
}

void cJXWinNicePushBtn::UpdateCell() {
    // A picture keeps the cell it was given by SetCurrentCell.
    if (mDown < 0)
        return;
    // Any non-zero value counts as 1, so a large one cannot push the column too far. Hovered and
    // down gives column 3; inactive and down gives 5 in a grid of six columns, but 0 in one of
    // four.
    const int32_t down = mDown != 0 ? 1 : 0;
    mCurrentRow = 0;
    if (!mActive)
        mCurrentColumn = mColumns > 4 ? 4 + down : 0;
    else
        mCurrentColumn = 2 * (mHover ? 1 : 0) + down;
}

// A toggle ignores pushValue and flips on each call: a press takes 0 to 1, dragging out returns it
// to 0 and dragging in makes it 1 again, so letting go outside leaves the old state. A picture
// matches neither branch.
void cJXWinNicePushBtn::Follow(int32_t pushValue) {
    if (mBehavior == kPush || mBehavior == kLatch)
        mDown = pushValue;
    else if (mBehavior == kToggle)
        mDown = mDown != 0 ? 0 : 1;
}

bool cJXWinNicePushBtn::Paint() {
    UpdateCell();
    const int32_t width = Width(mFrameCell);
    const int32_t height = Height(mFrameCell);
    // A cell outside the grid, or a grid never set, skips the base Paint altogether, but the
    // caption is still drawn.
    if (mCurrentRow >= 0 && mCurrentRow < mRows && mCurrentColumn >= 0 && mCurrentColumn < mColumns) {
        // Cells are counted from the bitmap's origin; the frame cell supplies only their size.
        mSourceRect = JXRect{width * mCurrentColumn, height * mCurrentRow, width * mCurrentColumn + width,
                             height * mCurrentRow + height};
        if (!cJXWinBtn::Paint())
            return false;
    }
    DrawCaption(false);
    return true;
}

bool cJXWinNicePushBtn::OnMouseDownL(int32_t, int32_t, uint32_t) {
    // An inactive button answers with the error sound and takes no capture, so neither its state
    // nor its owner hears of the press.
    if (!mActive) {
        PlayLookSound(kLookSoundError);
        return false;
    }
    PlayLookSound(kLookSoundButtonDown);
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    Follow(1);
    // Updated at once, so that GetCurrentColumn is right before the next Paint.
    UpdateCell();
    if (mNotifyOnPress == 1)
        PostNotify(kJXNotifyClicked, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)));
    Invalidate();
    return true;
}

bool cJXWinNicePushBtn::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    // While captured, edge crossings are worked out from the position and passed to the enter and
    // leave handlers. The comparison with mHover lets each crossing through once.
    if (HoldsCapture() && IsInside(x, y) != mHover) {
        if (IsInside(x, y))
            OnMouseEnter(x, y, flags);
        else
            OnMouseLeave(x, y, flags);
    }
    return true;
}

bool cJXWinNicePushBtn::OnMouseEnter(int32_t, int32_t, uint32_t) {
    mHover = true;
    // Without the capture only the hover look changes; with it, entering also presses the button
    // again.
    if (HoldsCapture()) {
        Follow(1);
        PlayLookSound(kLookSoundButtonDown);
    }
    Invalidate();
    return true;
}

bool cJXWinNicePushBtn::OnMouseLeave(int32_t, int32_t, uint32_t) {
    mHover = false;
    // Undoes the press while the pointer is away: push and latch go up, and a toggle flips back.
    if (HoldsCapture()) {
        Follow(0);
        PlayLookSound(kLookSoundButtonDown);
    }
    Invalidate();
    return true;
}

bool cJXWinNicePushBtn::OnMouseUpL(int32_t x, int32_t y, uint32_t flags) {
    if (HoldsCapture()) {
        gWinMgr->ReleaseCaptureWindow(this);
        // A toggle or a picture keeps the state that Follow left it in.
        if (mBehavior == kPush)
            mDown = 0;
        else if (mBehavior == kLatch)
            mDown = mHover ? 1 : 0;
        OnMouseMove(x, y, flags);
        if (mNotifyOnPress == 0 && mHover)
            PostNotify(kJXNotifyClicked, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)));
        PlayLookSound(kLookSoundButtonUp);
    }
    Invalidate();
    return true;
}
