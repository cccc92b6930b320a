// The game-drawn buttons. Each draws one frame of a bitmap strip or grid from the interface look with an
// optional caption, follows the mouse through press, drag-out and release while it holds the mouse
// capture, plays the look's interface sounds, and tells its owner window through a notify event posted
// for the next frame update.
//   cJXWinPushBtn       4 frames: up, pressed, and looks the owner sets
//   cJXWinTogglePushBtn 6 frames: up and down, flipped by a click
//   cJXWinHoldPushBtn   a toggle that also tells when it is held 500 ms
//   cJXWinNicePushBtn   a grid of cells: hover, disabled and down looks, three behaviours
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/JXDisabledText.h"
#include "framework/gfx/controls/cIJXWinBtn.h"

class cQLCallbackTimer;

class cJXWinBtn : public cJXWin, public cIJXWinBtn {
public:
    cJXWinBtn() = default;
    ~cJXWinBtn() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    bool SetBitmap(cIJXBuffer* bitmap) override;
    bool SetFont(cJXFont* font) override;
    // The window caption; the button repaints.
    void SetCaption(const cQLString& caption) override;
    const cQLString& GetCaption() override { return cJXWin::GetCaption(); }
    bool IsActive() override { return mActive; }
    void SetActive(bool active) override;

    virtual bool SetSourceRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual bool SetFrameCell(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void SetHover(bool hover);

    bool Create() override;
    bool Destroy() override;
    // The source rectangle of the bitmap into the window.
    bool Paint() override;
    bool OnMouseEnter(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseLeave(int32_t x, int32_t y, uint32_t flags) override;
    // Buttons never keep the keyboard focus: it goes to the parent.
    bool OnFocusGained(cIJXWin* window) override;

    // 1: the click is told at the press; 0 (the default): at a release over the button.
    void SetNotifyOnPress(int32_t on) { mNotifyOnPress = on; }
    int32_t GetNotifyOnPress() const { return mNotifyOnPress; }
    // The nice button's behaviour: 0 push, 1 latch, 2 toggle.
    void SetBehavior(int32_t behavior) { mBehavior = behavior; }
    int32_t GetBehavior() const { return mBehavior; }
    bool IsHover() const { return mHover; }
    cIJXBuffer* GetBitmap() const { return mBitmap; }
    cJXFont* GetFont() const { return mFont; }
    const JXRect& GetSourceRect() const { return mSourceRect; }
    const JXRect& GetFrameCell() const { return mFrameCell; }
    // The button takes ownership: it deletes the bitmap, or hands the font back, when they are replaced
    // and when it is destroyed.
    void SetBitmapOwned(bool owned) { mBitmapOwned = owned; }
    // Without a picture, the plain look of the editor's windows: a grey bevel, sunken while pressed.
    void SetPlainLook(bool on) { mPlainLook = on; }
    // The plain look's picture: `cell` of `strip` centred on the face (a toolbar's strip of glyphs,
    // shared by its buttons and not owned); null: none.
    void SetPlainGlyph(cIJXBuffer* strip, const JXRect& cell) {
        mGlyphStrip = strip;
        mGlyphCell = cell;
    }
    bool IsPlainLook() const { return mPlainLook; }
    // Whether the button takes clicks: active and enabled. The plain look greys the caption of one that
    // does not.
    bool IsClickable() { return mActive && IsEnabled(); }
    // Whether the button shows its disabled look (a picture button its disabled frame, a caption greyed):
    // when it does not take clicks.
    virtual bool ShowsDisabled() { return !IsClickable(); }
    void SetFontOwned(bool owned) { mFontOwned = owned; }

protected:
    // The id under which the class answers cIJXWinBtn; 0 answers none of its own.
    virtual uint32_t ButtonInterfaceId() const { return 0; }
    // The caption centred in the window, moved 2 pixels right and down when `moved`.
    void DrawCaption(bool moved);
    // Posts {notify, code, parameter} to the owner window for the next frame update.
    void PostNotify(uint32_t code, uintptr_t parameter);
    bool HoldsCapture();
    bool IsInside(int32_t x, int32_t y) { return x >= 0 && x < GetWidth() && y >= 0 && y < GetHeight(); }
    void SetFrameSize(int32_t width, int32_t height);

    cIJXBuffer* mBitmap = nullptr;
    JXRect mFrameCell{0, 0, 0, 0};
    JXRect mSourceRect{0, 0, 0, 0};
    cJXFont* mFont = nullptr;
    bool mActive = true;
    bool mPlainLook = false;
    bool mPlainSunken = false;
    cIJXBuffer* mGlyphStrip = nullptr;
    JXRect mGlyphCell{0, 0, 0, 0};
    bool mHover = false;
    JXDisabledText mDisabledText;
    int32_t mNotifyOnPress = 0;
    int32_t mBehavior = 0;
    bool mFontOwned = false;
    bool mBitmapOwned = false;
};

class cJXWinPushBtn : public cJXWinBtn {
public:
    // Visual states.
    static constexpr int32_t kUp = 0;
    static constexpr int32_t kOwnerPressed = 1;
    static constexpr int32_t kOwnerAlternate = 2;
    static constexpr int32_t kPressedInside = 3;
    static constexpr int32_t kPressedOutside = 4;
    static constexpr int32_t kDisabled = 5;  // any other state draws frame 0

    // Four frames side by side; the button takes the size of one.
    bool SetBitmap(cIJXBuffer* bitmap) override { return SetBitmapFrames(bitmap, 4); }
    bool SetBitmapFrames(cIJXBuffer* bitmap, uint32_t frames);
    bool SetVisualState(int32_t state);
    int32_t GetVisualState() const { return mVisualState; }

    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;

protected:
    uint32_t ButtonInterfaceId() const override;

private:
    int32_t mVisualState = kUp;
};

class cJXWinTogglePushBtn : public cJXWinBtn {
public:
    // Toggle states (frames 0 to 5): 0 and 5 only when the owner sets them.
    static constexpr int32_t kUp = 1;
    static constexpr int32_t kDown = 2;
    static constexpr int32_t kPressingFromUp = 3;
    static constexpr int32_t kPressingFromDown = 4;

    // Six frames side by side; the button takes the size of one.
    bool SetBitmap(cIJXBuffer* bitmap) override;
    bool SetToggleState(int32_t state);
    int32_t GetToggleState() const { return mToggleState; }
    // The plain look of a check box's square rather than a bevel: ticked while down.
    void SetCheckMarkLook(bool on) { mCheckMarkLook = on; }
    // Down, or being pressed from down: what a check mark shows.
    bool IsTicked() const { return mToggleState == kDown || mToggleState == kPressingFromDown; }

    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;

protected:
    uint32_t ButtonInterfaceId() const override;

private:
    int32_t mToggleState = kUp;
    bool mCheckMarkLook = false;
};

class cJXWinHoldPushBtn : public cJXWinTogglePushBtn {
public:
    static constexpr uint32_t kHoldMilliseconds = 500;

    ~cJXWinHoldPushBtn() override;

    bool Destroy() override;
    bool DoMessage(const JXMessage& message) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;

    bool IsHoldPending() const { return mHoldTimer != nullptr; }

private:
    // The timer thread's part: it only posts the cookie; the main thread does the rest.
    static uint32_t HoldTimerProc(uint32_t cookie);
    // Kills and deletes a pending timer (main thread only) and drops its cookie.
    void StopHoldTimer();

    cQLCallbackTimer* mHoldTimer = nullptr;
    uint32_t mHoldCookie = 0;
};

class cJXWinNicePushBtn : public cJXWinBtn {
public:
    // Behaviours.
    static constexpr int32_t kPush = 0;     // down while pressed
    static constexpr int32_t kLatch = 1;    // a release over the button leaves it down
    static constexpr int32_t kToggle = 2;   // each press flips it
    static constexpr int32_t kPicture = 3;  // never changes its down state: a picture that reports clicks

    // The base step only: the grid is given by SetBitmapGrid.
    bool SetBitmap(cIJXBuffer* bitmap) override { return cJXWinBtn::SetBitmap(bitmap); }
    // A grid of columns x rows cells; the button takes the size of one cell.
    bool SetBitmapGrid(cIJXBuffer* bitmap, int32_t columns, int32_t rows);
    // -1 makes the button a plain picture (its cell stays), 0 up, any other value down.
    void SetDown(int32_t down);
    int32_t GetDown() const { return mDown; }
    // The cell for the active, hover and down state: 0 up, 1 down, 2 hover up, 3 hover down; columns 4
    // and 5 (when the grid has them) when not active.
    void UpdateCell();
    int32_t GetCurrentColumn() const { return mCurrentColumn; }
    // The cell a picture (down state -1) shows; painted again only when it changes.
    void SetCurrentCell(int32_t column, int32_t row) {
        if (column == mCurrentColumn && row == mCurrentRow)
            return;
        mCurrentColumn = column;
        mCurrentRow = row;
        Invalidate();
    }
    int32_t GetCurrentRow() const { return mCurrentRow; }

    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseEnter(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseLeave(int32_t x, int32_t y, uint32_t flags) override;

protected:
    uint32_t ButtonInterfaceId() const override;

private:
    // What a press, an enter or a leave while captured does to `down` under the behaviour.
    void Follow(int32_t pushValue);

    int32_t mDown = 0;
    int32_t mRows = 0;
    int32_t mColumns = 0;
    int32_t mCurrentRow = 0;
    int32_t mCurrentColumn = 0;
};
