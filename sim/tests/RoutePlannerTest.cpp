/*
 * Runs the route planner through walled and furnished rooms and judges its paths by means of their
 * own: a unit-by-unit walk for collisions and a shortest-path search over the tile grid for
 * length. Each test lays walls and computes rooms, adds furniture, calls Start to create the mover
 * and target, and then asks Route for a path to a list of goals. The grid helpers read the mover's
 * room, so they too work only after Start. The last tests check room membership and obstacles
 * around a door, the nearest point on a path and the text dump of a plan.
 */
#include "sim/route/RoutePlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/route/RoomObstacles.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/CTilePt.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cFixedWorld.h"

namespace {

// World positions have 16 units to a tile, with h running along x and v along y. Centre(12, 15) is
// h 200, v 248, and shifting either right by 4 gives the tile back.
WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

// The house box from corner (10, 10) to (22, 22): tiles 10-21.
void Box(cFixedWorld& world, int from = 10, int to = 22) {
    WallAlongX(world, from, to, from);
    WallAlongX(world, from, to, to);
    WallAlongY(world, from, from, to);
    WallAlongY(world, to, from, to);
    world.ComputeRooms();
}

class RoutePlannerTest : public ::testing::Test {
protected:
    // World and module must know each other before anything is added: the module gets its world,
    // and the room manager gets the module whose objects it reads.
    RoutePlannerTest() : world(64), furniture(4), person(ObjectDefinitionData::kTypePerson) {
        module.SetWorld(&world);
        world.GetRoomManager()->SetObjectModule(&module);
    }

    // Sets the position directly instead of asking for a placement, so a test can stand an object
    // at any unit position, off-centre or close against another.
    cXObject* Add(MemoryDefinition& definition, const WorldPoint& at) {
        auto* object = new cXObject(&definition.definition, &module);
        object->InitFromDefinition();
        EXPECT_NE(module.AddObject(object, 0), 0);
        object->SetPosition(at, false);
        return object;
    }
    // The mover and a target, once the walls and furniture are laid.
    void Start(const WorldPoint& from) {
        world.GetRoomManager()->MarkAllDirty();
        mover = Add(person, from);
        // The target stands at tile (1, 1), outside the house, where it is out of the way of the
        // walks inside. Its room field is then set to the mover's, so that by this field both are
        // in one room.
        target = Add(furniture, Centre(1, 1));
        target->SetData(kDataRoom, mover->GetData(kDataRoom));
    }
    // Passes mover and target by id. The goal list is also an output: the index of the chosen goal
    // is written to it, or -1 when there is none.
    bool Route(RouteGoalList* goals, RoutePath* path, RoutePlanner* planner) {
        RouteQuery query;
        query.objects = &module;
        query.moverId = mover->GetId();
        query.targetId = target->GetId();
        query.goals = goals;
        return planner->FindRoute(query, path);
    }
    static RouteGoal Goal(const WorldPoint& at, int32_t score = 10) {
        // The names cross over here: a goal's y comes from v and its x from h.
        return RouteGoal{.y = at.v, .x = at.h, .score = score};
    }
    static RouteGoalList OneGoal(const WorldPoint& at) {
        RouteGoalList goals;
        goals.goals = {Goal(at)};
        // Set by hand to the score of the single goal, which is Goal's default of 10. A test that
        // changes the scores has to set it too.
        goals.bestScore = 10;
        return goals;
    }

