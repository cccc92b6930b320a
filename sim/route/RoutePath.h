// A route found by the planner: the points to walk through, in order.
#pragma once

#include <vector>

#include "sim/world/CTilePt.h"

float PointDistanceSquared(const WorldPoint& a, const WorldPoint& b);
// Replaces the point by the nearest point of the polyline in whole units; no points leave it.
void FindNearestRoutePoint(const std::vector<WorldPoint>& points, WorldPoint* point);

struct RoutePath {
    void FindNearestPoint(WorldPoint* point) const { FindNearestRoutePoint(points, point); }

    std::vector<WorldPoint> points;
};
