// A rectangle of the route planner in world units (sixteenths of a tile): x is a point's h, y its v,
// y grows downward. Rectangles that only touch do not overlap.
#pragma once

#include <algorithm>
#include <cstdint>

// A point of the planner: x is h, y is v.
struct RoutePoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const RoutePoint&) const = default;
};

struct RouteRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Overlaps(const RouteRect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    RouteRect Inflated(int32_t by) const { return {left - by, top - by, right + by, bottom + by}; }
    RouteRect Intersection(const RouteRect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const RouteRect&) const = default;
};