    bool WallBetween(int x0, int y0, int x1, int y1) const {
        // The wall lies on the minus side of the tile with the higher coordinate, whichever way it
        // is crossed: between (4, 7) and (5, 7) it is the x-1 side of (5, 7). The two tiles must
        // differ in one coordinate only; diagonal steps are split up by the callers.
        const int x = std::max(x0, x1);
        const int y = std::max(y0, y1);
        const TileWalls walls = world.GetTileWalls(x, y);
        const uint32_t side = x0 != x1 ? kWallSideXMinus : kWallSideYMinus;
        // A wall with pattern 3 can be walked across, so it counts as open.
        return (walls.flags & side) != 0 && walls.GetPattern(static_cast<int32_t>(side)) != 3;
    }
    bool Blocked(int x, int y) const {
        for (const cXObject* o = module.GetHead(); o != nullptr; o = o->GetNext()) {
            // An object blocks just the tile its position falls in. Mover and target are left out,
            // since the walk starts on one and the other is no obstacle to it.
            if (o != mover && o != target && (o->GetPosition().h >> 4) == x && (o->GetPosition().v >> 4) == y) {
                return true;
            }
        }
        return !IsTileInRoom(x, y, mover->GetData(kDataRoom), module);
    }
    // The shortest walk between tile centres over free tiles, with diagonal steps where both of their
    // straight steps are open.
    float GridOptimum(const WorldPoint& from, const WorldPoint& to) const {
        // 1e9 marks a tile not reached. It is returned as it stands when no way exists, so callers
        // test for more than 1e8.
        std::vector<float> best(64 * 64, 1e9f);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        const int start = (from.h >> 4) + (from.v >> 4) * 64;
        best[static_cast<size_t>(start)] = 0;
        queue.push({0.0f, start});
        const auto open = [this](int x, int y, int dx, int dy) {
            return !Blocked(x + dx, y + dy) && !WallBetween(x, y, x + dx, y + dy);
        };
        while (!queue.empty()) {
            const auto [d, cell] = queue.top();
            queue.pop();
            // A tile is queued again whenever a shorter way to it is found, and the older entries
            // stay in the queue. Those are recognised by their greater distance and skipped.
            if (d > best[static_cast<size_t>(cell)]) {
                continue;
            }
            const int x = cell % 64;
            const int y = cell / 64;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    // Keeps the search inside the usable part of the lot, which also keeps the
                    // index x + y * 64 from wrapping into a neighbouring row.
                    if ((dx == 0 && dy == 0) || x + dx < kFirstTile || y + dy < kFirstTile || x + dx > kLastTile ||
                        y + dy > kLastTile) {
                        continue;
                    }
                    bool ok = false;
                    if (dx == 0 || dy == 0) {
                        ok = open(x, y, dx, dy);
                    } else {
                        // Both ways around the corner must be open, four straight steps in all, so
                        // a diagonal never clips a wall end or a piece of furniture.
                        ok = open(x, y, dx, 0) && open(x + dx, y, 0, dy) && open(x, y, 0, dy) && open(x, y + dy, dx, 0);
                    }
                    // A diagonal step costs 16 * sqrt(2) = 22.627 units, a straight one 16.
                    const float nd = d + (dx != 0 && dy != 0 ? 22.627417f : 16.0f);
                    const int next = x + dx + (y + dy) * 64;
                    if (ok && nd < best[static_cast<size_t>(next)]) {
                        best[static_cast<size_t>(next)] = nd;
                        queue.push({nd, next});
                    }
                }
            }
        }
        return best[static_cast<size_t>((to.h >> 4) + (to.v >> 4) * 64)];
    }
    // Walks the path unit by unit: it never enters another room's tile or a piece of furniture and
    // never steps across a wall. Returns its length.
    float CheckWalk(const RoutePath& path) {
        float length = 0.0f;
        // Written as i + 1 < size because size() - 1 would wrap around to a huge number for an
        // empty path.
        for (size_t i = 0; i + 1 < path.points.size(); ++i) {
            const WorldPoint a = path.points[i];
            const WorldPoint b = path.points[i + 1];
            const float span = std::sqrt(PointDistanceSquared(a, b));
            length += span;
            // One more sample than whole units puts the samples less than a unit apart, so no tile
            // edge is jumped unseen. It also keeps the division below from being by zero when two
            // points coincide.
            const int samples = static_cast<int>(span) + 1;
            int lastX = a.h >> 4;
            int lastY = a.v >> 4;
            for (int s = 0; s <= samples; ++s) {
                const double t = static_cast<double>(s) / samples;
                const int h = static_cast<int>(std::lround(a.h + t * (b.h - a.h)));
                const int v = static_cast<int>(std::lround(a.v + t * (b.v - a.v)));
                const int x = h >> 4;
                const int y = v >> 4;
                EXPECT_FALSE(Blocked(x, y)) << "segment " << i << " enters tile " << x << "," << y;
                // A sample may change x and y at once. The x crossing is then tested in the old
                // row and the y crossing in the new column, which gives WallBetween one straight
                // step at a time.
                if (x != lastX) {
                    EXPECT_FALSE(WallBetween(lastX, lastY, x, lastY)) << "segment " << i << " at " << h << "," << v;
                }
                if (y != lastY) {
                    EXPECT_FALSE(WallBetween(x, lastY, x, y)) << "segment " << i << " at " << h << "," << v;
                }
                lastX = x;
                lastY = y;
            }
        }
        return length;
    }

    // The mover starts at the centre of tile (12, 12) with an object of `definition` at `at`, on or beside
    // it: the object does not keep it from walking off. Once the mover stands a few tiles away, the
    // object is in the way again: a goal on its place is covered.
    void ExpectFreeToLeave(MemoryDefinition& definition, const WorldPoint& at) {
        Box(world);
        Add(definition, at);
        Start(Centre(12, 12));
        RouteGoalList goals = OneGoal(Centre(19, 19));
        RoutePath path;
        RoutePlanner planner;
        ASSERT_TRUE(Route(&goals, &path, &planner));
        EXPECT_EQ(path.points.back().h, Centre(19, 19).h);
        // The same object is tried again with the mover away from it, so the exemption must come
        // from where the mover stands and not be a property of the object.
        mover->SetPosition(Centre(15, 15), false);
        goals.goals = {Goal(at)};
        RoutePath blocked;
        RoutePlanner again;
        EXPECT_FALSE(Route(&goals, &blocked, &again));
    }

    cFixedWorld world;
    MemoryDefinition furniture;
    MemoryDefinition person;
    // Declared after the definitions and so destroyed before them: the objects go while what they
    // were built from still exists.
    ObjectModule module;
    // Null until Start, and replaced by each further call to it; the module holds the objects.
    cXObject* mover = nullptr;
    cXObject* target = nullptr;
};

