// The cursor object: buying an object charges its price exactly once, when it is dropped; moving an object
// charges nothing; a purchase the funds cannot pay stays on the cursor, invalid. Objects of several tiles
// ride on a cursor group; single objects may be dropped into container slots; the carried object turns.
#include "sim/object/cXCursorObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDrawContext.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXMTObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/RecordingHouseView.h"
#include "sim/tests/SimFixtures.h"
#include "sim/tests/TileCentre.h"
#include "sim/tests/TwoPartBench.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Records the label boxes drawn for missing art (every test object lacks its draw groups).
class LabelSurface : public ObjectDrawSurface {
public:
    int32_t GetFrameCount(const SpriteSet*, int16_t) override { return 0; }
    int32_t GetFrameVerticalOffset(const SpriteSet*, int16_t, int32_t) override { return 0; }
    DrawRect DrawSprite(const SpriteSet*, int16_t, int32_t, int32_t, int32_t, int32_t, ObjectDrawContext&,
                        bool) override {
        return DrawRect{};
    }
    void Project(ObjectDrawContext&) override {}
    DrawRect DrawLabelBox(int32_t x, int32_t y, int32_t, ConstPStr, int32_t) override {
        labels.emplace_back(x, y);
        return DrawRect{x - 5, y - 5, x + 5, y + 5};
    }
    std::vector<std::pair<int32_t, int32_t>> labels;
};

constexpr int32_t kStartFunds = 1000;
constexpr int16_t kChairPrice = 300;

class CursorObjectTest : public ::testing::Test {
protected:
    CursorObjectTest() : world(64) {
        module.SetWorld(&world);
        module.SetSimulator(&simulator);
        simulator.Reset(&module);
        simulator.SetFunds(kStartFunds);
    }
    ~CursorObjectTest() override { module.Clear(); }

    cXCursorObject* Cursor(int16_t id) { return dynamic_cast<cXCursorObject*>(module.GetObject(id)); }
    std::vector<cXMTObject*> MakeBench(int x, int y) { return benchParts.Make(module, x, y); }
    cXObject* MakeObject(MemoryDefinition& definition, int x, int y, int16_t slots) {
        auto* object = new cXObject(&definition.definition, &module);
        EXPECT_NE(module.AddObject(object, 0), 0);
        object->InitFromDefinition();
        object->SetContainerSlotCount(slots);
        EXPECT_TRUE(object->PlaceAt(TileCentre(x, y), nullptr, 0));
        return object;
    }
    int16_t Cell(int x, int y) { return world.Objects(1).Get<int16_t>(x, y); }
    // What the funds changes broadcast (command 220) added up to.
    int32_t Charged() const { return log.ArgumentSum(); }

    cFixedWorld world;
    ObjectModule module;
    cSimulator simulator;
    RecordingHouseView view;
    MemoryDefinition cursorDefinition{cXCursorObject::kDefinitionType};
    MemoryDefinition chair{4, {{ObjectDefinitionData::kPrice, kChairPrice}}};
    MemoryDefinition pebble{4};
    TwoPartBench benchParts;
    MemoryDefinition table{4};
    // A chair with art to draw (its draw groups are missing: label boxes stand in).
    MemoryDefinition drawnChair{
        4, {{ObjectDefinitionData::kPrice, kChairPrice}, {ObjectDefinitionData::kBaseGraphic, 100}}};
    CommandLog log{kCmdAddFunds};
};

