// The spinner: small up and down arrows that step a value between a minimum and a maximum, repeating
// with a shortening delay while held (400 ms, then 25 ms less each time down to 50 ms). Every step tells
// the owner at once (notifications 10 up, 11 down, with the value); display modes 1 and 2 also change and
// draw the value, mode 0 only tells.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cQLStopwatch.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cIJXSpinnerWindow.h"

class cJXFont;
class cJXLineInputWindow;

class cJXSpinnerWindow : public cJXWin, public cIJXSpinnerWindow {
public:
    enum Part : int32_t { kNone = 0, kDown = 1, kUp = 2 };
    static constexpr uint32_t kFirstDelayMs = 400;
    static constexpr uint32_t kDelayStepMs = 25;
    static constexpr uint32_t kShortestDelayMs = 50;
    // The arrows' images are squares of this side: up, down below it, the pressed ones to their right.
    static constexpr int32_t kArrowSide = 12;

    cJXSpinnerWindow();
    cJXSpinnerWindow(int32_t minimum, int32_t maximum, int32_t value, int32_t displayMode);
    ~cJXSpinnerWindow() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    int32_t GetValue() override { return mValue; }

    bool Create() override;
    bool Destroy() override;
    // Also repeats the held arrow.
    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;

    // The spinner takes the bitmap.
    bool SetArrowBitmap(cIJXBuffer* bitmap);
    // The arrow under a local point: y above 12 is the up arrow.
    bool HitTest(int32_t* part, int32_t x, int32_t y);
    void StepUp();
    void StepDown();

    // Steps that grow while an arrow is held: from `afterMs` of holding on, a step moves by `step`.
    struct Acceleration {
        uint32_t afterMs;
        int32_t step;
    };
    // In order of time. Without any a step moves by 1.
    void SetAccelerations(std::vector<Acceleration> accelerations) { mAccelerations = std::move(accelerations); }
    int32_t GetMinimum() const { return mMin; }
    int32_t GetMaximum() const { return mMax; }
    // The signed size of the last step: in display mode 0 the owner adds it to the value it keeps.
    int32_t GetLastStep() const { return mLastStep; }
    // Notices then carry the spinner itself instead of its value, so that a dialog with several
    // spinners tells them apart.
    void SetNoticeNamesSpinner(bool names) { mNoticeNamesSpinner = names; }
    // A buddy line input shows the value as a number: with one, every step changes the value within
    // the range (in any display mode) and writes it into the buddy. The spinner does not own it.
    void SetBuddy(cJXLineInputWindow* buddy);
    cJXLineInputWindow* GetBuddy() const { return mBuddy; }
    void SetRange(int32_t minimum, int32_t maximum);
    // The value, held within the range; the buddy shows it.
    void SetValue(int32_t value);
    // Takes the number the user typed into the buddy as the value, held within the range (text without
    // digits reads as 0), and shows it there again.
    int32_t ReadBuddy();

    int32_t GetDisplayMode() const { return mDisplayMode; }
    uint32_t GetRepeatDelay() const { return mRepeatDelay; }
    int32_t GetPressedPart() const { return mPressedPart; }
    cIJXBuffer* GetArrowBitmap() const { return mArrowBitmap; }
    cJXFont* GetFont() const { return mFont; }

private:
    void Tell(uint32_t code);
    void Step(int32_t part);
    // The step size for the time the arrow has been held (none: the first).
    int32_t CurrentStepSize() const;
    void ShowInBuddy();

    cQLStopwatch mRepeat{kStopwatchMilliseconds};
    int32_t mPressedPart = kNone;
    bool mOverPressedPart = true;
    cIJXBuffer* mArrowBitmap = nullptr;
    bool mBitmapOwned;
    uint32_t mRepeatDelay = kFirstDelayMs;
    int32_t mMin = 0;
    int32_t mMax = 0;
    int32_t mValue = 0;
    int32_t mDisplayMode = 0;
    cJXFont* mFont = nullptr;
    cQLStopwatch mHeld{kStopwatchMilliseconds};
    std::vector<Acceleration> mAccelerations;
    int32_t mLastStep = 0;
    bool mNoticeNamesSpinner = false;
    cJXLineInputWindow* mBuddy = nullptr;
};
