// One search of the route planner as set up from a query: the start, the goal rectangles with their
// costs, the obstacles and the switches of the search.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/route/RouteRect.h"

struct RouteGoalRect {
    RouteRect rect;
    int32_t cost = 0;
};

struct RoutePlan {
    // Written when the route dump is on, replacing the file.
    static constexpr const char* kDumpFile = "./routefile.rte";
    static constexpr int32_t kDumpFormat = 3;

    // Writes the plan as text; false when the file cannot be opened.
    bool WriteDump(const char* path) const;

    std::vector<RouteGoalRect> goals;
    std::vector<RouteRect> obstacles;
    int32_t startX = 0;
    int32_t startY = 0;
    // 0: the path ends at the centre of the reached goal's rectangle.
    int16_t exactEnd = 0;
    int32_t spare = 0;
    int16_t dumpValue = 1;
    int16_t aspectLimit = 0;
    int32_t aspectRatio = 0;
    // When set, no free rectangle grows wider or taller than maximumSize.
    int16_t limitSize = 0;
    int32_t maximumSize = 0;
    // Shorten the path after the search.
    int16_t smooth = 1;
};