TEST_F(CursorObjectTest, ABoughtObjectIsChargedOnceWhenDropped) {
    const int16_t id = module.BuyObject(&chair.definition, &cursorDefinition.definition);
    ASSERT_NE(id, 0);
    cXCursorObject* cursor = Cursor(id);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(view.cursor, cursor);
    EXPECT_TRUE(cursor->IsPurchase());
    EXPECT_EQ(cursor->GetHeldObjectPrice(), kChairPrice);
    cXObject* carried = cursor->GetCarried();
    ASSERT_NE(carried, nullptr);
    EXPECT_NE(carried->GetData(kDataFlags) & kNotOfferedFlag, 0);

    // Moving over the plot charges nothing; each new point starts from the floor.
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(5, 5), nullptr, 0));
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(6, 7), nullptr, 0));
    EXPECT_TRUE(cursor->IsValid());
    EXPECT_EQ(cursor->GetDropContainerId(), 0);
    EXPECT_EQ(carried->GetPosition().h, TileCentre(6, 7).h);
    EXPECT_EQ(simulator.GetFunds(), kStartFunds);
    EXPECT_EQ(Charged(), 0);

    ASSERT_TRUE(cursor->Drop());
    EXPECT_EQ(cursor->GetCarried(), nullptr);
    EXPECT_EQ(Charged(), -kChairPrice);
    EXPECT_EQ(simulator.GetFunds(), kStartFunds - kChairPrice);
    EXPECT_EQ(carried->GetData(kDataFlags) & kNotOfferedFlag, 0);
    EXPECT_EQ(carried->GetFlags() & kCarriedFlag, 0);
    EXPECT_TRUE(carried->IsPlaced());
    EXPECT_EQ(carried->GetPosition().v, TileCentre(6, 7).v);
    // A second drop has nothing to put down and charges nothing.
    EXPECT_FALSE(cursor->Drop());
    EXPECT_EQ(simulator.GetFunds(), kStartFunds - kChairPrice);

    // Moving what was bought is free.
    const int16_t moving = module.PickUpObject(carried->GetId(), &cursorDefinition.definition);
    ASSERT_NE(moving, 0);
    EXPECT_FALSE(Cursor(moving)->IsPurchase());
    ASSERT_TRUE(Cursor(moving)->PlaceAt(TileCentre(20, 20), nullptr, 0));
    ASSERT_TRUE(Cursor(moving)->Drop());
    EXPECT_EQ(carried->GetPosition().h, TileCentre(20, 20).h);
    EXPECT_EQ(simulator.GetFunds(), kStartFunds - kChairPrice);
    EXPECT_EQ(Charged(), -kChairPrice);
}

TEST_F(CursorObjectTest, APurchaseTheFundsCannotPayStaysInvalidAndADiscardChargesNothing) {
    simulator.SetFunds(kChairPrice - 1);
    const int16_t id = module.BuyObject(&chair.definition, &cursorDefinition.definition);
    ASSERT_NE(id, 0);
    cXCursorObject* cursor = Cursor(id);
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(8, 8), nullptr, 0));
    EXPECT_FALSE(cursor->IsValid());
    EXPECT_FALSE(cursor->Drop());
    EXPECT_NE(cursor->GetCarried(), nullptr);

    // Free objects are always valid where they fit.
    const int16_t free = module.BuyObject(&pebble.definition, &cursorDefinition.definition);
    ASSERT_NE(free, 0);
    ASSERT_TRUE(Cursor(free)->PlaceAt(TileCentre(12, 12), nullptr, 0));
    EXPECT_TRUE(Cursor(free)->IsValid());
    ASSERT_TRUE(Cursor(free)->Drop());

    const int16_t carriedId = cursor->GetCarried()->GetId();
    cursor->DiscardHeldObject();
    module.ProcessPending();
    EXPECT_EQ(module.GetObject(carriedId), nullptr);
    EXPECT_EQ(view.cursor, nullptr);
    EXPECT_EQ(Charged(), 0);
    EXPECT_EQ(simulator.GetFunds(), kChairPrice - 1);
}

