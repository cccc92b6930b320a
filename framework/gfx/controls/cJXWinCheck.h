// A check box: a toggle button from the look's six-frame check strip, with its caption drawn beside
// it. A click on the button flips the checked flag; every notification of the button is passed on to
// the check box's owner.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/JXDisabledText.h"

class cIJXBuffer;
class cJXFont;
class cJXWinTogglePushBtn;

class cJXWinCheck : public cJXWin {
public:
    // The gap between the button and the caption.
    static constexpr int32_t kCaptionGap = 6;

    explicit cJXWinCheck(bool checked);
    ~cJXWinCheck() override;

    // Both borrowed; the bitmap is given to the button at Create.
    bool SetBitmap(cIJXBuffer* bitmap);
    bool SetFont(cJXFont* font);
    // Sets the flag, and the button's look to match it.
    void SetChecked(bool checked);
    bool IsChecked() const { return mChecked; }
    cJXWinTogglePushBtn* GetButton() const { return mButton; }

    // Makes the button and takes the size of the button and the caption.
    bool Create() override;
    bool Paint() override;
    bool OnNotify(uintptr_t code, uintptr_t parameter) override;
    bool OnFocusGained(cIJXWin* window) override;

private:
    void ShowCheckedOnButton();

    cJXWinTogglePushBtn* mButton = nullptr;
    JXDisabledText mDisabledText;
    bool mChecked;
    cJXFont* mFont = nullptr;
    cIJXBuffer* mBitmap = nullptr;
};
