// The sample household lives a week, headless and with a fixed seed, while a script builds and furnishes
// round it with the game's own tools: a room walled in far from the house (which numbers every room of
// the house anew), chairs bought, the plant carried into the other room, a chair sold, the far room's
// walls taken down again. At the end of the week every object on the plot names the room its tile lies
// in, and the people still reach every object they reached at the start, and the chair and the plant
// that the script placed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/ContentFolder.h"
#include "content/tests/SampleLot.h"
#include "game/tools/ToolIds.h"
#include "game/tools/ToolSet.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PersonMaker.h"
#include "sim/object/cXObject.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/ToolEvent.h"
#include "view/tools/cTool.h"

namespace {

constexpr int32_t kTicksPerDay = 43200;
constexpr int32_t kDays = 7;
constexpr uint32_t kKitchenChair = 0x545600A5;
constexpr int32_t kFunds = 20000;

int32_t V(int y) {
    return y * 16 + 8;
}
int32_t H(int x) {
    return x * 16 + 8;
}

class BuildingWeekTest : public ::testing::Test {
protected:
    void SetUp() override {
        cXPerson::InstallMaker();
        ASSERT_NE(LoadSampleLotPerson(&house), nullptr);
        tools = std::make_unique<ToolSet>(&house);
        gCurrentSimulator = house.GetSimulator();
        house.GetSimulator()->SetFunds(kFunds);
    }
    void TearDown() override {
        SetCurrentTool(nullptr);
        tools.reset();
        gCurrentSimulator = nullptr;
        house.Destroy();
        SetPersonMaker(nullptr);
    }

    ObjectModule* Module() { return house.GetObjectModule(); }
    cRotatableWorld* World() { return house.GetWorld(); }
    int16_t At(int x, int y) { return static_cast<int16_t>(World()->GetObjectIdAt(CTilePt(x, y))); }
    static int TileX(const cXObject* object) { return object->GetPosition().h >> 4; }
    static int TileY(const cXObject* object) { return object->GetPosition().v >> 4; }

    cTool& Take(int16_t toolId, int32_t parameter) {
        cTool* tool = tools->SelectById(toolId, parameter);
        EXPECT_NE(tool, nullptr);
        SetCurrentTool(tool);
        return *tool;
    }
    // One wall gesture from corner to corner, Ctrl held to take walls down.
    void Wall(int fromX, int fromY, int toX, int toY, uint16_t modifiers) {
        cTool& tool = *gCurrentTool;
        const ToolEvent from = ToolEvent::At(300 + 16 * (fromX - fromY), 200 + 8 * (fromX + fromY), modifiers);
        const ToolEvent to = ToolEvent::At(300 + 16 * (toX - toY), 200 + 8 * (toX + toY), modifiers);
        tool.MouseMove(fromY * 16, fromX * 16, 0, from);
        tool.MouseDown(fromY * 16, fromX * 16, 0, from);
        tool.MouseDrag(toY * 16, toX * 16, 0, to);
        tool.MouseUp(toY * 16, toX * 16, 0, to);
        (void)tool.CommitCost();
    }
    // The square of walls round tiles (2..3, 2..3), built or taken down.
    void FarRoom(uint16_t modifiers) {
        Take(kToolWall, 0);
        Wall(2, 2, 4, 2, modifiers);
        Wall(4, 2, 4, 4, modifiers);
        Wall(4, 4, 2, 4, modifiers);
        Wall(2, 4, 2, 2, modifiers);
        SetCurrentTool(nullptr);
    }
    // Puts down what the current tool carries on the first free tile of a room that takes it; the tile.
    CTilePt PutDownIn(int32_t room) {
        cTool& tool = *gCurrentTool;
        const int32_t before = Module()->GetObjectCount();
        for (int x = 1; x < 63; ++x) {
            for (int y = 1; y < 63; ++y) {
                if (World()->GetRoomValue(x, y) != room || At(x, y) != 0)
                    continue;
                tool.MouseMove(V(y), H(x), 0, ToolEvent{});
                tool.MouseDown(V(y), H(x), 0, ToolEvent{});
                tool.MouseUp(V(y), H(x), 0, ToolEvent{});
                if (At(x, y) != 0 || Module()->GetObjectCount() != before)
                    return CTilePt(x, y);
            }
        }
        ADD_FAILURE() << "nowhere in room " << room << " takes it";
        return CTilePt(0, 0);
    }
    // The objects on the plot that some person reaches.
    std::set<int16_t> Reached() {
        std::set<int16_t> reached;
        for (cXObject* object = Module()->GetHead(); object != nullptr; object = object->GetNext()) {
            if (object->IsPerson() || !object->IsPlaced())
                continue;
            for (cXObject* person : Module()->GetPeople()) {
                if (person->TravelDistance(object) < cXObject::kNoRouteDistance)
                    reached.insert(object->GetId());
            }
        }
        return reached;
    }

