// Turning the view swaps floors 10 and 11 of the ground floor on odd quarter turns, so that they keep
// their look on the screen; a forced turn (a house being restored) leaves them as saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/testing/TempFolder.h"
#include "resfile/base/Array2D.h"
#include "sim/house/House.h"
#include "sim/house/Neighborhood.h"
#include "sim/save/ReconStream.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/tests/ViewDeviceFixture.h"

namespace {

// Works in a folder until it goes out of scope.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(before_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path before_;
};

class FloorRotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHouseView(&viewer);
        house.Create();
        viewer.Init(MacRect{0, 0, 480, 640}, &house);
    }
    void TearDown() override { SetHouseView(nullptr); }
    uint8_t& Floor(int x, int y) { return *house.GetWorld()->Floors(1).Cell(x, y); }

    ViewDeviceFixture surfaces{640, 480};
    House house;
    HouseViewer viewer;
};

TEST_F(FloorRotationTest, OddTurnsSwapTenAndElevenAndForcedTurnsLeaveThem) {
    struct Case {
        int32_t from;
        int32_t to;
        bool forced;
        bool swapped;
    };
    const Case cases[] = {
        {0, 1, false, true},  {0, 2, false, false}, {0, 3, false, true}, {1, 2, false, true},
        {3, 1, false, false}, {2, 2, false, false}, {0, 1, true, false}, {2, 3, true, false},
    };
    for (const Case& c : cases) {
        viewer.SetRotation(c.from, true);
        Floor(5, 5) = 10;
        Floor(6, 5) = 11;
        Floor(7, 5) = 3;
        viewer.SetRotation(c.to, c.forced);
        const std::string label = std::to_string(c.from) + " to " + std::to_string(c.to) + (c.forced ? " forced" : "");
        EXPECT_EQ(house.GetWorld()->GetRotation(), c.to) << label;
        EXPECT_EQ(Floor(5, 5), c.swapped ? 11 : 10) << label;
        EXPECT_EQ(Floor(6, 5), c.swapped ? 10 : 11) << label;
        EXPECT_EQ(Floor(7, 5), 3) << label;
    }
}

TEST_F(FloorRotationTest, AFullRoundOfTurnsBringsTheFloorsBack) {
    viewer.SetRotation(0, true);
    Floor(20, 21) = 10;
    Floor(21, 21) = 11;
    for (int32_t rotation : {1, 2, 3, 0}) {
        viewer.SetRotation(rotation);
        // Whatever the turn, a floor 10 tile shows as 10 or 11 and its neighbour as the other.
        EXPECT_EQ(Floor(20, 21) + Floor(21, 21), 21) << rotation;
        EXPECT_EQ(Floor(20, 21), (rotation & 1) != 0 ? 11 : 10) << rotation;
    }
}

TEST_F(FloorRotationTest, AHouseSavedTurnedComesBackWithItsFloorsAsShown) {
    TempFolder folder;
    // The household's file is written in the current folder: the test works in its own.
    const WorkingFolder inFolder(folder.Path());
    Neighborhood neighborhood;
    const std::string path = (folder.Path() / "Neighborhood.iff").string();
    (void)neighborhood.Open(path.c_str());  // only its folder counts
    viewer.SetRotation(0, true);
    Floor(5, 5) = 10;
    viewer.SetRotation(1);
    ASSERT_EQ(Floor(5, 5), 11);
    ASSERT_EQ(house.Save(&neighborhood, 1, ReconStream::kSaveVersion), 0);

    // Another game, turned the other way, loads it: the saved rotation comes back with the floors saved.
    viewer.SetRotation(0, true);
    Floor(5, 5) = 0;
    ASSERT_EQ(house.Load(&neighborhood, 1), 0);
    EXPECT_EQ(viewer.GetRotation(), 1);
    EXPECT_EQ(house.GetWorld()->GetRotation(), 1);
    EXPECT_EQ(Floor(5, 5), 11);
    viewer.SetRotation(0);
    EXPECT_EQ(Floor(5, 5), 10);
}

}  // namespace
