// Pens, brushes and regions of the GDI layer. A region is a list of rectangles that never overlap, so
// a point lies in it when one rectangle holds it and a fill clipped by it fills each piece once.
#pragma once

#include <vector>

#include "host/Gdi.h"

namespace host::detail {

struct GdiPen : HPEN__ {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
    int selectCount = 0;
    bool stock = false;
};

struct GdiBrush : HBRUSH__ {
    COLORREF color = RGB(255, 255, 255);
    int selectCount = 0;
    bool stock = false;
};

struct GdiRegion : HRGN__ {
    std::vector<RECT> rects;
};

// Empty unless left < right and top < bottom.
bool IsEmptyRect(const RECT& r);
RECT Intersection(const RECT& a, const RECT& b);
// The pieces common to both lists; disjoint lists give disjoint pieces.
std::vector<RECT> IntersectRects(const std::vector<RECT>& a, const std::vector<RECT>& b);
bool RectsContain(const std::vector<RECT>& rects, int x, int y);
// NULLREGION, SIMPLEREGION or COMPLEXREGION, and the bounding box (all zero when empty).
int RegionType(const std::vector<RECT>& rects);
RECT BoundsOf(const std::vector<RECT>& rects);

}  // namespace host::detail