TEST_F(CursorObjectTest, WithoutACursorDefinitionNothingIsPickedUpAndTheNewObjectGoes) {
    EXPECT_EQ(module.PickUpObject(0, nullptr), 0);
    const size_t before = module.GetPeople().size();
    EXPECT_EQ(module.BuyObject(&chair.definition, nullptr), 0);
    module.ProcessPending();
    int32_t objects = 0;
    for (cXObject* object = module.GetHead(); object != nullptr; object = object->GetNext()) {
        ++objects;
    }
    EXPECT_EQ(objects, 0);
    EXPECT_EQ(module.GetPeople().size(), before);
}

TEST_F(CursorObjectTest, AnObjectOfTwoTilesRidesOnACursorGroupAndIsDroppedWhole) {
    const std::vector<cXMTObject*> bench = MakeBench(5, 5);
    // Picked by its right part: the cursor part carrying that part answers, the group follows it.
    const int16_t id = module.PickUpObject(bench[1]->GetId(), &cursorDefinition.definition);
    ASSERT_NE(id, 0);
    cXCursorObject* right = Cursor(id);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetCarried(), bench[1]);
    EXPECT_EQ(view.cursor, right);
    auto* left = dynamic_cast<cXCursorObject*>(right->GetLead());
    ASSERT_NE(left, nullptr);
    EXPECT_NE(left, right);
    EXPECT_EQ(left->GetCarried(), bench[0]);
    EXPECT_EQ(right->CountParts(), 2);
    EXPECT_EQ(right->GetRowOffset(), bench[1]->GetRowOffset());
    EXPECT_EQ(right->GetColumnOffset(), bench[1]->GetColumnOffset());
    for (cXMTObject* part : bench) {
        EXPECT_NE(part->GetFlags() & kCarriedFlag, 0);
        EXPECT_NE(part->GetData(kDataFlags) & kNotOfferedFlag, 0);
    }
    // It starts where the picked part stood, so the bench does not jump.
    EXPECT_EQ(bench[1]->GetPosition().h, TileCentre(5, 6).h);
    EXPECT_EQ(bench[1]->GetPosition().v, TileCentre(5, 6).v);

    // The right part's cursor moved to (20, 21) takes the whole group along.
    ASSERT_TRUE(right->PlaceAt(TileCentre(20, 21), nullptr, 0));
    EXPECT_TRUE(right->IsValid());
    EXPECT_TRUE(left->IsValid());
    EXPECT_EQ(Cell(20, 20), bench[0]->GetId());
    EXPECT_EQ(Cell(20, 21), bench[1]->GetId());
    EXPECT_EQ(Cell(5, 5), 0);
    EXPECT_EQ(left->GetPosition().v, TileCentre(20, 20).v);
    EXPECT_EQ(right->GetPosition().v, TileCentre(20, 21).v);
    // No part of the cursor may stand past the plot's last tile.
    EXPECT_FALSE(right->CanPlaceAt(TileCentre(20, 63), nullptr, 0));
    EXPECT_FALSE(left->CanPlaceAt(TileCentre(20, 62), nullptr, 0));
    EXPECT_TRUE(left->CanPlaceAt(TileCentre(20, 61), nullptr, 0));
    // Parts of a group go on the floor only.
    EXPECT_FALSE(right->NextDropSlot());

    ASSERT_TRUE(right->Drop());
    EXPECT_EQ(left->GetCarried(), nullptr);
    EXPECT_EQ(right->GetCarried(), nullptr);
    for (cXMTObject* part : bench) {
        EXPECT_EQ(part->GetFlags() & kCarriedFlag, 0);
        EXPECT_EQ(part->GetData(kDataFlags) & kNotOfferedFlag, 0);
        EXPECT_TRUE(part->IsPlaced());
    }
    EXPECT_EQ(Cell(20, 20), bench[0]->GetId());
    EXPECT_EQ(Cell(20, 21), bench[1]->GetId());
    EXPECT_EQ(Charged(), 0);
}

