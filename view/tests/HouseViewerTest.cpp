// The house view over a plot: the walls shown as its modes ask, after every wall rebuild too, and the
// per-frame update drawing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/Headless.h"
#include "resfile/base/Array2D.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/WallFixtures.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewRecord.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/SpriteDrawLog.h"
#include "view/tests/TwoRoomViewFixture.h"

namespace {

// Counts the segments drawn up and down.
std::pair<int, int> UpAndDown(const WallManager& manager) {
    int up = 0;
    int down = 0;
    for (const Wall* wall : manager.GetWalls()) {
        for (int i = 0; i < wall->GetSegmentCount(); ++i) {
            ((wall->GetSegment(i).flags & kSegmentUp) != 0 ? up : down) += 1;
        }
    }
    return {up, down};
}

class HouseViewerTest : public TwoRoomViewFixture {
protected:
    void SetUp() override {
        TwoRoomViewFixture::SetUp();
        SpriteDrawLog::Clear();
        SpriteDrawLog::SetRecording(true);
    }
    void TearDown() override {
        TwoRoomViewFixture::TearDown();
        SpriteDrawLog::SetRecording(false);
        SpriteDrawLog::Clear();
    }
    WallManager& Walls() { return *house.GetWorld()->GetWallManager(); }
};

TEST_F(HouseViewerTest, WallsFollowTheModesAndEveryRebuild) {
    const int total = UpAndDown(Walls()).first + UpAndDown(Walls()).second;
    ASSERT_GT(total, 0);
    // Wall mode 0 stands every wall; 1 cuts every wall down.
    EXPECT_EQ(UpAndDown(Walls()).first, total);
    viewer.SetWallMode(1);
    EXPECT_EQ(UpAndDown(Walls()).second, total);
    // A rebuild shows the walls as the view asks.
    house.GetWorld()->ComputeRooms();
    EXPECT_EQ(UpAndDown(Walls()).second, total);
    viewer.SetWallMode(0);
    EXPECT_EQ(UpAndDown(Walls()).first, total);

    // Cutaway around one room: only walls beside its tiles change.
    viewer.SetCutawayMode(true);
    EXPECT_TRUE(viewer.GetCutawayMode());
    EXPECT_FALSE(viewer.GetWallMode());
    const int room = house.GetWorld()->GetRoomAt(CTilePt(12, 12));
    viewer.StartRoomCutaway(room, HouseViewer::kNoRoom);
    EXPECT_TRUE(viewer.IsCutawayActive());
    const auto [up, down] = UpAndDown(Walls());
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    house.GetWorld()->ComputeRooms();
    EXPECT_EQ(UpAndDown(Walls()), std::make_pair(up, down));
    EXPECT_EQ(viewer.GetCutawayFirstRoom(), room);

    // The wall mode ends the cutaway.
    viewer.SetWallMode(1);
    EXPECT_FALSE(viewer.GetCutawayMode());
    EXPECT_FALSE(viewer.IsCutawayActive());
    EXPECT_EQ(UpAndDown(Walls()).second, total);
}

// Each floor pass draws its own floor's tiles, raised by its floors: the floor above the ground draws
// what the house has there, and nothing where it has nothing.
TEST_F(HouseViewerTest, EachFloorPassDrawsItsOwnFloorAndNothingWhereTheHouseHasNone) {
    cRotatableWorld& world = *house.GetWorld();
    constexpr uint8_t kGroundFloor = 2;
    *world.Floors(1).Cell(12, 12) = kGroundFloor;
    // The floor draws of one whole redraw, by level.
    const auto floorDraws = [this](int32_t level) {
        SpriteDrawLog::Clear();
        viewer.DamageAll();
        viewer.Update();
        std::vector<SpriteDrawRecord> draws;
        for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
            if (r.kind == SpriteDrawKind::kLitFloor && r.tile.level == level) {
                draws.push_back(r);
            }
        }
        return draws;
    };
    for (const int32_t viewLevel : {2, 3, 0}) {
        viewer.SetViewLevel(viewLevel);
        EXPECT_FALSE(floorDraws(1).empty()) << viewLevel;
        EXPECT_TRUE(floorDraws(2).empty()) << viewLevel;
        EXPECT_TRUE(floorDraws(3).empty()) << viewLevel;
    }
    // One tile of floor in a room on the floor above, over the ground floor's (12, 12).
    constexpr uint8_t kUpperFloor = 4;
    *world.Floors(2).Cell(12, 12) = kUpperFloor;
    *world.Rooms(2).Cell(12, 12) = 1;
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        Turn(rotation, 12, 12);
        const CTilePt tile = CTilePt(12, 12).Rotate(rotation);
        for (const int32_t viewLevel : {1, 2, 3, 0}) {
            viewer.SetViewLevel(viewLevel);
            const std::vector<SpriteDrawRecord> upper = floorDraws(2);
            if (viewLevel == 1) {
                EXPECT_TRUE(upper.empty()) << rotation;
                continue;
            }
            ASSERT_EQ(upper.size(), 1u) << "rotation " << rotation << " view level " << viewLevel;
            EXPECT_EQ(upper[0].tile.x, tile.x);
            EXPECT_EQ(upper[0].tile.y, tile.y);
            EXPECT_EQ(upper[0].spriteId % 256, kUpperFloor);
            EXPECT_EQ(upper[0].placementLevel, 2);
            const std::vector<SpriteDrawRecord> ground = floorDraws(1);
            const auto below = std::find_if(ground.begin(), ground.end(), [&tile](const SpriteDrawRecord& r) {
                return r.tile.x == tile.x && r.tile.y == tile.y;
            });
            ASSERT_NE(below, ground.end());
            EXPECT_EQ(below->spriteId % 256, kGroundFloor);
            EXPECT_EQ(below->y - upper[0].y, viewer.GetLevelHeight());
        }
    }
    viewer.SetRotation(0);
    viewer.SetViewLevel(1);
}

