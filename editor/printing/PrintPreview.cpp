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

// The page drawn as the chosen printer draws it (no file written), shrunk to the picture: a pixel is
// black when any dot of its block is, so that lines of one dot stay visible.
void PrintPreviewDialog::RenderPage() {
    host::PrinterSettings settings = host::CurrentPrinterSettings();
    settings.output.clear();
    settings.recordCalls = false;
    HDC printer = host::CreatePrinterDC(settings);
    if (printer == nullptr)
        return;
    DOCINFOA info{};
    info.cbSize = sizeof info;
    if (StartDocA(printer, &info) > 0 && StartPage(printer) > 0) {
        CDC page(printer);
        mView->OnDraw(&page);
        EndPage(printer);
        EndDoc(printer);
        int pitch = 0;
        const uint8_t* bits = host::PrinterPageBits(printer, &pitch);
        const int64_t width = GetDeviceCaps(printer, HORZRES);
        const int64_t height = GetDeviceCaps(printer, VERTRES);
        for (int64_t y = 0; bits != nullptr && y < height; ++y) {
            const uint8_t* row = bits + y * pitch;
            const int64_t shownY = y * kHeight / height;
            for (int64_t x = 0; x < width; ++x) {
                if (row[x >> 3] == 0xFF) {
                    x |= 7;  // a white byte: eight white dots
                    continue;
                }
                if ((row[x >> 3] & (0x80 >> (x & 7))) == 0)
                    mPicture[static_cast<size_t>(shownY * kWidth + x * kWidth / width)] = 0;
            }
        }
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
