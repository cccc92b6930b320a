// How a view's drawing lies on printed pages. The view, as wide as its window (or as its widest line
// when that is wider), fills the page's width; the pages run down the view, each ending before the
// first line its bottom edge would cut, and each later page keeps the first page's top margin. The
// printed font is the view's face and size scaled like the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/base/CDC.h"
#include "host/Gdi.h"

class CView;

class ViewPageLayout {
public:
    // The printed font's height in view pixels (the em, as the plain look's font is sized).
    static constexpr int32_t kFontHeight = 12;
    // The font of a page at `scale` dots a view pixel; the caller deletes it.
    static HFONT MakeFont(double scale);

    // Lays out `view` on pages of `pageWidth` x `pageHeight` dots of `printer`, which measures the
    // view's lines (its font is kept).
    static ViewPageLayout Make(CView* view, HDC printer, int32_t pageWidth, int32_t pageHeight);
    // The same from the boxes of the view's lines and its width in view pixels (0: no window).
    static ViewPageLayout FromBoxes(std::vector<JXRect> boxes, int32_t viewWidth, int32_t pageWidth,
                                    int32_t pageHeight);

    double Scale() const { return mScale; }
    // At least 1: an empty view prints one blank page.
    int32_t PageCount() const { return static_cast<int32_t>(mTops.size()); }
    // Page `index` (from 0).
    PrintedPagePlace Page(int32_t index) const;

private:
    double mScale = 1.0;
    std::vector<int32_t> mTops{0};
};
