// A person sent by the player to eat the snack in the fridge, from the far room through the door between
// the rooms, keeps it for as long as the walk lasts: the robot butler's half-hourly look for food, the
// other's meal of its own from the fridge, and the snack's going stale all leave it to the one on the
// way, who gets there and eats it; nor does the pie offer the snack to anyone else meanwhile.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/LotTile.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"
#include "sim/person/PersonMarkerSprites.h"

namespace {

// The snack's interaction: Eat.
constexpr int16_t kEat = 0;
// Snack data word 2: the minutes it stays fresh.
constexpr int16_t kFreshMinutes = 2;
// Person data word 44 counts the meals.
constexpr int16_t kMeals = 44;
constexpr int16_t kHunger = 7;
// A tile of the living room, some 5 tiles and the door from the fridge.
constexpr Tile kLivingRoomTile{12, 15};
// The snack's Eat tree, and the doors' tree that walks a person through.
constexpr int16_t kSnackEatTree = 4098;
constexpr int16_t kPortalTree = 4099;
constexpr int32_t kCarriedOutTicks = 10 * kTicksPerGameMinute;

class SnackOrderTest : public SamplePeopleTest {};

void Tick(cSimulator* simulator) {
    int32_t runState = -1;
    simulator->Tick(&runState);
    ASSERT_EQ(runState, kRunNormal);
}

// Whether the person walks through a door (runs a door's portal tree) on the way to eat the snack.
bool OnTheWayThroughTheDoor(cXPerson* person, int16_t snack) {
    bool eating = false;
    for (int32_t i = 1; i < person->GetStackSize(); ++i) {
        const TreeStackFrame* frame = person->GetFrame(i);
        eating = eating || (frame->treeId == kSnackEatTree && frame->stackObjectId == snack);
        if (eating && frame->treeId == kPortalTree)
            return true;
    }
    return false;
}

bool ShowsCannot(const cXPerson* person) {
    const HeadlineSlot* kind = person->GetHeadlineSlot(1);
    return kind != nullptr && kind->time > 0 && kind->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + 2;
}

TEST_F(SnackOrderTest, WhoIsOnTheWayToEatTheSnackKeepsIt) {
    enum class Meanwhile { kRobotLooksForFood, kOtherEatsFromTheFridge, kSnackGoesStale };
    const struct {
        const char* name;
        Meanwhile meanwhile;
    } cases[] = {
        {"the robot butler looks for food", Meanwhile::kRobotLooksForFood},
        {"the other eats from the fridge", Meanwhile::kOtherEatsFromTheFridge},
        {"the snack goes stale", Meanwhile::kSnackGoesStale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house, c.meanwhile != Meanwhile::kOtherEatsFromTheFridge);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        cXObject* fridge = FindByGuid(module, kFridgeGuid);
        cXObject* robot = FindByGuid(module, kRobotButlerGuid);
        ASSERT_NE(fridge, nullptr);
        ASSERT_NE(robot, nullptr);
        cXPerson* other = c.meanwhile == Meanwhile::kOtherEatsFromTheFridge
                              ? dynamic_cast<cXPerson*>(module->GetPeople()[1])
                              : nullptr;
        // Noon: the robot butler looks for food every half hour by day.
        simulator->SetHour(12);
        // Every need met, and none to be chosen meanwhile but the other's hunger.
        for (cXPerson* each : {person, other}) {
            if (each == nullptr)
                continue;
            each->ResetActions(nullptr);
            for (int16_t m = 0; m < 16; ++m)
                each->SetMotive(m, 80.0f);
            each->SetPersonData(kPersonMotivesFrozen, 1);
        }
        // The fridge puts a snack on its shelf after its first half minute.
        for (int32_t i = 0; i < 40; ++i)
            Tick(simulator);
        cXObject* snack = fridge->GetSlotObject(0);
        ASSERT_NE(snack, nullptr) << "a snack on the fridge's shelf";
        const int16_t snackId = snack->GetId();
        // The snack on the plate long eaten: the fridge's is the only food in the house.
        for (cXObject* each : FindAllByGuid(module, kSnackGuid)) {
            if (each != snack)
                module->DeleteObject(each->GetId());
        }
        // Whatever the person took up meanwhile is broken off: it stands idle in the living room.
        person->ResetActions(nullptr);
        ASSERT_TRUE(person->MoveTo(TileCentre(kLivingRoomTile), nullptr, 0));
        person->Animator().SyncToPerson();
        ASSERT_FALSE(PieInteractions(person, snack).empty()) << "the pie offers Eat on the snack";
        ASSERT_TRUE(GiveOrder(person, snackId, kEat));
        const int16_t meals = person->GetPersonData(kMeals);
        bool saidCannot = false;
        bool meanwhileDone = false;
        int32_t ticks = 0;
        for (; ticks < kCarriedOutTicks && module->GetObject(snackId) != nullptr; ++ticks) {
            Tick(simulator);
            saidCannot = saidCannot || ShowsCannot(person);
            // Once the person is on the way, through the door.
            if (!meanwhileDone && OnTheWayThroughTheDoor(person, snackId)) {
                meanwhileDone = true;
                switch (c.meanwhile) {
                    case Meanwhile::kRobotLooksForFood:
                        // Its look for food is due (its main tree idles between two).
                        robot->GetFrame(0)->locals[0] = 0;
                        break;
                    case Meanwhile::kOtherEatsFromTheFridge:
                        other->SetMotive(kHunger, -80.0f);
                        other->SetPersonData(kPersonMotivesFrozen, 0);
                        break;
                    case Meanwhile::kSnackGoesStale:
                        snack->SetData(kFreshMinutes, 1);
                        break;
                }
                if (other != nullptr) {
                    EXPECT_TRUE(PieInteractions(other, snack).empty()) << "the pie offers the other the snack";
                }
            }
        }
        EXPECT_TRUE(meanwhileDone);
        EXPECT_FALSE(saidCannot);
        EXPECT_EQ(module->GetObject(snackId), nullptr) << "the snack still there after " << ticks << " ticks";
        EXPECT_EQ(person->GetPersonData(kMeals), meals + 1) << "the person did not eat it";
        EXPECT_LE(person->DistanceTo(fridge), 24.0f) << "eaten from afar";
    }
}

}  // namespace
