/*
 * Checks how a 64 by 64 tile world is divided into rooms and what a room derives from its tiles:
 * light, score, style sums, view mask and redraws. The tests of the division lay walls, call
 * ComputeRooms and only then read room values, which reflect the last computation. Its result is
 * held against a separate union-find search that reads the wall cells itself. The furnished tests
 * also put objects down before the computation, which passes their light and styles to the room
 * around them. The tests of a single room skip the walls and hand it tiles directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "framework/platform/DebugStringStream.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/RecordingHouseView.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/RoomManager.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"

namespace {

using Tile = std::pair<int, int>;
using Region = std::set<Tile>;

// Each tile is cut into four triangles facing x-1, x+1, y-1 and y+1; a diagonal joins them in two
// pairs, an edge wall separates the triangles on either side of it. A region is a set of connected
// triangles, and a tile belongs to every region that holds one of its triangles.
std::set<Region> ReferenceRegions(cFixedWorld& world) {
    constexpr int n = 64;
    // One union-find node per triangle, numbered (x + y * 64) * 4 + k: triangle 3 of tile (1, 2)
    // is node (1 + 128) * 4 + 3 = 519. Each node starts as its own root, so a triangle that
    // nothing joins ends as a region by itself.
    std::vector<int> parent(n * n * 4);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&parent](int a) {
        while (parent[a] != a) {
            // Points each visited node at its grandparent on the way up, which keeps the chains
            // short although join takes no account of tree size.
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
            // The two diagonals pair the triangles differently: this one leaves y-1 with x+1 and
            // x-1 with y+1, the other leaves x-1 with y-1 and x+1 with y+1. A tile without a
            // diagonal gets all four joined.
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
            // The edge between two tiles is read from the tile with the higher coordinate, as its
            // minus side. Looking only towards x+1 and y+1 visits each edge once, and the bound
            // keeps the last column from reading past the grid.
            if (x + 1 < n && (world.Walls(1).Cell(x + 1, y)[0] & kWallSideXMinus) == 0) {
                join(tri(x, y, kXPlus), tri(x + 1, y, kXMinus));
            }
            if (y + 1 < n && (world.Walls(1).Cell(x, y + 1)[0] & kWallSideYMinus) == 0) {
                join(tri(x, y, kYPlus), tri(x, y + 1, kYMinus));
            }
        }
    }
    // Grouping by root comes after all joins, since a root can still change until then. An
    // undivided tile inserts itself four times and the set keeps it once; a diagonal tile can land
    // in two regions.
    std::map<int, Region> regions;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            for (int k = 0; k < 4; ++k) {
                regions[find(tri(x, y, k))].insert({x, y});
            }
        }
    }
    // Drops the roots, so that regions compare by their tiles alone and the numbering of either
    // method does not matter.
    std::set<Region> result;
    for (auto& [root, region] : regions) {
        result.insert(region);
    }
    return result;
}

// Brings the computed rooms into the same form as ReferenceRegions, leaving out the ids, so the
// two results can be compared as sets.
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
        // Counted by hand and including the outdoors. Checking the reference search against it
        // first shows that the expected value is itself right before the rooms are compared with
        // it.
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
                // 253 is the value a tile shared by two rooms holds, so the bound admits room ids
                // and that mark and rejects anything above them.
                EXPECT_LE(world.GetRoomValue(x, y), 253) << c.name;
            }
        }
    }
}

// Tile (19, 10) carries the diagonal: its x+1 neighbour is outdoors, while the x-1 and y+1
// neighbours lie in the same room. The tile itself therefore has no single id and has to be asked
// for both rooms.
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
    // Which room comes first follows from the visiting order: x-1 is met before x+1, so the inside
    // room is first with code 1 and the outdoors second with code 3.
    ASSERT_TRUE(world.GetRoomManager()->GetTileRooms(CTilePt(19, 10, 1), &first, &second, &firstCode, &secondCode));
    // Neighbours are visited x-1 (code 1), x+1 (3), y-1 (4), y+1 (2).
    EXPECT_EQ(first->GetId(), inside);
    EXPECT_EQ(firstCode, 1);
    EXPECT_EQ(second->GetId(), outside);
    EXPECT_EQ(secondCode, 3);

    // The run along the diagonal sees the outdoors on one face and the room on the other.
    bool found = false;
    for (const Wall* wall : world.GetWallManager()->GetWalls()) {
        // Either order of the two faces is accepted. The found flag keeps the test from passing
        // when no wall of this direction exists, since the loop would then check nothing.
        if (wall->GetDirection() == 5) {
            found = true;
            EXPECT_TRUE((wall->GetRoom(0) == first && wall->GetRoom(1) == second) ||
                        (wall->GetRoom(0) == second && wall->GetRoom(1) == first));
        }
    }
    EXPECT_TRUE(found);
}

// Walls at 2 to 22 in both directions make 20 by 20 cells, more than there are ids. When the ids
// run out, the remaining tiles must keep the unreached mark and not take a number that doubles as
// a marker.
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
    // The rooms are keyed by id in ascending order, so the last entry holds the highest id given
    // out.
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
        const char* dumpedLevel;
    };
    // 100 tiles: score = min(n, 60) - trunc(level * -40 + 20) - 30.
    const Case cases[] = {
        {0, 0, 0, 0.0f, 10.0f, "0"},
        {0, 500, 0, 1.0f, 50.0f, "1"},
        {0, 0, 110, 0.33f, 24.0f, "0.33"},
        {2, 0, 110, 0.0f, 10.0f, "0"},
    };
    for (const Case& c : cases) {
        cRotatableWorld world(64);
        RoomManager& rooms = *world.GetRoomManager();
        rooms.SetPartOfDay(c.partOfDay);
        Room* room = rooms.GetRoom(1);
        std::vector<CTilePt> tiles;
        for (int i = 0; i < 100; ++i) {
            // Fills a 10 by 10 block row by row: i = 37 gives tile (7, 3). The count of 100
            // divides the light and exceeds the 60 tiles that count towards the score.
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
        // Light becomes a level as light * 0.01 / tiles * 30: window light 110 gives 0.33, while
        // lamp light 500 works out at 1.5 and is held at 1. In part of day 2 the window adds
        // nothing. At level 0.33 the score is 60 - trunc(6.8) - 30 = 24.
        room->ComputeLighting();
        EXPECT_NEAR(room->GetLightingLevel(), c.level, 1e-5f) << c.lampLight << " " << c.windowLight;
        EXPECT_FLOAT_EQ(room->GetScore(), c.score) << c.lampLight << " " << c.windowLight;
        DebugStringStream dump;
        room->DumpStatistics(dump);
        // The line breaks on both sides make the match cover the whole line; without the closing
        // one, an expected "0" would also be found in "0.33".
        EXPECT_NE(dump.GetText().find(std::string("\nLighting Level:") + c.dumpedLevel + "\n"), std::string::npos)
            << dump.GetText();
    }
}

// A walled square (inside tiles 5-8 both ways) and an object module that puts objects on its tiles.
class FurnishedRoomTest : public ::testing::Test {
protected:
    // Links world and module both ways and lays the walls, but leaves ComputeRooms to the tests,
    // which must call it after putting their objects down.
    FurnishedRoomTest()
        : world(64),
          furniture(4, {{ObjectDefinitionData::kGUID, 0x11111111}}),
          lamp(4, {{ObjectDefinitionData::kGUID, Room::kLampGUIDs[0]}}),
          otherLamp(4, {{ObjectDefinitionData::kGUID, Room::kLampGUIDs[1]}}),
          window(8, {{ObjectDefinitionData::kGUID, 0x22222222}}) {
        module.SetWorld(&world);
        world.GetRoomManager()->SetObjectModule(&module);
        WallAlongX(world, 5, 9, 5);
        WallAlongX(world, 5, 9, 9);
        WallAlongY(world, 5, 5, 9);
        WallAlongY(world, 9, 5, 9);
    }
    // The definitions are declared after the module and so are destroyed before it. Clearing here
    // removes the objects while the definitions they were built from still exist.
    ~FurnishedRoomTest() override { module.Clear(); }

    cXObject* Put(MemoryDefinition& kind, int x, int y, int16_t light, int16_t firstStyle) {
        // Doors are not made by the module itself; every kind is made the same way here.
        auto* object = new cXObject(&kind.definition, &module);
        object->InitFromDefinition();
        EXPECT_NE(module.AddObject(object, 0), 0);
        // Compared by address, so just this fixture's furniture becomes a surface with two slots.
        // That is what lets a later object put on the same tile stand on it.
        if (&kind == &furniture) {
            object->SetData(kDataFlags, kSurfaceFlag);
            object->SetContainerSlotCount(2);
        }
        object->SetData(kDataLightFlags, light != 0 ? Room::kLightEmitter : 0);
        object->SetData(kDataLightAmount, light);
        for (int i = 0; i < Room::kStyleCount; ++i) {
            // The six styles get consecutive values: firstStyle 10 fills them with 10 to 15, which
            // makes a mixed-up index visible in the sums.
            object->SetData(static_cast<int16_t>(kDataFirstStyle + i), static_cast<int16_t>(firstStyle + i));
        }
        WorldPoint centre;
        centre.SetTile(x, y);
        centre.h += 8;
        centre.v += 8;
        EXPECT_TRUE(object->PlaceAt(centre, nullptr, 0)) << x << "," << y;
        return object;
    }
    // Finds the room through tile (6, 6), so it needs rooms already computed. It is asked for
    // again after each recomputation and not kept across one.
    Room& Inside() { return *world.GetRoomManager()->GetRoom(static_cast<int16_t>(world.GetRoomValue(6, 6))); }

    cRotatableWorld world;
    ObjectModule module;
    MemoryDefinition furniture;
    MemoryDefinition lamp;
    MemoryDefinition otherLamp;
    MemoryDefinition window;
};

TEST_F(FurnishedRoomTest, ObjectsOnTheTilesAndInsideThemFeedTheirRoom) {
    Put(furniture, 6, 6, 0, 1);
    Put(lamp, 6, 6, 20, 10);  // lands on the table
    Put(window, 5, 7, 20, 100);
    Put(furniture, 20, 20, 0, 1000);
    world.ComputeRooms();

    // The second pass repeats the checks after a full recomputation. If totals were added to the
    // old ones instead of taken afresh, it would count 6 objects instead of 3.
    for (int pass = 0; pass < 2; ++pass) {
        Room& inside = Inside();
        EXPECT_EQ(inside.GetObjectCount(), 3) << pass;
        for (int i = 0; i < Room::kStyleCount; ++i) {
            // The lamp counts although it stands on the table and not on the floor: style 2 sums
            // to 3 + 12 + 102 = 117.
            EXPECT_EQ(inside.GetStyleScore(i), (1 + i) + (10 + i) + (100 + i)) << pass << " style " << i;
        }
        EXPECT_EQ(inside.GetWindowLighting(), 20) << pass;
        EXPECT_EQ(inside.GetObjectLighting(), 20) << pass;
        // Each term is 20 * 0.01 / 16 tiles * 30 by day.
        EXPECT_NEAR(inside.GetLightingLevel(), 0.75f, 1e-5f) << pass;
        const Room& outside = *world.GetRoomManager()->GetRoom(0);
        EXPECT_EQ(outside.GetObjectCount(), 1) << pass;
        EXPECT_EQ(outside.GetStyleScore(Room::kTrailer), 1005) << pass;
        // The lamp holds the first shared light; a recomputation gives it back before taking it again.
        ASSERT_EQ(inside.GetLights().size(), 1u) << pass;
        EXPECT_EQ(world.GetRoomManager()->GetLightReferences(0), 1) << pass;
        ASSERT_EQ(inside.GetLightPositions().size(), 1u) << pass;
        EXPECT_FLOAT_EQ(inside.GetLightPositions()[0].x, 6.5f * 3.0f) << pass;
        EXPECT_FLOAT_EQ(inside.GetLightPositions()[0].y, 5.0f) << pass;
        EXPECT_FLOAT_EQ(inside.GetLightPositions()[0].z, 6.5f * 3.0f) << pass;
        world.GetRoomManager()->MarkAllDirty();
        world.GetRoomManager()->ComputeRooms();
    }
}

TEST_F(FurnishedRoomTest, LampsLightTheTilesAroundThemAndTakeAtMostSixRoomLights) {
    const std::pair<int, int> spots[] = {{5, 5}, {6, 5}, {7, 5}, {8, 5}, {5, 6}, {6, 6}, {8, 8}};
    for (size_t i = 0; i < std::size(spots); ++i) {
        // Alternates the two lamp definitions, so both must be recognised as lamps. Seven are put
        // down, one more than the room can take lights for.
        Put(i % 2 == 0 ? lamp : otherLamp, spots[i].first, spots[i].second, 20, 0);
    }
    // Light without a lamp definition lights the room but not the tiles.
    Put(furniture, 7, 7, 20, 0);
    world.ComputeRooms();

    Room& inside = Inside();
    EXPECT_EQ(inside.GetObjectLighting(), 8 * 20);
    EXPECT_EQ(inside.GetLights().size(), 6u);
    EXPECT_EQ(inside.GetLightPositions().size(), 6u);
    for (int i = 0; i < RoomManager::kLightCount; ++i) {
        EXPECT_EQ(world.GetRoomManager()->GetLightReferences(i), 1) << i;
    }
    // The seventh lamp still lights its own tile and the tiles up to four away (tile = lamp + offset).
    const TileLightCell& own = world.LightMap().At(8, 8);
    EXPECT_TRUE((own.light1[0] == 0 && own.light1[1] == 0) || (own.light2[0] == 0 && own.light2[1] == 0));
    const TileLightCell& far = world.LightMap().At(12, 12);
    // Tile (12, 12) is offset (4, 4) from the lamp at (8, 8) and beyond the reach of the others.
    // It lies outside the walled square, so walls do not stop this light; (13, 12) is five away
    // and stays dark.
    EXPECT_EQ(far.CountLights(), 1);
    EXPECT_EQ(far.light1[0], 4);
    EXPECT_EQ(far.light1[1], 4);
    EXPECT_EQ(world.LightMap().At(13, 12).CountLights(), 0);
    // The furniture's tile lies among the lamps but holds only the two nearest.
    const TileLightCell& middle = world.LightMap().At(7, 7);
    EXPECT_EQ(middle.CountLights(), 2);
    for (const int8_t* slot : {middle.light1, middle.light2}) {
        // The lamps at (6, 6) and (8, 8) are both at squared distance 2 from (7, 7). The next
        // nearest, (7, 5), is at 4 and must not hold a slot.
        EXPECT_LE(slot[0] * slot[0] + slot[1] * slot[1], 2) << int{slot[0]} << "," << int{slot[1]};
    }
}

TEST(RoomsTest, LightCellKeepsTheTwoNearestLights) {
    struct Case {
        std::vector<std::pair<int, int>> lights;
        int8_t first[2];
        int8_t second[2];
    };
    const Case cases[] = {
        {{{3, 0}}, {3, 0}, {127, 127}},
        {{{3, 0}, {0, 4}}, {3, 0}, {0, 4}},
        {{{3, 0}, {0, 4}, {1, 1}}, {1, 1}, {0, 4}},
        {{{3, 0}, {0, 4}, {2, 2}}, {2, 2}, {0, 4}},
        {{{1, 0}, {0, 4}, {2, 2}}, {1, 0}, {2, 2}},
        {{{3, 0}, {0, 4}, {4, 4}}, {3, 0}, {0, 4}},
    };
    for (const Case& c : cases) {
        TileLightCell cell;
        for (const auto& [dx, dy] : c.lights) {
            // The order of arrival matters. With (3, 0) and (0, 4) held, (1, 1) takes the first
            // slot and the second stays (0, 4). With (1, 0) and (0, 4) held, (2, 2) at squared
            // distance 8 takes only the second. An unused slot reads (127, 127).
            cell.AddLight(dx, dy);
        }
        EXPECT_EQ(cell.light1[0], c.first[0]) << c.lights.size();
        EXPECT_EQ(cell.light1[1], c.first[1]) << c.lights.size();
        EXPECT_EQ(cell.light2[0], c.second[0]) << c.lights.size();
        EXPECT_EQ(cell.light2[1], c.second[1]) << c.lights.size();
    }
}

// An isometric view: tiles 32 pixels wide and 16 high, whose drawings reach 24 pixels above them.
class FakeView : public RoomViewProjection {
public:
    int GetRotation() const override { return rotation; }
    // Takes tiles already turned to the view and applies no rotation itself: view tile (10, 10)
    // maps to (0, 160), and its drawing rectangle spans y 136 to 175.
    void GetTileScreenPoint(const CTilePt& t, int32_t* x, int32_t* y) const override {
        *x = (t.x - t.y) * 16;
        *y = (t.x + t.y) * 8;
    }
    ScreenRect GetTileScreenRect(const CTilePt& t) const override {
        int32_t x = 0;
        int32_t y = 0;
        GetTileScreenPoint(t, &x, &y);
        return {x - 16, y - 24, x + 15, y + 15};
    }
    int32_t GetHalfTileWidth() const override { return 16; }
    int32_t GetTileHeight() const override { return 16; }
    // Two different offsets, neither zero, so that leaving one out or swapping them shows in the
    // bounds.
    void GetScrollOrigin(int32_t* x, int32_t* y) const override {
        *x = 10;
        *y = 20;
    }
    int rotation = 0;
};

TEST(RoomsTest, ViewMaskHoldsTheRoomAndTheTilesInFrontThatCoverIt) {
    struct Case {
        int rotation;
        Tile tile;
        std::set<Tile> mask;  // view tiles
    };
    const Case cases[] = {
        // (10, 10) lies from y 161 to 174 on the screen; the tiles one and two steps to the front
        // reach up over it, the third step no longer.
        {0, {10, 10}, {{10, 10}, {10, 11}, {11, 10}, {11, 11}, {11, 12}, {12, 11}, {12, 12}}},
        // One quarter turn takes world (10, 10) to view (53, 10).
        {1, {10, 10}, {{53, 10}, {53, 11}, {54, 10}, {54, 11}, {54, 12}, {55, 11}, {55, 12}}},
        // At the front edge there is nothing further to the front.
        {0, {62, 62}, {{62, 62}}},
    };
    for (const Case& c : cases) {
        cRotatableWorld world(64);
        FakeView view;
        view.rotation = c.rotation;
        RoomManager& rooms = *world.GetRoomManager();
        rooms.SetViewProjection(&view);
        Room* room = rooms.GetRoom(1);
        room->SetTiles({CTilePt(c.tile.first, c.tile.second, 1)});
        room->ComputeViewBounds();
        std::set<Tile> mask;
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                if (room->GetViewMask().IsSet(x, y)) {
                    mask.insert({x, y});
                }
            }
        }
        EXPECT_EQ(mask, c.mask) << c.rotation << " " << c.tile.first;
        // The room's own tile rectangle, less the scroll origin.
        const Tile viewTile = *c.mask.begin();
        // The first tile in set order is the room's own, because the tiles in front have a higher
        // x or y. For view tile (10, 10) this gives px 0 and py 160, hence bounds of -25, 141, 4
        // and 154.
        const int32_t px = (viewTile.first - viewTile.second) * 16;
        const int32_t py = (viewTile.first + viewTile.second) * 8;
        const ScreenRect& bounds = room->GetViewBounds();
        EXPECT_EQ(bounds.left, px - 15 - 10);
        EXPECT_EQ(bounds.top, py + 1 - 20);
        EXPECT_EQ(bounds.right, px + 14 - 10);
        EXPECT_EQ(bounds.bottom, py + 14 - 20);
    }
}

// A room's tiles that change are redrawn in the view, turned to its rotation: the old tiles when the
// room takes new ones, a tile added to it, and all of them when asked.
TEST(RoomsTest, ChangedTilesAreRedrawnInTheView) {
    RecordingHouseView view;
    view.rotation = 1;
    cRotatableWorld world(64);
    Room room(1, world.GetRoomManager());
    const std::vector<CTilePt> first = {CTilePt(2, 3, 1), CTilePt(4, 5, 1)};
    const std::vector<CTilePt> firstTurned = {CTilePt(2, 3, 1).Rotate(1), CTilePt(4, 5, 1).Rotate(1)};
    room.SetTiles(first);
    EXPECT_TRUE(view.invalidated.empty()) << "a new room had no tiles to redraw";
    // Only the tiles being given up are expected here; the new tile (10, 10) is not reported by
    // this call.
    room.SetTiles({CTilePt(10, 10, 1)});
    EXPECT_EQ(view.invalidated, firstTurned);
    view.invalidated.clear();
    room.AddTile(CTilePt(11, 10, 1), 0);
    EXPECT_EQ(view.invalidated, std::vector<CTilePt>{CTilePt(11, 10, 1).Rotate(1)});
    view.invalidated.clear();
    view.rotation = 0;
    // With the view back at rotation 0 the tiles come unturned, so the rotation is taken at the
    // time of the call and not stored with the room.
    room.InvalidateTiles();
    EXPECT_EQ(view.invalidated, (std::vector<CTilePt>{CTilePt(10, 10, 1), CTilePt(11, 10, 1)}));
    EXPECT_NE(CTilePt(2, 3, 1).Rotate(1), CTilePt(2, 3, 1)) << "the rotation must show";
}

// Even after the bounds of all rooms are computed, room 0 has no mask and no extent, although in
// this empty world it covers the whole plot.
TEST(RoomsTest, OutdoorsKeepsAnEmptyViewMask) {
    cRotatableWorld world(64);
    FakeView view;
    world.GetRoomManager()->SetViewProjection(&view);
    world.ComputeRooms();
    world.GetRoomManager()->ComputeAllViewBounds();
    const Room& outdoors = *world.GetRoomManager()->GetRoom(0);
    EXPECT_FALSE(outdoors.GetViewMask().IsSet(10, 10));
    EXPECT_EQ(outdoors.GetViewBounds().right, 0);
}

}  // namespace
