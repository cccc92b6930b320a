// An object one person uses at a time (the shower, the toilet), ordered while the other person uses it:
// the person ordered walks up, waits its turn on a free tile beside it (not in the doorway, not where
// another object is used from) without saying it cannot, and uses it within ten game minutes of the
// other leaving it. Ordered while the other only stands on its one place busy with something else
// (watching the television from the toilet's place), the other makes way and the person uses it.
// Ordered to sleep in the bed the other is getting out of, the person lies in it within ten game minutes,
// however the other then leaves: a person never waits its turn standing in a doorway, where it would shut
// in the other heading out through it.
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
constexpr uint32_t kTelevisionGuid = 0x54560033;
constexpr int16_t kWatchTree = 4097;
constexpr int16_t kFunMotive = 8;
constexpr int16_t kSleepTree = 4097;
constexpr int16_t kEnergyMotive = 5;
constexpr int16_t kDayRhythmMotive = 11;
// The bed by the bedroom's far wall, its foot part's tile, and where its sleeper gets out.
constexpr Tile kBedFoot = {19, 13};
constexpr Tile kBesideBed = {18, 13};
// The toilet's one place, which is also one of the television's.
constexpr Tile kToiletPlace = {12, 11};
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

// The sample lot loaded into `house`, with its first two people.
void LoadTwo(House* house, cXPerson** first, cXPerson** second) {
    ASSERT_NE(LoadSampleLotPerson(house), nullptr);
    const std::vector<cXObject*> people = house->GetObjectModule()->GetPeople();
    ASSERT_GE(people.size(), 2u);
    *first = dynamic_cast<cXPerson*>(people[0]);
    *second = dynamic_cast<cXPerson*>(people[1]);
}

// Nothing of their own to do: every need met and kept so, nothing on offer; the first at `first`, the
// second at `second`.
void PlaceCalm(ObjectModule* module, cXPerson* first, Tile firstAt, cXPerson* second, Tile secondAt) {
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext())
        object->SetData(kDataFlags, static_cast<int16_t>(object->GetData(kDataFlags) | kPersonUnavailableFlag));
    for (cXPerson* person : {first, second}) {
        person->ResetActions(nullptr);
        for (int16_t m = 0; m < 16; ++m)
            person->SetMotive(m, 80.0f);
        person->SetPersonData(kPersonMotivesFrozen, 1);
        person->RemoveFromWorld();
    }
    ASSERT_TRUE(first->PlaceAt(TileCentre(firstAt), nullptr, 0));
    ASSERT_TRUE(second->PlaceAt(TileCentre(secondAt), nullptr, 0));
    first->Animator().InvalidatePosition();
    second->Animator().InvalidatePosition();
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
        cXPerson* user = nullptr;
        cXPerson* waiter = nullptr;
        ASSERT_NO_FATAL_FAILURE(LoadTwo(&house, &user, &waiter));
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        cXObject* target = FindByGuid(module, c.guid);
        ASSERT_NE(target, nullptr);
        // The user in need of a long while at the object.
        PlaceCalm(module, user, {11, 13}, waiter, c.from);
        user->SetMotive(c.need, -80.0f);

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

