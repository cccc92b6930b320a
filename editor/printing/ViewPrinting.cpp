#include "editor/printing/ViewPrinting.h"

#include "editor/base/CDC.h"
#include "editor/base/CView.h"
#include "editor/printing/PrintPreview.h"
#include "editor/printing/ViewPageLayout.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/resources/EditorStringIds.h"
#include "host/Printer.h"
#include "host/ShownName.h"
#include "resfile/base/PString.h"

namespace {

constexpr int kDocInfoSize = 20;

// The view's pages on an open printer context; false when the printer failed. One dot a pixel would
// leave the view a few centimetres wide in the corner of a page of many dots an inch, so the view is
// scaled to the page's width and runs on over as many pages as it needs.
bool PrintPages(CView* view, HDC dc) {
    const std::string name = EditorString(kStringAppTitle);
    DOCINFOA info{};
    info.cbSize = kDocInfoSize;
    info.lpszDocName = name.c_str();
    if (StartDocA(dc, &info) <= 0)
        return false;
    const ViewPageLayout layout =
        ViewPageLayout::Make(view, dc, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    for (int32_t page = 0; page < layout.PageCount(); ++page) {
        if (StartPage(dc) <= 0) {
            AbortDoc(dc);
            return false;
        }
        DrawViewPage(view, dc, layout, page);
        if (EndPage(dc) <= 0) {
            AbortDoc(dc);
            return false;
        }
    }
    return EndDoc(dc) > 0;
}

}  // namespace

void DrawViewPage(CView* view, HDC dc, const ViewPageLayout& layout, int32_t page) {
    HFONT font = ViewPageLayout::MakeFont(layout.Scale());
    HGDIOBJ kept = font != nullptr ? SelectObject(dc, font) : nullptr;
    CDC drawn(dc, layout.Page(page));
    view->OnDraw(&drawn);
    if (font != nullptr) {
        SelectObject(dc, kept);
        DeleteObject(font);
    }
}

bool PrintView(CView* view, bool direct) {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.Flags = PD_RETURNDC | (direct ? PD_RETURNDEFAULT : 0);
    if (!PrintDlgA(&dialog))
        return false;
    const bool printed = PrintPages(view, dialog.hDC);
    DeleteDC(dialog.hDC);
    if (!printed) {
        // The page that could not be written is named, so the failure is not silent.
        const std::string file = host::PrinterPageFile(host::CurrentPrinterSettings().output, 1);
        ShowAlertCStr(("The printed page could not be written to \"" + host::ShownName(file) + "\".").c_str());
    }
    return printed;
}

bool RunViewPrintCommand(CView* view, uint32_t id) {
    switch (id) {
        case kCmdFilePrint:
            PrintView(view, false);
            return true;
        case kCmdFilePrintDirect:
            PrintView(view, true);
            return true;
        case kCmdFilePrintPreview:
            ShowPrintPreview(view);
            return true;
        default:
            return false;
    }
}
