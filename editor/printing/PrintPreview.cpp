#include "editor/printing/PrintPreview.h"

#include "editor/base/CDC.h"
#include "editor/base/CView.h"
#include "editor/base/DialogTemplate.h"
#include "editor/printing/ViewPrinting.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXWin.h"
#include "host/MessageBox.h"
#include "host/Printer.h"

namespace {

constexpr int kPreviewDotsPerInch = 75;
constexpr int32_t kShrink = 2;

// Shows the preview's picture.
class PreviewPage : public cJXWin {
public:
    explicit PreviewPage(const std::vector<uint8_t>* picture) : mPicture(picture) {}

    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer == nullptr || !buffer->LockColor(kJXLockPixels))
            return true;
        const JXRect& draw = GetDrawRect();
        const uint16_t black = buffer->MakeColor(0, 0, 0);
        const uint16_t white = buffer->MakeColor(255, 255, 255);
        for (int32_t y = 0; y < PrintPreviewDialog::kHeight; ++y) {
            const int32_t py = draw.top + y;
            for (int32_t x = 0; x < PrintPreviewDialog::kWidth; ++x) {
                const int32_t px = draw.left + x;
                if (px < 0 || py < 0 || px >= buffer->GetWidth() || py >= buffer->GetHeight())
                    continue;
                const uint8_t value = (*mPicture)[static_cast<size_t>(y) * PrintPreviewDialog::kWidth + x];
                buffer->PutPixel(px, py, value != 0 ? white : black);
            }
        }
        buffer->UnlockColor(kJXLockPixels);
        return true;
    }

private:
    const std::vector<uint8_t>* mPicture;
};

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(CView* view)
    : CDialog(kDialogPrintPreview), mView(view), mPicture(static_cast<size_t>(kWidth) * kHeight, 1) {
    RenderPage();
}

// The page drawn as the printer draws it, each 2 x 2 block of dots shown as one pixel, black when any
// of its dots is, so that lines of one dot stay visible.
void PrintPreviewDialog::RenderPage() {
    host::PrinterSettings settings;
    settings.output.clear();
    settings.dotsPerInch = kPreviewDotsPerInch;
    HDC printer = host::CreatePrinterDC(settings);
    if (printer == nullptr)
        return;
    DOCINFOA info{};
    info.cbSize = sizeof info;
    if (StartDocA(printer, &info) > 0 && StartPage(printer) > 0) {
        CDC page(printer);
        mView->OnDraw(&page);
        for (int32_t y = 0; y < kHeight * kShrink; ++y)
            for (int32_t x = 0; x < kWidth * kShrink; ++x)
                if (GetPixel(printer, x, y) == RGB(0, 0, 0))
                    mPicture[static_cast<size_t>(y / kShrink) * kWidth + x / kShrink] = 0;
        EndPage(printer);
        EndDoc(printer);
    }
    DeleteDC(printer);
}

cIJXWin* PrintPreviewDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont*) {
    return control.id == kControlPreviewPage ? new PreviewPage(&mPicture) : nullptr;
}

bool PrintPreviewDialog::OnCommand(uint32_t id) {
    if (id != kControlPreviewPrint)
        return CDialog::OnCommand(id);
    EndDialog(IDOK);
    return true;
}

void ShowPrintPreview(CView* view) {
    PrintPreviewDialog preview(view);
    if (preview.DoModal() == IDOK)
        PrintView(view, false);
}
