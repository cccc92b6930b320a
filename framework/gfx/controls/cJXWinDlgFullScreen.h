// Full-screen dialogs of the framework: a dialog over the whole root showing a background bitmap, or its
// fill; the splash dialog ends its modal run with 0 at any key or left click. Nothing in the game makes
// them yet.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"
#include "framework/gfx/controls/cJXWinDlg.h"

class cJXWinDlgFullScreen : public cJXWinDlg {
public:
    // Window flag 64, which no operation tests.
    static constexpr uint32_t kFullScreenFlag = 64;

    cJXWinDlgFullScreen();

    bool Create() override { return cJXWin::Create(); }
    bool Destroy() override { return true; }
    bool Paint() override;

    // Null for an empty name.
    virtual void SetName(const cIJXString* name);
    // Borrowed.
    void SetBackground(cIJXBuffer* bitmap) { mBackground = bitmap; }
    const cQLString& GetName() const { return mName; }

private:
    cIJXBuffer* mBackground = nullptr;
    cQLString mName;
};

class cJXWinDlgSplash : public cJXWinDlgFullScreen {
public:
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override { return EndModal(0); }
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override { return EndModal(0); }
};
