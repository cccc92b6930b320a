/*
 * Splits a view's drawing into printed pages. A measuring pass through the view's own OnDraw
 * collects the boxes of its lines, from which one scale and an ascending list of page tops in view
 * pixels are worked out. Page then turns an index into the strip of the view to be drawn at that
 * scale.
 */
#include "editor/printing/ViewPageLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/base/CView.h"

namespace {

constexpr char kPrintFace[] = "MS Sans Serif";

}  // namespace

HFONT ViewPageLayout::MakeFont(double scale) {
    // A negative height asks for the em height instead of the cell height. At least 1, because
    // CreateFont reads 0 as a default size.
    const int height = std::max(1, static_cast<int>(std::lround(kFontHeight * scale)));
    return CreateFontA(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       NONANTIALIASED_QUALITY, VARIABLE_PITCH, kPrintFace);
}

ViewPageLayout ViewPageLayout::Make(CView* view, HDC printer, int32_t pageWidth, int32_t pageHeight) {
    std::vector<JXRect> boxes;
    HFONT font = MakeFont(1.0);
    HGDIOBJ kept = font != nullptr ? SelectObject(printer, font) : nullptr;
    CDC measurer(printer, &boxes);
    view->OnDraw(&measurer);
    if (font != nullptr) {
        // A font still selected in a context must not be deleted, so the earlier one goes back
        // first.
        SelectObject(printer, kept);
        DeleteObject(font);
    }
    const int32_t viewWidth = view->GetWindow() != nullptr ? view->GetWindow()->GetWidth() : 0;
    return FromBoxes(std::move(boxes), viewWidth, pageWidth, pageHeight);
}

ViewPageLayout ViewPageLayout::FromBoxes(std::vector<JXRect> boxes, int32_t viewWidth, int32_t pageWidth,
                                         int32_t pageHeight) {
    ViewPageLayout layout;
    int32_t left = 0;
    int32_t right = 0;
    int32_t margin = 0;
    if (!boxes.empty()) {
        left = boxes.front().left;
        margin = boxes.front().top;
        for (const JXRect& box : boxes) {
            left = std::min(left, box.left);
            right = std::max(right, box.right);
            margin = std::min(margin, box.top);
        }
    }
    // The widest line keeps as much room on its right as the view keeps on the left of its lines.
    const int32_t width = std::max({viewWidth, right + std::max(left, 0), 1});
    // With a view width of 400, lines from 10 to 500 and a page of 5100 dots, the width is 510 and
    // the scale 10.
    layout.mScale = static_cast<double>(std::max(pageWidth, 1)) / width;
    const double pageRows = std::max(pageHeight, 1) / layout.mScale;
    margin = std::max(margin, 0);
    // Breaks are found in one pass downwards, which needs the boxes ordered by their tops.
    std::sort(boxes.begin(), boxes.end(), [](const JXRect& a, const JXRect& b) { return a.top < b.top; });
    for (const JXRect& box : boxes) {
        const int32_t top = layout.mTops.back();
        if (box.bottom <= top + pageRows || box.top <= top)
            continue;  // it fits, or it would not fit on a page of its own either
        // With 660 rows a page and margin 10, a box from 650 to 670 starts a page at 640. The top
        // + 1 keeps the tops strictly rising when the margin reaches back past the current page.
        layout.mTops.push_back(std::max(box.top - margin, top + 1));
    }
    return layout;
}

PrintedPagePlace ViewPageLayout::Page(int32_t index) const {
    PrintedPagePlace place;
    place.scale = mScale;
    if (index < 0 || index >= PageCount())
        return place;
    const auto i = static_cast<size_t>(index);
    place.top = mTops[i];
    // A page ends where the next begins; the last has no lower limit.
    place.bottom = i + 1 < mTops.size() ? mTops[i + 1] : std::numeric_limits<int32_t>::max();
    return place;
}
