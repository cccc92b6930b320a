/*
 * Splits the area a scroll uncovers into a full-height column strip and a row strip cut short
 * where that column begins, so no pixel lies in both.
 */
#include "view/geometry/ExposedStrips.h"

#include <cstdlib>

namespace {

const JXRect kNone{0, 0, 0, 0};

}  // namespace

void ComputeExposedRects(const JXRect& viewport, int32_t dx, int32_t dy, JXRect& a, JXRect& b) {
    const int32_t width = viewport.right - viewport.left;
    const int32_t height = viewport.bottom - viewport.top;
    a = viewport;
    b = viewport;
    if (dx == 0) {
        a = kNone;
    } else if (std::abs(dx) >= width) {
        b = kNone;
        // Going on with a nonzero dy would move one edge of the emptied b.
        return;
    } else if (dx < 0) {
        // With left 0, width 640 and dx -10, a spans 630 to 640 and b keeps 0 to 630.
        a.left += width + dx;
        b.right = a.left;
    } else {
        a.right += dx - width;
        b.left = a.right;
    }
    if (dy == 0) {
        b = kNone;
    } else if (std::abs(dy) >= height) {
        a = JXRect{0, 0, width, height};
        b = kNone;
    } else if (dy < 0) {
        b.top += height + dy;
    } else {
        b.bottom += dy - height;
    }
}
