// Walls that the wall tool builds round a corner of the sample house's plot, far from the house, make a
// room that is found before the house's rooms, so every room of the house takes a new number: every
// object on the plot then names the room its tile lies in, and the people, once they have moved, still
// reach the fridge once they have taken a step.
#include <gtest/gtest.h>

#include "anim/person/cXPerson.h"
#include "game/tests/ToolHouseTest.h"
#include "game/tools/ToolIds.h"
#include "sim/object/PersonMaker.h"

namespace {

constexpr uint32_t kFridge = 0x54560003;
// The eight neighbours of a tile.
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

class RoomWordsTest : public ToolHouseTest {
protected:
    // The house's people are read as people.
    RoomWordsTest() { cXPerson::InstallMaker(); }
    ~RoomWordsTest() override { SetPersonMaker(nullptr); }

    // One wall gesture from corner to corner of the view, as the house view hands it on.
    static void Wall(cTool& tool, int fromX, int fromY, int toX, int toY) {
        tool.MouseMove(fromY * 16, fromX * 16, 0, ToolEvent::At(300 + 16 * (fromX - fromY), 200 + 8 * (fromX + fromY)));
        tool.MouseDown(fromY * 16, fromX * 16, 0, ToolEvent::At(300 + 16 * (fromX - fromY), 200 + 8 * (fromX + fromY)));
        tool.MouseDrag(toY * 16, toX * 16, 0, ToolEvent::At(300 + 16 * (toX - toY), 200 + 8 * (toX + toY)));
        tool.MouseUp(toY * 16, toX * 16, 0, ToolEvent::At(300 + 16 * (toX - toY), 200 + 8 * (toX + toY)));
        (void)tool.CommitCost();
    }
};

TEST_F(RoomWordsTest, ARoomWalledInFarFromTheHouseLeavesEveryObjectInItsTilesRoom) {
    ASSERT_EQ(house.LoadFromFile("House02.iff"), 0);
    cTool* walls = tools->SelectById(kToolWall, 0);
    ASSERT_NE(walls, nullptr);
    SetCurrentTool(walls);
    const std::vector<cXObject*> fridges = ObjectsOf(kFridge);
    ASSERT_EQ(fridges.size(), 1u);
    const int fridgeX = fridges.front()->GetPosition().h >> 4;
    const int fridgeY = fridges.front()->GetPosition().v >> 4;
    const int fridgeRoom = World()->GetRoomValue(fridgeX, fridgeY);
    Wall(*walls, 2, 2, 4, 2);
    Wall(*walls, 4, 2, 4, 4);
    Wall(*walls, 4, 4, 2, 4);
    Wall(*walls, 2, 4, 2, 2);
    SetCurrentTool(nullptr);
    ASSERT_NE(World()->GetRoomValue(2, 2), World()->GetRoomValue(1, 1)) << "the walls close no room";
    ASSERT_NE(World()->GetRoomValue(fridgeX, fridgeY), fridgeRoom) << "the house's rooms kept their numbers";

    int placed = 0;
    for (cXObject* object = Module()->GetHead(); object != nullptr; object = object->GetNext()) {
        if (!object->IsPlaced())
            continue;
        const int x = object->GetPosition().h >> 4;
        const int y = object->GetPosition().v >> 4;
        EXPECT_EQ(object->GetData(kDataRoom), World()->GetRoomValue(x, y)) << "object " << object->GetId();
        ++placed;
    }
    EXPECT_GT(placed, 20);

    ASSERT_EQ(Module()->GetPeople().size(), 2u);
    for (cXObject* person : Module()->GetPeople()) {
        SCOPED_TRACE(person->GetId());
        // A step to a free tile beside the person, in its room, as a walk takes: the person reads its
        // room from the tile.
        const int x = person->GetPosition().h >> 4;
        const int y = person->GetPosition().v >> 4;
        bool stepped = false;
        for (int d = 0; d < 8 && !stepped; ++d) {
            const int toX = x + kSteps[d][0];
            const int toY = y + kSteps[d][1];
            const WorldPoint to{.v = V(toY), .h = H(toX)};
            stepped = World()->GetRoomValue(toX, toY) == World()->GetRoomValue(x, y) && At(toX, toY) == 0 &&
                      person->CanPlaceAt(to, nullptr, 0) && person->MoveTo(to, nullptr, 0);
        }
        ASSERT_TRUE(stepped);
        EXPECT_LT(person->TravelDistance(fridges.front()), cXObject::kNoRouteDistance);
    }
}

}  // namespace
