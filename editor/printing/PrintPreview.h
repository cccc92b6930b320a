// Print Preview: the view's page drawn by the chosen printer and shown shrunk in a window, with Print
// and Close.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/base/CDialog.h"

class CView;

class PrintPreviewDialog : public CDialog {
public:
    explicit PrintPreviewDialog(CView* view);
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    bool OnCommand(uint32_t id) override;

    // The page as shown: one byte per pixel, 0 black and 1 white, kWidth x kHeight (a Letter page less
    // margins, 8 x 10.5 inches).
    static constexpr int32_t kWidth = 300;
    static constexpr int32_t kHeight = 393;
    const std::vector<uint8_t>& Picture() const { return mPicture; }

private:
    void RenderPage();

    CView* mView;
    std::vector<uint8_t> mPicture;
};

// The dialog, modal; its Print button prints the view through the print dialog.
void ShowPrintPreview(CView* view);
