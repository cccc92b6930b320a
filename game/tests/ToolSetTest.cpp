// The tool set: its 18 slots in their order, selection by id with a parameter, the slots' answers, the
// centre and query tools' gestures, and the tools' shared look-up of the object standing near a tile.
#include "game/tools/ToolSet.h"

#include <gtest/gtest.h>

#include <string>

#include "game/tools/ToolIds.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/cCenterTool.h"
#include "game/tools/cQueryTool.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/TileCentre.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// Checks a ToolSet against a real House: which tool sits in which slot, how an id leads to a tool,
// what the mouse gestures leave behind, and how a tile leads to an object. The fixture builds the
// house first and hands its address to the tool set, so the tools are destroyed before the house
// they point to. Several checks read globals rather than the fixture, namely the current tool, the
// drag points and the current undo manager, so gestures made earlier in a test show up in later
// checks.
class ToolSetTest : public ::testing::Test {
protected:
    // Both members are already constructed when this body runs, so the tool set receives the
    // house's address before Create is called on it.
    ToolSetTest() { house.Create(); }
    House house;
    ToolSet tools{&house};
};

TEST_F(ToolSetTest, SlotsHoldTheirToolsInOrder) {
    // Slot -> id, whether it changes the house, its code; -1: the empty slot.
    const struct {
        // Slots 0 and 11 share id 0 and slot 10 is empty; elsewhere the id equals the slot's
        // index.
        int16_t id;
        int32_t changesHouse;
    } slots[ToolSet::kSlotCount] = {{0, 0}, {1, 1},  {2, 1}, {3, 1},  {4, 1},  {5, 1},  {6, 0},  {7, 1},  {8, 0},
                                    {9, 1}, {-1, 0}, {0, 0}, {12, 1}, {13, 1}, {14, 1}, {15, 0}, {16, 0}, {17, 1}};
    for (int32_t index = 0; index < ToolSet::kSlotCount; ++index) {
        cTool* tool = tools.GetSlot(index);
        if (slots[index].id < 0) {
            EXPECT_EQ(tool, nullptr);
            continue;
        }
        // Stops the test here, since the checks below dereference the tool.
        ASSERT_NE(tool, nullptr) << index;
        EXPECT_EQ(tool->GetToolId(), slots[index].id) << index;
        EXPECT_EQ(tool->ChangesHouse(), slots[index].changesHouse) << index;
        EXPECT_EQ(tool->GetCode(), slots[index].id == kToolCenter ? kToolCodeCenter : kToolCodeDefault) << index;
    }
    EXPECT_NE(dynamic_cast<cCenterTool*>(tools.GetSlot(0)), nullptr);
    EXPECT_NE(dynamic_cast<cCenterTool*>(tools.GetSlot(11)), nullptr);
    // The shared id does not mean a shared object: two separate centre tools exist.
    EXPECT_NE(tools.GetSlot(0), tools.GetSlot(11));
    EXPECT_NE(dynamic_cast<cQueryTool*>(tools.GetSlot(6)), nullptr);
    // Creation order differs from slot order, for example slot 12 is made straight after slot 3.
    // The list has 17 entries for 18 slots because the empty slot 10 is never created.
    EXPECT_EQ(ToolSet::kCreationOrder,
              (std::array<int32_t, ToolSet::kSlotCount - 1>{0, 1, 2, 3, 12, 4, 5, 15, 14, 6, 7, 8, 9, 11, 13, 16, 17}));
    EXPECT_EQ(UndoManager::GetCurrent(), &tools.GetUndoManager());
}

// Stands outside the fixture because it needs a tool set built with a path of its own.
TEST(ToolSetFileTest, AToolsFileThatDoesNotOpenLeavesTheToolsWorking) {
    House house;
    house.Create();
    ToolSet tools(&house, "no-such-folder/Tools.rsrc");
    EXPECT_EQ(tools.GetResFile()->IsOpen(), 0);
    EXPECT_NE(tools.SelectById(kToolDoor, 0), nullptr);
}

TEST_F(ToolSetTest, SelectingByIdFindsTheFirstSlotAndHandsItTheParameter) {
    // Slot 11 answers to this id too, so this pins that the lower slot wins.
    EXPECT_EQ(tools.SelectById(kToolCenter, 0), tools.GetSlot(0));
    // 10 is the index of the empty slot and no tool's id; 18 and -1 lie just outside the range of
    // slots.
    EXPECT_EQ(tools.SelectById(10, 0), nullptr);
    EXPECT_EQ(tools.SelectById(18, 0), nullptr);
    EXPECT_EQ(tools.SelectById(-1, 0), nullptr);
    auto* query = dynamic_cast<cQueryTool*>(tools.SelectById(kToolQuery, 0x12345));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->GetParameter(), 0x2345);  // its low 16 bits
    query->ClearParameter();
    EXPECT_EQ(query->GetParameter(), 0);
    // Selecting leaves the current tool alone.
    EXPECT_EQ(gCurrentTool, nullptr);
    char name[256];
    const uint8_t* door = tools.SelectById(kToolDoor, 1)->GetName(name);
    // The name is a length byte followed by its characters, so the text starts at door + 1 and
    // door[0] gives its length, 10 here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(door) + 1, door[0]), "Tool #(17)");
}

