// The base of the framework's modal dialogs: a window that ends its modal run with a result and hands a
// key to the child whose hot key it is.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cIJXWinDlg.h"

class cJXWinDlg : public cJXWin, public cIJXWinDlg {
public:
    cJXWinDlg() = default;
    ~cJXWinDlg() override;

    // Answers the dialog interface; every other id is the window's.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    bool EndModal(int32_t result) override;

    // The first direct child with the key as hot key takes the focus and the key; false without one
    // (keys are not passed to the parent).
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
};
