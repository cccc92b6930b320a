/*
 * Checks how wall runs, their segments and their corner pieces are derived from the walls layer of
 * a 64 by 64 world, and how they follow edits, turns of the view and the cut-away modes. The tests
 * lay walls through the fixtures, call ComputeRooms to have the runs built, and read them from the
 * world's wall manager. RunsOf copies runs into plain records, and Take packs the wider state into
 * a Snapshot, so that one equality compares two states of a manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "sim/tests/WallFixtures.h"
#include "sim/world/TileBitMask.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/WallTile.h"
#include "sim/world/cRotatableWorld.h"

namespace {

struct RunRecord {
    int sx, sy, ex, ey, direction, segments;
    bool operator==(const RunRecord&) const = default;
};

// Keeps the order of GetWalls. A caller that cannot rely on that order sorts the result, while a
// Snapshot compares it as it stands.
std::vector<RunRecord> RunsOf(const WallManager& manager) {
    std::vector<RunRecord> runs;
    for (const Wall* wall : manager.GetWalls()) {
        runs.push_back({wall->GetStart().x, wall->GetStart().y, wall->GetEnd().x, wall->GetEnd().y,
                        wall->GetDirection(), wall->GetSegmentCount()});
    }
    return runs;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunRecord.
void PrintTo(const RunRecord& r, std::ostream* os) {
    *os << "(" << r.sx << "," << r.sy << ")->(" << r.ex << "," << r.ey << ") d" << r.direction << " n" << r.segments;
}

const WallTile* CornerAt(const WallManager& manager, int x, int y) {
    return manager.FindCorner(CTilePt(x, y, 1));
}

TEST(WallManagerTest, RunsFollowTheWallsLayer) {
    struct Case {
        const char* name;
        void (*lay)(cFixedWorld&);
        std::vector<RunRecord> runs;
        size_t corners;
    };
    const Case cases[] = {
        {"free-standing wall along x", [](cFixedWorld& w) { WallAlongX(w, 10, 13, 20); }, {{10, 20, 13, 20, 3, 3}}, 2},
        {"straight wall along y through plain corners",
         [](cFixedWorld& w) { WallAlongY(w, 11, 18, 24); },
         {{11, 18, 11, 24, 1, 6}},
         2},
        {"T junction splits the run",
         [](cFixedWorld& w) {
             // The wall along x meets the long one at corner (11, 21) and cuts its 6 segments into
             // 3 and 3. With the free ends (11, 18), (11, 24) and (14, 21) that makes 4 corners.
             WallAlongY(w, 11, 18, 24);
             WallAlongX(w, 11, 14, 21);
         },
         {{11, 18, 11, 21, 1, 3}, {11, 21, 11, 24, 1, 3}, {11, 21, 14, 21, 3, 3}},
         4},
        {"diagonal 32",
         [](cFixedWorld& w) {
             for (int i = 0; i < 3; ++i)
                 AddTestWall(w, 30 + i, 30 + i, kWallDiagonal32);
         },
         {{30, 30, 33, 33, 5, 3}},
         2},
        {"diagonal 16",
         [](cFixedWorld& w) {
             // Tiles (30, 32), (31, 31) and (32, 30) are crossed from corner (30, 33) of the first
             // to corner (33, 30) of the last: x rises and y falls, hence direction 6.
             for (int i = 0; i < 3; ++i)
                 AddTestWall(w, 30 + i, 32 - i, kWallDiagonal16);
         },
         {{30, 33, 33, 30, 6, 3}},
         2},
        {"empty plot", [](cFixedWorld&) {}, {}, 0},
    };
    for (const Case& c : cases) {
        cRotatableWorld world(64);
        c.lay(world);
        world.ComputeRooms();
        const WallManager& manager = *world.GetWallManager();
        // Runs from the same corner come in no particular order.
        auto key = [](const RunRecord& r) { return std::tie(r.sx, r.sy, r.direction); };
        std::vector<RunRecord> runs = RunsOf(manager);
        std::vector<RunRecord> expected = c.runs;
        // Start and direction are enough to order the lists, as runs leaving one corner differ in
        // direction. The ends and segment counts are still compared by the equality below.
        for (auto* list : {&runs, &expected}) {
            std::sort(list->begin(), list->end(),
                      [&key](const RunRecord& a, const RunRecord& b) { return key(a) < key(b); });
        }
        EXPECT_EQ(runs, expected) << c.name;
        EXPECT_EQ(manager.GetCorners().size(), c.corners) << c.name;
        for (const Wall* wall : manager.GetWalls()) {
            // Every run ends at a corner piece that links it back, and starts at one that holds it.
            ASSERT_NE(wall->GetEndCorner(), nullptr) << c.name;
            ASSERT_NE(wall->GetStartCorner(), nullptr) << c.name;
            const WallTile* end = wall->GetEndCorner();
            EXPECT_TRUE(end->GetLink(0) == wall || end->GetLink(1) == wall) << c.name;
            EXPECT_EQ(wall->GetFrontSide(), wall->GetDirection() == 1 ? 1 : 0) << c.name;
        }
    }
}

TEST(WallManagerTest, RunsAreRebuiltAfterEdits) {
    cRotatableWorld world(64);
    WallAlongY(world, 11, 18, 24);
    WallAlongX(world, 11, 14, 21);
    world.ComputeRooms();
    ASSERT_EQ(world.GetWallManager()->GetWalls().size(), 3u);

    // Without the wall along x nothing splits the long one at (11, 21), so its two runs of 3 join
    // into one of 6.
    for (int x = 11; x < 14; ++x) {
        RemoveTestWall(world, x, 21, kWallSideYMinus);
    }
    world.ComputeRooms();
    EXPECT_EQ(RunsOf(*world.GetWallManager()), (std::vector<RunRecord>{{11, 18, 11, 24, 1, 6}}));
    EXPECT_EQ(CornerAt(*world.GetWallManager(), 11, 21), nullptr);

    // A new wallpaper reaches the existing run through a refresh.
    TileWalls walls = world.GetTileWalls(11, 20);
    walls.wallpapers[SideIndex(kWallSideXMinus)] = 99;
    world.SetTileWalls(11, 20, walls);
    world.GetWallManager()->Refresh();
    const Wall& run = *world.GetWallManager()->GetWalls()[0];
    // The run starts at y = 18, so tile y = 20 is segment 20 - 18 = 2. Segment 1 keeps 7, the
    // fixture's default.
    EXPECT_EQ(run.GetSegment(2).wallpaper[run.GetFrontSide()], 99);
    EXPECT_EQ(run.GetSegment(1).wallpaper[run.GetFrontSide()], 7);
}

// Links are compared as addresses and not followed, so equal snapshots need the corners to refer
// to the same Wall objects in the same slots. The vectors keep the manager's order, so a
// reordering counts as a difference.
struct Snapshot {
    std::vector<RunRecord> runs;
    std::vector<std::vector<uint32_t>> segments;
    std::vector<int> fronts;
    std::vector<uint32_t> corners;  // x, y, masks packed
    std::vector<const Wall*> links;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const WallManager& manager) {
    Snapshot s;
    s.runs = RunsOf(manager);
    for (const Wall* wall : manager.GetWalls()) {
        std::vector<uint32_t> segments;
        for (int i = 0; i < wall->GetSegmentCount(); ++i) {
            uint32_t packed = 0;
            std::memcpy(&packed, &wall->GetSegment(i), 4);
            segments.push_back(packed);
        }
        s.segments.push_back(segments);
        s.fronts.push_back(wall->GetFrontSide() * 1000 + wall->GetStartBit() * 256 + wall->GetEndBit());
    }
    for (const WallTile* corner : manager.GetCorners()) {
        // Each of the four values needs to stay below 256 to keep to its own byte. Corner (10, 10)
        // with both masks 12 packs to 0x0A0A0C0C.
        s.corners.push_back(static_cast<uint32_t>(corner->GetPoint().x) << 24 |
                            static_cast<uint32_t>(corner->GetPoint().y) << 16 | corner->GetCornerMask() << 8 |
                            corner->GetPostMask());
        for (int i = 0; i < 4; ++i) {
            s.links.push_back(corner->GetLink(i));
        }
    }
    return s;
}

TEST(WallManagerTest, FourQuarterTurnsRestoreEveryRunAndCorner) {
    cRotatableWorld world(64);
    BuildTwoRoomHouse(world);
    // Distinct wallpapers along the divider show the order of its segments.
    for (int i = 0; i < 10; ++i) {
        // The divider is the edge between tiles (15, y) and (14, y). One face gets 20 to 29 and
        // the other 40 to 49, so swapped sides would show as well as a reversed order.
        TileWalls inner = world.GetTileWalls(15, 10 + i);
        inner.wallpapers[SideIndex(kWallSideXMinus)] = 20 + i;
        world.SetTileWalls(15, 10 + i, inner);
        TileWalls outer = world.GetTileWalls(14, 10 + i);
        outer.wallpapers[SideIndex(kWallSideXPlus)] = 40 + i;
        world.SetTileWalls(14, 10 + i, outer);
    }
    world.ComputeRooms();
    WallManager& manager = *world.GetWallManager();
    const Snapshot before = Take(manager);

    world.SetRotation(1, false);
    // The divider ran along +y from (15, 10); turned, it runs along +x and is walked from its old end.
    const Wall* divider = nullptr;
    for (const Wall* wall : manager.GetWalls()) {
        // A corner (x, y) turns to (64 - y, x), so the ends (15, 10) and (15, 20) become (54, 15)
        // and (44, 15).
        if (wall->GetStart() == CTilePt(44, 15, 1) && wall->GetEnd() == CTilePt(54, 15, 1)) {
            divider = wall;
        }
    }
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->GetDirection(), 3);
    EXPECT_EQ(divider->GetFrontSide(), 0);
    for (int k = 0; k < 10; ++k) {
        // Segment 0 is the old last one and carries 29 and 49; segment 9 carries 20 and 40.
        EXPECT_EQ(divider->GetSegment(k).wallpaper[0], 20 + 9 - k) << k;
        EXPECT_EQ(divider->GetSegment(k).wallpaper[1], 40 + 9 - k) << k;
    }
    for (const Wall* wall : manager.GetWalls()) {
        // Runs are kept in four of the eight directions. The divider's +y would turn into
        // direction 2, along -x, so its ends are exchanged and it reads as direction 3.
        const int d = wall->GetDirection();
        EXPECT_TRUE(d == 1 || d == 3 || d == 5 || d == 6) << d;
    }
    world.SetRotation(2, false);
    world.SetRotation(3, false);
    world.SetRotation(0, false);
    // Order and link addresses must match too, so runs reversed on the way have to be reversed
    // back.
    EXPECT_EQ(Take(manager), before);
    // Keeping the walls turns the coordinates only.
    world.SetRotation(1, true);
    EXPECT_EQ(world.GetRotation(), 1);
    EXPECT_EQ(manager.GetRotation(), 0);
    EXPECT_EQ(Take(manager), before);
}

TEST(WallManagerTest, ATilesWallpapersReachItsRunsAsAFullRefreshWouldAtEveryTurn) {
    cRotatableWorld world(64);
    BuildTwoRoomHouse(world);
    world.ComputeRooms();
    WallManager& manager = *world.GetWallManager();
    int32_t paper = 30;
    for (int turn = 0; turn < 4; ++turn) {
        world.SetRotation(turn, false);
        for (int x = 9; x <= 21; ++x) {
            for (int y = 9; y <= 21; ++y) {
                TileWalls walls = world.GetTileWalls(x, y);
                for (int32_t& slot : walls.wallpapers)
                    slot = paper++ % 200;
                world.SetTileWalls(x, y, walls);
                manager.RefreshWallpapersAt(CTilePt(x, y));
                // This has to be taken before the full refresh, which serves as the reference.
                // Taken afterwards, it would compare the refresh with itself and a segment missed
                // by the targeted update would go unnoticed.
                const Snapshot targeted = Take(manager);
                manager.Refresh();
                ASSERT_EQ(Take(manager), targeted) << "turn " << turn << " tile " << x << "," << y;
            }
        }
    }
}

TEST(WallManagerTest, WallsUpShowPostsAndPatternThreeInTwoPasses) {
    cRotatableWorld world(64);
    BuildTwoRoomHouse(world);
    AddTestWall(world, 12, 20, kWallSideYMinus, 3);
    world.ComputeRooms();
    WallManager& manager = *world.GetWallManager();
    manager.SetWallsUp(true);
    for (const Wall* wall : manager.GetWalls()) {
        for (int i = 0; i < wall->GetSegmentCount(); ++i) {
            const WallSegment& s = wall->GetSegment(i);
            // A raised segment has flag 1 and pattern 3 adds 8, giving 9.
            EXPECT_EQ(s.flags, s.pattern == 3 ? 9 : 1);
        }
    }
    const WallTile* corner = CornerAt(manager, 10, 10);
    ASSERT_NE(corner, nullptr);
    // Walls leave corner (10, 10) along +x (8) and +y (4), so the mask is 12. With walls up these
    // directions count as posts; with walls down the same 12 moves to the joint mask.
    EXPECT_EQ(corner->GetCornerMask(), 12);
    EXPECT_EQ(corner->GetPostMask(), 12);
    EXPECT_EQ(corner->GetJointMask(), 0);

    manager.SetWallsUp(false);
    for (const Wall* wall : manager.GetWalls()) {
        for (int i = 0; i < wall->GetSegmentCount(); ++i) {
            EXPECT_EQ(wall->GetSegment(i).flags, 0);
        }
    }
    EXPECT_EQ(corner->GetPostMask(), 0);
    EXPECT_EQ(corner->GetJointMask(), 12);
}

TEST(WallManagerTest, CutAwayMarksTheEndsOfVisiblePieces) {
    cRotatableWorld world(64);
    WallAlongY(world, 40, 10, 16);
    WallAlongX(world, 30, 36, 40);
    WallAlongY(world, 11, 18, 24);
    WallAlongX(world, 11, 14, 21);
    world.ComputeRooms();
    WallManager& manager = *world.GetWallManager();
    TileBitMask mask;
    for (int y = 10; y < 13; ++y) {
        // An edge wall lies between two tiles, so both are marked: columns 39 and 40 for the wall
        // at x = 40. Marked stretches stay up.
        mask.Set(39, y);
        mask.Set(40, y);
    }
    for (int x = 33; x < 36; ++x) {
        mask.Set(x, 39);
        mask.Set(x, 40);
    }
    for (int y = 17; y < 25; ++y) {
        mask.Set(10, y);
        mask.Set(11, y);
    }
    manager.CutAway(mask);

    // Flags of all runs starting at the corner are strung together, which suits a corner where one
    // run starts. Two start at the T junction, hence the separate search by direction below.
    auto flagsOf = [&manager](int sx, int sy) {
        std::vector<int> flags;
        for (const Wall* wall : manager.GetWalls()) {
            if (wall->GetStart() == CTilePt(sx, sy, 1)) {
                for (int i = 0; i < wall->GetSegmentCount(); ++i) {
                    flags.push_back(wall->GetSegment(i).flags);
                }
            }
        }
        return flags;
    };
    // Along y, up then down: mark 2 on the last visible piece; along x, down then up: mark 2 on the
    // first visible one.
    EXPECT_EQ(flagsOf(40, 10), (std::vector<int>{1, 1, 3, 0, 0, 0}));
    EXPECT_EQ(flagsOf(30, 40), (std::vector<int>{0, 0, 0, 3, 1, 1}));

    // The T junction's run along x shows only its first piece: its end there is capped and its
    // direction hidden at the corner.
    const std::vector<int> across = [&] {
        for (const Wall* wall : manager.GetWalls()) {
            if (wall->GetStart() == CTilePt(11, 21, 1) && wall->GetDirection() == 3) {
                return std::vector<int>{wall->GetSegment(0).flags, wall->GetSegment(1).flags};
            }
        }
        return std::vector<int>{};
    }();
    // 5 is 1 for the raised piece plus 4. This run along x goes from up to down, the reverse of
    // the one at (30, 40), and takes 4 where that one takes 2.
    EXPECT_EQ(across, (std::vector<int>{5, 0}));
    const WallTile* t = CornerAt(manager, 11, 21);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetHiddenMask(), 8);
    // The hidden +x direction (8) keeps its post, beside 1 for -y and 4 for +y.
    EXPECT_EQ(t->GetPostMask(), 1 | 4 | 8);
}

// Codes come in opposite pairs, 0 and 1 along y, 2 and 3 along x, 4 to 7 on the diagonals, where
// an odd code reverses the even one before it. Equal corners give 8, which is no direction.
TEST(WallGeometryTest, DirectionsBetweenCorners) {
    struct Case {
        int fx, fy, tx, ty, direction;
    };
    const Case cases[] = {{5, 5, 5, 5, 8}, {5, 5, 5, 9, 1}, {5, 5, 5, 1, 0}, {5, 5, 9, 5, 3}, {5, 5, 1, 5, 2},
                          {5, 5, 8, 8, 5}, {5, 5, 2, 2, 4}, {5, 5, 8, 2, 6}, {5, 5, 2, 8, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(WallDirection(CTilePt(c.fx, c.fy), CTilePt(c.tx, c.ty)), c.direction) << c.tx << "," << c.ty;
    }
    for (int d = 0; d < 8; ++d) {
        const CTilePt corner(20, 30, 1);
        // The two functions are inverses for a given direction, so a change to one has to be
        // matched in the other.
        EXPECT_EQ(EndCornerOfTile(SegmentTile(corner, d), d), corner) << d;
    }
}

}  // namespace