TEST_F(ToolSetTest, TheCentreAndQueryToolsOnlyNoteTheirPoints) {
    cTool* centre = tools.SelectById(kToolCenter, 0);
    EXPECT_EQ(centre->WantsEveryMove(), 1);
    EXPECT_EQ(centre->CentersViewOnDrag(), 1);
    EXPECT_EQ(centre->WantsObjectUnderCursor(), 0);
    centre->MouseDown(160, 320, 0, ToolEvent{});
    centre->MouseDrag(176, 336, 0, ToolEvent{});
    // The drag to 176, 336 moved only the last point; the start still holds the press.
    EXPECT_EQ(gToolDragStart.v, 160);
    EXPECT_EQ(gToolDragStart.h, 320);
    EXPECT_EQ(gToolDragLast.v, 176);
    EXPECT_EQ(gToolDragLast.h, 336);
    EXPECT_EQ(centre->GetPendingCost(), 0);

    cTool* query = tools.SelectById(kToolQuery, 0);
    EXPECT_EQ(query->WantsEveryMove(), 0);
    EXPECT_EQ(query->CentersViewOnDrag(), 0);
    query->MouseDown(48, 64, 0, ToolEvent{});
    query->MouseDrag(80, 96, 0, ToolEvent{});
    // Unlike the centre tool, the query tool's drag overwrites the start point: 48, 64 from the
    // press has become 80, 96.
    EXPECT_EQ(gToolDragStart.v, 80);
    EXPECT_EQ(gToolDragStart.h, 96);
    EXPECT_EQ(gToolDragLast.v, 176);  // untouched
    EXPECT_EQ(query->GetPendingCost(), 0);
    // The points are globals that outlive the fixture, so they are put back for whatever test runs
    // next.
    gToolDragStart = gToolDragLast = WorldPoint{};
}

TEST_F(ToolSetTest, FindingAnObjectNearATileProbesTheNeighboursInOrder) {
    Array2D& objects = house.GetWorld()->Objects(1);
    // 0 marks a tile without an object. Ids left by one case would otherwise be found by the next.
    const auto clear = [&objects] {
        for (int x = 0; x < 64; ++x)
            for (int y = 0; y < 64; ++y)
                objects.Set<int16_t>(x, y, 0);
    };
    struct Placed {
        // Offsets from the tile being looked up, not positions on the lot.
        int dx, dy;
        int16_t id;
    };
    // Each case with two or more ids fixes part of the probing order: with 8 at (20,19) and 6 at
    // (21,20), the answer 6 shows that x + 1 is tried before y - 1. The cases at (62,62) show that
    // tiles in row 63 are skipped, as column 0 is, while (61,61) still counts.
    const struct Case {
        int x, y;
        std::vector<Placed> placed;
        int16_t found;
    } cases[] = {
        {20, 20, {}, 0},
        {20, 20, {{0, 0, 5}, {1, 0, 6}}, 5},
        {20, 20, {{0, -1, 8}, {1, 0, 6}}, 6},
        {20, 20, {{0, -1, 8}, {-1, -1, 7}}, 7},
        {20, 20, {{0, -1, 8}, {0, 1, 9}, {1, 1, 4}}, 9},
        {20, 20, {{-1, 0, 3}, {-1, 1, 2}}, 2},
        {20, 20, {{0, -1, 8}}, 8},
        {20, 20, {{1, -1, 11}}, 0},  // never probed
        {1, 5, {{-1, 0, 12}}, 0},    // column 0 is off the lot
        {62, 62, {{1, 1, 13}, {0, 1, 14}}, 0},
        {62, 62, {{-1, -1, 15}, {1, 1, 13}}, 15},
    };
    for (const Case& c : cases) {
        clear();
        for (const Placed& p : c.placed)
            objects.Set<int16_t>(c.x + p.dx, c.y + p.dy, p.id);
        // Ids that name no object answer for themselves with either flag.
        EXPECT_EQ(FindObjectNearTile(c.x, c.y, 1), c.found) << c.x << "," << c.y << " " << c.placed.size();
        EXPECT_EQ(FindObjectNearTile(c.x, c.y, 0), c.found) << c.x << "," << c.y << " " << c.placed.size();
    }
    clear();
}

TEST_F(ToolSetTest, TheFlagChoosesTheObjectOrTheLastOfItsTree) {
    MemoryDefinition furniture(4);
    ObjectModule& module = *house.GetObjectModule();
    // The flag and the two container slots are what let a later object placed on the same tile be
    // held by this one.
    const auto make = [&](bool surface) {
        cXObject* object = module.GetObject(module.CreateObject(&furniture.definition));
        if (surface) {
            object->SetData(kDataFlags, kSurfaceFlag);
            object->SetContainerSlotCount(2);
        }
        return object;
    };
    cXObject* table = make(true);
    cXObject* lamp = make(false);
    cXObject* chair = make(false);
    // The table must be down before the lamp, which is then placed on the same tile and ends up
    // inside it.
    ASSERT_TRUE(table->PlaceAt(TileCentre(20, 20), nullptr, 0));
    ASSERT_TRUE(lamp->PlaceAt(TileCentre(20, 20), nullptr, 0));
    ASSERT_TRUE(chair->PlaceAt(TileCentre(21, 21), nullptr, 0));
    // The flag checks below depend on this: the lamp has to be the last object the table contains.
    ASSERT_EQ(table->GetContainedId(table->CountContained() - 1), lamp->GetId());
    EXPECT_EQ(FindObjectNearTile(20, 20, 1), table->GetId());
    EXPECT_EQ(FindObjectNearTile(20, 20, 0), lamp->GetId());
    // Nothing stands on (22,22); the chair at (21,21) is found through the diagonal neighbour at
    // -1, -1.
    EXPECT_EQ(FindObjectNearTile(22, 22, 0), chair->GetId());  // holds nothing: itself
    EXPECT_EQ(GetObjectById(chair->GetId()), chair);
    EXPECT_EQ(GetObjectById(0), nullptr);
    EXPECT_EQ(GetToolObjectModule(), &module);
    EXPECT_EQ(GetToolFamily(), house.GetFamily());
    // The objects go before their definition, which lives only as long as this test.
    module.Clear();
}

}  // namespace
