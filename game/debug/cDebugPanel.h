// The debug panel the main game view shows with 'D': a movable dark dialog with one text on it.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "game/debug/DebugPanelClose.h"

class cDebugPanel : public cJXWinGenDlg {
public:
    static constexpr JXRect kRect{5, 5, 405, 305};
    static constexpr const char* kText = "Oops!";
    static constexpr int32_t kTextX = 5;
    static constexpr int32_t kTextY = 5;

    cDebugPanel();
    ~cDebugPanel() override;

    // Without a close call the panel ends its modal run with DebugPanels::kClosedResult for Escape and the text's
    // click.
    void SetClose(DebugPanelClose close) { mClose = std::move(close); }
    cIJXWin* GetText() const { return mText; }

    bool Create() override;
    bool Destroy() override;
    bool OnChar(uint32_t character) override;
    bool OnNotify(uintptr_t code, uintptr_t control) override;
    // The base dialog's drag, with the house picture restored where the panel stood.
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    // Posts the end of the panel's modal run with the result.
    bool EndModal(int32_t result);

private:
    void RequestClose();

    cIJXWin* mText = nullptr;
    DebugPanelClose mClose;
    // The text under the last left press; a release over it is the text's click.
    bool mPressOnText = false;
    JXPoint mPressPlace{0, 0};
};
