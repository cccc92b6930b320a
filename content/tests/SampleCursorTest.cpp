// The sample bench bought, moved and dropped on the sample cursor: its price is charged exactly once, when
// the bought bench is dropped, and moving or discarding charges nothing.
#include <gtest/gtest.h>

#include <vector>

#include "host/Files.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXCursorObject.h"
#include "sim/tests/RecordingHouseView.h"
#include "sim/tests/SimFixtures.h"
#include "sim/tests/TileCentre.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/cFixedWorld.h"

namespace {

constexpr int32_t kStartFunds = 1000;
constexpr int32_t kBenchPrice = 250;  // the bench's "price"

class SampleCursorTest : public ::testing::Test {
protected:
    SampleCursorTest() : world(64) {}
    void SetUp() override {
        host::ForgetDirectoryListings();
        ASSERT_EQ(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true),
                  42);  // twenty-six objects (the eight playable persons and the floor spot among them), a door, a
                        // bench and a bed of a lead and two parts each, and seven ornaments
        bench = ObjectDefinitionRegistry::FindByTypeAndName(4, "Bench");
        cursorDefinition = ObjectDefinitionRegistry::FindByTypeAndName(cXCursorObject::kDefinitionType, "Cursor");
        ASSERT_NE(bench, nullptr);
        ASSERT_NE(cursorDefinition, nullptr);
        module.SetWorld(&world);
        module.SetSimulator(&simulator);
        simulator.Reset(&module);
        simulator.SetFunds(kStartFunds);
    }
    void TearDown() override {
        module.Clear();
        UnloadObjectDefinitions();
    }
    cXCursorObject* Cursor(int16_t id) { return dynamic_cast<cXCursorObject*>(module.GetObject(id)); }
    // What the funds changes broadcast (command 220) added up to.
    int32_t Charged() const { return log.ArgumentSum(); }
    int16_t Cell(int x, int y) { return world.Objects(1).Get<int16_t>(x, y); }

    cFixedWorld world;
    ObjectModule module;
    cSimulator simulator;
    RecordingHouseView view;
    ObjectDefinition* bench = nullptr;
    ObjectDefinition* cursorDefinition = nullptr;
    CommandLog log{kCmdAddFunds};
};

TEST_F(SampleCursorTest, TheBenchIsChargedOnceWhenDroppedAndMovedForNothing) {
    const int16_t id = module.BuyObject(bench, cursorDefinition);
    ASSERT_NE(id, 0);
    cXCursorObject* cursor = Cursor(id);
    ASSERT_NE(cursor, nullptr);
    ASSERT_EQ(cursor->CountParts(), 2);
    auto* other = dynamic_cast<cXCursorObject*>(cursor->GetNextPart());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(cursor->IsPurchase());
    EXPECT_TRUE(other->IsPurchase());
    // A part's price is its lead definition's.
    EXPECT_EQ(cursor->GetHeldObjectPrice(), kBenchPrice);
    EXPECT_EQ(other->GetHeldObjectPrice(), kBenchPrice);
    cXObject* first = cursor->GetCarried();
    cXObject* second = other->GetCarried();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    ASSERT_TRUE(cursor->PlaceAt(TileCentre(10, 10), nullptr, 0));
    ASSERT_TRUE(cursor->PlaceAt(TileCentre(12, 10), nullptr, 0));
    EXPECT_TRUE(cursor->IsValid());
    EXPECT_EQ(Cell(12, 10), first->GetId());
    EXPECT_EQ(Cell(10, 10), 0);
    EXPECT_EQ(other->GetPosition().h, second->GetPosition().h);
    EXPECT_EQ(other->GetPosition().v, second->GetPosition().v);
    EXPECT_EQ(Charged(), 0);

    ASSERT_TRUE(other->Drop());
    EXPECT_EQ(Charged(), -kBenchPrice);
    EXPECT_EQ(log.heard.size(), 1U);
    EXPECT_EQ(simulator.GetFunds(), kStartFunds - kBenchPrice);
    EXPECT_EQ(Cell(12, 10), first->GetId());
    EXPECT_TRUE(second->IsPlaced());

    // Moving it by its second part is free, and the bench goes along whole.
    const WorldPoint secondAt = second->GetPosition();
    const int16_t moving = module.PickUpObject(second->GetId(), cursorDefinition);
    ASSERT_NE(moving, 0);
    EXPECT_EQ(Cursor(moving)->GetCarried(), second);
    EXPECT_FALSE(Cursor(moving)->IsPurchase());
    WorldPoint to = secondAt;
    to.h += 16 * 10;
    ASSERT_TRUE(Cursor(moving)->PlaceAt(to, nullptr, 0));
    ASSERT_TRUE(Cursor(moving)->Drop());
    EXPECT_EQ(Cell(12, 10), 0);
    EXPECT_EQ(Cell(22, 10), first->GetId());
    EXPECT_EQ(second->GetPosition().h, to.h);
    EXPECT_EQ(Charged(), -kBenchPrice);

    // A bench the funds cannot pay stays on the cursor; discarding it charges nothing.
    simulator.SetFunds(kBenchPrice - 1);
    const int16_t dear = module.BuyObject(bench, cursorDefinition);
    ASSERT_NE(dear, 0);
    ASSERT_TRUE(Cursor(dear)->PlaceAt(TileCentre(30, 30), nullptr, 0));
    EXPECT_FALSE(Cursor(dear)->IsValid());
    EXPECT_FALSE(Cursor(dear)->Drop());
    Cursor(dear)->DiscardHeldObject();
    EXPECT_EQ(Charged(), -kBenchPrice);
    EXPECT_EQ(simulator.GetFunds(), kBenchPrice - 1);
}

}  // namespace