TEST_F(TurnAtObjectTest, OrderedWhileSomeoneWatchesTheTelevisionFromItsOnlyPlaceThatOneMakesWay) {
    const struct {
        const char* name;
        Tile from;           // where the person ordered sets off
        bool viewerOrdered;  // the watching is the player's order, else the viewer's own choice
    } cases[] = {
        {"from the other room, watching of its own", {18, 13}, false},
        {"from the same room, watching of its own", {13, 16}, false},
        {"from the other room, watching as ordered", {18, 13}, true},
        {"from the same room, watching as ordered", {13, 16}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        cXPerson* viewer = nullptr;
        cXPerson* walker = nullptr;
        ASSERT_NO_FATAL_FAILURE(LoadTwo(&house, &viewer, &walker));
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        cXObject* toilet = FindByGuid(module, kToiletGuid);
        cXObject* television = FindByGuid(module, kTelevisionGuid);
        ASSERT_NE(toilet, nullptr);
        ASSERT_NE(television, nullptr);
        // The viewer in want of fun for an hour, watching from where it stands: the toilet's place.
        PlaceCalm(module, viewer, kToiletPlace, walker, c.from);
        viewer->SetMotive(kFunMotive, -80.0f);
        if (c.viewerOrdered)
            ASSERT_TRUE(GiveOrder(viewer, television->GetId(), 0));
        else
            ASSERT_TRUE(viewer->PushObjectTree(television, nullptr, kWatchTree));
        for (int32_t t = 0; t < kAtItTicks; ++t)
            Tick(simulator);
        ASSERT_TRUE(BusyWith(viewer, television));
        ASSERT_TRUE(On(viewer, kToiletPlace)) << "the viewer watches from elsewhere";

        ASSERT_TRUE(GiveOrder(walker, toilet->GetId(), 0));
        bool saidCannot = false;
        int32_t ticks = 0;
        for (; ticks < kCarryOutTicks && !Uses(walker, toilet); ++ticks) {
            Tick(simulator);
            saidCannot = saidCannot || ShowsCannotBalloon(walker);
        }
        EXPECT_FALSE(saidCannot);
        EXPECT_TRUE(Uses(walker, toilet)) << "not at it after " << ticks << " ticks";
        EXPECT_FALSE(On(viewer, kToiletPlace));
        house.Destroy();
    }
}

TEST_F(TurnAtObjectTest, OrderedToSleepInTheBedTheOtherGetsOutOfThePersonLiesInItWithinTenMinutes) {
    const struct {
        const char* name;
        Tile from;  // where the person ordered sets off
    } cases[] = {
        {"from beside the armchair in the other room", {12, 15}},
        {"from the bedroom", {17, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        cXPerson* sleeper = nullptr;
        cXPerson* next = nullptr;
        ASSERT_NO_FATAL_FAILURE(LoadTwo(&house, &sleeper, &next));
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        cXObject* foot = nullptr;
        for (cXObject* each : FindAllByGuid(module, kBedFootGuid))
            foot = On(each, kBedFoot) ? each : foot;
        cXObject* armchair = FindByGuid(module, kArmchairGuid);
        ASSERT_NE(foot, nullptr);
        ASSERT_NE(armchair, nullptr);
        // A nap by day, nearly rested: the sleeper lies down, gets up within a few minutes and is sent to the
        // armchair in the other room as it gets out, through the doorway the one ordered to bed comes in by.
        simulator->SetHour(13);
        PlaceCalm(module, sleeper, kBesideBed, next, c.from);
        sleeper->SetPersonData(kPersonMotivesFrozen, 0);
        sleeper->SetMotive(kEnergyMotive, 85.0f);
        sleeper->SetMotive(kDayRhythmMotive, -95.0f);
        ASSERT_TRUE(sleeper->PushObjectTree(foot, nullptr, kSleepTree));
        int32_t ticks = 0;
        for (; ticks < kTickLimit && sleeper->GetData(kDataContainerId) != foot->GetId(); ++ticks)
            Tick(simulator);
        ASSERT_EQ(sleeper->GetData(kDataContainerId), foot->GetId()) << "never lay down";
        for (ticks = 0; ticks < kTickLimit && sleeper->GetData(kDataContainerId) == foot->GetId(); ++ticks)
            Tick(simulator);
        ASSERT_NE(sleeper->GetData(kDataContainerId), foot->GetId()) << "never got up";

        ASSERT_TRUE(GiveOrder(next, foot->GetId(), 0));
        bool saidCannot = false;
        for (ticks = 0; ticks < kCarryOutTicks && next->GetData(kDataContainerId) != foot->GetId(); ++ticks) {
            if (ticks == kTicksPerGameMinute) {
                ASSERT_TRUE(GiveOrder(sleeper, armchair->GetId(), 0));
            }
            Tick(simulator);
            saidCannot = saidCannot || ShowsCannotBalloon(next);
        }
        EXPECT_FALSE(saidCannot);
        EXPECT_EQ(next->GetData(kDataContainerId), foot->GetId()) << "not in the bed after " << ticks << " ticks";
        house.Destroy();
    }
}

}  // namespace
