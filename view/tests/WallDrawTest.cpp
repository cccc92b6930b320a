// What the wall runs and corner pieces ask the sprite sets to draw for small wall layouts, at zoom 1
// with the view's origin at (0, -100): tile (x, y) has its top corner at ((x - y) * 16, (x + y) * 8 - 100).
#include <gtest/gtest.h>

#include <vector>

#include "sim/tests/WallFixtures.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/WallPainter.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/SpriteDrawLog.h"
#include "view/sprites/SpriteSet.h"

namespace {

using Kind = SpriteDrawKind;

struct Draw {
    Kind kind;
    int32_t sprite;
    int32_t second;  // depth sprite or wallpaper sprite; 0 for a draw at a tile
    int32_t frame;
    int32_t x;
    int32_t y;
    int32_t side;  // lit walls: side code
    int32_t depthOffset;

    bool operator==(const Draw&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Draw& d) {
    return out << "{" << static_cast<int>(d.kind) << ", " << d.sprite << ", " << d.second << ", " << d.frame << ", "
               << d.x << ", " << d.y << ", " << d.side << ", " << d.depthOffset << "}";
}

std::vector<Draw> Recorded() {
    std::vector<Draw> draws;
    for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
        draws.push_back({r.kind, r.spriteId, r.secondId, r.frame, r.x, r.y, r.sideCode, r.depthOffset});
    }
    return draws;
}

constexpr MacRect kEverything{-4000, -4000, 4000, 4000};

class WallDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewer_.Init(MacRect{0, 0, 480, 640}, nullptr);
        SpriteClipRect() = kEverything;
        SpriteDrawLog::Clear();
        SpriteDrawLog::SetRecording(true);
    }
    void TearDown() override {
        SpriteDrawLog::SetRecording(false);
        SpriteDrawLog::Clear();
    }

    std::vector<Draw> DrawWalls(const MacRect& clip = kEverything) {
        SpriteDrawLog::Clear();
        WallPainter(viewer_).Draw(*world_.GetWallManager(), clip);
        return Recorded();
    }

    cRotatableWorld world_{64};
    HouseViewer viewer_;
};

TEST_F(WallDrawTest, ViewGeometryAtZoomOne) {
    int32_t x = 0;
    int32_t y = 0;
    viewer_.GetScrollOrigin(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -100);
    int32_t x1 = 0;
    int32_t y1 = 0;
    viewer_.TileToScreen(x, y, CTilePt(12, 20, 0));
    viewer_.TileToScreen(x1, y1, CTilePt(12, 20, 1));
    EXPECT_EQ(x, -128);
    EXPECT_EQ(y, 156);
    EXPECT_EQ(x1, x);
    EXPECT_EQ(y1, y);
    viewer_.TileToScreen(x1, y1, CTilePt(12, 20, 2));
    EXPECT_EQ(y1, y - 55);
    for (const auto& [in, out] : std::vector<std::pair<int, int>>{{5, 4}, {6, 4}, {7, 8}}) {
        viewer_.SetScrollOrigin(in, -100);
        viewer_.GetScrollOrigin(x, y);
        EXPECT_EQ(x, out) << in;
    }
    MacRect r;
    viewer_.GetWallPieceBounds(r, 2);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{-1, -57, 15, 16}));
    viewer_.SetZoom(2);
    viewer_.GetWallPieceBounds(r, 16);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{-33, -98, 31, 16}));
}

