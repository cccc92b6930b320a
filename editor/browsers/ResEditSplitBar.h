// The band between the resource browser's file list and its tree: it shows the chosen file's line
// and, dragged with the left button, moves the border between list and tree.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinText.h"

class ResEditDialog;

class ResEditSplitBar : public cJXWinText {
public:
    explicit ResEditSplitBar(ResEditDialog* dialog) : mDialog(dialog) {}

    // The dialog is gone: the bar only draws.
    void ForgetDialog() { mDialog = nullptr; }

    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;

private:
    ResEditDialog* mDialog;
};
