// The house view over a plot: the walls shown as its modes ask, after every wall rebuild too, and the
// per-frame update drawing them.
#include <gtest/gtest.h>

#include "sim/House.h"
#include "sim/Wall.h"
#include "sim/WallManager.h"
#include "sim/cRotatableWorld.h"
#include "sim/tests/WallFixtures.h"
#include "view/HouseViewer.h"
#include "view/SpriteDrawLog.h"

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

class HouseViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        house.Create();
        BuildTwoRoomHouse(*house.GetWorld());
        viewer.Init(MacRect{0, 0, 480, 640}, &house);
        house.GetWorld()->ComputeRooms();
        SpriteDrawLog::Clear();
    }
    void TearDown() override { SpriteDrawLog::Clear(); }
    WallManager& Walls() { return *house.GetWorld()->GetWallManager(); }

    House house;
    HouseViewer viewer;
};

TEST_F(HouseViewerTest, WallsFollowTheModesAndEveryRebuild) {
    const int total = UpAndDown(Walls()).first + UpAndDown(Walls()).second;
    ASSERT_GT(total, 0);
    EXPECT_EQ(UpAndDown(Walls()).first, 0);
    viewer.SetWallMode(1);
    EXPECT_EQ(UpAndDown(Walls()).first, total);
    // A rebuild shows the walls as the view asks.
    house.GetWorld()->ComputeRooms();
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
    EXPECT_EQ(UpAndDown(Walls()).first, total);
}

TEST_F(HouseViewerTest, UpdateDrawsTheWallsUnlessTheViewIsEmpty) {
    viewer.Update();
    EXPECT_EQ(viewer.GetFrameCount(), 1);
    EXPECT_FALSE(SpriteDrawLog::Records().empty());
    for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
        EXPECT_EQ(r.set, viewer.GetWallsSpriteSet());
        EXPECT_EQ(r.clip.right, 640);
        EXPECT_EQ(r.clip.bottom, 480);
    }

    HouseViewer empty;
    empty.Init(MacRect{0, 0, 0, 0}, &house);
    SpriteDrawLog::Clear();
    empty.Update();
    EXPECT_EQ(empty.GetFrameCount(), 0);
    EXPECT_TRUE(SpriteDrawLog::Records().empty());
}

}  // namespace
