// Who can be chatted with: a click on the other member offers Chat while it stands or sits in a seat
// (the armchair, the garden bench), not while it lies in a bed. Ordered to chat with
// someone seated, the talker walks up and talks (a speech balloon within two and a half tiles of it)
// within ten game minutes, the other still seated in its lounge.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "anim/person/cXPerson.h"
#include "content/tests/LotTile.h"
#include "content/tests/ReadyPerson.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"
#include "sim/object/cXObject.h"
#include "sim/person/PersonMarkerSprites.h"

namespace {

constexpr int32_t kTicksToSettle = 20 * kTicksPerGameMinute;
constexpr int32_t kTicksToTalk = 10 * kTicksPerGameMinute;
constexpr int16_t kBalloonSlot = 1;
constexpr int16_t kSpeech = 1;
// Two and a half tiles, in world units.
constexpr int32_t kTalkReach = 40;

bool Speaks(const cXPerson* person) {
    const HeadlineSlot* balloon = person->GetHeadlineSlot(kBalloonSlot);
    return balloon != nullptr && balloon->time != 0 &&
           balloon->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + kSpeech;
}

bool Near(const cXObject* a, const cXObject* b) {
    return std::abs(a->GetPosition().h - b->GetPosition().h) <= kTalkReach &&
           std::abs(a->GetPosition().v - b->GetPosition().v) <= kTalkReach;
}

template <typename Done>
bool TickUntil(House* house, int32_t limit, Done done) {
    for (int32_t ticks = 0; ticks < limit; ++ticks) {
        int32_t runState = -1;
        house->GetSimulator()->Tick(&runState);
        if (done())
            return true;
    }
    return false;
}

class ChatOfferTest : public SamplePeopleTest {};

TEST_F(ChatOfferTest, ChatIsOfferedOnSomeoneStandingOrSeatedButNotInBed) {
    const struct {
        const char* name;
        uint32_t place;  // where the other is ordered first: 0 nowhere (it stands)
        bool offered;
    } cases[] = {
        {"standing", 0, true},
        {"lounging in the armchair", kArmchairGuid, true},
        {"sitting on the garden bench", kBenchLeftGuid, true},
        {"lying in a bed", kBedFootGuid, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        auto* other = dynamic_cast<cXPerson*>(module->GetPeople().back());
        ASSERT_NE(other, person);
        ReadyAt(person, {16, 11});
        ReadyAt(other, {12, 13});
        if (c.place != 0) {
            cXObject* place = FindByGuid(module, c.place);
            ASSERT_NE(place, nullptr);
            ASSERT_TRUE(GiveOrder(other, place->GetId(), 0));
            ASSERT_TRUE(TickUntil(&house, kTicksToSettle, [&] {
                return other->GetData(kDataContainerId) == place->GetId();
            })) << "the other never got there";
        }
        EXPECT_EQ(PieInteractions(person, other).empty(), !c.offered);
        if (c.offered && c.place == kArmchairGuid) {
            // Carried out: the talker talks beside the seated other, who stays in its seat.
            ASSERT_TRUE(GiveOrder(person, other->GetId(), 0));
            EXPECT_TRUE(TickUntil(&house, kTicksToTalk, [&] { return Speaks(person) && Near(person, other); }));
            EXPECT_EQ(other->GetData(kDataContainerId), FindByGuid(module, c.place)->GetId());
        }
        house.Destroy();
    }
}

}  // namespace
