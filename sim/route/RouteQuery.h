// What a caller asks of the route planner: who walks, for which object, and the candidate goal points
// with their scores.
#pragma once

#include <cstdint>
#include <vector>

class ObjectModule;

struct RouteGoal {
    int32_t y = 0;
    int32_t x = 0;
    // Goals scoring 0 or below are ignored.
    int32_t score = 0;
    // The caller's own.
    int16_t userA = 0;
    int16_t userB = 0;
};

struct RouteGoalList {
    std::vector<RouteGoal> goals;
    // Written by the planner: the index of the goal reached, -1 when none.
    int32_t chosen = -1;
    int32_t bestScore = 0;
};

struct RouteQuery {
    // The plot's objects; their world and its rooms come with them.
    ObjectModule* objects = nullptr;
    int16_t moverId = 0;
    int16_t targetId = 0;
    // Null: the route leads to the target's own position.
    RouteGoalList* goals = nullptr;
    // World units charged per point of score below the best.
    int32_t weight = 16;
};
