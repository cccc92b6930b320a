// The fixed left part of the control panel: funds, time and family name, and the buttons that turn and
// zoom the house view, choose how walls are shown and switch the panel's mode. Every button writes into
// the panel state; the refresh reads the state back, so the buttons always show it.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinGenDlg.h"

class CPState;
class cJXFont;
class cJXWinNicePushBtn;

class cWinViewControl : public cJXWinGenDlg {
public:
    static constexpr int32_t kButtonCount = 15;
    // The buttons by number.
    static constexpr int32_t kDecoration = 0;
    static constexpr int32_t kRotateDown = 1;
    static constexpr int32_t kRotateUp = 2;
    static constexpr int32_t kZoomIn = 3;
    static constexpr int32_t kZoomOut = 4;
    static constexpr int32_t kWallsUp = 5;
    static constexpr int32_t kCutaway = 6;
    static constexpr int32_t kWallsDown = 7;
    static constexpr int32_t kLive = 8;
    static constexpr int32_t kBuy = 9;
    static constexpr int32_t kBuild = 10;
    static constexpr int32_t kOptions = 11;
    static constexpr int32_t kFunds = 12;
    static constexpr int32_t kTime = 13;
    static constexpr int32_t kFamily = 14;

    explicit cWinViewControl(CPState* state);
    ~cWinViewControl() override;

    bool Create() override;
    bool Destroy() override;
    bool OnNotify(uintptr_t code, uintptr_t sender) override;
    void Refresh(CPState* state);
    bool EndModal(int32_t result);

    cJXWinNicePushBtn* GetButton(int32_t n) const { return mButtons[n]; }
    // How often a label's text was replaced (a label repaints only then).
    int32_t GetLabelChanges() const { return mLabelChanges; }

private:
    void SetLabel(int32_t button, const std::string& text);

    CPState* mState;
    cJXWinNicePushBtn* mButtons[kButtonCount] = {};
    cJXFont* mLabelFont = nullptr;
    int32_t mLabelChanges = 0;
};
