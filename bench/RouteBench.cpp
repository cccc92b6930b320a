// FindRoute in a typical room: a 10 x 8 tile room with a sofa, a table with chairs, a counter and a
// plant, walked across from a corner to a slot behind the table (goal: under 1 ms); and at worst, a
// zigzag through a large furnished room (goal: under 5 ms).
// The limit it runs against: a plain tile search over the same room (Dijkstra on the 64 x 64 grid).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/route/RoutePlanner.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Times the route planner in a furnished room, and a tile search over the same typical room as the
// yardstick. A Room puts up its walls, computes the rooms, and then places the furniture, the
// walker and the target; FindRoute points a query at these and proves once, untimed, that a goal
// is reached before it measures. The tile search skips the planner and reads the world's room and
// object layers directly. Positions are in units of 16 to a tile, so the centre of tile (11, 13)
// is h = 184, v = 216.
WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

void Wall(cFixedWorld& world, int x, int y, uint32_t side) {
    TileWalls walls = world.GetTileWalls(x, y);
    // Or-ed in rather than assigned, because the corner tile (x0, y0) of a box gets a wall on two
    // sides and must keep both.
    walls.flags |= side;
    walls.patterns[SideIndex(static_cast<int32_t>(side))] = 1;
    world.SetTileWalls(x, y, walls);
}

// Walls around tiles x0..x1-1 by y0..y1-1.
void WallBox(cFixedWorld& world, int x0, int y0, int x1, int y1) {
    // The far walls sit on the minus sides of the tiles just beyond the box: for (10, 10, 20, 18)
    // they belong to the tiles at y = 18 and x = 20, which leaves 10 x 8 tiles inside.
    for (int x = x0; x < x1; ++x) {
        Wall(world, x, y0, kWallSideYMinus);
        Wall(world, x, y1, kWallSideYMinus);
    }
    for (int y = y0; y < y1; ++y) {
        Wall(world, x0, y, kWallSideXMinus);
        Wall(world, x1, y, kWallSideXMinus);
    }
}

RouteGoal GoalAt(int x, int y, int32_t score) {
    return RouteGoal{.y = Centre(x, y).v, .x = Centre(x, y).h, .score = score};
}

// The module holds a pointer to the world, and the objects are made from the two definitions, so
// these are declared before the module and are destroyed after it.
class Room {
public:
    // The typical room, or the worst case: a 20 x 20 room whose counters make the walker zigzag four
    // times, toward four slots of which one is boxed in by furniture.
    explicit Room(bool worst) : world(64), furniture(4), person(ObjectDefinitionData::kTypePerson) {
        module.SetWorld(&world);
        world.GetRoomManager()->SetObjectModule(&module);
        std::vector<std::pair<int, int>> pieces;
        if (!worst) {
            WallBox(world, 10, 10, 20, 18);
            pieces = {{11, 13}, {11, 14}, {11, 15}, {15, 13}, {16, 13}, {15, 12},
                      {16, 14}, {17, 10}, {18, 10}, {19, 10}, {19, 17}};
        } else {
            WallBox(world, 10, 10, 30, 30);
            for (int row = 0; row < 4; ++row) {
                const int y = 13 + 4 * row;
                for (int x = 10; x < 30; ++x) {
                    // The counters stand at y = 13, 17, 21 and 25. Rows 0 and 2 leave x = 28 and
                    // 29 open, rows 1 and 3 leave x = 10 and 11, so the way down crosses almost
                    // the full width between one counter and the next.
                    const bool gap = row % 2 == 0 ? x >= 28 : x <= 11;
                    if (!gap) {
                        pieces.push_back({x, y});
                    }
                }
            }
            // These eight pieces surround tile (21, 28), the slot that carries the highest score
            // in the worst case.
            for (const auto& [x, y] :
                 {std::pair{20, 27}, {21, 27}, {22, 27}, {20, 28}, {22, 28}, {20, 29}, {21, 29}, {22, 29}}) {
                pieces.push_back({x, y});
            }
        }
        // Must follow the walls, since the room values are worked out from them; the tile search
        // later relies on these values to stay inside.
        world.ComputeRooms();
        for (const auto& [x, y] : pieces) {
            Add(furniture, Centre(x, y));
        }
        mover = Add(person, Centre(11, 11));
        target = Add(furniture, worst ? Centre(25, 28) : Centre(16, 13));
        if (worst) {
            // Three slots touch the target at (25, 28); the one scored 10 is the boxed-in tile, so
            // the best reachable score is 9 although bestScore is 10.
            goals.goals = {GoalAt(21, 28, 10), GoalAt(24, 28, 9), GoalAt(26, 28, 8), GoalAt(25, 27, 7)};
        } else {
            goals.goals = {GoalAt(17, 13, 10), GoalAt(15, 11, 8)};
        }
        goals.bestScore = 10;
    }