// A free-standing wall of three edges along x, walls up and walls down: faces with joints between
// them, then the two end corners with their posts (or joints) and caps.
TEST_F(WallDrawTest, StraightRunOfThreeSegments) {
    WallAlongX(world_, 10, 13, 20);
    world_.ComputeRooms();
    WallManager& manager = *world_.GetWallManager();
    ASSERT_EQ(manager.GetWalls().size(), 1u);
    struct Case {
        bool up;
        std::vector<Draw> expected;
    };
    const int32_t paper = 6 * 256 + 7;
    const Case cases[] = {
        {true,
         {{Kind::kLitWall, 3, paper, 1, -161, 83, 2, 16},
          {Kind::kWithDepthSprite, 5120, 6144, 9, -161, 134, 0, 0},
          {Kind::kLitWall, 3, paper, 1, -145, 91, 2, 16},
          {Kind::kWithDepthSprite, 5120, 6144, 9, -145, 142, 0, 0},
          {Kind::kLitWall, 3, paper, 1, -129, 99, 2, 16},
          {Kind::kWithDepthSprite, 5120, 6144, 7, -177, 126, 0, 0},
          {Kind::kLitWall, 3, paper, 1, -177, 75, 2, 16},
          {Kind::kWithDepthSprite, 5120, 6144, 1, -129, 150, 0, 0},
          {Kind::kLitWall, 3, paper, 0, -113, 100, 1, 0}}},
        {false,
         {{Kind::kLitWall, 2, paper, 1, -161, 83, 2, 16},
          {Kind::kAtTile, 4096, 0, 9, -161, 140, 0, 0},
          {Kind::kLitWall, 2, paper, 1, -145, 91, 2, 16},
          {Kind::kAtTile, 4096, 0, 9, -145, 148, 0, 0},
          {Kind::kLitWall, 2, paper, 1, -129, 99, 2, 16},
          {Kind::kAtTile, 4096, 0, 7, -177, 132, 0, 0},
          {Kind::kLitWall, 2, paper, 1, -177, 75, 2, 16},
          {Kind::kAtTile, 4096, 0, 1, -129, 156, 0, 0},
          {Kind::kLitWall, 2, paper, 0, -113, 100, 1, 0}}},
    };
    for (const Case& c : cases) {
        manager.SetWallsUp(c.up);
        EXPECT_EQ(DrawWalls(), c.expected) << "up " << c.up;
    }
    // Every piece is drawn through the view's walls set, lit by the front room, with its depth taken
    // at the centre of its tile.
    const Wall& wall = *manager.GetWalls()[0];
    const float front = wall.GetRoom(0) != nullptr ? wall.GetRoom(0)->GetLightingLevel() : 1.0f;
    const std::vector<SpriteDrawRecord>& records = SpriteDrawLog::Records();
    for (const SpriteDrawRecord& r : records) {
        EXPECT_EQ(r.set, viewer_.GetWallsSpriteSet());
    }
    EXPECT_FLOAT_EQ(records[2].light, front);
    EXPECT_EQ(records[2].placementH, 11 * 16 + 8);
    EXPECT_EQ(records[2].placementV, 20 * 16 + 8);
    EXPECT_EQ(records[2].placementLevel, 1);
    EXPECT_EQ(records[1].tile, CTilePt(11, 20, 1));
}

// A diagonal run towards +x +y shows no faces, except its last piece against a lone (-x, -y) corner.
TEST_F(WallDrawTest, DiagonalRunShowsOnlyItsEndAgainstCornerSixteen) {
    struct Case {
        const char* name;
        bool wallAtEnd;
        std::vector<Draw> faces;
    };
    const Case cases[] = {
        {"ends alone", false, {{Kind::kLitWall, 3, 6 * 256 + 7, 3, -3, 195, 32, 0}}},
        {"ends at a junction", true, {}},
    };
    for (const Case& c : cases) {
        cRotatableWorld world(64);
        AddTestWall(world, 20, 20, kWallDiagonal32);
        AddTestWall(world, 21, 21, kWallDiagonal32);
        if (c.wallAtEnd) {
            WallAlongY(world, 22, 22, 24);
        }
        world.ComputeRooms();
        SpriteDrawLog::Clear();
        WallPainter(viewer_).Draw(*world.GetWallManager(), kEverything);
        std::vector<Draw> faces;
        std::vector<Draw> joints;
        for (const Draw& d : Recorded()) {
            if (d.kind == Kind::kLitWall && d.side == 32) {
                faces.push_back(d);
            }
            if (d.kind == Kind::kWithDepthSprite && d.x == -17 && d.y == 222) {
                joints.push_back(d);
            }
        }
        EXPECT_EQ(faces, c.faces) << c.name;
        // The joint between the two pieces is a post of mask 16 + 64.
        ASSERT_EQ(joints.size(), 1u) << c.name;
        EXPECT_EQ(joints[0].frame, 29) << c.name;
    }
}

// A run of six along x cut away so that pieces 3-5 stand: piece 3 gets an end cap (two passes, the
// second in outdoor light) and its joint loses the post and the forward direction.
TEST_F(WallDrawTest, CapMarkedPieceDrawsEndCap) {
    WallAlongX(world_, 10, 16, 20);
    world_.ComputeRooms();
    TileBitMask mask;
    for (int x = 13; x < 16; ++x) {
        mask.Set(x, 20);
        mask.Set(x, 19);
    }
    WallManager& manager = *world_.GetWallManager();
    manager.CutAway(mask);
    const Wall& wall = *manager.GetWalls()[0];
    ASSERT_EQ(wall.GetSegment(3).flags, kSegmentUp | kSegmentCap2);
    const std::vector<Draw> draws = DrawWalls();
    // Segment 3 stands on tile (13, 20) at screen (-112, 164).
    const std::vector<Draw> expected = {
        {Kind::kAtTile, 4096, 0, 1, -129, 156, 0, 0},
        {Kind::kLitWall, (256 + 8) * 2 - 512, 6 * 256 + 7, 1, -113, 107, 2, 16},
        {Kind::kLitWall, (256 + 10) * 2 - 512, 6 * 256 + 253, 1, -113, 107, 2, 16},
    };
    ASSERT_GE(draws.size(), 8u);
    EXPECT_EQ(std::vector<Draw>(draws.begin() + 5, draws.begin() + 8), expected);
    const float outdoor = manager.GetRoomManager()->GetRoom(0)->GetLightingLevel();
    EXPECT_FLOAT_EQ(SpriteDrawLog::Records()[7].light, outdoor);
}

