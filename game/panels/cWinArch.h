// The build panel: undo and redo, twelve build tabs (each a family of build tools) and an item chooser
// with the choices of the current tab. It writes the player's picks into the panel state, which selects
// the tools, and reads the state back on every refresh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/gfx/controls/cJXWinGenDlg.h"

class CPState;
class cJXBMP;
class cJXFont;
class cJXWinPushBtn;
class cJXWinTogglePushBtn;
class cWinIC;

class cWinArch : public cJXWinGenDlg {
public:
    static constexpr int32_t kTabCount = 12;
    // The tab whose choices reach past the eight cells with Shift held.
    static constexpr int32_t kFloorTab = 3;
    static constexpr int32_t kWidth = 500;
    static constexpr int32_t kHeight = 150;

    explicit cWinArch(CPState* state);
    ~cWinArch() override;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override { return true; }
    bool OnNotify(uintptr_t code, uintptr_t senderOrValue) override;
    void Refresh(CPState* state);
    bool LoadChoiceImages();
    bool EndModal(int32_t result);

    cJXWinPushBtn* GetUndoButton() const { return mUndo; }
    cJXWinPushBtn* GetRedoButton() const { return mRedo; }
    cJXWinTogglePushBtn* GetTabButton(int32_t tab) const { return mTabs[tab]; }
    cWinIC* GetChooser() const { return mChooser; }
    // The image of the tab's choice, null when the tab has none.
    cJXBMP* GetChoiceImage(int32_t tab, int32_t choice) const;

private:
    CPState* mState;
    cJXWinPushBtn* mUndo = nullptr;
    cJXWinPushBtn* mRedo = nullptr;
    cJXWinTogglePushBtn* mTabs[kTabCount] = {};
    cWinIC* mChooser = nullptr;
    std::vector<std::unique_ptr<cJXBMP>> mChoiceImages[kTabCount];
    cJXFont* mCaptionFont = nullptr;
};