    // The object is handed to the module before it is positioned. Room keeps plain pointers and
    // doesn't delete them itself.
    cXObject* Add(MemoryDefinition& definition, const WorldPoint& at) {
        auto* object = new cXObject(&definition.definition, &module);
        object->InitFromDefinition();
        module.AddObject(object, 0);
        object->SetPosition(at, false);
        return object;
    }

    cFixedWorld world;
    MemoryDefinition furniture;
    MemoryDefinition person;
    ObjectModule module;
    cXObject* mover = nullptr;
    cXObject* target = nullptr;
    RouteGoalList goals;
};

void FindRoute(benchmark::State& state, bool worst) {
    Room room(worst);
    RouteQuery query;
    query.objects = &room.module;
    query.moverId = room.mover->GetId();
    query.targetId = room.target->GetId();
    query.goals = &room.goals;
    {
        // A trial run outside the timing: a planner that gave up early would look fast, so a
        // missing route or an unset chosen goal ends the benchmark with an error.
        RoutePlanner planner;
        RoutePath path;
        if (!planner.FindRoute(query, &path) || room.goals.chosen < 0) {
            state.SkipWithError("the room has no route to a goal");
            return;
        }
    }
    for (auto _ : state) {
        // A new planner and path for each iteration, so neither carries results over from the one
        // before; their construction counts towards the time.
        RoutePlanner planner;
        RoutePath path;
        benchmark::DoNotOptimize(planner.FindRoute(query, &path));
        benchmark::DoNotOptimize(path.points.size());
    }
}

void BM_FindRouteTypicalRoom(benchmark::State& state) {
    FindRoute(state, false);
}
BENCHMARK(BM_FindRouteTypicalRoom)->Unit(benchmark::kMicrosecond);

void BM_FindRouteWorstCase(benchmark::State& state) {
    FindRoute(state, true);
}
BENCHMARK(BM_FindRouteWorstCase)->Unit(benchmark::kMicrosecond);

void BM_FindRouteLimit_TileSearch(benchmark::State& state) {
    Room room(false);
    const int roomId = room.world.GetRoomValue(11, 11);
    for (auto _ : state) {
        // Cells are numbered x + 64 * y, so the start (11, 11) is 715. The value 1e9 marks a tile
        // not reached yet.
        std::vector<float> best(64 * 64, 1e9f);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        best[11 + 11 * 64] = 0;
        queue.push({0.0f, 11 + 11 * 64});
        while (!queue.empty()) {
            const auto [d, cell] = queue.top();
            queue.pop();
            // The queue can't lower an entry's cost, so a tile is pushed again when a shorter way
            // turns up; the older, dearer entry is dropped here.
            if (d > best[static_cast<size_t>(cell)]) {
                continue;
            }
            for (const int step : {1, -1, 64, -64}) {
                const int next = cell + step;
                // The range test comes first, because the lookups after it need valid coordinates.
                // A tile is entered when it is in the start's room, has 0 in the object layer, and
                // gets cheaper by a step of 16, one tile's width.
                if (next >= 0 && next < 64 * 64 && room.world.GetRoomValue(next % 64, next / 64) == roomId &&
                    room.world.Objects(1).Get<int16_t>(next % 64, next / 64) == 0 &&
                    d + 16 < best[static_cast<size_t>(next)]) {
                    best[static_cast<size_t>(next)] = d + 16;
                    queue.push({d + 16, next});
                }
            }
        }
        // Tile (17, 13) is the first goal of the typical room; using its cost keeps the search
        // from being optimised away.
        benchmark::DoNotOptimize(best[17 + 13 * 64]);
    }
}
BENCHMARK(BM_FindRouteLimit_TileSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
