/*
 * Joins a toggle button and a caption into one check box and keeps the checked flag in step with
 * the button's look. Clicks travel up: the button notifies, OnNotify flips the flag and the notice
 * goes on to the owner. SetChecked travels down, from flag to button. The bitmap should be set
 * before Create, which hands it to the button only when it makes one.
 */
#include "framework/gfx/controls/cJXWinCheck.h"

#include <algorithm>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"

cJXWinCheck::cJXWinCheck(bool checked) : mChecked(checked) {}

cJXWinCheck::~cJXWinCheck() = default;

bool cJXWinCheck::SetBitmap(cIJXBuffer* bitmap) {
    mBitmap = bitmap;
    return true;
}

bool cJXWinCheck::SetFont(cJXFont* font) {
    mFont = font;
    return true;
}

void cJXWinCheck::SetChecked(bool checked) {
    if (checked != mChecked) {
        mChecked = checked;
        Invalidate();
    }
    // Runs even when the flag did not change, so a button whose look has drifted from it is
    // brought back.
    ShowCheckedOnButton();
}

void cJXWinCheck::ShowCheckedOnButton() {
    // The button shows the flag: a box checked by its owner (a dialog showing a saved setting) would
    // otherwise show the other state, and its next click would flip the two apart for good. A press
    // under way keeps its look until it ends.
    if (mButton == nullptr || gWinMgr == nullptr || !gWinMgr->IsLiveWindow(mButton))
        return;
    const int32_t state = mButton->GetToggleState();
    if (state == cJXWinTogglePushBtn::kPressingFromUp || state == cJXWinTogglePushBtn::kPressingFromDown)
        return;
    mButton->SetToggleState(mChecked ? cJXWinTogglePushBtn::kDown : cJXWinTogglePushBtn::kUp);
}

bool cJXWinCheck::Create() {
    // A second Create keeps a button that is still live and only works out the size again.
    if (mButton == nullptr || gWinMgr == nullptr || !gWinMgr->IsLiveWindow(mButton)) {
        mButton = new cJXWinTogglePushBtn();
        mButton->SetBitmap(mBitmap);
        if (!AddChild(mButton)) {
            // Without a window manager nobody else knows the button: it goes at once.
            if (gWinMgr != nullptr)
                gWinMgr->DestroyWindow(mButton);
            else
                delete mButton;
            mButton = nullptr;
            return false;
        }
        // A flag set before the button existed reaches its look here.
        ShowCheckedOnButton();
    }
    const cQLString& caption = GetCaption();
    int32_t captionWidth = 0;
    int32_t lineHeight = 0;
    if (mFont != nullptr && caption.GetLength() != 0) {
        captionWidth = mFont->MeasureText(caption.GetData(), static_cast<int32_t>(caption.GetLength()));
        lineHeight = mFont->GetLineHeight();
    }
    // A 20 wide button with a 50 wide caption gives 20 + 50 + 6 = 76; without a caption or font
    // the width stays 20.
    SetSize(mButton->GetWidth() + (captionWidth > 0 ? captionWidth + kCaptionGap : 0),
            std::max(mButton->GetHeight(), lineHeight));
    return cJXWin::Create();
}

bool cJXWinCheck::Paint() {
    const cQLString& caption = GetCaption();
    cIJXBuffer* buffer = GetDrawBuffer();
    if (caption.GetLength() == 0 || mFont == nullptr || buffer == nullptr || mButton == nullptr)
        return true;
    const JXRect& draw = GetDrawRect();
    const int32_t x = draw.left + mButton->GetWidth() + kCaptionGap;
    // Centres the text line: a height of 20 and a line height of 12 start the text 4 below the
    // top.
    const int32_t y = draw.top + (GetHeight() - mFont->GetLineHeight()) / 2;
    const auto length = static_cast<int32_t>(caption.GetLength());
    if (IsEnabled())
        mFont->DrawText(buffer, x, y, caption.GetData(), length);
    else
        mDisabledText.Draw(buffer, mFont, x, y, caption.GetData(), length);
    return true;
}

bool cJXWinCheck::OnNotify(uintptr_t code, uintptr_t parameter) {
    if (code == kJXNotifyClicked) {
        // Flipped before the owner is notified, so an owner that reads IsChecked on the notice
        // gets the new state.
        mChecked = !mChecked;
        Invalidate();
    }
    if (GetOwner() != nullptr && gWinMgr != nullptr)
        gWinMgr->PostWinMessage(GetOwner(), kJXEventNotify, code, parameter, 0);
    return true;
}

bool cJXWinCheck::OnFocusGained(cIJXWin*) {
    if (gWinMgr == nullptr)
        return false;
    // The check box does not keep the focus but hands it to its parent. The result tells whether
    // some window has the focus afterwards.
    gWinMgr->SetFocusWindow(GetParent());
    return gWinMgr->GetFocusWindow() != nullptr;
}