TEST_F(RoutePlannerTest, PathsInATableOfRoomsAvoidWallsAndFurnitureAndStayShort) {
    struct Case {
        const char* name;
        std::function<void(cFixedWorld&)> walls;
        std::vector<std::pair<int, int>> furniture;
        std::pair<int, int> from;
        std::pair<int, int> to;
    };
    std::vector<std::pair<int, int>> counter;
    // Covers x 10 to 19 of a room that reaches 21, so the only way past is through columns 20 and
    // 21.
    for (int x = 10; x < 20; ++x) {
        counter.push_back({x, 15});
    }
    const auto lowWall = [](cFixedWorld& w) {
        Box(w);
        // Going around this wall would take at least 272 units, 136 each way to column 20.
        // Straight across is 112, which allows 1.3 * 112 + 16 = 161.6, so the case passes only if
        // the planner walks over the wall.
        for (int x = 10; x < 20; ++x) {
            AddTestWall(w, x, 16, kWallSideYMinus, 3);
        }
    };
    const Case cases[] = {
        {"open room", [](cFixedWorld& w) { Box(w); }, {}, {11, 11}, {20, 20}},
        {"counter across the room", [](cFixedWorld& w) { Box(w); }, counter, {11, 12}, {11, 18}},
        {"inner wall with a gap",
         [](cFixedWorld& w) {
             Box(w);
             WallAlongX(w, 10, 20, 16);
         },
         {},
         {11, 12},
         {11, 19}},
        {"low inner wall", lowWall, {}, {11, 12}, {11, 19}},
        {"L-shaped room",
         [](cFixedWorld& w) {
             Box(w);
             WallAlongX(w, 16, 22, 16);
             WallAlongY(w, 16, 10, 16);
         },
         {},
         {11, 11},
         {20, 20}},
        {"scattered furniture",
         [](cFixedWorld& w) { Box(w); },
         {{13, 13}, {14, 16}, {17, 12}, {18, 18}, {15, 19}},
         {11, 11},
         {20, 20}},
        {"outdoors around the house", [](cFixedWorld& w) { Box(w); }, {}, {5, 15}, {28, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so walls and objects of the previous case are removed
        // before the next is laid.
        world.Init(64);
        module.Clear();
        c.walls(world);
        // Box computes the rooms before a case adds its inner walls, so they are computed once
        // more with all walls in place.
        world.ComputeRooms();
        for (const auto& [x, y] : c.furniture) {
            Add(furniture, Centre(x, y));
        }
        Start(Centre(c.from.first, c.from.second));
        const WorldPoint goal = Centre(c.to.first, c.to.second);
        RouteGoalList goals = OneGoal(goal);
        RoutePath path;
        RoutePlanner planner;
        ASSERT_TRUE(Route(&goals, &path, &planner));
        EXPECT_EQ(goals.chosen, 0);
        EXPECT_LE(planner.GetIterations(), RoutePlanner::kIterationsPerGoal + 1);
        ASSERT_GE(path.points.size(), 2u);
        EXPECT_EQ(path.points.front().h, mover->GetPosition().h);
        EXPECT_EQ(path.points.front().v, mover->GetPosition().v);
        EXPECT_EQ(path.points.back().h, goal.h);
        EXPECT_EQ(path.points.back().v, goal.v);
        const float length = CheckWalk(path);
        const float optimum = GridOptimum(mover->GetPosition(), goal);
        // The grid search moves in eight directions between tile centres, so it is a yardstick and
        // not a true minimum. In the open room it gives 9 * 22.63 = 203.6, which allows 280.7. The
        // lower limit is therefore the straight line and not the optimum.
        EXPECT_LE(length, 1.3f * optimum + 16.0f) << "optimum " << optimum;
        EXPECT_GE(length, std::sqrt(PointDistanceSquared(mover->GetPosition(), goal)));
    }
}

TEST_F(RoutePlannerTest, RandomlyFurnishedRoomsGiveValidShortWalks) {
    // The fixed seed yields the same sequence everywhere, so the same layouts are tested in each
    // run.
    std::mt19937 random(99);
    int found = 0;
    int reachable = 0;
    for (int layout = 0; layout < 30; ++layout) {
        SCOPED_TRACE(layout);
        world.Init(64);
        module.Clear();
        Box(world);
        std::vector<std::pair<int, int>> free;
        for (int x = 10; x < 22; ++x) {
            for (int y = 10; y < 22; ++y) {
                // The four tiles around the start corner stay free. No number is drawn for them,
                // so changing this condition shifts the sequence and with it all later layouts.
                if ((x > 11 || y > 11) && random() % 100 < 15) {
                    Add(furniture, Centre(x, y));
                } else {
                    free.push_back({x, y});
                }
            }
        }
        Start(Centre(10, 10));
        const auto [gx, gy] = free[random() % free.size()];
        const WorldPoint goal = Centre(gx, gy);
        const float optimum = GridOptimum(mover->GetPosition(), goal);
        if (optimum > 1e8f) {
            continue;
        }
        ++reachable;
        RouteGoalList goals = OneGoal(goal);
        RoutePath path;
        RoutePlanner planner;
        // A missed route does not end the test here; it leaves found behind reachable, and the
        // comparison at the end reports it.
        if (!Route(&goals, &path, &planner)) {
            continue;
        }
        ++found;
        EXPECT_EQ(path.points.back().h, goal.h);
        EXPECT_LE(CheckWalk(path), 1.3f * optimum + 16.0f);
    }
    // Every one of these layouts is walked within the step cap.
    EXPECT_GT(reachable, 20);
    EXPECT_EQ(found, reachable);
}

TEST_F(RoutePlannerTest, AGoalInTheStartRectangleIsWalkedToStraight) {
    Box(world);
    Start(Centre(12, 12));
    RouteGoalList goals = OneGoal(Centre(14, 13));
    RoutePath path;
    path.points.push_back(WorldPoint{.v = 1, .h = 2});  // appended to, never replaced
    RoutePlanner planner;
    ASSERT_TRUE(Route(&goals, &path, &planner));
    // One point was there before, so the route adds exactly two, start and goal, with no corner
    // between them.
    ASSERT_EQ(path.points.size(), 3u);
    EXPECT_EQ(path.points[1].h, Centre(12, 12).h);
    EXPECT_EQ(path.points[2].h, Centre(14, 13).h);
    EXPECT_EQ(path.points[2].v, Centre(14, 13).v);
}

TEST_F(RoutePlannerTest, TheHigherScoreWinsAtEqualDistanceAndCoveredGoalsNeverWin) {
    Box(world);
    Add(furniture, Centre(16, 12));
    Start(Centre(16, 16));
    RouteGoalList goals;
    // The goals at (13, 16), (19, 16) and (16, 19) are each 48 units from the mover, so only the
    // score separates them and index 1 wins with 8. The best score, 20, belongs to the goal under
    // the furniture, which must not be chosen.
    goals.goals = {Goal(Centre(13, 16), 5), Goal(Centre(19, 16), 8), Goal(Centre(16, 12), 20), Goal(Centre(16, 19), 0)};
    goals.bestScore = 20;
    RoutePath path;
    RoutePlanner planner;
    ASSERT_TRUE(Route(&goals, &path, &planner));
    EXPECT_EQ(goals.chosen, 1);

    // Every goal covered: nothing is chosen and the path is left alone.
    goals.goals = {Goal(Centre(16, 12)), Goal(Centre(30, 30))};
    RoutePath none;
    RoutePlanner again;
    // The second goal, tile (30, 30), lies outside the house and so in another room. The list
    // still holds 1 from the search before, so chosen must be actively reset to -1.
    EXPECT_FALSE(Route(&goals, &none, &again));
    EXPECT_EQ(goals.chosen, -1);
    EXPECT_TRUE(none.points.empty());
}

TEST_F(RoutePlannerTest, AGoalWalledInByFurnitureEndsWithinTheCap) {
    Box(world);
    for (int x = 16; x <= 18; ++x) {
        for (int y = 16; y <= 18; ++y) {
            // Leaves tile (17, 17) itself free inside a ring of eight pieces. The goal is not
            // covered, so only the search can find that it cannot be reached.
            if (x != 17 || y != 17) {
                Add(furniture, Centre(x, y));
            }
        }
    }
    Start(Centre(11, 11));
    RouteGoalList goals = OneGoal(Centre(17, 17));
    RoutePath path;
    RoutePlanner planner;
    EXPECT_FALSE(Route(&goals, &path, &planner));
    EXPECT_EQ(goals.chosen, -1);
    EXPECT_LE(planner.GetIterations(), RoutePlanner::kIterationsPerGoal + 1);
}

TEST_F(RoutePlannerTest, WhatTheMoverStandsOnIsNoObstacle) {
    ExpectFreeToLeave(furniture, Centre(12, 12));  // the chair under the mover
}

TEST_F(RoutePlannerTest, SomeoneStandingCloseBesideTheMoverDoesNotHoldItInPlace) {
    // Footprints that touch but do not overlap: the other's margin covers the mover's place.
    ExpectFreeToLeave(person, WorldPoint{.v = Centre(12, 12).v - 8, .h = Centre(12, 12).h});
}

// People stop anywhere along their walks (a walk cut short stops between two tiles). Another person or
// a thing close enough that its margin holds the mover's start does not keep the mover from walking away.
TEST_F(RoutePlannerTest, APersonStoppedCloseBesideTheMoverDoesNotTrapIt) {
    const struct {
        bool person;
        int32_t apart;  // world units along v
        bool routes;
    } cases[] = {{true, 9, true}, {true, 14, true}, {false, 13, true}, {false, 17, true}};
    Box(world);
    int x = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.person ? "person " : "furniture ") << c.apart);
        // Each case in its own column of the room, walking north away from what stands south of it.
        const WorldPoint from = Centre(x, 15);
        // Start adds a new mover each time and the earlier ones stay in the room. Columns 11, 14,
        // 17 and 20 are 48 units apart, which keeps the cases out of each other's way.
        Add(c.person ? person : furniture, WorldPoint{.v = from.v + c.apart, .h = from.h});
        Start(from);
        RouteGoalList goals = OneGoal(Centre(x, 11));
        x += 3;
        RoutePath path;
        RoutePlanner planner;
        EXPECT_EQ(Route(&goals, &path, &planner), c.routes);
    }
}

