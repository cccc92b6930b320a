// FindRoute in a typical room: a 10 x 8 tile room with a sofa, a table with chairs, a counter and a
// plant, walked across from a corner to a slot behind the table (goal: under 1 ms, 5 ms at worst).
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

WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

void Wall(cFixedWorld& world, int x, int y, uint32_t side) {
    TileWalls walls = world.GetTileWalls(x, y);
    walls.flags |= side;
    walls.patterns[SideIndex(static_cast<int32_t>(side))] = 1;
    world.SetTileWalls(x, y, walls);
}

class Room {
public:
    Room() : world(64), furniture(4), person(ObjectDefinitionData::kTypePerson) {
        module.SetWorld(&world);
        world.GetRoomManager()->SetObjectModule(&module);
        // Tiles 10-19 by 10-17.
        for (int x = 10; x < 20; ++x) {
            Wall(world, x, 10, kWallSideYMinus);
            Wall(world, x, 18, kWallSideYMinus);
        }
        for (int y = 10; y < 18; ++y) {
            Wall(world, 10, y, kWallSideXMinus);
            Wall(world, 20, y, kWallSideXMinus);
        }
        world.ComputeRooms();
        const std::pair<int, int> pieces[] = {{11, 13}, {11, 14}, {11, 15}, {15, 13}, {16, 13}, {15, 12},
                                              {16, 14}, {17, 10}, {18, 10}, {19, 10}, {19, 17}};
        for (const auto& [x, y] : pieces) {
            Add(furniture, Centre(x, y));
        }
        mover = Add(person, Centre(11, 17));
        target = Add(furniture, Centre(16, 13));
        goals.goals = {RouteGoal{.y = Centre(17, 13).v, .x = Centre(17, 13).h, .score = 10},
                       RouteGoal{.y = Centre(15, 11).v, .x = Centre(15, 11).h, .score = 8}};
        goals.bestScore = 10;
    }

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

void BM_FindRouteTypicalRoom(benchmark::State& state) {
    Room room;
    RouteQuery query;
    query.objects = &room.module;
    query.moverId = room.mover->GetId();
    query.targetId = room.target->GetId();
    query.goals = &room.goals;
    {
        RoutePlanner planner;
        RoutePath path;
        if (!planner.FindRoute(query, &path) || room.goals.chosen != 0) {
            state.SkipWithError("the room has no route to its best goal");
            return;
        }
    }
    for (auto _ : state) {
        RoutePlanner planner;
        RoutePath path;
        benchmark::DoNotOptimize(planner.FindRoute(query, &path));
        benchmark::DoNotOptimize(path.points.size());
    }
}
BENCHMARK(BM_FindRouteTypicalRoom)->Unit(benchmark::kMicrosecond);

void BM_FindRouteLimit_TileSearch(benchmark::State& state) {
    Room room;
    const int room11 = room.world.GetRoomValue(11, 17);
    for (auto _ : state) {
        std::vector<float> best(64 * 64, 1e9f);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        best[11 + 17 * 64] = 0;
        queue.push({0.0f, 11 + 17 * 64});
        while (!queue.empty()) {
            const auto [d, cell] = queue.top();
            queue.pop();
            if (d > best[static_cast<size_t>(cell)]) {
                continue;
            }
            for (const int step : {1, -1, 64, -64}) {
                const int next = cell + step;
                if (next >= 0 && next < 64 * 64 && room.world.GetRoomValue(next % 64, next / 64) == room11 &&
                    room.world.Objects(1).Get<int16_t>(next % 64, next / 64) == 0 &&
                    d + 16 < best[static_cast<size_t>(next)]) {
                    best[static_cast<size_t>(next)] = d + 16;
                    queue.push({d + 16, next});
                }
            }
        }
        benchmark::DoNotOptimize(best[17 + 13 * 64]);
    }
}
BENCHMARK(BM_FindRouteLimit_TileSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
