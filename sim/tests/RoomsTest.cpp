#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "sim/RoomManager.h"
#include "sim/Wall.h"
#include "sim/WallManager.h"
#include "sim/cRotatableWorld.h"
#include "sim/tests/WallFixtures.h"

namespace {

using Tile = std::pair<int, int>;
using Region = std::set<Tile>;

// Each tile is cut into four triangles facing x-1, x+1, y-1 and y+1; a diagonal joins them in two
// pairs, an edge wall separates the triangles on either side of it. A region is a set of connected
// triangles, and a tile belongs to every region that holds one of its triangles.
std::set<Region> ReferenceRegions(cFixedWorld& world) {
    constexpr int n = 64;
    std::vector<int> parent(n * n * 4);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&parent](int a) {
        while (parent[a] != a) {
            a = parent[a] = parent[parent[a]];
        }
        return a;
    };
    auto join = [&](int a, int b) { parent[find(a)] = find(b); };
    auto tri = [](int x, int y, int k) { return (x + y * n) * 4 + k; };
    enum { kXMinus, kXPlus, kYMinus, kYPlus };
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const uint8_t flags = world.Walls(1).Cell(x, y)[0];
            if ((flags & kWallDiagonal32) != 0) {
                join(tri(x, y, kYMinus), tri(x, y, kXPlus));
                join(tri(x, y, kXMinus), tri(x, y, kYPlus));
            } else if ((flags & kWallDiagonal16) != 0) {
                join(tri(x, y, kXMinus), tri(x, y, kYMinus));
                join(tri(x, y, kXPlus), tri(x, y, kYPlus));
            } else {
                for (int k = 1; k < 4; ++k) {
                    join(tri(x, y, 0), tri(x, y, k));
                }
            }
            if (x + 1 < n && (world.Walls(1).Cell(x + 1, y)[0] & kWallSideXMinus) == 0) {
                join(tri(x, y, kXPlus), tri(x + 1, y, kXMinus));
            }
            if (y + 1 < n && (world.Walls(1).Cell(x, y + 1)[0] & kWallSideYMinus) == 0) {
                join(tri(x, y, kYPlus), tri(x, y + 1, kYMinus));
            }
        }
    }
    std::map<int, Region> regions;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            for (int k = 0; k < 4; ++k) {
                regions[find(tri(x, y, k))].insert({x, y});
            }
        }
    }
    std::set<Region> result;
    for (auto& [root, region] : regions) {
        result.insert(region);
    }
    return result;
}

std::set<Region> ComputedRooms(cFixedWorld& world) {
    std::set<Region> result;
    for (const auto& [id, room] : world.GetRoomManager()->GetRooms()) {
        Region region;
        for (const CTilePt& t : room->GetTiles()) {
            region.insert({t.x, t.y});
        }
        // Each diagonal tile met by the scan takes an id of its own and reaches nothing.
        if (!region.empty()) {
            result.insert(region);
        }
    }
    return result;
}

TEST(RoomsTest, FloodMatchesAnIndependentRegionSearch) {
    struct Case {
        const char* name;
        void (*lay)(cFixedWorld&);
        size_t regions;
    };
    const Case cases[] = {
        {"empty plot", [](cFixedWorld&) {}, 1},
        {"closed square",
         [](cFixedWorld& w) {
             WallAlongX(w, 5, 9, 5);
             WallAlongX(w, 5, 9, 9);
             WallAlongY(w, 5, 5, 9);
             WallAlongY(w, 9, 5, 9);
         },
         2},
        {"two rooms with a diagonal", BuildTwoRoomHouse, 3},
    };
    for (const Case& c : cases) {
        cRotatableWorld world(64);
        c.lay(world);
        world.ComputeRooms();
        const std::set<Region> expected = ReferenceRegions(world);
        EXPECT_EQ(expected.size(), c.regions) << c.name;
        EXPECT_EQ(ComputedRooms(world), expected) << c.name;
        // The outdoors is room 0 and every tile has a room or is shared.
        EXPECT_TRUE(world.GetRoomManager()->GetRooms().at(0)->GetTiles().front() == CTilePt(0, 0, 1)) << c.name;
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                EXPECT_LE(world.GetRoomValue(x, y), 253) << c.name;
            }
        }
    }
}

