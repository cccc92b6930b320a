/*
 * Finds a walk across a room by an A* search over free rectangles that are grown on demand between
 * the obstacles. FindRoute turns the query into a plan, Begin sets up the graph and Step is called
 * until the search and then the smoothing are done. A node is a pair of goal and rectangle, so
 * each goal has its own layer of the graph over rectangles that all layers share. The node table,
 * the rectangles and the neighbour list are members that grow during the search, so indices stay
 * good where references and iterators may not.
 */
#include "sim/route/RoutePlanner.h"

#include <algorithm>
#include <cmath>

#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/route/RoomObstacles.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cFixedWorld.h"

bool RoutePlanner::dumpEnabled_ = false;

namespace {

// BuildGraph must add these two nodes first, in this order, for the numbers to hold.
constexpr int32_t kStartNode = 0;
constexpr int32_t kEndNode = 1;
// Bits of object data word 8 that keep an object out of the walker's way.
constexpr int16_t kNotAnObstacleFlag = 0x0004;
// Steps of a growing rectangle without a size limit, and the moves it may make.
constexpr int32_t kGrowStep = 32;
constexpr int32_t kGrowBudget = 200;
// Smoothing starts by sliding corners this far.
constexpr int32_t kSmoothFirstStep = 100;

float Distance(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const float dx = static_cast<float>(x1 - x0);
    const float dy = static_cast<float>(y1 - y0);
    return std::sqrt(dx * dx + dy * dy);
}

// For a goal one unit wide at x = 40 the division gives (40 + 41) / 2 = 40, the goal's own point.
RoutePoint Centre(const RouteRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The footprint is stored as bottom, right, top, left, the reverse of the rectangle's order.
RouteRect FootprintRect(const cXObject& object) {
    const int32_t* f = object.GetFootprint();
    return {f[3], f[2], f[1], f[0]};
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void Erase(std::vector<int32_t>* list, int32_t value) {
    const auto it = std::find(list->begin(), list->end(), value);
    if (it != list->end()) {
        list->erase(it);
    }
}

}  // namespace

// Plans in the mover's room only and appends the points to `path` without clearing it. When the
// query has no goal list, the target's position is the single goal. The result is false when an
// object, the world or the target's room is not found, or when the search ends without reaching a
// goal.
bool RoutePlanner::FindRoute(const RouteQuery& query, RoutePath* path) {
    ObjectModule& objects = *query.objects;
    const cXObject* mover = objects.GetObject(query.moverId);
    const cXObject* target = objects.GetObject(query.targetId);
    if (mover == nullptr || target == nullptr || objects.GetWorld() == nullptr) {
        return false;
    }
    const int16_t room = mover->GetData(kDataRoom);

    RoutePlan plan;
    BuildRoomObstacles(objects, room, &plan.obstacles, kRouteObstacleInflation);
    const RouteRect moverRect = FootprintRect(*mover);
    const WorldPoint& start = mover->GetPosition();
    const RouteRect startPoint{start.h, start.v, start.h + 1, start.v + 1};
    for (const cXObject* object = objects.GetHead(); object != nullptr; object = object->GetNext()) {
        const RouteRect rect = FootprintRect(*object);
        // Things inside a container and things that already overlap the mover are left out; the
        // latter would cover the start, from which no free rectangle could then grow.
        if (object == mover || object->GetData(kDataRoom) != room || object->GetData(kDataContainerId) != 0 ||
            (object->GetData(kDataFlags) & kNotAnObstacleFlag) != 0 || rect.Overlaps(moverRect)) {
            continue;
        }
        // People walk anywhere along their routes and may stop closer together than a person's margin
        // (a walk refused beside a taken end): one whose margin holds the mover's start would leave the
        // mover no room to start from, and two such people could never walk again.
        const RouteRect inflated = rect.Inflated(kRouteObstacleInflation);
        if (object->IsPerson() && inflated.Overlaps(startPoint)) {
            continue;
        }
        // A walk cut short may leave the mover within a thing's margin (beside the bed, off its tile's
        // middle): the thing itself still stands in the way, but its margin would leave no room to start.
        plan.obstacles.push_back(inflated.Overlaps(startPoint) ? rect : inflated);
    }

    // Cleared before the search, so that a search without success does not leave an earlier choice
    // standing.
    if (query.goals != nullptr) {
        query.goals->chosen = -1;
    }
    std::vector<int32_t> goalIndex;
    if (query.goals != nullptr) {
        for (size_t i = 0; i < query.goals->goals.size(); ++i) {
            const RouteGoal& goal = query.goals->goals[i];
            if (goal.score > 0) {
                // A worse score is turned into extra walking distance. With a best score of 10 and
                // a weight of 4, a place that scores 7 costs (10 - 7) * 4 = 12 units, so it wins
                // only when its way is more than 12 units shorter.
                plan.goals.push_back(
                    {{goal.x, goal.y, goal.x + 1, goal.y + 1}, (query.goals->bestScore - goal.score) * query.weight});
                // Places with a score of 0 or less are skipped, so plan goal numbers differ from
                // the query's; this list leads back from one to the other.
                goalIndex.push_back(static_cast<int32_t>(i));
            }
        }
    } else {
        const WorldPoint& at = target->GetPosition();
        plan.goals.push_back({{at.h, at.v, at.h + 1, at.v + 1}, 0});
    }

    RoomManager* rooms = objects.GetWorld()->GetRoomManager();
    Room* targetRoom = rooms != nullptr ? rooms->GetRoom(target->GetData(kDataRoom)) : nullptr;
    if (targetRoom == nullptr) {
        return false;
    }
    if (targetRoom->GetObjectDensity() <= kLimitMaximumDensity && targetRoom->GetTileCount() >= kLimitMinimumTiles) {
        plan.limitSize = 1;
        plan.maximumSize = kMaximumFreeSize;
    }
    plan.startX = mover->GetPosition().h;
    plan.startY = mover->GetPosition().v;
    plan.exactEnd = 0;
    plan.dumpValue = 1;
    plan.smooth = 1;
    plan.aspectLimit = 0;
    if (dumpEnabled_) {
        plan.WriteDump(RoutePlan::kDumpFile);
    }

    Begin(plan);
    // The steps of searching and smoothing count together against this cap. With no goals it is 0:
    // one step runs, finds no neighbours of the start, and the result is false.
    const int32_t cap = kIterationsPerGoal * static_cast<int32_t>(plan.goals.size());
    while (state_ != kFinished && iterations_ <= cap) {
        Step();
    }
    if (query.goals != nullptr && reachedGoal_ >= 0) {
        query.goals->chosen = goalIndex[static_cast<size_t>(reachedGoal_)];
    }
    // A route exists only once the search reached the end; a search cut off while smoothing still has it.
    for (const RoutePoint& point : points_) {
        path->points.push_back(WorldPoint{.v = point.y, .h = point.x});
    }
    return !points_.empty();
}

// The graph has to be built before the start node is filled in, since BuildGraph empties the node
// table and adds that node again. All results of an earlier search are dropped here, so one
// planner can serve many searches in turn.
void RoutePlanner::Begin(const RoutePlan& plan) {
    plan_ = plan;
    BuildGraph();
    chain_.clear();
    pathNodes_.clear();
    points_.clear();
    reachedGoal_ = -1;
    state_ = kFinished;
    passes_ = 0;
    iterations_ = 0;
    open_.clear();
    closed_.clear();
    Node& start = nodes_[kStartNode];
    start.x = plan_.startX;
    start.y = plan_.startY;
    start.parent = -1;
    start.g = 0.0f;
    start.h = start.f = Heuristic(kStartNode);
    current_ = kStartNode;
    open_.push_back(kStartNode);
    state_ = kSearching;
}

void RoutePlanner::Step() {
    ++iterations_;
    if (state_ == kSearching) {
        if (SearchStep()) {
            // A search that found nothing comes this way too; SmoothStep then ends at once, as
            // there are no path nodes.
            state_ = plan_.smooth != 0 ? kSmoothing : kFinished;
        }
    } else if (state_ == kSmoothing) {
        if (SmoothStep()) {
            state_ = kFinished;
        }
    }
}

// Testing against the free rectangles as well keeps a new one from growing into those already
// there, so that a spot belongs to one rectangle and a node stands for one definite area.
bool RoutePlanner::IsFree(const RouteRect& rect) const {
    const auto overlaps = [&rect](const RouteRect& other) { return rect.Overlaps(other); };
    return std::none_of(obstacles_.begin(), obstacles_.end(), overlaps) &&
           std::none_of(freeRects_.begin(), freeRects_.end(), overlaps);
}

void RoutePlanner::BuildGraph() {
    freeRects_.clear();
    goalRectNode_.clear();
    startRectNode_.clear();
    neighbours_.clear();
    nodes_.clear();
    obstacles_ = plan_.obstacles;

    RouteRect start{plan_.startX, plan_.startY, plan_.startX + 1, plan_.startY + 1};
    // The result is not needed: a start that overlaps an obstacle stays one unit in size but still
    // becomes rectangle 0, which the start nodes refer to.
    GrowFreeRect(&start);
    freeRects_.push_back(start);
    nodes_.push_back(Node{.goal = -1, .rect = 0});
    nodes_.push_back(Node{.goal = -1, .rect = -1});

    // Each goal gets two nodes, one for the rectangle that holds the goal and one for rectangle 0,
    // where the walk begins. The -1 entries go in first so that both lists stay in step with the
    // goal numbers even when a goal is skipped for lying in an obstacle or having no room to grow.
    for (size_t g = 0; g < plan_.goals.size(); ++g) {
        goalRectNode_.push_back(-1);
        startRectNode_.push_back(-1);
        const RouteRect& goalRect = plan_.goals[g].rect;
        if (std::any_of(obstacles_.begin(), obstacles_.end(),
                        [&goalRect](const RouteRect& o) { return goalRect.Overlaps(o); })) {
            continue;
        }
        int32_t rect = -1;
        for (size_t r = 0; r < freeRects_.size() && rect < 0; ++r) {
            if (freeRects_[r].Overlaps(goalRect)) {
                rect = static_cast<int32_t>(r);
            }
        }
        if (rect < 0) {
            RouteRect grown = goalRect;
            if (!GrowFreeRect(&grown)) {
                continue;
            }
            freeRects_.push_back(grown);
            rect = static_cast<int32_t>(freeRects_.size() - 1);
        }
        nodes_.push_back(Node{.goal = static_cast<int32_t>(g), .rect = rect});
        goalRectNode_.back() = static_cast<int32_t>(nodes_.size() - 1);
        nodes_.push_back(Node{.goal = static_cast<int32_t>(g), .rect = 0});
        startRectNode_.back() = static_cast<int32_t>(nodes_.size() - 1);
    }
}

// Moves the left, top, right and bottom edges outwards in turn, so that the space is shared among
// the sides. A refused move is undone and tried again at half the step, on the same side and
// without using the budget. With 20 units free beside an edge and a step of 32, the edge is
// refused at 32, moves 16, is refused at 16 and 8, and moves 4, which brings it right up to the
// obstacle.
bool RoutePlanner::GrowFreeRect(RouteRect* rect) {
    const bool limited = plan_.limitSize != 0;
    const auto withinLimit = [&](const RouteRect& r) {
        return !limited || (r.Width() <= plan_.maximumSize && r.Height() <= plan_.maximumSize);
    };
    if (!withinLimit(*rect) || !IsFree(*rect)) {
        return false;
    }
    const int32_t d = limited ? std::max(1, plan_.maximumSize / 4) : kGrowStep;
    int32_t delta[4] = {-d, -d, d, d};
    int32_t* edges[4] = {&rect->left, &rect->top, &rect->right, &rect->bottom};
    int32_t side = 0;
    int32_t zeroRun = 0;
    // Each side halves its step on a refusal, so it is refused at most log2(d) + 1 times in a row.
    for (int32_t budget = kGrowBudget; budget > 0 && zeroRun < 4;) {
        if (delta[side] == 0) {
            ++zeroRun;
        } else {
            *edges[side] += delta[side];
            zeroRun = 0;
            if (!withinLimit(*rect) || !IsFree(*rect)) {
                *edges[side] -= delta[side];
                // Integer division rounds towards zero, so -1 becomes 0 as 1 does; the left and
                // top edges rely on this to come to rest.
                delta[side] /= 2;
                continue;
            }
        }
        --budget;
        side = (side + 1) % 4;
    }
    return rect->left < rect->right && rect->top < rect->bottom;
}

// Adding a node may move the table, so references to nodes taken before the call must be taken
// again.
int32_t RoutePlanner::FindOrAddNode(int32_t goal, int32_t rect) {
    for (size_t n = 0; n < nodes_.size(); ++n) {
        if (nodes_[n].goal == goal && nodes_[n].rect == rect) {
            return static_cast<int32_t>(n);
        }
    }
    nodes_.push_back(Node{.goal = goal, .rect = rect});
    return static_cast<int32_t>(nodes_.size() - 1);
}

// Walks clockwise round the outside of the node's rectangle with a probe one unit in size.
// Whatever the probe hits, obstacle or free rectangle, is skipped to its far end, and where it
// hits nothing a new free rectangle is grown on the spot. For {10, 10, 20, 20} the probe starts at
// (10, 9); a free rectangle {5, 0, 14, 10} there becomes a neighbour and the probe goes on at x =
// 14.
void RoutePlanner::FindNeighbours(int32_t node) {
    // A copy, because the list of free rectangles may be reallocated in the loop.
    const RouteRect r = freeRects_[static_cast<size_t>(nodes_[static_cast<size_t>(node)].rect)];
    const int32_t goal = nodes_[static_cast<size_t>(node)].goal;
    enum Side { kTop, kRight, kBottom, kLeft };
    int32_t side = kTop;
    int32_t px = r.left;
    int32_t py = r.top - 1;
    // Every move goes forward along its side, so the walk ends within the perimeter.
    const int64_t maxProbes = 2 * (static_cast<int64_t>(r.Width()) + r.Height()) + 8;
    for (int64_t probes = 0; probes < maxProbes; ++probes) {
        const RouteRect probe{px, py, px + 1, py + 1};
        RouteRect blocker;
        const auto obstacle = std::find_if(obstacles_.begin(), obstacles_.end(),
                                           [&probe](const RouteRect& o) { return probe.Overlaps(o); });
        if (obstacle != obstacles_.end()) {
            blocker = *obstacle;
        } else {
            int32_t found = -1;
            for (size_t f = 0; f < freeRects_.size() && found < 0; ++f) {
                if (freeRects_[f].Overlaps(probe)) {
                    found = static_cast<int32_t>(f);
                }
            }
            if (found < 0) {
                RouteRect grown = probe;
                GrowFreeRect(&grown);
                freeRects_.push_back(grown);
                found = static_cast<int32_t>(freeRects_.size() - 1);
            }
            blocker = freeRects_[static_cast<size_t>(found)];
            const int32_t neighbour = FindOrAddNode(goal, found);
            Node& self = nodes_[static_cast<size_t>(node)];
            // A node's neighbours are one unbroken run in the shared list. This holds because
            // nothing else is appended between setting firstNeighbour and finishing the node.
            const auto listed = neighbours_.begin() + self.firstNeighbour;
            if (std::find(listed, listed + self.neighbourCount, neighbour) == listed + self.neighbourCount) {
                neighbours_.push_back(neighbour);
                ++self.neighbourCount;
            }
        }
        switch (side) {
            case kTop:
                if (px + 1 > r.right || blocker.right >= r.right) {
                    side = kRight;
                    px = r.right;
                    py = r.top;
                } else {
                    px = blocker.right;
                }
                break;
            case kRight:
                if (py < r.bottom && blocker.bottom < r.bottom) {
                    py = blocker.bottom;
                } else {
                    side = kBottom;
                    px = r.right - 1;
                    py = r.bottom;
                }
                break;
            case kBottom:
                if (px >= r.left && blocker.left > r.left) {
                    px = blocker.left - 1;
                } else {
                    side = kLeft;
                    px = r.left - 1;
                    py = r.bottom - 1;
                }
                break;
            default:
                if (py >= r.top && blocker.top > r.top) {
                    py = blocker.top - 1;
                } else {
                    return;
                }
                break;
        }
    }
}

// Builds the neighbour list at the first request and returns the stored count afterwards; a
// negative count marks a node not yet expanded. The start leads to each goal's node in rectangle
// 0, other nodes lead to the rectangles around them, and the goal's own node leads to the end as
// well.
int32_t RoutePlanner::GetNeighbourCount(int32_t node) {
    Node* n = &nodes_[static_cast<size_t>(node)];
    if (n->neighbourCount >= 0) {
        return n->neighbourCount;
    }
    n->firstNeighbour = static_cast<int32_t>(neighbours_.size());
    n->neighbourCount = 0;
    if (node == kStartNode) {
        for (const int32_t start : startRectNode_) {
            if (start >= 0 && goalRectNode_[static_cast<size_t>(nodes_[static_cast<size_t>(start)].goal)] >= 0) {
                neighbours_.push_back(start);
                ++n->neighbourCount;
            }
        }
        return n->neighbourCount;
    }
    if (node == kEndNode) {
        return 0;
    }
    FindNeighbours(node);
    n = &nodes_[static_cast<size_t>(node)];  // the node table may have grown
    const int32_t goal = n->goal;
    if (goal >= 0 && goalRectNode_[static_cast<size_t>(goal)] == node) {
        neighbours_.push_back(kEndNode);
        ++n->neighbourCount;
    }
    // FindNeighbours looks only outside the rectangle. When the goal lies in rectangle 0 too, this
    // link joins its two nodes directly; without it the walk would have to leave the rectangle and
    // come back.
    if (goal >= 0 && startRectNode_[static_cast<size_t>(goal)] == node) {
        const int32_t target = goalRectNode_[static_cast<size_t>(goal)];
        if (target >= 0 && nodes_[static_cast<size_t>(target)].rect == n->rect) {
            neighbours_.push_back(target);
            ++n->neighbourCount;
        }
    }
    return n->neighbourCount;
}

// Gives the cost of a step and, in x and y, the point at which it enters the next node. Leaving
// the start costs no distance, only the penalty of the goal whose layer is entered.
float RoutePlanner::EdgeCost(int32_t from, int32_t to, int32_t* x, int32_t* y) const {
    const Node& a = nodes_[static_cast<size_t>(from)];
    const Node& b = nodes_[static_cast<size_t>(to)];
    if (from == kStartNode) {
        *x = plan_.startX;
        *y = plan_.startY;
        return static_cast<float>(plan_.goals[static_cast<size_t>(b.goal)].cost);
    }
    // The last leg to the goal is not charged here, as the goal node's heuristic already counted
    // it when that node was picked.
    if (to == kEndNode) {
        *x = a.x;
        *y = a.y;
        return 0.0f;
    }
    if (a.rect == b.rect) {
        *x = a.x;
        *y = a.y;
    } else {
        // Widening both rectangles by 1 makes them overlap in a strip along their shared edge. {0,
        // 0, 10, 10} and {10, 4, 20, 30} give the portal {9, 3, 11, 11}, whose centre is (10, 7).
        const RouteRect portal = freeRects_[static_cast<size_t>(a.rect)].Inflated(1).Intersection(
            freeRects_[static_cast<size_t>(b.rect)].Inflated(1));
        const RoutePoint centre = Centre(portal);
        *x = centre.x;
        *y = centre.y;
    }
    return Distance(a.x, a.y, *x, *y);
}

// The straight distance to the node's own goal, which is known because a node belongs to one goal.
// It reads the node's point, so x and y must be set before the call.
float RoutePlanner::Heuristic(int32_t node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    if (node == kStartNode || node == kEndNode || n.goal < 0) {
        return 0.0f;
    }
    const RoutePoint centre = Centre(plan_.goals[static_cast<size_t>(n.goal)].rect);
    return Distance(n.x, n.y, centre.x, centre.y);
}

// Expands the current node and picks the open node with the lowest f as the next one. The path is
// built only when the end itself is picked, not when it is first seen, so a cheaper way can still
// replace its parent.
bool RoutePlanner::SearchStep() {
    if (current_ == kEndNode) {
        BuildPath();
        return true;
    }
    const int32_t count = GetNeighbourCount(current_);
    // Read after GetNeighbourCount, which sets it on the first visit.
    const int32_t first = nodes_[static_cast<size_t>(current_)].firstNeighbour;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t m = neighbours_[static_cast<size_t>(first + i)];
        int32_t x = 0;
        int32_t y = 0;
        const float cost = EdgeCost(current_, m, &x, &y);
        const float g = nodes_[static_cast<size_t>(current_)].g + cost;
        Node& next = nodes_[static_cast<size_t>(m)];
        if (Contains(closed_, m)) {
            if (g >= next.g) {
                continue;
            }
            // A cheaper way to a finished node opens it again, since its entry point and the costs
            // beyond it change too.
            Erase(&closed_, m);
        }
        if (Contains(open_, m)) {
            if (g >= next.g) {
                continue;
            }
        } else {
            open_.push_back(m);
        }
        next.g = g;
        next.x = x;
        next.y = y;
        next.h = Heuristic(m);
        next.f = g + next.h;
        next.parent = current_;
    }
    Erase(&open_, current_);
    closed_.push_back(current_);
    // Nothing is left to try: the step reports that it is done but leaves the points empty, which
    // FindRoute returns as no route.
    if (open_.empty()) {
        return true;
    }
    current_ = open_.front();
    for (const int32_t n : open_) {
        if (nodes_[static_cast<size_t>(n)].f < nodes_[static_cast<size_t>(current_)].f) {
            current_ = n;
        }
    }
    return false;
}

// Follows the parents back from the end, then goes through the chain forwards and keeps one point
// for each run of nodes in the same rectangle. With the goal in rectangle 0, the start and both
// goal nodes give a single point, and the goal's centre follows as the second.
void RoutePlanner::BuildPath() {
    chain_.clear();
    // A parent chain never repeats a node, so it is no longer than the node table.
    for (int32_t n = kEndNode; n >= 0 && chain_.size() <= nodes_.size(); n = nodes_[static_cast<size_t>(n)].parent) {
        chain_.push_back(n);
    }
    for (const int32_t n : chain_) {
        if (nodes_[static_cast<size_t>(n)].goal >= 0) {
            reachedGoal_ = nodes_[static_cast<size_t>(n)].goal;
            break;
        }
    }
    pathNodes_.clear();
    points_.clear();
    int32_t lastRect = -1;
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        const Node& node = nodes_[static_cast<size_t>(*it)];
        if (node.rect != -1 && node.rect != lastRect) {
            pathNodes_.push_back(*it);
            points_.push_back({node.x, node.y});
            lastRect = node.rect;
        }
    }
    if (!points_.empty() && plan_.exactEnd == 0 && chain_.size() >= 2) {
        const int32_t goal = nodes_[static_cast<size_t>(chain_[1])].goal;
        if (goal >= 0) {
            // This point has no entry in pathNodes_, so SmoothStep uses it as a neighbour but
            // never moves it.
            points_.push_back(Centre(plan_.goals[static_cast<size_t>(goal)].rect));
        }
    }
}

