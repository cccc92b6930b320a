// The cursor object: buying an object charges its price exactly once, when it is dropped; moving an object
// charges nothing; a purchase the funds cannot pay stays on the cursor, invalid.
#include "sim/object/cXCursorObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/RecordingHouseView.h"
#include "sim/tests/SimFixtures.h"
#include "sim/tests/TileCentre.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/cFixedWorld.h"

namespace {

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
    // What the funds changes broadcast (command 220) added up to.
    int32_t Charged() const {
        int32_t total = 0;
        for (const auto& [code, argument] : log.heard) {
            total += argument;
        }
        return total;
    }

    cFixedWorld world;
    ObjectModule module;
    cSimulator simulator;
    RecordingHouseView view;
    MemoryDefinition cursorDefinition{cXCursorObject::kDefinitionType};
    MemoryDefinition chair{4, {{ObjectDefinitionData::kPrice, kChairPrice}}};
    MemoryDefinition pebble{4};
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

TEST(DefaultFacingTest, FollowsTheViewRotation) {
    const int16_t expected[] = {2, 0, 6, 4, 0, 0};
    for (int32_t rotation = 0; rotation < 6; ++rotation) {
        EXPECT_EQ(GetDefaultFacing(rotation), expected[rotation]) << rotation;
    }
}

}  // namespace