TEST_F(RoutePlannerTest, BigEmptyRoomsAreCutIntoPiecesOfAtMostTenTiles) {
    Box(world, 5, 40);
    Start(Centre(6, 6));
    // The goal is 32 tiles away along x. With pieces of at most ten tiles the route has to pass
    // through at least four of them, so the links between pieces are tested too.
    RouteGoalList goals = OneGoal(Centre(38, 37));
    RoutePath path;
    RoutePlanner planner;
    ASSERT_TRUE(Route(&goals, &path, &planner));
    for (const RouteRect& r : planner.GetFreeRects()) {
        EXPECT_LE(r.Width(), RoutePlanner::kMaximumFreeSize);
        EXPECT_LE(r.Height(), RoutePlanner::kMaximumFreeSize);
    }
    EXPECT_LE(CheckWalk(path), 1.3f * GridOptimum(mover->GetPosition(), Centre(38, 37)) + 16.0f);
}

TEST_F(RoutePlannerTest, ADoorTileBelongsToTheRoomsOnBothSides) {
    BuildTwoRoomHouse(world);
    world.ComputeRooms();
    const int left = world.GetRoomValue(12, 15);
    const int right = world.GetRoomValue(17, 15);
    ASSERT_NE(left, right);
    MemoryDefinition doorDefinition(ObjectDefinitionData::kTypeDoor);
    MemoryDefinition plant(4);
    cXObject* door = Add(doorDefinition, Centre(15, 15));
    // The object grid is filled by hand, so that each tile names the object under test. The pot on
    // the same wall line is the counterexample: an ordinary object does not make its tile part of
    // the room on the left.
    world.Objects(1).Set<int16_t>(15, 15, door->GetId());
    cXObject* pot = Add(plant, Centre(15, 12));
    world.Objects(1).Set<int16_t>(15, 12, pot->GetId());
    // The shared tile of the diagonal is nobody's door.
    world.Objects(1).Set<int16_t>(19, 10, door->GetId());
    ASSERT_EQ(world.GetRoomValue(19, 10), kRoomsSharedTile);

    EXPECT_TRUE(IsTileInRoom(15, 15, left, module));
    EXPECT_TRUE(IsTileInRoom(15, 15, right, module));
    EXPECT_FALSE(IsTileInRoom(15, 12, left, module));
    EXPECT_FALSE(IsTileInRoom(19, 10, right, module));

    std::vector<RouteRect> obstacles;
    BuildRoomObstacles(module, left, &obstacles, 0);
    const RouteRect doorTile{15 * 16, 15 * 16, 16 * 16, 16 * 16};
    const RouteRect plainTile{15 * 16, 12 * 16, 16 * 16, 13 * 16};
    const RouteRect ownTile{12 * 16, 12 * 16, 13 * 16, 13 * 16};
    // These checks would also pass on an empty list; the searches that follow make sure that
    // obstacles were built. The zero-width wall line touches the left edge of the door tile, and
    // touching does not count as overlapping.
    for (const RouteRect& r : obstacles) {
        EXPECT_FALSE(r.Overlaps(doorTile));
        EXPECT_FALSE(r.Overlaps(ownTile));
    }
    EXPECT_TRUE(
        std::any_of(obstacles.begin(), obstacles.end(), [&](const RouteRect& r) { return r.Overlaps(plainTile); }));
    // The wall between the room and its door stands as a line, which the inflation makes a barrier.
    EXPECT_TRUE(std::find(obstacles.begin(), obstacles.end(), RouteRect{15 * 16, 15 * 16, 15 * 16, 16 * 16}) !=
                obstacles.end());
}