    ContentFolder folder;
    House house;
    std::unique_ptr<ToolSet> tools;
};

TEST_F(BuildingWeekTest, ThePeopleStillReachEveryObjectAfterAWeekOfBuilding) {
    cXObject* fridge = FindByGuid(Module(), kFridgeGuid);
    cXObject* plant = FindByGuid(Module(), kPlantGuid);
    ASSERT_NE(fridge, nullptr);
    ASSERT_NE(plant, nullptr);
    const int32_t kitchen = World()->GetRoomValue(TileX(fridge), TileY(fridge));
    const int32_t plantRoom = World()->GetRoomValue(TileX(plant), TileY(plant));
    ASSERT_NE(kitchen, plantRoom);
    const std::set<int16_t> reachedAtStart = Reached();
    ASSERT_TRUE(reachedAtStart.count(fridge->GetId()) != 0 && reachedAtStart.count(plant->GetId()) != 0);

    // The rooms are numbered anew by walls, so the script finds them again by the tiles it kept.
    CTilePt kitchenTile(TileX(fridge), TileY(fridge));
    CTilePt plantTile(TileX(plant), TileY(plant));
    const CTilePt otherTile = plantTile;
    auto roomOf = [this](const CTilePt& tile) { return World()->GetRoomValue(tile.x, tile.y); };
    std::vector<int16_t> chairs;
    auto buyChair = [&](const CTilePt& roomTile) {
        Take(kToolObject, ObjectDefinitionRegistry::FindByGUID(kKitchenChair)->GetSortedIndex());
        const CTilePt at = PutDownIn(roomOf(roomTile));
        SetCurrentTool(nullptr);
        chairs.push_back(At(at.x, at.y));
    };
    // A day's step answers whether it is done; one that is not (a chair someone sits on cannot be picked
    // up) is tried again at the next tick.
    const std::function<bool()> script[kDays] = {
        [&] {
            FarRoom(0);
            return true;
        },
        [&] {
            buyChair(kitchenTile);
            return true;
        },
        [&] {
            // The plant is carried from its room into the kitchen.
            cTool& hand = Take(kToolAffectObject, 0);
            hand.MouseMove(V(plantTile.y), H(plantTile.x), plant->GetId(), ToolEvent{});
            hand.MouseDown(V(plantTile.y), H(plantTile.x), plant->GetId(), ToolEvent{});
            plantTile = PutDownIn(roomOf(kitchenTile));
            SetCurrentTool(nullptr);
            return true;
        },
        [&] {
            buyChair(otherTile);
            return true;
        },
        [&] {
            // The first chair is picked up and the hand put away with it: sold.
            cXObject* chair = Module()->GetObject(chairs.front());
            if (chair == nullptr)
                return true;
            cTool& hand = Take(kToolAffectObject, 0);
            hand.MouseMove(V(TileY(chair)), H(TileX(chair)), chair->GetId(), ToolEvent{});
            hand.MouseDown(V(TileY(chair)), H(TileX(chair)), chair->GetId(), ToolEvent{});
            SetCurrentTool(nullptr);
            return Module()->GetObject(chairs.front()) == nullptr;
        },
        [&] {
            FarRoom(ToolEvent::kControl);
            return true;
        },
        [] { return true; },
    };

    // At the end of each day: every object on the plot names its tile's room, and the people reach what
    // they reached at the start (but what was sold) and the chairs the script bought.
    auto keptTrue = [&] {
        std::vector<int16_t> staleRooms;
        for (cXObject* object = Module()->GetHead(); object != nullptr; object = object->GetNext()) {
            if (object->IsPlaced() && object->GetData(kDataRoom) != World()->GetRoomValue(TileX(object), TileY(object)))
                staleRooms.push_back(object->GetId());
        }
        std::set<int16_t> expected(chairs.begin(), chairs.end());
        expected.insert(reachedAtStart.begin(), reachedAtStart.end());
        const std::set<int16_t> reached = Reached();
        std::vector<int16_t> unreached;
        for (int16_t id : expected) {
            if (Module()->GetObject(id) != nullptr && reached.count(id) == 0)
                unreached.push_back(id);
        }
        EXPECT_EQ(staleRooms, std::vector<int16_t>{});
        EXPECT_EQ(unreached, std::vector<int16_t>{});
        return staleRooms.empty() && unreached.empty();
    };
    cSimulator* simulator = house.GetSimulator();
    for (int32_t day = 0; day < kDays; ++day) {
        SCOPED_TRACE(day);
        bool done = false;
        for (int32_t tick = 0; tick < kTicksPerDay; ++tick) {
            if (tick >= kTicksPerDay / 2 && !done)
                done = script[day]();
            int32_t state = -1;
            simulator->Tick(&state);
        }
        ASSERT_TRUE(keptTrue());
    }
    ASSERT_EQ(chairs.size(), 2u);
    // The sold chair's id may have gone to an object made since (a snack): no chair has it.
    const cXObject* soldId = Module()->GetObject(chairs.front());
    EXPECT_TRUE(soldId == nullptr || soldId->GetDefinition()->GetGUID() != kKitchenChair);
    EXPECT_EQ(World()->GetRoomValue(TileX(plant), TileY(plant)), World()->GetRoomValue(TileX(fridge), TileY(fridge)));
}

}  // namespace
