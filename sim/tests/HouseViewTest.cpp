// What the simulation asks of the house view: the walls shown after a rebuild, the middle of the view
// for a new object, and scrolling to an object.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/RecordingHouseView.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/HouseView.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// The count runs from 0 to the number of segments in all the manager's walls, so one wall of three
// segments gives 3 when fully shown and 0 when none is raised.
int SegmentsUp(const WallManager& walls) {
    int up = 0;
    for (const Wall* wall : walls.GetWalls()) {
        for (int i = 0; i < wall->GetSegmentCount(); ++i) {
            up += (wall->GetSegment(i).flags & kSegmentUp) != 0 ? 1 : 0;
        }
    }
    return up;
}

TEST(HouseViewTest, ARebuildShowsTheWallsAsTheViewAsksElseAsTheManagerIsSet) {
    RecordingHouseView view;
    cRotatableWorld world(64);
    WallAlongX(world, 10, 13, 20);
    WallManager& walls = *world.GetWallManager();
    // The manager's own mode is off, so the three raised segments after the rebuild, for the wall
    // from 10 to 13, must come from the view's answer.
    walls.SetViewWallMode(false);
    world.ComputeRooms();
    EXPECT_EQ(view.asked, std::vector<WallManager*>{&walls});
    EXPECT_EQ(SegmentsUp(walls), 3);

    view.showsWalls = false;
    world.ComputeRooms();
    EXPECT_EQ(view.asked.size(), 2u);
    EXPECT_EQ(SegmentsUp(walls), 0);
}

TEST(HouseViewTest, NewObjectsStandInTheMiddleOfTheViewAndTheViewScrollsToThem) {
    House house;
    house.Create();
    gCurrentObjectModule = house.GetObjectModule();
    MemoryDefinition furniture(4);
    RecordingHouseView view;
    // The first value is v and the second is h, at 16 units to a tile plus 8 for its middle: 45 x
    // 16 + 8 = 728, and 728 >> 4 is 45 again.
    view.centre = {45 * 16 + 8, 40 * 16 + 8};
    cXObject* object = house.GetObjectModule()->GetObject(CreateObjectAtViewCenter(&furniture.definition));
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->IsPlaced());
    EXPECT_EQ(object->GetPosition().h >> 4, 40);
    EXPECT_EQ(object->GetPosition().v >> 4, 45);
    object->ScrollViewsTo();
    EXPECT_EQ(view.centred,
              (std::vector<std::pair<int32_t, int32_t>>{{object->GetPosition().v, object->GetPosition().h}}));
    // furniture is declared after house and so destroyed before it; the object has to go while its
    // definition still exists.
    house.GetObjectModule()->Clear();
    gCurrentObjectModule = nullptr;
}

}  // namespace
