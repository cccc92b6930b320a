// A drawn rectangle on the screen (left, top, right, bottom in pixels, right and bottom outside); the empty one has its
// left and top at the largest value and its right and bottom at the smallest, so that a union with it is the other.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

struct DrawRect {
    int32_t left = INT_MAX;
    int32_t top = INT_MAX;
    int32_t right = INT_MIN;
    int32_t bottom = INT_MIN;

    bool IsEmpty() const { return left >= right || top >= bottom; }
    bool operator==(const DrawRect&) const = default;
};

// The smallest rectangle covering both; an empty one adds nothing.
inline DrawRect RectUnion(const DrawRect& a, const DrawRect& b) {
    if (b.IsEmpty()) {
        return a;
    }
    if (a.IsEmpty()) {
        return b;
    }
    return DrawRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}