TEST(RoutePathTest, NearestPointLiesOnThePathInWholeUnits) {
    RoutePath path;
    WorldPoint point{.v = 50, .h = 7};
    path.FindNearestPoint(&point);
    EXPECT_EQ(point.h, 7);  // no points: unchanged
    path.points = {WorldPoint{.v = 0, .h = 0}, WorldPoint{.v = 100, .h = 100}};
    point = WorldPoint{.v = 30, .h = 70};
    path.FindNearestPoint(&point);
    // The nearest point to h 70, v 30 on this diagonal is (50, 50); h and v must stay equal after
    // rounding, within one unit of 50.
    EXPECT_EQ(point.h, point.v);
    EXPECT_NEAR(point.h, 50, 1);
    point = WorldPoint{.v = 300, .h = 300};
    path.FindNearestPoint(&point);
    // Beyond the last point the result is held at the end of the path and not carried on along the
    // line.
    EXPECT_EQ(point.h, 100);
}

TEST(RoutePlanTest, TheDumpListsThePlan) {
    RoutePlan plan;
    plan.startX = 24;
    plan.startY = 40;
    plan.limitSize = 1;
    plan.maximumSize = 160;
    plan.goals = {{{1, 2, 3, 4}, 16}};
    plan.obstacles = {{-7, -7, 23, 23}, {5, 6, 7, 8}};
    TempFolder folder;
    const std::string path = folder.File("routefile.rte");
    ASSERT_TRUE(plan.WriteDump(path.c_str()));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole text is compared, including the blanks before some line breaks. Goals and
    // obstacles are each preceded by their count, here 1 and 2, and a goal's rectangle is followed
    // by its score, 16.
    EXPECT_EQ(text, "3\n24 40\n1 \n1 \n1 160\n0 0\n0 0\n1\n1 2 3 4 16 \n2\n-7 -7 23 23 \n5 6 7 8 \n");
    // A file in a folder that does not exist cannot be opened, and this is reported through the
    // return value.
    EXPECT_FALSE(plan.WriteDump(folder.File("no/such/folder").c_str()));
}

}  // namespace