TEST_F(HouseViewerTest, UpdateDrawsTheWallsUnlessTheViewIsEmpty) {
    viewer.Update();
    EXPECT_EQ(viewer.GetFrameCount(), 1);
    EXPECT_FALSE(SpriteDrawLog::Records().empty());
    for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
        EXPECT_EQ(r.set, viewer.GetWallsSpriteSet());
        // Drawn inside the viewport above the control panel's 150 rows.
        EXPECT_LE(r.clip.right, 640);
        EXPECT_LE(r.clip.bottom, 330);
    }

    HouseViewer empty;
    empty.Init(MacRect{0, 0, 0, 0}, &house);
    SpriteDrawLog::Clear();
    empty.Update();
    EXPECT_EQ(empty.GetFrameCount(), 0);
    EXPECT_TRUE(SpriteDrawLog::Records().empty());
}

// The game draws a frame per tick: the log of draws keeps the latest frame whole but does not grow
// without end.
TEST_F(HouseViewerTest, TheDrawLogStaysBoundedFrameAfterFrame) {
    // Each frame redraws the whole view, as after a scroll.
    viewer.DamageAll();
    viewer.Update();
    const std::vector<SpriteDrawRecord> frame = SpriteDrawLog::Records();
    ASSERT_FALSE(frame.empty());
    const size_t frames = 2 * SpriteDrawLog::kMaxRecords / frame.size() + 2;
    for (size_t i = 1; i < frames; ++i) {
        viewer.DamageAll();
        viewer.Update();
    }
    const std::vector<SpriteDrawRecord>& records = SpriteDrawLog::Records();
    EXPECT_LE(records.size(), SpriteDrawLog::kMaxRecords);
    ASSERT_GE(records.size(), frame.size());
    const size_t last = records.size() - frame.size();
    for (size_t i = 0; i < frame.size(); ++i) {
        EXPECT_EQ(records[last + i].spriteId, frame[i].spriteId) << i;
        EXPECT_EQ(records[last + i].x, frame[i].x) << i;
        EXPECT_EQ(records[last + i].y, frame[i].y) << i;
    }
}

CTilePt TileOf(const WorldPoint& point) {
    return CTilePt(point.h >> 4, point.v >> 4);
}

TEST_F(HouseViewerTest, TheViewCentreInWorldOrientationSurvivesEveryRotation) {
    for (int rotation = 0; rotation < 4; ++rotation) {
        viewer.SetRotation(rotation);
        viewer.CenterOnWorldPoint(45 * 16 + 8, 40 * 16 + 8);
        int32_t v = 0;
        int32_t h = 0;
        viewer.GetViewCentreInWorld(v, h);
        EXPECT_EQ(h >> 4, 40) << "rotation " << rotation;
        EXPECT_EQ(v >> 4, 45) << "rotation " << rotation;
    }
}

TEST_F(HouseViewerTest, NewObjectsTakeTheFreeTilesNearestTheMiddleOfTheView) {
    gCurrentObjectModule = house.GetObjectModule();
    ObjectModule& module = *house.GetObjectModule();
    MemoryDefinition furniture(4);
    viewer.SetRotation(1);
    viewer.CenterOnWorldPoint(45 * 16 + 8, 40 * 16 + 8);

    cXObject* first = module.GetObject(CreateObjectAtViewCenter(&furniture.definition));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsPlaced());
    EXPECT_EQ(TileOf(first->GetPosition()).x, 40);
    EXPECT_EQ(TileOf(first->GetPosition()).y, 45);
    // The middle is taken now: the next one stands right beside it.
    cXObject* second = module.GetObject(CreateObjectAtViewCenter(&furniture.definition));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->IsPlaced());
    EXPECT_LE(std::abs(TileOf(second->GetPosition()).x - 40), 1);
    EXPECT_LE(std::abs(TileOf(second->GetPosition()).y - 45), 1);
    EXPECT_NE(TileOf(second->GetPosition()), TileOf(first->GetPosition()));

    // Objects of type 11 are made without a place.
    MemoryDefinition unplaced(11);
    cXObject* loose = module.GetObject(CreateObjectAtViewCenter(&unplaced.definition));
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->IsPlaced());
    module.Clear();

    // With every tile taken the new object fits nowhere and is not left behind.
    Array2D& objects = house.GetWorld()->Objects(1);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            objects.Cell(x, y)[0] = 0x7F;
        }
    }
    EXPECT_EQ(CreateObjectAtViewCenter(&furniture.definition), 0);
    EXPECT_EQ(module.GetObjectCount(), 0);
    gCurrentObjectModule = nullptr;
}

