// Finds a short walk inside the mover's room to the best of several goal points. Free space is cut into
// rectangles grown only where the search looks; a best-first search runs over them, and the corners of
// the resulting polyline then slide along the openings between rectangles to shorten it. Moving from
// room to room through doors is the caller's business: here a door tile belongs to the room.
// One planner serves one routing attempt.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/route/RoutePath.h"
#include "sim/route/RoutePlan.h"
#include "sim/route/RouteQuery.h"

class RoutePlanner {
public:
    // A search stops after this many steps per goal, smoothing included.
    static constexpr int32_t kIterationsPerGoal = 100;
    // Rooms this large and this empty cut free space into pieces of at most kMaximumFreeSize.
    static constexpr int32_t kLimitMinimumTiles = 100;
    static constexpr float kLimitMaximumDensity = 0.2f;
    static constexpr int32_t kMaximumFreeSize = 160;

    enum State : int32_t { kFinished = 0, kSearching = 1, kSmoothing = 2, kNotStarted = -1 };

    // The route for the query appended to `path`, as points to walk through. False, with `path`
    // unchanged, when the target has no room or no goal can be reached within the iteration cap. The
    // query's goal list gets the index of the goal reached.
    bool FindRoute(const RouteQuery& query, RoutePath* path);

    // The search itself, for a plan set up by hand.
    void Begin(const RoutePlan& plan);
    void Step();
    int32_t GetState() const { return state_; }
    int32_t GetIterations() const { return iterations_; }
    int32_t GetReachedGoal() const { return reachedGoal_; }
    const std::vector<RoutePoint>& GetPoints() const { return points_; }
    const std::vector<RouteRect>& GetFreeRects() const { return freeRects_; }

    // While on, FindRoute writes every plan to RoutePlan::kDumpFile. The game never turns it on.
    static void SetDumpEnabled(bool on) { dumpEnabled_ = on; }

private:
    struct Node {
        int32_t goal = -1;
        int32_t rect = -1;
        int32_t neighbourCount = -1;  // -1 until the list is built
        int32_t firstNeighbour = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t parent = -1;
        float f = 0.0f;
        float g = 0.0f;
        float h = 0.0f;
    };

    void BuildGraph();
    bool GrowFreeRect(RouteRect* rect);
    bool IsFree(const RouteRect& rect) const;
    int32_t FindOrAddNode(int32_t goal, int32_t rect);
    void FindNeighbours(int32_t node);
    int32_t GetNeighbourCount(int32_t node);
    float EdgeCost(int32_t from, int32_t to, int32_t* x, int32_t* y) const;
    float Heuristic(int32_t node) const;
    bool SearchStep();
    void BuildPath();
    bool SmoothStep();

    RoutePlan plan_;
    std::vector<RouteRect> freeRects_;
    std::vector<RouteRect> obstacles_;
    std::vector<int32_t> goalRectNode_;
    std::vector<int32_t> startRectNode_;
    std::vector<int32_t> neighbours_;
    std::vector<Node> nodes_;
    std::vector<int32_t> chain_;
    std::vector<int32_t> pathNodes_;
    std::vector<RoutePoint> points_;
    int32_t state_ = kNotStarted;
    int32_t iterations_ = 0;
    std::vector<int32_t> open_;
    std::vector<int32_t> closed_;
    int32_t current_ = 0;
    int32_t reachedGoal_ = -1;
    int32_t passes_ = 0;

    static bool dumpEnabled_;
};
