// How far a walker strays from the route it walks, for the tests that follow people along their routes.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/world/CTilePt.h"

// How far (h, v) lies from the nearest leg of a route, in world units; the route's last point only gives
// the heading and makes no leg, so a route of fewer than three points has none (0).
inline float DistanceFromLegs(const std::vector<WorldPoint>& route, float h, float v) {
    float nearest = route.size() < 3 ? 0.0f : 1e9f;
    for (size_t i = 0; i + 2 < route.size(); ++i) {
        const float ax = static_cast<float>(route[i].h), ay = static_cast<float>(route[i].v);
        const float lx = static_cast<float>(route[i + 1].h) - ax, ly = static_cast<float>(route[i + 1].v) - ay;
        const float length2 = lx * lx + ly * ly;
        const float t = length2 > 0.0f ? std::clamp(((h - ax) * lx + (v - ay) * ly) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, std::hypot(ax + t * lx - h, ay + t * ly - v));
    }
    return nearest;
}