TEST_F(CursorObjectTest, ADiscardedGroupGoesWhole) {
    const std::vector<cXMTObject*> bench = MakeBench(5, 5);
    const int16_t ids[] = {bench[0]->GetId(), bench[1]->GetId()};
    const int16_t id = module.PickUpObject(ids[0], &cursorDefinition.definition);
    ASSERT_NE(id, 0);
    Cursor(id)->DiscardHeldObject();
    module.ProcessPending();
    EXPECT_EQ(module.GetObject(ids[0]), nullptr);
    EXPECT_EQ(module.GetObject(ids[1]), nullptr);
    EXPECT_EQ(Cursor(id)->GetCarried(), nullptr);
    EXPECT_EQ(view.cursor, nullptr);
}

TEST_F(CursorObjectTest, DropTargetsGoThroughTheTableSlotAndBackToTheFloor) {
    cXObject* desk = MakeObject(table, 10, 10, 1);
    const int16_t id = module.BuyObject(&pebble.definition, &cursorDefinition.definition);
    ASSERT_NE(id, 0);
    cXCursorObject* cursor = Cursor(id);
    cXObject* carried = cursor->GetCarried();
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(10, 10), nullptr, 0));
    EXPECT_EQ(cursor->GetDropContainerId(), 0);

    // The table on the tile holds nothing: its slot 0; past its last slot, the floor again.
    EXPECT_TRUE(cursor->NextDropSlot());
    EXPECT_EQ(cursor->GetDropContainerId(), desk->GetId());
    EXPECT_EQ(cursor->GetDropSlot(), 0);
    EXPECT_TRUE(cursor->IsValid());
    EXPECT_EQ(carried->GetContainer(), desk);
    EXPECT_FALSE(cursor->NextDropSlot());
    EXPECT_EQ(cursor->GetDropContainerId(), 0);
    EXPECT_NE(carried->GetContainer(), desk);

    // A new point starts from the floor; the slot chosen there is where the drop goes.
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(12, 12), nullptr, 0));
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(10, 10), nullptr, 0));
    EXPECT_EQ(cursor->GetDropContainerId(), 0);
    ASSERT_TRUE(cursor->NextDropSlot());
    ASSERT_TRUE(cursor->Drop());
    EXPECT_EQ(carried->GetContainer(), desk);
    EXPECT_EQ(desk->GetSlotObject(0), carried);

    // With the slot taken, the slot of what it holds is offered; past it, the climb goes back through the
    // table to the floor.
    ASSERT_EQ(carried->GetContainerSlotCount(), 1);
    const int16_t next = module.BuyObject(&pebble.definition, &cursorDefinition.definition);
    ASSERT_NE(next, 0);
    ASSERT_TRUE(Cursor(next)->PlaceAt(TileCentre(10, 10), nullptr, 0));
    EXPECT_TRUE(Cursor(next)->NextDropSlot());
    EXPECT_EQ(Cursor(next)->GetDropContainerId(), carried->GetId());
    EXPECT_EQ(Cursor(next)->GetDropSlot(), 0);
    EXPECT_EQ(Cursor(next)->GetCarried()->GetContainer(), carried);
    EXPECT_FALSE(Cursor(next)->NextDropSlot());
    EXPECT_EQ(Cursor(next)->GetDropContainerId(), 0);
    EXPECT_EQ(desk->GetSlotObject(0), carried);
}

TEST_F(CursorObjectTest, TheCarriedObjectTurnsToTheDirection) {
    cXObject* chairObject = MakeObject(chair, 8, 8, 0);
    chairObject->SetData(kDataRotationStep, 2);
    const int16_t id = module.PickUpObject(chairObject->GetId(), &cursorDefinition.definition);
    ASSERT_NE(id, 0);
    cXCursorObject* cursor = Cursor(id);
    EXPECT_EQ(cursor->GetData(kDataRotationStep), 2);
    struct Case {
        int16_t direction;
        int16_t facing;
    };
    // Odd directions are never reached in quarter turns: a full turn brings it back.
    const Case cases[] = {{6, 6}, {2, 2}, {0, 0}, {3, 0}, {4, 4}};
    for (const Case& c : cases) {
        EXPECT_TRUE(cursor->RotateTo(c.direction)) << c.direction;
        EXPECT_EQ(chairObject->GetData(kDataFacing), c.facing) << c.direction;
        EXPECT_EQ(cursor->GetData(kDataFacing), c.facing) << c.direction;
        EXPECT_EQ(Cell(8, 8), chairObject->GetId()) << c.direction;
    }
    ASSERT_TRUE(cursor->Drop());
    EXPECT_FALSE(cursor->RotateTo(2));
}

