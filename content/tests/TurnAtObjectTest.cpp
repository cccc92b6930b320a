// An object one person uses at a time (the shower, the toilet), ordered while the other person uses it:
// the person ordered walks up, waits its turn on a free tile beside it (not in the doorway, not where
// another object is used from) without saying it cannot, and uses it within ten game minutes of the
// other leaving it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/LotTile.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"
#include "sim/person/PersonMarkerSprites.h"

namespace {

constexpr uint32_t kShowerGuid = 0x54560031;
constexpr uint32_t kToiletGuid = 0x54560030;
// Person data word 30: hidden from view (the censor) while at the shower or the toilet.
constexpr int16_t kCensorWord = 30;
constexpr int32_t kCarryOutTicks = 10 * kTicksPerGameMinute;
constexpr int32_t kAtItTicks = 3 * kTicksPerGameMinute;
constexpr int32_t kTickLimit = 40 * kTicksPerGameMinute;

class TurnAtObjectTest : public SamplePeopleTest {};

// Whether a tree of the person's runs on the object.
bool BusyWith(cXPerson* person, const cXObject* object) {
    for (int32_t i = 1; i < person->GetStackSize(); ++i) {
        if (person->GetFrame(i)->stackObjectId == object->GetId())
            return true;
    }
    return false;
}

bool Uses(cXPerson* person, const cXObject* object) {
    return BusyWith(person, object) && person->GetPersonData(kCensorWord) != 0;
}

bool ShowsCannotBalloon(const cXPerson* person) {
    const HeadlineSlot* kind = person->GetHeadlineSlot(1);
    const HeadlineSlot* icon = person->GetHeadlineSlot(2);
    return kind->time > 0 && kind->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + kShoutBalloonKind &&
           icon->headline == kGlobalHeadlineSprites + kBalloonIconHeadlines + kQuestionBalloonIcon;
}

void Tick(cSimulator* simulator) {
    int32_t runState = -1;
    simulator->Tick(&runState);
}

TEST_F(TurnAtObjectTest, OrderedWhileTheOtherUsesItThePersonWaitsItsTurnBesideIt) {
    const struct {
        const char* name;
        uint32_t guid;
        int16_t need;  // the motive it answers
        Tile from;     // where the person ordered sets off
    } cases[] = {
        {"shower, from the other room", kShowerGuid, 6, {18, 13}},
        {"shower, from the same room", kShowerGuid, 6, {13, 16}},
        {"toilet, from the other room", kToiletGuid, 9, {18, 13}},
        {"toilet, from the same room", kToiletGuid, 9, {13, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        ASSERT_NE(LoadSampleLotPerson(&house), nullptr);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        std::vector<cXObject*> people = module->GetPeople();
        ASSERT_GE(people.size(), 2u);
        auto* user = dynamic_cast<cXPerson*>(people[0]);
        auto* waiter = dynamic_cast<cXPerson*>(people[1]);
        cXObject* target = FindByGuid(module, c.guid);
        ASSERT_NE(target, nullptr);
        // Nothing of their own to do: every need met and kept so, nothing on offer; the user in need of
        // a long while at the object.
        for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext())
            object->SetData(kDataFlags, static_cast<int16_t>(object->GetData(kDataFlags) | kPersonUnavailableFlag));
        for (cXPerson* person : {user, waiter}) {
            person->ResetActions(nullptr);
            for (int16_t m = 0; m < 16; ++m)
                person->SetMotive(m, 80.0f);
            person->SetPersonData(kPersonMotivesFrozen, 1);
            person->RemoveFromWorld();
        }
        user->SetMotive(c.need, -80.0f);
        ASSERT_TRUE(user->PlaceAt(TileCentre({11, 13}), nullptr, 0));
        ASSERT_TRUE(waiter->PlaceAt(TileCentre(c.from), nullptr, 0));
        user->Animator().InvalidatePosition();
        waiter->Animator().InvalidatePosition();

        ASSERT_TRUE(GiveOrder(user, target->GetId(), 0));
        int32_t ticks = 0;
        for (; ticks < kAtItTicks && !Uses(user, target); ++ticks)
            Tick(simulator);
        ASSERT_TRUE(Uses(user, target)) << "the first not at it after " << ticks << " ticks";
        const CTilePt usedFrom = user->GetPosition().Tile();

        ASSERT_TRUE(GiveOrder(waiter, target->GetId(), 0));
        bool saidCannot = false;
        int32_t freeTick = -1;
        CTilePt waitedAt;
        bool heldWhenFree = true;
        ticks = 0;
        for (; ticks < kTickLimit && !Uses(waiter, target); ++ticks) {
            Tick(simulator);
            saidCannot = saidCannot || ShowsCannotBalloon(waiter);
            if (freeTick < 0 && !BusyWith(user, target)) {
                freeTick = ticks;
                waitedAt = waiter->GetPosition().Tile();
                heldWhenFree = waiter->GetContainer() != nullptr;
            }
        }
        EXPECT_FALSE(saidCannot);
        ASSERT_GE(freeTick, 0) << "the first still at it";
        EXPECT_TRUE(Uses(waiter, target)) << "not at it " << ticks - freeTick << " ticks after it was free";
        EXPECT_LE(ticks - freeTick, kCarryOutTicks);
        // When the other was done, the person waited beside it: near, on a tile of its own, not in a doorway.
        EXPECT_LE(std::max(std::abs(waitedAt.x - usedFrom.x), std::abs(waitedAt.y - usedFrom.y)), 2)
            << "waited at (" << static_cast<int>(waitedAt.x) << ", " << static_cast<int>(waitedAt.y) << ")";
        EXPECT_FALSE(heldWhenFree) << "waited held by " << waiter->GetData(kDataContainerId);
        house.Destroy();
    }
}

}  // namespace
