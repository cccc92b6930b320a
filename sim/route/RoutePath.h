// A route found by the planner: the points to walk through, in order.
#pragma once

#include <vector>

#include "sim/world/CTilePt.h"

float PointDistanceSquared(const WorldPoint& a, const WorldPoint& b);

struct RoutePath {
    // Replaces the point by the nearest point of the polyline in whole units; an empty path leaves it.
    void FindNearestPoint(WorldPoint* point) const;

    std::vector<WorldPoint> points;
};