TEST_F(CursorObjectTest, TurningAGroupTurnsTheCursorParts) {
    const std::vector<cXMTObject*> bench = MakeBench(5, 5);
    bench[0]->SetDataFieldAllParts(kDataRotationStep, 2);
    const int16_t id = module.PickUpObject(bench[0]->GetId(), &cursorDefinition.definition);
    ASSERT_NE(id, 0);
    cXCursorObject* lead = Cursor(id);
    auto* right = dynamic_cast<cXCursorObject*>(lead->GetNextPart());
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(lead->RotateTo(2));
    EXPECT_EQ(bench[1]->GetData(kDataFacing), 2);
    EXPECT_EQ(right->GetData(kDataFacing), 2);
    EXPECT_EQ(right->GetRowOffset(), bench[1]->GetRowOffset());
    EXPECT_EQ(right->GetColumnOffset(), bench[1]->GetColumnOffset());
    EXPECT_EQ(right->GetPosition().h, bench[1]->GetPosition().h);
    EXPECT_EQ(right->GetPosition().v, bench[1]->GetPosition().v);
    EXPECT_EQ(Cell(4, 5), bench[1]->GetId());
}

TEST_F(CursorObjectTest, ACursorThatCannotDropShowsWhatItCarries) {
    simulator.SetFunds(kChairPrice - 1);
    const int16_t id = module.BuyObject(&drawnChair.definition, &cursorDefinition.definition);
    ASSERT_NE(id, 0);
    cXCursorObject* cursor = Cursor(id);
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(8, 8), nullptr, 0));
    ASSERT_FALSE(cursor->IsValid());

    LabelSurface surface;
    ObjectDrawContext context;
    context.surface = &surface;
    context.position.screenX = 40;
    context.position.screenY = 60;
    // The cursor itself has no art; the carried chair is drawn at the cursor and goes back where it was.
    const WorldPoint kept = cursor->GetCarried()->GetPosition();
    const DrawRect drawn = cursor->Draw(context);
    ASSERT_EQ(surface.labels.size(), 1U);
    EXPECT_EQ(surface.labels[0], std::make_pair(40, 60));
    EXPECT_EQ(drawn, (DrawRect{35, 55, 45, 65}));
    EXPECT_EQ(cursor->GetCarried()->GetPosition().h, kept.h);
    EXPECT_EQ(cursor->GetCarried()->GetPosition().v, kept.v);

    // Where it may be dropped the chair stands in the world and the view draws it there, not the cursor.
    simulator.SetFunds(kChairPrice);
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(9, 8), nullptr, 0));
    ASSERT_TRUE(cursor->IsValid());
    surface.labels.clear();
    (void)cursor->Draw(context);
    EXPECT_TRUE(surface.labels.empty());
    // A hidden cursor shows nothing either.
    simulator.SetFunds(0);
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(10, 8), nullptr, 0));
    cursor->RemoveFromWorld();
    (void)cursor->Draw(context);
    EXPECT_TRUE(surface.labels.empty());
}

TEST(DefaultFacingTest, FollowsTheViewRotation) {
    const int16_t expected[] = {2, 0, 6, 4, 0, 0};
    for (int32_t rotation = 0; rotation < 6; ++rotation) {
        EXPECT_EQ(GetDefaultFacing(rotation), expected[rotation]) << rotation;
    }
}

}  // namespace
