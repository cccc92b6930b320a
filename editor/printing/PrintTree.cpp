/*
 * Prints tree diagrams as documents on a printer context, cutting each diagram into tiles and
 * giving each tile a page with a caption over a clipped part of the drawing. The dialog functions
 * obtain the context, hand it to the document functions and delete it; those put the start and end
 * of the document around the page loop. The loop makes the printer the current port while it runs,
 * since the diagram's text goes to that port and not to a context passed along.
 */
#include "editor/printing/PrintTree.h"

#include <cstdio>

#include "editor/base/ResFileName.h"
#include "editor/diagrams/TreeDiagram.h"
#include "editor/printing/PrintPageLayout.h"
#include "editor/printing/PrintTransform.h"
#include "host/Printer.h"
#include "resfile/files/iResFile.h"
#include "resfile/toolbox/MacFont.h"
#include "sim/tree/Behavior.h"

namespace {

// The size a 32-bit DOCINFO record gives itself.
constexpr int kDocInfoSize = 20;
// Despite the name, this face and size are selected while the diagram is drawn; the caption uses
// the font that was selected before.
constexpr char kCaptionFace[] = "Arial";
constexpr int16_t kCaptionPoints = 5;

// True when the document was started.
bool StartDocument(HDC dc, const std::string& name) {
    DOCINFOA info{};
    info.cbSize = kDocInfoSize;
    info.lpszDocName = name.c_str();
    return StartDocA(dc, &info) > 0;
}

void PrintCaption(HDC dc, const PrintPageLayout& layout, const std::string& base, const PrintTile& tile,
                  int32_t columns, int32_t rows) {
    std::string caption = base;
    if (columns > 1 || rows > 1) {
        char numbers[64];
        // Column before row, both counted from 1: column 1, row 0 of 3 columns and 2 rows adds "
        // (2/3, 1/2)".
        std::snprintf(numbers, sizeof numbers, " (%d/%d, %d/%d)", static_cast<int>(tile.column + 1),
                      static_cast<int>(columns), static_cast<int>(tile.row + 1), static_cast<int>(rows));
        caption += numbers;
    }
    RECT page = layout.pageRect;
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &page,
              DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace

void GetTreeDocumentName(TreeDiagram* diagram, std::string* out) {
    Behavior* behavior = diagram->GetBehavior();
    iResFile* file =
        behavior != nullptr && diagram->GetTreeId() >= 0 ? behavior->GetFileOfTree(diagram->GetTreeId()) : nullptr;
    *out = file != nullptr ? ResFileName(file) + ":" + diagram->GetName() : diagram->GetName();
}

void PrintTree(TreeDiagram* diagram, HDC dc) {
    std::string name;
    GetTreeDocumentName(diagram, &name);
    if (!StartDocument(dc, name))
        return;
    PrintTreePages(diagram, dc);
    EndDoc(dc);
}

void PrintTrees(const std::vector<TreeDiagram*>& diagrams, HDC dc) {
    if (diagrams.empty())
        return;
    // The first diagram's behaviour names the document for the whole list.
    Behavior* behavior = diagrams.front()->GetBehavior();
    const std::string name = "Trees from " + ResFileName(behavior != nullptr ? behavior->GetPrivateFile() : nullptr);
    if (!StartDocument(dc, name))
        return;
    for (TreeDiagram* diagram : diagrams)
        PrintTreePages(diagram, dc);
    EndDoc(dc);
}

namespace {

// The printer the user chose in the print dialog; null when cancelled.
HDC ChoosePrinter() {
    // PD_RETURNDC makes the dialog create the context, which the caller must delete. Null stands
    // for a dialog error as well as for a cancel.
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.Flags = PD_RETURNDC;
    return PrintDlgA(&dialog) ? dialog.hDC : nullptr;
}

}  // namespace

bool PrintTreeFromDialog(TreeDiagram* diagram) {
    HDC dc = ChoosePrinter();
    if (dc == nullptr)
        return false;
    PrintTree(diagram, dc);
    DeleteDC(dc);
    // True says that a printer was chosen; PrintTree reports no result of its own.
    return true;
}

bool PrintTreesFromDialog(const std::vector<TreeDiagram*>& diagrams) {
    HDC dc = ChoosePrinter();
    if (dc == nullptr)
        return false;
    PrintTrees(diagrams, dc);
    DeleteDC(dc);
    return true;
}

void PrintTreePages(TreeDiagram* diagram, HDC dc) {
    std::string base;
    GetTreeDocumentName(diagram, &base);
    MacPort saved;
    MacGetPort(&saved);
    MacSetPortDC(dc);
    {
        MacFont arial(kCaptionFace, kCaptionPoints, 0);
        MacFont replaced;
        arial.Select(&replaced);
        const int32_t captionHeight = replaced.GetHeight();

        MacRect bounds;
        diagram->GetBounds(&bounds);
        PrintPageLayout layout;
        layout.Init(bounds, dc, captionHeight);
        int32_t columns = 0;
        int32_t rows = 0;
        layout.CountPages(&columns, &rows);
        PrintTile tile;
        layout.FirstTile(&tile);
        do {
            // In a do-while loop, continue still evaluates NextTile, so a page that fails to start
            // is passed over and the loop goes on.
            if (StartPage(dc) <= 0)
                continue;
            replaced.Select();
            PrintCaption(dc, layout, base, tile, columns, rows);
            arial.Select();

            // GetClipRgn returns 1 only when a clip region is set; that is remembered so the same
            // state can be put back after the tile.
            HRGN kept = CreateRectRgn(0, 0, 0, 0);
            const bool hadClip = GetClipRgn(dc, kept) == 1;
            HRGN print = CreateRectRgn(layout.printRect.left, layout.printRect.top, layout.printRect.right,
                                       layout.printRect.bottom);
            // SelectClipRgn works on a copy, so the region can be deleted at once.
            SelectClipRgn(dc, print);
            DeleteObject(print);

            PrintTransform transform;
            // Raising the top by the caption height moves the drawing down the page: with height
            // 10 and vertical scale 2, the tile's top row lands at dot 20.
            transform.Init(RECT{tile.left, tile.top - captionHeight, tile.right, tile.bottom}, layout.horizontalScale,
                           layout.verticalScale);
            diagram->Print(transform);

            SelectClipRgn(dc, hadClip ? kept : nullptr);
            DeleteObject(kept);
            EndPage(dc);
        } while (layout.NextTile(&tile));
        // The earlier font goes back before the block ends the life of both font objects, and the
        // port is restored only after that.
        replaced.Select();
    }
    MacSetPort(saved);
}