// Shortens the path by sliding each crossing point along its portal, one step either way, when
// that makes the two legs beside it shorter. The first point stays, as it is the start. A sweep
// that improved something ends the call and is repeated with the same step next time; otherwise
// the step shrinks within the same call.
bool RoutePlanner::SmoothStep() {
    if (pathNodes_.size() < 2) {
        return true;
    }
    for (;;) {
        // The steps are 100, 25, 11, 6, 4, 2, 2 and 1; a sweep at 1 without any gain ends the
        // smoothing.
        const int32_t step = std::max(1, kSmoothFirstStep / ((passes_ + 1) * (passes_ + 1)));
        int32_t improvements = 0;
        for (size_t i = 1; i < pathNodes_.size(); ++i) {
            const RouteRect portal =
                freeRects_[static_cast<size_t>(nodes_[static_cast<size_t>(pathNodes_[i - 1])].rect)]
                    .Inflated(1)
                    .Intersection(
                        freeRects_[static_cast<size_t>(nodes_[static_cast<size_t>(pathNodes_[i])].rect)].Inflated(1));
            const RoutePoint prev = points_[i - 1];
            const RoutePoint cur = points_[i];
            const RoutePoint next = i + 1 < points_.size() ? points_[i + 1] : cur;
            const auto length = [&](const RoutePoint& p) {
                return Distance(prev.x, prev.y, p.x, p.y) + Distance(p.x, p.y, next.x, next.y);
            };
            RoutePoint best = cur;
            float bestLength = length(cur);
            const auto trial = [&](const RoutePoint& p) {
                const float l = length(p);
                if (l < bestLength) {
                    bestLength = l;
                    best = p;
                    ++improvements;
                }
            };
            // A size of 2 is only the widening across the shared edge, so the point slides just
            // along the edge. In the portal {9, 3, 11, 11} only y may change: from y = 7 a step of
            // 4 is refused, as 7 < 11 - 4 is false, while a step of 2 may try 9 and 5.
            if (portal.Width() > 2) {
                if (cur.x < portal.right - step) {
                    trial({cur.x + step, cur.y});
                }
                if (portal.left + step < cur.x) {
                    trial({cur.x - step, cur.y});
                }
            }
            if (portal.Height() > 2) {
                if (cur.y < portal.bottom - step) {
                    trial({cur.x, cur.y + step});
                }
                if (portal.top + step < cur.y) {
                    trial({cur.x, cur.y - step});
                }
            }
            // Stored at once, so the next corner in this sweep is measured from the moved point.
            points_[i] = best;
        }
        if (improvements > 0) {
            return false;
        }
        ++passes_;
        if (step <= 1) {
            return true;
        }
    }
}
