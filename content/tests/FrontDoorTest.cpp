// The sample house's front door, in the kitchen's east wall, leads out to the garden: a "go here" on the
// lawn, given to someone in either room, is carried out through it (from the living room through both
// doors), the person standing on the tile clicked when the order ends, within twenty game minutes; one on
// any side of the garden bench brings the person to that tile beside it, and one back indoors brings it
// home the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/LotTile.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"
#include "sim/object/cXMTObject.h"

namespace {

constexpr int32_t kCarriedOutTicks = 20 * kTicksPerGameMinute;

// The parts of the lot's groups whose lead definition has the name and type.
std::set<int16_t> PartIds(ObjectModule* module, const char* name, int16_t type) {
    ObjectDefinition* lead = ObjectDefinitionRegistry::FindByTypeAndName(type, name);
    std::set<int16_t> parts;
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        auto* part = dynamic_cast<cXMTObject*>(object);
        if (part != nullptr && ObjectDefinitionRegistry::FindMultiTileLead(part->GetDefinition()) == lead)
            parts.insert(object->GetId());
    }
    return parts;
}

class FrontDoorTest : public SamplePeopleTest {};

TEST_F(FrontDoorTest, AGoHereOnTheLawnIsCarriedOutThroughTheFrontDoorAndReachesTheBench) {
    const struct {
        const char* name;
        Tile from;
        Tile to;
        bool throughInnerDoor;
    } cases[] = {
        {"from the kitchen onto the lawn", {16, 11}, {22, 17}, false},
        {"from the living room to the bench", {12, 13}, {23, 14}, true},
        {"from the bench back to the living room", {23, 15}, {13, 12}, true},
        {"from the kitchen to the bench's west side", {16, 11}, {23, 15}, false},
        {"from the kitchen to the bench's north end", {16, 11}, {24, 13}, false},
        {"from the kitchen to the bench's east side", {16, 11}, {25, 14}, false},
        {"from the kitchen to the bench's south end", {16, 11}, {24, 16}, false},
        {"from the kitchen to the lawn south of the door", {18, 14}, {21, 17}, false},
        {"from the kitchen to the lawn north of the door", {18, 14}, {21, 14}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house, true);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        // The door between the rooms stands across x = 15, the front door across x = 20.
        std::set<int16_t> frontDoor;
        std::set<int16_t> innerDoor;
        for (const int16_t part : PartIds(module, "Door", 8))
            (module->GetObject(part)->GetPosition().h >> 4 >= 19 ? frontDoor : innerDoor).insert(part);
        const std::set<int16_t> bench = PartIds(module, "Bench", 4);
        ASSERT_EQ(frontDoor.size(), 2u);
        ASSERT_EQ(innerDoor.size(), 2u);
        ASSERT_EQ(bench.size(), 2u);
        // Nothing else to do: every need met in full and kept so (a need short of full is worth something
        // low-key), by day (by night the bed would be).
        house.GetSimulator()->SetHour(10);
        person->ResetActions(nullptr);
        for (int16_t m = 0; m < 16; ++m)
            person->SetMotive(m, 100.0f);
        person->SetPersonData(kPersonMotivesFrozen, 1);
        person->RemoveFromWorld();
        ASSERT_TRUE(person->PlaceAt(TileCentre(c.from), nullptr, 0));
        person->Animator().InvalidatePosition();

        cXObject* spot = PlaceFloorSpot(module, person, TileCentre(c.to));
        ASSERT_NE(spot, nullptr);
        ASSERT_TRUE(On(spot, c.to)) << "the tile clicked is free";
        ASSERT_TRUE(GiveOrder(person, spot->GetId(), 0));
        std::set<int16_t> doorsHeldBy;
        int32_t ticks = 0;
        const int16_t spotId = spot->GetId();
        for (; ticks < kCarriedOutTicks && (module->GetObject(spotId) != nullptr || person->GetStackSize() > 1);
             ++ticks) {
            int32_t runState = -1;
            house.GetSimulator()->Tick(&runState);
            ASSERT_EQ(runState, kRunNormal);
            if (person->GetData(kDataContainerId) != 0)
                doorsHeldBy.insert(person->GetData(kDataContainerId));
        }
        EXPECT_TRUE(On(person, c.to)) << "at (" << (person->GetPosition().h >> 4) << ", "
                                      << (person->GetPosition().v >> 4) << ") after " << ticks << " ticks";
        for (const int16_t part : frontDoor)
            EXPECT_EQ(doorsHeldBy.count(part), 1u) << "through the front door";
        for (const int16_t part : innerDoor)
            EXPECT_EQ(doorsHeldBy.count(part), c.throughInnerDoor ? 1u : 0u) << "through the inner door";
        if (c.to.x > 20) {
            // Out in the garden, in the bench's room: the lawn.
            EXPECT_EQ(person->GetData(kDataRoom), module->GetObject(*bench.begin())->GetData(kDataRoom));
        }
        house.Destroy();
    }
}

}  // namespace