TEST_F(HouseViewerTest, ScrollingToAnObjectCentresTheViewOnIt) {
    gCurrentObjectModule = house.GetObjectModule();
    MemoryDefinition furniture(4);
    viewer.SetRotation(2);
    viewer.CenterOnWorldPoint(45 * 16 + 8, 40 * 16 + 8);
    cXObject* object = house.GetObjectModule()->GetObject(CreateObjectAtViewCenter(&furniture.definition));
    ASSERT_NE(object, nullptr);
    viewer.CenterOnWorldPoint(8 * 16, 8 * 16);
    viewer.Update();
    object->ScrollViewsTo();
    // The view scrolls there smoothly, in half a second of the frame clock.
    EXPECT_TRUE(viewer.IsSmoothScrolling());
    host::headless::AdvanceClock(600);
    viewer.Update();
    viewer.Update();
    EXPECT_FALSE(viewer.IsSmoothScrolling());
    int32_t v = 0;
    int32_t h = 0;
    viewer.GetViewCentreInWorld(v, h);
    EXPECT_EQ(h >> 4, 40);
    EXPECT_EQ(v >> 4, 45);
    house.GetObjectModule()->Clear();
    gCurrentObjectModule = nullptr;
}

}  // namespace

namespace {

TEST_F(HouseViewerTest, CommandsDamageToggleAndRebuildTheDiagonalHeights) {
    viewer.Update();
    EXPECT_FALSE(viewer.IsAllDamaged());
    ASSERT_EQ(viewer.GetDiagonalHeights().size(), 128u);
    house.GetWorld()->SetAltitude(CTilePt(20, 22), 0x05050505);
    EXPECT_EQ(viewer.DoCommand(kCmdWorldChanged, 0), 1);
    EXPECT_EQ(viewer.GetDiagonalHeights()[42], 5);
    EXPECT_FALSE(viewer.IsAllDamaged());
    EXPECT_EQ(viewer.DoCommand(kCmdViewLookChanged, 0), 1);
    EXPECT_TRUE(viewer.IsAllDamaged());
    EXPECT_EQ(viewer.DoCommand(kCmdViewToggle, 0), 1);
    EXPECT_TRUE(viewer.GetWallMode());
    EXPECT_EQ(viewer.DoCommand(kCmdViewToggle, 0), 1);
    EXPECT_FALSE(viewer.GetWallMode());
    EXPECT_EQ(viewer.DoCommand(kCmdMinutePassed, 0), 1);
    EXPECT_EQ(viewer.DoCommand(kCmdObjectDeleted, 0), 0);
}

TEST_F(HouseViewerTest, TheRestoredRecordTakesEffectWhenTheViewIsRestored) {
    HouseViewRecord saved;
    saved.wallMode = true;
    saved.zoom = 2;
    saved.originX = -400;
    saved.originY = -300;
    saved.rotation = 3;
    std::vector<uint8_t> bytes(18);
    ReconStream writer(bytes.data(), 18, ReconStream::kWrite, 0);
    saved.Transfer(writer, ReconStream::kSaveVersion);

    // A record before version 9 leaves the rotation as the world has it.
    ReconStream old(bytes.data(), 16, ReconStream::kRead, 0);
    viewer.Reconstitute(old, 8);
    EXPECT_EQ(viewer.GetRotation(), 0);
    ReconStream reader(bytes.data(), 18, ReconStream::kRead, 0);
    viewer.Reconstitute(reader, ReconStream::kSaveVersion);
    EXPECT_EQ(house.GetWorld()->GetRotation(), 3);
    EXPECT_EQ(viewer.DoCommand(kCmdRestoreView, 0), 1);
    EXPECT_EQ(viewer.GetZoom(), 2);
    EXPECT_EQ(viewer.GetTileWidth(), 64);
    EXPECT_EQ(viewer.GetRotation(), 3);
    EXPECT_TRUE(viewer.GetWallMode());
    EXPECT_TRUE(viewer.IsAllDamaged());
    EXPECT_EQ(viewer.TypeTag(), 0x484F5553u);
}

}  // namespace