// A run of six along x cut away so that only its last piece, at its free end, stands (the far end of a
// new wall beyond the cut room's reach): the piece is drawn cut down under its cap, and so is the end
// face beside it, which stood full height as a lone sliver.
TEST_F(WallDrawTest, AStandingCappedPieceAtAFreeEndHasItsEndFaceCutDown) {
    WallAlongX(world_, 10, 16, 20);
    world_.ComputeRooms();
    TileBitMask mask;
    mask.Set(15, 20);
    mask.Set(15, 19);
    WallManager& manager = *world_.GetWallManager();
    manager.CutAway(mask);
    const Wall& wall = *manager.GetWalls()[0];
    ASSERT_EQ(wall.GetSegment(5).flags, kSegmentUp | kSegmentCap2);
    const std::vector<Draw> draws = DrawWalls();
    ASSERT_FALSE(draws.empty());
    // The end corner (16, 20) is drawn last: its end face is the cut-down piece (wall sprite
    // (256 + 1) * 2 - 512), as at the fallen start.
    const Draw end = draws.back();
    EXPECT_EQ(end.kind, Kind::kLitWall);
    EXPECT_EQ(end.sprite, (256 + 1) * 2 - 512) << end;
    // With the whole run standing the same face stands full height.
    manager.SetWallsUp(true);
    EXPECT_EQ(DrawWalls().back().sprite, (256 + 1) * 2 - 512 + 1);
}

// Pattern-3 pieces stand apart from their neighbours: the joints on both sides get a narrow extra cap
// inside a strip of the sprite clip rectangle, which is restored afterwards, as do the end faces of the
// wall's free ends; faces outside the clip rectangle and caps outside the sprite clip are left out.
TEST_F(WallDrawTest, ExtraCapsAndClipping) {
    WallAlongX(world_, 10, 13, 20);
    AddTestWall(world_, 11, 20, kWallSideYMinus, 3);
    world_.ComputeRooms();
    DrawWalls();
    std::vector<SpriteDrawRecord> caps;
    for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
        if (r.kind == Kind::kLitWall && r.clip.right - r.clip.left == 3) {
            caps.push_back(r);
        }
    }
    // The two extra caps come first; the wall's two free ends show their end faces in strips as narrow,
    // drawn with the corners after the runs (a whole piece there stood as one more wall beyond the end).
    ASSERT_EQ(caps.size(), 4u);
    EXPECT_EQ(
        (std::vector<int>{caps[0].spriteId, caps[0].frame, caps[0].x, caps[0].y, caps[0].sideCode, caps[0].clip.left}),
        (std::vector<int>{3, 0, -145, 84, 1, -145}));
    EXPECT_EQ(
        (std::vector<int>{caps[1].spriteId, caps[1].frame, caps[1].x, caps[1].y, caps[1].sideCode, caps[1].clip.left}),
        (std::vector<int>{3, 1, -145, 91, 2, -131}));
    EXPECT_EQ(SpriteClipRect().left, kEverything.left);
    EXPECT_EQ(SpriteClipRect().right, kEverything.right);

    // The pattern-3 piece is drawn in two passes, the second with wallpaper 254.
    int twoPass = 0;
    for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
        twoPass += r.kind == Kind::kLitWall && r.spriteId == 7 && r.secondId == 6 * 256 + 254 ? 1 : 0;
    }
    EXPECT_EQ(twoPass, 1);

    struct Case {
        const char* name;
        MacRect clip;
        MacRect spriteClip;
        size_t litWalls;
    };
    const Case cases[] = {
        {"everything", kEverything, kEverything, 8},
        {"first face and the left corner's cap", MacRect{0, -200, 480, -150}, kEverything, 4},
        {"sprite clip away from the caps and the end faces", kEverything, MacRect{-4000, 0, 4000, 4000}, 4},
    };
    for (const Case& c : cases) {
        SpriteClipRect() = c.spriteClip;
        size_t lit = 0;
        for (const Draw& d : DrawWalls(c.clip)) {
            lit += d.kind == Kind::kLitWall ? 1 : 0;
        }
        EXPECT_EQ(lit, c.litWalls) << c.name;
    }
}

}  // namespace
