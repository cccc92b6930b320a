/*
 * Does the arithmetic of regions held as lists of half-open rectangles: right and bottom edges lie
 * outside, so two rectangles that merely share an edge have no point in common and their
 * intersection is empty.
 */
#include "host/src/gdi/GdiObjects.h"

#include <algorithm>

namespace host::detail {

bool IsEmptyRect(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// An empty result is normalised to zeros, so inverted edges from rectangles that lie apart do not
// reach the caller.
RECT Intersection(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

std::vector<RECT> IntersectRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> out;
    for (const RECT& p : a) {
        for (const RECT& q : b) {
            const RECT r = Intersection(p, q);
            if (!IsEmptyRect(r))
                out.push_back(r);
        }
    }
    return out;
}

bool RectsContain(const std::vector<RECT>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

int RegionType(const std::vector<RECT>& rects) {
    return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT BoundsOf(const std::vector<RECT>& rects) {
    if (rects.empty())
        return RECT{0, 0, 0, 0};
    // Starting from the first rectangle and not from zeros matters: a lone (10, 10, 20, 20) would
    // otherwise grow to reach the origin.
    RECT box = rects.front();
    for (const RECT& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

}  // namespace host::detail
