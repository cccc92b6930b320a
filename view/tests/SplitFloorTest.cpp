// A floor tile split by a diagonal wall: each half drawn with its own floor, inside its half of the tile
// and lit by the room on its side, in every rotation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resfile/base/Array2D.h"
#include "sim/house/House.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteDrawLog.h"
#include "view/tests/TwoRoomViewFixture.h"

namespace {

constexpr int kSplitX = 19;  // the two-room house's diagonal tile: the right room inside, the outdoors outside
constexpr int kSplitY = 10;

class SplitFloorTest : public TwoRoomViewFixture {
protected:
    void SetUp() override {
        TwoRoomViewFixture::SetUp();
        inside = house.GetWorld()->GetRoomAt(CTilePt(kSplitX - 1, kSplitY));
        ASSERT_NE(inside, 0);
        ASSERT_EQ(house.GetWorld()->GetRoomAt(CTilePt(kSplitX, kSplitY)), HouseViewer::kNoRoom);
        SpriteDrawLog::Clear();
        SpriteDrawLog::SetRecording(true);
    }
    void TearDown() override {
        TwoRoomViewFixture::TearDown();
        SpriteDrawLog::SetRecording(false);
        SpriteDrawLog::Clear();
    }
    // The halves' floors: the one on the inside first (the half of the diagonal's face 1).
    void LayFloors(int32_t insideFloor, int32_t outsideFloor) {
        cRotatableWorld& world = *house.GetWorld();
        TileWalls walls = world.GetTileWalls(kSplitX, kSplitY);
        ASSERT_NE(walls.flags & kWallDiagonal32, 0u);
        walls.patterns[0] = insideFloor;
        walls.wallpapers[0] = outsideFloor;
        world.SetTileWalls(kSplitX, kSplitY, walls);
        *world.Floors(1).Cell(kSplitX, kSplitY) = insideFloor != 0 || outsideFloor != 0 ? kSplitTileFloor : 0;
    }
    void Turn(int32_t rotation) { TwoRoomViewFixture::Turn(rotation, kSplitX, kSplitY); }
    std::vector<SpriteDrawRecord> FloorDraws(const CTilePt& view) const {
        std::vector<SpriteDrawRecord> draws;
        for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
            if (r.kind == SpriteDrawKind::kLitFloor && r.tile.x == view.x && r.tile.y == view.y) {
                draws.push_back(r);
            }
        }
        return draws;
    }
    float Light(int32_t room) {
        return house.GetRoomManager()->GetRoom(static_cast<int16_t>(room))->GetLightingLevel();
    }

    int32_t inside = 0;
};

TEST_F(SplitFloorTest, EachHalfShowsItsOwnFloorLitByItsOwnRoomInEveryRotation) {
    LayFloors(3, 5);
    // The rooms are lit apart: the outdoors by day, the closed room without window or lamp.
    const float insideLight = Light(inside);
    const float outsideLight = Light(0);
    ASSERT_NE(insideLight, outsideLight);
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        Turn(rotation);
        SpriteDrawLog::Clear();
        viewer.DamageAll();
        viewer.Update();
        const CTilePt tile = CTilePt(kSplitX, kSplitY).Rotate(rotation);
        const CTilePt inner = CTilePt(kSplitX - 1, kSplitY).Rotate(rotation);
        int32_t h = 0;
        int32_t v = 0;
        int32_t innerH = 0;
        int32_t innerV = 0;
        CentreOf(tile, h, v);
        CentreOf(inner, innerH, innerV);
        const bool across = (house.GetWorld()->GetViewTileWalls(tile).flags & kWallDiagonal16) != 0;
        const std::vector<SpriteDrawRecord> draws = FloorDraws(tile);
        const std::string label = "rotation " + std::to_string(rotation);
        ASSERT_EQ(draws.size(), 2u) << label;
        for (const SpriteDrawRecord& r : draws) {
            // Which half the clip leaves, and whether the inside neighbour lies on that side.
            bool towardsInside = false;
            if (across) {
                const bool upper = r.clip.bottom <= v;
                EXPECT_TRUE(upper || r.clip.top >= v - 1) << label;
                towardsInside = upper == (innerV < v);
            } else {
                const bool leftHalf = r.clip.right <= h;
                EXPECT_TRUE(leftHalf || r.clip.left >= h - 1) << label;
                towardsInside = leftHalf == (innerH < h);
            }
            EXPECT_EQ(r.spriteId, FloorSpriteId(viewer.GetZoom(), towardsInside ? 3 : 5)) << label;
            EXPECT_FLOAT_EQ(r.light, towardsInside ? insideLight : outsideLight) << label;
        }
    }
}

TEST_F(SplitFloorTest, AHalfWithoutFloorIsLeftBareAndATileWithoutAnyIsDrawnWhole) {
    struct Case {
        int32_t insideFloor;
        int32_t outsideFloor;
        std::vector<int32_t> floors;  // drawn, in order
        bool narrowed;                // drawn inside a half's clip
    };
    const Case cases[] = {
        {3, 0, {3}, true},
        {0, 5, {5}, true},
    };
    for (const Case& c : cases) {
        LayFloors(c.insideFloor, c.outsideFloor);
        Turn(0);
        SpriteDrawLog::Clear();
        viewer.DamageAll();
        viewer.Update();
        const CTilePt tile(kSplitX, kSplitY);
        const std::vector<SpriteDrawRecord> draws = FloorDraws(tile);
        ASSERT_EQ(draws.size(), c.floors.size()) << c.insideFloor << " " << c.outsideFloor;
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].spriteId, FloorSpriteId(viewer.GetZoom(), c.floors[i]));
            const JXRect all = viewer.GetViewportRect();
            const bool narrowed = draws[i].clip.left > all.left || draws[i].clip.right < all.right;
            EXPECT_EQ(narrowed, c.narrowed);
        }
    }
    // A split tile marked floored whose halves hold none is drawn as an ordinary floor.
    LayFloors(0, 0);
    *house.GetWorld()->Floors(1).Cell(kSplitX, kSplitY) = kSplitTileFloor;
    SpriteDrawLog::Clear();
    viewer.DamageAll();
    viewer.Update();
    const std::vector<SpriteDrawRecord> draws = FloorDraws(CTilePt(kSplitX, kSplitY));
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].spriteId, FloorSpriteId(viewer.GetZoom(), kSplitTileFloor));
}

}  // namespace
