#include "host/src/WindowBeside.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace host::detail {

namespace {

// `at` moved inside [low, high - size], the low edge winning when the size does not fit.
int Clamp(int at, int size, int low, int high) {
    return std::max(low, std::min(at, high - size));
}

int64_t Overlap(const RECT& a, const RECT& b) {
    const int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

POINT PlaceWindowBeside(const RECT& bounds, const RECT& shown, int width, int height) {
    const int centredX = shown.left + (shown.right - shown.left - width) / 2;
    // Beside each side, then pushed into the corners of the screen, which a large window may need to
    // leave most of the shown one free.
    const std::initializer_list<POINT> candidates = {
        {shown.right, shown.top},          {shown.left - width, shown.top},
        {centredX, shown.bottom},          {centredX, shown.top - height},
        {shown.right, shown.bottom},       {shown.left - width, shown.bottom},
        {shown.right, shown.top - height}, {shown.left - width, shown.top - height},
    };
    POINT best{};
    int64_t bestOverlap = -1;
    for (const POINT& candidate : candidates) {
        const POINT at{Clamp(candidate.x, width, bounds.left, bounds.right),
                       Clamp(candidate.y, height, bounds.top, bounds.bottom)};
        const int64_t overlap = Overlap(RECT{at.x, at.y, at.x + width, at.y + height}, shown);
        if (bestOverlap < 0 || overlap < bestOverlap) {
            best = at;
            bestOverlap = overlap;
        }
    }
    return best;
}

}  // namespace host::detail
