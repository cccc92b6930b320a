/*
 * Finds the spot on a polyline that lies nearest to a given point, by trying each corner and then
 * whole-unit samples along the segment that follows it.
 */
#include "sim/route/RoutePath.h"

#include <climits>
#include <cstddef>

// Left squared, as it only serves to compare distances and the order is the same without the root.
float PointDistanceSquared(const WorldPoint& a, const WorldPoint& b) {
    const float dv = static_cast<float>(a.v - b.v);
    const float dh = static_cast<float>(a.h - b.h);
    return dv * dv + dh * dh;
}

void FindNearestRoutePoint(const std::vector<WorldPoint>& points, WorldPoint* point) {
    if (points.empty()) {
        return;
    }
    // Segments are sampled a hundred times each.
    constexpr float kSampleStep = 0.01f;
    WorldPoint best = points.front();
    float bestDistance = PointDistanceSquared(best, *point);
    for (size_t i = 0; i < points.size(); ++i) {
        const WorldPoint& start = points[i];
        const float distance = PointDistanceSquared(start, *point);
        if (distance < bestDistance) {
            best = start;
            bestDistance = distance;
        }
        if (i + 1 >= points.size()) {
            break;
        }
        const WorldPoint& end = points[i + 1];
        // No sample equals this value, so the first one is not taken for a repeat.
        WorldPoint previous{.v = INT32_MIN, .h = INT32_MIN};
        // The segment's end is left to the next round, which tries it as a corner. On a segment
        // 300 units long the samples lie 3 units apart.
        for (float t = 0.0f; t < 1.0f; t += kSampleStep) {
            WorldPoint sample;
            sample.h =
                static_cast<int32_t>(static_cast<float>(start.h) + t * static_cast<float>(end.h - start.h) + 0.5f);
            sample.v =
                static_cast<int32_t>(static_cast<float>(start.v) + t * static_cast<float>(end.v - start.v) + 0.5f);
            if (sample.h == previous.h && sample.v == previous.v) {
                continue;
            }
            previous = sample;
            const float sampleDistance = PointDistanceSquared(sample, *point);
            if (sampleDistance < bestDistance) {
                best = sample;
                bestDistance = sampleDistance;
            }
        }
    }
    *point = best;
}