TEST(RoomsTest, DiagonalTileBelongsToBothRooms) {
    cRotatableWorld world(64);
    BuildTwoRoomHouse(world);
    world.ComputeRooms();
    EXPECT_EQ(world.GetRoomValue(19, 10), 253);
    const int outside = world.GetRoomValue(20, 10);
    const int inside = world.GetRoomValue(18, 10);
    EXPECT_NE(outside, inside);
    EXPECT_EQ(world.GetRoomValue(19, 11), inside);
    EXPECT_NE(world.GetRoomValue(14, 15), inside);

    Room* first = nullptr;
    Room* second = nullptr;
    int32_t firstCode = -1;
    int32_t secondCode = -1;
    ASSERT_TRUE(world.GetRoomManager()->GetTileRooms(CTilePt(19, 10, 1), &first, &second, &firstCode, &secondCode));
    // Neighbours are visited x-1 (code 1), x+1 (3), y-1 (4), y+1 (2).
    EXPECT_EQ(first->GetId(), inside);
    EXPECT_EQ(firstCode, 1);
    EXPECT_EQ(second->GetId(), outside);
    EXPECT_EQ(secondCode, 3);

    // The run along the diagonal sees the outdoors on one face and the room on the other.
    bool found = false;
    for (const Wall* wall : world.GetWallManager()->GetWalls()) {
        if (wall->GetDirection() == 5) {
            found = true;
            EXPECT_TRUE((wall->GetRoom(0) == first && wall->GetRoom(1) == second) ||
                        (wall->GetRoom(0) == second && wall->GetRoom(1) == first));
        }
    }
    EXPECT_TRUE(found);
}

TEST(RoomsTest, IdsStopBeforeTheMarkers) {
    cRotatableWorld world(64);
    // 400 closed cells of one tile each.
    for (int x = 2; x < 23; ++x) {
        WallAlongY(world, x, 2, 22);
    }
    for (int y = 2; y < 23; ++y) {
        WallAlongX(world, 2, 22, y);
    }
    world.ComputeRooms();
    int unreached = 0;
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            const int v = world.GetRoomValue(x, y);
            EXPECT_TRUE(v <= kMaxRoomId || v == kRoomsUnreached) << x << "," << y << " " << v;
            unreached += v == kRoomsUnreached ? 1 : 0;
        }
    }
    EXPECT_EQ(world.GetRoomManager()->GetRooms().rbegin()->first, kMaxRoomId);
    // Room 0 (outdoors) and ids 1-252 take 252 of the 400 cells.
    EXPECT_EQ(unreached, 400 - 252);
}

TEST(RoomsTest, LightingAndScore) {
    struct Case {
        int32_t partOfDay;
        int16_t lampLight;
        int16_t windowLight;
        float level;
        float score;
    };
    // 100 tiles: score = min(n, 60) - trunc(level * -40 + 20) - 30.
    const Case cases[] = {
        {0, 0, 0, 0.0f, 10.0f}, {0, 500, 0, 1.0f, 50.0f}, {0, 0, 110, 0.33f, 24.0f}, {2, 0, 110, 0.0f, 10.0f}};
    for (const Case& c : cases) {
        cRotatableWorld world(64);
        RoomManager& rooms = *world.GetRoomManager();
        rooms.SetPartOfDay(c.partOfDay);
        Room* room = rooms.GetRoom(1);
        std::vector<CTilePt> tiles;
        for (int i = 0; i < 100; ++i) {
            tiles.emplace_back(i % 10, i / 10, 1);
        }
        room->SetTiles(tiles);
        rooms.ComputeRooms();
        const int16_t styles[Room::kStyleCount] = {1, 2, 3, 4, 5, 6};
        if (c.lampLight != 0) {
            room->AddObject(styles, 0x400, c.lampLight, 4);
        }
        if (c.windowLight != 0) {
            room->AddObject(styles, 0x400, c.windowLight, 8);
        }
        room->ComputeLighting();
        EXPECT_NEAR(room->GetLightingLevel(), c.level, 1e-5f) << c.lampLight << " " << c.windowLight;
        EXPECT_FLOAT_EQ(room->GetScore(), c.score) << c.lampLight << " " << c.windowLight;
    }
}

}  // namespace
