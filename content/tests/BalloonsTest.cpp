// The sample people's balloons: a chat puts speech balloons over both people while they talk, and a
// person whose need runs low thinks of it now and then, a thought balloon with that need's icon that
// goes away after a while.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/person/PersonMarkerSprites.h"

namespace {

constexpr int16_t kBalloonSlot = 1;
constexpr int16_t kIconSlot = 2;
constexpr int16_t kThought = 0;
constexpr int16_t kSpeech = 1;
// The needs a person thinks of, by motive.
constexpr int16_t kNeeds[] = {5, 6, 7, 8, 9, 13, 14, 15};
// The person data words that count the slices run and keep the time of the last thought.
constexpr int16_t kSlicesWord = 27;
constexpr int16_t kLastThoughtWord = 43;

class BalloonsTest : public SamplePeopleTest {
protected:
    static void Tick(House& house) {
        int32_t runState = -1;
        house.GetSimulator()->Tick(&runState);
    }
};

// The balloon a person shows: its kind and icon, or -1 for none.
struct Shown {
    int16_t kind = -1;
    int16_t icon = -1;
};

Shown BalloonOf(const cXPerson* person) {
    const HeadlineSlot* balloon = person->GetHeadlineSlot(kBalloonSlot);
    const HeadlineSlot* icon = person->GetHeadlineSlot(kIconSlot);
    if (balloon == nullptr || icon == nullptr || balloon->time == 0 || balloon->headline == 0) {
        return Shown{};
    }
    return Shown{static_cast<int16_t>(balloon->headline - kGlobalHeadlineSprites - kBalloonKindHeadlines),
                 static_cast<int16_t>(icon->headline - kGlobalHeadlineSprites - kBalloonIconHeadlines)};
}

// Every need fine but one, which is low; the time since the last thought long enough for the next.
void OneNeedLow(cXPerson* person, int16_t low) {
    for (const int16_t need : kNeeds) {
        person->SetMotive(need, need == low ? 10.0f : 90.0f);
    }
    person->SetPersonData(kSlicesWord, 2000);
    person->SetPersonData(kLastThoughtWord, 0);
}

TEST_F(BalloonsTest, BothPeopleInAChatShowSpeechBalloons) {
    House house;
    cXPerson* talker = LoadSampleLotPerson(&house);
    ASSERT_NE(talker, nullptr);
    cXPerson* other = dynamic_cast<cXPerson*>(house.GetObjectModule()->GetPeople()[1]);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(talker->QueueInteraction(other->GetId(), 0, nullptr), 1);
    int32_t both = 0;
    int32_t talkerSilent = 0;
    bool talked = false;
    for (int32_t tick = 0; tick < 3000 && !(both > 0 && talkerSilent > 0); ++tick) {
        Tick(house);
        const Shown said = BalloonOf(talker);
        const Shown answered = BalloonOf(other);
        EXPECT_NE(said.kind, kThought) << "tick " << tick;
        if (said.kind == kSpeech && answered.kind == kSpeech) {
            ++both;
        }
        talked = talked || said.kind == kSpeech;
        // Between sayings the balloon goes away for a moment.
        if (talked && said.kind == -1) {
            ++talkerSilent;
        }
    }
    EXPECT_GT(both, 0) << "never both talking at once";
    EXPECT_GT(talkerSilent, 0) << "the talker's balloon never went away";
    house.Destroy();
}

TEST_F(BalloonsTest, ALowNeedIsThoughtOfNowAndThenWithItsIcon) {
    const struct {
        int16_t motive;
        int16_t icon;
    } needs[] = {{7, 0}, {15, 1}, {6, 2}, {9, 3}, {5, 4}, {8, 5}, {14, 6}, {13, 7}};
    for (const auto& need : needs) {
        SCOPED_TRACE(need.motive);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house, true);
        ASSERT_NE(person, nullptr);
        OneNeedLow(person, need.motive);
        // Room is the score of where the person stands, set every tick: kept low or high by hand.
        std::vector<int32_t> shownAt;
        int32_t longest = 0;
        int32_t run = 0;
        for (int32_t tick = 0; tick < 1600; ++tick) {
            person->SetMotive(13, need.motive == 13 ? 10.0f : 60.0f);
            Tick(house);
            const Shown thought = BalloonOf(person);
            if (thought.kind == -1) {
                run = 0;
                continue;
            }
            ASSERT_EQ(thought.kind, kThought) << "tick " << tick;
            ASSERT_EQ(thought.icon, need.icon) << "tick " << tick;
            if (run++ == 0) {
                shownAt.push_back(tick);
            }
            longest = std::max(longest, run);
        }
        // Thought of soon, for a while, and again only after some time.
        ASSERT_FALSE(shownAt.empty());
        EXPECT_LT(shownAt.front(), 400);
        EXPECT_GE(longest, 100);
        EXPECT_LE(longest, 120);
        for (size_t i = 1; i < shownAt.size(); ++i) {
            EXPECT_GE(shownAt[i] - shownAt[i - 1], 720);
        }
        house.Destroy();
    }
}

TEST_F(BalloonsTest, APersonWhoseNeedsAreFineThinksOfNothing) {
    House house;
    cXPerson* person = LoadSampleLotPerson(&house, true);
    ASSERT_NE(person, nullptr);
    OneNeedLow(person, -1);
    for (int32_t tick = 0; tick < 1000; ++tick) {
        person->SetMotive(13, 60.0f);
        Tick(house);
        ASSERT_EQ(BalloonOf(person).kind, -1) << "tick " << tick;
    }
    house.Destroy();
}

}  // namespace
