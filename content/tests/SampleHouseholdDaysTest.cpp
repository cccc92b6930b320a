// The sample household lives a game week (three days with figures) on its own, headless and with a fixed
// seed: each person eats at least twice a day, sleeps every night in one stretch of hours in a bed of its
// own (and at most once more by day, a nap; on the first day, which begins at one in the morning in the
// night, no nap: slept in, the person tires late and goes to bed early), goes through the door to look at the plant in
// the other room, nobody's tree stops on an error, and hunger never stays low. Every need that decays is served by
// something in the house: no such motive of either person stays low for long, nobody awake stands idle for an hour, and
// the two people, who are not alike, live their days differently. The same run twice ends in the
// same saved plot, with the people's figures and without. With figures, every animation starts with the
// events its tree waits for, and the sleepers change into their own sleepwear for the night and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/Suit.h"
#include "anim/characters/SuitInstance.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Skeleton.h"
#include "content/tests/ContentFolder.h"
#include "content/tests/RouteLegs.h"
#include "content/tests/SampleLot.h"
#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "game/panels/PersonGraphCells.h"
#include "game/shell/HouseholdTally.h"
#include "game/shell/MotiveLowTally.h"
#include "host/Headless.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/person/MotiveCurveSet.h"
#include "sim/person/MotiveModel.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/cRotatableWorld.h"

namespace {

constexpr int32_t kTicksPerDay = 43200;
// Days lived with figures (slower); without, a week.
constexpr int32_t kDays = 3;
constexpr int32_t kWeek = 7;
// Hunger may dip below this, but a meal must follow within the hour.
constexpr float kStarving = -80.0f;
constexpr int32_t kTicksPerHour = kTicksPerDay / 24;
// The scored motives that decay by themselves (the day rhythm and the room's score follow the day and the
// room). Each must spend under a tenth of each day low, as the run's summary counts it.
constexpr int16_t kDecaying[] = {
    MotiveModel::kEnergy,         MotiveModel::kFalling,        MotiveModel::kHunger,      MotiveModel::kRhythmFalling8,
    MotiveModel::kRhythmFalling9, MotiveModel::kComfortFalling, MotiveModel::kRhythmHalved};
constexpr size_t kDecayingCount = std::size(kDecaying);
constexpr float kLow = MotiveLowTally::kLow;
constexpr int32_t kMostLowTicksPerDay = kTicksPerDay / 10;
// An awake person may stand without an interaction, with a need below kLow that something serves, this
// long at most.
constexpr int32_t kLongestIdleInNeed = 2 * kTicksPerHour;
// Nor stand without one this long, needs or no needs: there is always something low-key to do, or bed.
constexpr int32_t kLongestIdle = kTicksPerHour;
// A night's sleep: one stretch in bed at least this long.
constexpr int32_t kNightsSleep = 4 * kTicksPerHour;
// Sleeps a game day at most: the night's, and a nap by day; a week at most one a day fewer than that,
// counting the night the game starts in.
constexpr int16_t kMostSleepsPerDay = 2;
constexpr int32_t kMostSleepsPerWeek = 14;
// The people's motives are compared this often.
constexpr int32_t kTraceTicks = 600;

// The sample people's outfits, worn over their bodies: "casual" and each person's own sleepwear
// ("ada-sleepwear"). While the person wears its sleepwear, its person data word kDressedUpWord is 1.
bool IsOutfit(const std::string& suit) {
    return suit == "casual" || suit.ends_with("-sleepwear");
}

// The name of the person's own outfit `index` (its body strings), empty without a figure.
std::string OwnOutfit(cXPerson* person, int32_t index) {
    const Suit* suit = person->Animator().outfits[index];
    return suit != nullptr ? suit->GetName() : std::string();
}

struct PersonDays {
    int16_t id = 0;
    std::vector<int16_t> meals;   // per day
    std::vector<int16_t> sleeps;  // per day
    std::vector<int16_t> walks;   // per day: looks at the plant, which stands in the other room
    int32_t longestStarving = 0;  // ticks in a row with hunger below kStarving
    // Steps from one door part's doorway into the other's, and the rooms stood in.
    int32_t doorCrossings = 0;
    std::set<int16_t> rooms;
    // Ticks in the bed (in its foot part's slot), and ticks in it on top of another sleeper.
    int32_t inBed = 0;
    // Stretches in bed that lasted a night's sleep.
    int32_t nights = 0;
    // The longest run of ticks awake without an interaction, whatever the needs.
    int32_t longestIdle = 0;
    int32_t onASleeper = 0;
    // Times sat down on a dining chair, and ticks sitting (posture 1) anywhere but on one.
    int32_t chairSittings = 0;
    int32_t sittingOffChair = 0;
    // With a figure: the first tick in its own sleepwear, the first tick after it back in "casual" (-1:
    // never), and the most outfits worn at once.
    int64_t firstInSleepwear = -1;
    int64_t backInCasual = -1;
    int32_t mostOutfits = 0;
    // Ticks covered by the test skill's "censor" event, which the plant's onlooker plays.
    int32_t censoredTicks = 0;
    // Ticks in sleepwear without the person data word that makes the person change back.
    int32_t sleepwearUnmarked = 0;
    std::vector<std::string> outfitsAtEnd;
    // Per day, the ticks each decaying motive spent at or below kLow.
    std::vector<std::array<int32_t, kDecayingCount>> lowTicks;
    // The longest run of ticks awake, without an interaction, with a served need below kLow.
    int32_t longestIdleInNeed = 0;
    // The scored motives, rounded, every kTraceTicks.
    std::vector<int32_t> trace;
    // The skills panel's levels at the start and at the end: what the person counts never shows there.
    std::vector<int16_t> skillsAtStart;
    std::vector<int16_t> skillsAtEnd;
};

std::vector<int16_t> SkillLevels(cXPerson* person) {
    std::vector<int16_t> levels;
    for (const persongraph::LevelCell& cell : persongraph::kSkillCells) {
        levels.push_back(person->GetPersonData(cell.word));
    }
    return levels;
}

struct DaysResult {
    std::vector<PersonDays> people;
    std::string errors;
    uint64_t digest = 0;
};

// A point in the fridge's room, which the plant's room lies beside through the door.
constexpr WorldPoint kFridgeRoom{.v = 14 * 16 + 8, .h = 16 * 16 + 8};

// The names of the outfits the person's figure wears, in wearing order; none without a figure.
std::vector<std::string> WornOutfits(cXPerson* person) {
    std::vector<std::string> names;
    Character3D* figure = person->Animator().character.get();
    Skeleton* skeleton = figure != nullptr ? figure->GetSkeleton() : nullptr;
    for (int32_t i = 0; skeleton != nullptr && i < skeleton->GetWornCount(); ++i) {
        const Suit* suit = skeleton->GetWorn(i)->GetSuit();
        if (suit != nullptr && IsOutfit(suit->GetName())) {
            names.push_back(suit->GetName());
        }
    }
    return names;
}

// What the day's people and objects write on the debug stream, kept whole.
class CapturedDebugStream : public cJXDebugStreamW95 {
public:
    void WriteText(const char* text) override {
        captured += text;
        cJXDebugStreamW95::WriteText(text);
    }
    std::string captured;
};

// The motives some interaction of an object on the plot advertises.
std::set<int16_t> AdvertisedMotives(ObjectModule* module) {
    std::set<int16_t> advertised;
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        const TreeTable* table = object->GetTreeTable();
        for (int16_t i = 0; table != nullptr && i < table->GetCount(); ++i) {
            const TreeTableEntry* entry = table->GetEntry(i);
            for (int16_t m = 0; m < entry->GetMotiveCount(); ++m) {
                if (entry->GetMotive(m) > 0) {
                    advertised.insert(m);
                }
            }
        }
    }
    return advertised;
}

// What every day of every run must hold for each person, with figures or without.
void ExpectEveryDayLived(const PersonDays& person) {
    const auto days = static_cast<int32_t>(person.meals.size());
    for (int32_t day = 0; day < days; ++day) {
        EXPECT_GE(person.meals[static_cast<size_t>(day)], 2) << "day " << day;
        EXPECT_GE(person.sleeps[static_cast<size_t>(day)], 1) << "day " << day;
        // The first day begins at one in the morning, in the night: the rest of that night's sleep, then
        // no nap but an early night.
        EXPECT_LE(person.sleeps[static_cast<size_t>(day)], kMostSleepsPerDay) << "day " << day;
        EXPECT_GE(person.walks[static_cast<size_t>(day)], 1) << "day " << day;
        for (size_t k = 0; k < kDecayingCount; ++k) {
            EXPECT_LT(person.lowTicks[static_cast<size_t>(day)][k], kMostLowTicksPerDay)
                << "day " << day << ", motive " << kDecaying[k];
        }
    }
    EXPECT_LE(person.longestIdleInNeed, kLongestIdleInNeed);
    EXPECT_LE(person.longestIdle, kLongestIdle);
    // The first night from one in the morning, and every night after it, slept in one stretch.
    EXPECT_GE(person.nights, days);
    EXPECT_LE(person.longestStarving, kTicksPerHour);
    // Every sleep is in the bed, one sleeper at a time.
    EXPECT_GT(person.inBed, 0);
    EXPECT_EQ(person.onASleeper, 0);
    // Nobody sits on nothing.
    EXPECT_EQ(person.sittingOffChair, 0);
}

uint64_t Digest(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

class SampleHouseholdDaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        frameWork.debugStream = &debug;
        cXPerson::InstallMaker();
    }

    DaysResult Live(const std::string& savePath, int32_t daysToLive) {
        DaysResult result;
        SetRandomSeed(kSampleSeed);
        House house;
        EXPECT_EQ(house.LoadSampleLot(kSampleLotPath.c_str()), 0);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        std::vector<cXPerson*> people;
        for (cXObject* object : module->GetPeople()) {
            people.push_back(dynamic_cast<cXPerson*>(object));
            result.people.emplace_back();
            result.people.back().id = object->GetId();
            result.people.back().skillsAtStart = SkillLevels(people.back());
        }
        std::vector<int32_t> starving(people.size(), 0);
        std::set<int16_t> doorParts;
        // The parts of the door between the rooms and of the front door; the windows are wall objects too,
        // but nobody walks through them.
        for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
            if (auto* door = dynamic_cast<cXDoor*>(object); door != nullptr && door->HasPortal()) {
                doorParts.insert(object->GetId());
            }
        }
        EXPECT_EQ(doorParts.size(), 4u);
        std::vector<int16_t> lastDoorway(people.size(), 0);
        // The beds' foot parts, which hold the sleepers.
        std::set<int16_t> beds;
        for (const cXObject* foot : FindAllByGuid(module, kBedFootGuid)) {
            beds.insert(foot->GetId());
        }
        EXPECT_EQ(beds.size(), 2u);
        std::vector<bool> wasOnChair(people.size(), false);
        const std::set<int16_t> advertised = AdvertisedMotives(module);
        std::vector<int32_t> idleInNeed(people.size(), 0);
        std::vector<int32_t> idleTicks(people.size(), 0);
        std::vector<int32_t> inBedTicks(people.size(), 0);
        for (int32_t day = 0; day < daysToLive && result.errors.empty(); ++day) {
            for (PersonDays& days : result.people) {
                days.lowTicks.emplace_back();
            }
            std::vector<int16_t> meals;
            std::vector<int16_t> sleeps;
            std::vector<int16_t> walks;
            for (cXPerson* person : people) {
                meals.push_back(person->GetPersonData(kTallyMealsWord));
                sleeps.push_back(person->GetPersonData(kTallySleepsWord));
                walks.push_back(person->GetPersonData(kTallyWalksWord));
            }
            for (int32_t tick = 0; tick < kTicksPerDay; ++tick) {
                int32_t runState = -1;
                simulator->Tick(&runState);
                host::headless::AdvanceClock(1.0);
                for (size_t p = 0; p < people.size(); ++p) {
                    PersonDays& days = result.people[p];
                    starving[p] = people[p]->GetMotive(MotiveModel::kHunger) < kStarving ? starving[p] + 1 : 0;
                    days.longestStarving = std::max(days.longestStarving, starving[p]);
                    const int16_t holder = people[p]->GetData(kDataContainerId);
                    if (doorParts.count(holder) != 0) {
                        days.doorCrossings += lastDoorway[p] != 0 && lastDoorway[p] != holder ? 1 : 0;
                        lastDoorway[p] = holder;
                    } else if (holder != 0) {
                        lastDoorway[p] = 0;
                    }
                    days.rooms.insert(people[p]->GetData(kDataRoom));
                    days.inBed += beds.count(holder) != 0 ? 1 : 0;
                    const cXObject* holding = holder != 0 ? module->GetObject(holder) : nullptr;
                    // People walking onto one another's tile are chained for a moment; in a bed that is
                    // one sleeper on top of another.
                    const bool onPerson = holding != nullptr && holding->IsPerson();
                    days.onASleeper += onPerson && beds.count(holding->GetData(kDataContainerId)) != 0 ? 1 : 0;
                    // The garden bench's parts are seats too.
                    const bool onChair = HasGuid(holding, kChairGuid) || HasGuid(holding, kArmchairGuid) ||
                                         HasGuid(holding, kBenchLeftGuid) || HasGuid(holding, kBenchRightGuid);
                    const bool sitting = people[p]->GetPersonData(kPersonPosture) == 1;
                    days.chairSittings += onChair && !wasOnChair[p] ? 1 : 0;
                    days.sittingOffChair += sitting && !onChair ? 1 : 0;
                    wasOnChair[p] = onChair;
                    for (size_t k = 0; k < kDecayingCount; ++k) {
                        days.lowTicks.back()[k] += people[p]->GetMotive(kDecaying[k]) <= kLow ? 1 : 0;
                    }
                    bool servedNeed = false;
                    for (const int16_t m : MotiveCurveSet::kScoredMotive) {
                        servedNeed = servedNeed || (people[p]->GetMotive(m) < kLow && advertised.count(m) != 0);
                    }
                    const bool idle = beds.count(holder) == 0 && people[p]->GetStackSize() <= 1;
                    idleInNeed[p] = idle && servedNeed ? idleInNeed[p] + 1 : 0;
                    days.longestIdleInNeed = std::max(days.longestIdleInNeed, idleInNeed[p]);
                    idleTicks[p] = idle ? idleTicks[p] + 1 : 0;
                    days.longestIdle = std::max(days.longestIdle, idleTicks[p]);
                    inBedTicks[p] = beds.count(holder) != 0 ? inBedTicks[p] + 1 : 0;
                    days.nights += inBedTicks[p] == kNightsSleep ? 1 : 0;
                    if (tick % kTraceTicks == 0) {
                        for (const int16_t m : MotiveCurveSet::kScoredMotive) {
                            days.trace.push_back(static_cast<int32_t>(std::lround(people[p]->GetMotive(m))));
                        }
                    }
                    const std::vector<std::string> worn = WornOutfits(people[p]);
                    days.mostOutfits = std::max(days.mostOutfits, static_cast<int32_t>(worn.size()));
                    days.censoredTicks += people[p]->Animator().GetPersonDataWord30() != 0 ? 1 : 0;
                    const int64_t now = int64_t{day} * kTicksPerDay + tick;
                    // Only the person's own sleepwear counts as changed for the night.
                    const bool inSleepwear = worn == std::vector<std::string>{OwnOutfit(people[p], 1)};
                    if (inSleepwear && days.firstInSleepwear < 0) {
                        days.firstInSleepwear = now;
                    }
                    days.sleepwearUnmarked += inSleepwear && people[p]->GetPersonData(kDressedUpWord) == 0 ? 1 : 0;
                    if (worn.size() == 1 && worn[0] == "casual" && days.firstInSleepwear >= 0 &&
                        days.backInCasual < 0) {
                        days.backInCasual = now;
                    }
                }
                if (runState != kRunNormal) {
                    result.errors = "day " + std::to_string(day) + " tick " + std::to_string(tick) + ": ";
                    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
                        if (object->GetErrorCode() != 0) {
                            result.errors += "object " + std::to_string(object->GetId()) + " error " +
                                             std::to_string(object->GetErrorCode()) + "; ";
                        }
                    }
                    break;
                }
            }
            for (size_t p = 0; p < people.size(); ++p) {
                result.people[p].meals.push_back(
                    static_cast<int16_t>(people[p]->GetPersonData(kTallyMealsWord) - meals[p]));
                result.people[p].sleeps.push_back(
                    static_cast<int16_t>(people[p]->GetPersonData(kTallySleepsWord) - sleeps[p]));
                result.people[p].walks.push_back(
                    static_cast<int16_t>(people[p]->GetPersonData(kTallyWalksWord) - walks[p]));
            }
        }
        for (size_t p = 0; p < people.size(); ++p) {
            result.people[p].outfitsAtEnd = WornOutfits(people[p]);
            result.people[p].skillsAtEnd = SkillLevels(people[p]);
        }
        {
            // The file calls take length-prefixed paths.
            uint8_t path[256];
            path[0] = static_cast<uint8_t>(savePath.size());
            std::memcpy(path + 1, savePath.data(), savePath.size());
            std::filesystem::remove(savePath);
            IFFResFile file;
            EXPECT_EQ(file.Create(path), 0);
            EXPECT_EQ(file.OpenPath(path), 0);
            EXPECT_EQ(house.GetWorld()->SaveLayers(&file, kWorldSaveVersion), 0);
            EXPECT_EQ(module->Save(&file), 0);
            EXPECT_EQ(file.Close(), 0);
        }
        std::ifstream saved(savePath, std::ios::binary);
        result.digest = Digest(std::vector<uint8_t>(std::istreambuf_iterator<char>(saved), {}));
        house.Destroy();
        return result;
    }

    CapturedDebugStream debug;
    FrameWorkDouble frameWork;
    ContentFolder contentFolder;
};

TEST_F(SampleHouseholdDaysTest, TheHouseholdEatsAndSleepsEveryDayOfAWeekAndTheSameRunSavesTheSamePlot) {
    TempFolder folder;
    const std::string savePath = (folder.Path() / "Household.iff").string();
    const DaysResult first = Live(savePath, kWeek);
    ASSERT_EQ(first.errors, "");
    ASSERT_EQ(first.people.size(), 2u);
    for (const PersonDays& person : first.people) {
        SCOPED_TRACE("person " + std::to_string(person.id));
        ASSERT_EQ(person.meals.size(), static_cast<size_t>(kWeek));
        // Headless, a meal may sit down and get up within one tick.
        ExpectEveryDayLived(person);
        // Over the week: the night the game starts in, a night and a nap a day but no nap the first day.
        int32_t weeksSleeps = 0;
        for (const int16_t sleeps : person.sleeps) {
            weeksSleeps += sleeps;
        }
        EXPECT_LE(weeksSleeps, kMostSleepsPerWeek);
        // The skills panel shows what the person has learnt, untouched by a week of counted meals,
        // sleeps and walks.
        EXPECT_EQ(person.skillsAtEnd, person.skillsAtStart);
        EXPECT_TRUE(std::any_of(person.skillsAtStart.begin(), person.skillsAtStart.end(),
                                [](int16_t level) { return level > 0; }));
    }
    EXPECT_NE(first.people[0].trace, first.people[1].trace);

    const DaysResult second = Live(savePath, kWeek);
    EXPECT_EQ(second.digest, first.digest);
    // Without figures no skill starts: the trees still go on, with their events fired as substitutes.
    for (const char* text : {"Could not start animation eat, id 11\n",
                             "Ada: Animation UNKNOWN deficient in events.\nFiring substitute event #0\n"}) {
        EXPECT_NE(debug.captured.find(text), std::string::npos) << text;
    }
}

TEST_F(SampleHouseholdDaysTest, WithTheirFiguresPosedBySkillsThePeopleStillLiveTheirDaysAndSaveTheSamePlot) {
    ASSERT_EQ(InitAnimationSystem(nullptr, "cmx/"), 0);
    TempFolder folder;
    const std::string savePath = (folder.Path() / "Household.iff").string();
    const DaysResult days = Live(savePath, kDays);
    // The figures' controllers keep their own state (layers, events, anchors): a second run from the
    // same seed must still end in the same plot.
    const DaysResult again = Live(savePath, kDays);
    ShutDownAnimationSystem();
    EXPECT_EQ(again.errors, "");
    EXPECT_EQ(again.digest, days.digest);
    ASSERT_EQ(days.errors, "");
    ASSERT_EQ(days.people.size(), 2u);
    EXPECT_NE(days.people[0].trace, days.people[1].trace);
    for (const PersonDays& person : days.people) {
        SCOPED_TRACE("person " + std::to_string(person.id));
        ExpectEveryDayLived(person);
        // Meals are eaten on the dining chairs, on some days at least.
        EXPECT_GE(person.chairSittings, kDays);
        // Through the door into the plant's room and back, more than once in three days.
        EXPECT_GE(person.doorCrossings, 2);
        // Both rooms of the house, and the lawn when out to the garden bench.
        EXPECT_GE(person.rooms.size(), 2u);
        EXPECT_LE(person.rooms.size(), 3u);
        // Changed for the night and back, never in two outfits at once.
        EXPECT_GE(person.firstInSleepwear, 0);
        EXPECT_GT(person.backInCasual, person.firstInSleepwear);
        EXPECT_EQ(person.mostOutfits, 1);
        EXPECT_GT(person.censoredTicks, 0);
        EXPECT_EQ(person.sleepwearUnmarked, 0);
        EXPECT_EQ(person.outfitsAtEnd.size(), 1u);
    }
    // Every skill the trees and the walks asked for started, and fired the events its tree waited for.
    for (const char* text : {"Could not start animation", "Could not start reach animation", " deficient in events."}) {
        EXPECT_EQ(debug.captured.find(text), std::string::npos) << text << " in:\n" << debug.captured;
    }
}

// A sleep cut short (the bed is moved, say) leaves the sleeper in its night outfit only until its main
// tree comes round: it changes back before it chooses what to do next.
TEST_F(SampleHouseholdDaysTest, ASleepCutShortInTheOtherOutfitEndsBackInTheFirst) {
    ASSERT_EQ(InitAnimationSystem(nullptr, "cmx/"), 0);
    House house;
    cXPerson* person = LoadSampleLotPerson(&house);
    ASSERT_NE(person, nullptr);
    ObjectModule* module = house.GetObjectModule();
    cXObject* bed = FindByGuid(module, kBedFootGuid);
    ASSERT_NE(bed, nullptr);
    cSimulator* simulator = house.GetSimulator();
    int32_t mostOutfits = 0;
    // Ticks until the person wears `outfit` with the dressed-up word `word`; -1 after an hour without.
    const auto tickUntil = [&](const char* outfit, int16_t word) {
        for (int32_t tick = 0; tick < kTicksPerHour; ++tick) {
            const std::vector<std::string> worn = WornOutfits(person);
            mostOutfits = std::max(mostOutfits, static_cast<int32_t>(worn.size()));
            if (worn == std::vector<std::string>{outfit} && person->GetPersonData(kDressedUpWord) == word) {
                return tick;
            }
            int32_t runState = -1;
            simulator->Tick(&runState);
            EXPECT_EQ(runState, kRunNormal);
        }
        return -1;
    };
    ASSERT_EQ(WornOutfits(person), std::vector<std::string>{"casual"});
    const std::string sleepwear = OwnOutfit(person, 1);
    ASSERT_TRUE(sleepwear.ends_with("-sleepwear")) << sleepwear;
    ASSERT_TRUE(person->PushObjectTree(bed, nullptr, 4097));  // the bed's "sleep"
    ASSERT_GE(tickUntil(sleepwear.c_str(), 1), 0);
    for (int32_t tick = 0; tick < 100; ++tick) {
        int32_t runState = -1;
        simulator->Tick(&runState);
    }
    EXPECT_EQ(WornOutfits(person), std::vector<std::string>{sleepwear});
    module->ResetPeopleActions(bed);
    EXPECT_EQ(WornOutfits(person), std::vector<std::string>{sleepwear});
    EXPECT_GE(tickUntil("casual", 0), 0);
    EXPECT_EQ(mostOutfits, 1);
    house.Destroy();
    ShutDownAnimationSystem();
}

// Sent to look at the plant from the other room, a figure walks into the doorway on its side, out of the
// other side's and on to the plant at every game speed, keeping to the legs of each route it walks and
// holding its feet planted only at the slower speeds.
TEST_F(SampleHouseholdDaysTest, AtEverySpeedAFigureWalksThroughTheDoorwaysToTheOtherRoom) {
    ASSERT_EQ(InitAnimationSystem(nullptr, "cmx/"), 0);
    for (int16_t speed = 1; speed <= 4; ++speed) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        cXObject* plant = FindByGuid(module, kPlantGuid);
        ASSERT_NE(plant, nullptr);
        cSimulator* simulator = house.GetSimulator();
        simulator->SetSpeed(speed);
        person->ResetActions(nullptr);
        person->RemoveFromWorld();
        // Into the fridge's room: the plant stands in the other one.
        ASSERT_TRUE(person->PlaceAt(kFridgeRoom, nullptr, 0));
        ASSERT_NE(person->GetData(kDataRoom), plant->GetData(kDataRoom));
        TAnimator& animator = person->Animator();
        animator.InvalidatePosition();
        const int16_t walks = person->GetPersonData(kTallyWalksWord);
        ASSERT_TRUE(person->PushObjectTree(plant, nullptr, 4097));  // the plant's "look"
        std::vector<int16_t> doorways;
        bool anchored = false;
        float worst = 0.0f;
        int32_t walkingTicks = 0;
        for (int32_t tick = 0; tick < kTicksPerHour && person->GetPersonData(kTallyWalksWord) == walks; ++tick) {
            int32_t runState = -1;
            simulator->Tick(&runState);
            ASSERT_EQ(runState, kRunNormal);
            const int16_t holder = person->GetData(kDataContainerId);
            if (holder != 0 && (doorways.empty() || doorways.back() != holder)) {
                doorways.push_back(holder);
            }
            anchored = anchored || animator.anchorState == 1;
            if (animator.GetWalkStatus() == TAnimator::kWalkUnderWay) {
                worst = std::max(worst, DistanceFromLegs(animator.route, animator.h, animator.v));
                ++walkingTicks;
            }
        }
        EXPECT_EQ(person->GetPersonData(kTallyWalksWord), walks + 1);
        ASSERT_EQ(doorways.size(), 2u);
        auto* door = dynamic_cast<cXMTObject*>(module->GetObject(doorways[0]));
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(doorways[1], door->GetPartner()->GetId());
        EXPECT_EQ(person->GetData(kDataRoom), plant->GetData(kDataRoom));
        EXPECT_GT(walkingTicks, 0);
        EXPECT_LT(worst, 12.0f);
        EXPECT_EQ(anchored, speed < 3);
        house.Destroy();
    }
    ShutDownAnimationSystem();
}

TEST_F(SampleHouseholdDaysTest, AChoiceFromAnObjectsMenuIsQueuedOnThePersonThroughTheController) {
    House house;
    ASSERT_EQ(house.LoadSampleLot(kSampleLotPath.c_str()), 0);
    ObjectModule* module = house.GetObjectModule();
    ASSERT_NE(module->GetControllerId(), 0);
    ASSERT_EQ(module->GetPeople().size(), 2u);
    auto* person = dynamic_cast<cXPerson*>(module->GetPeople()[0]);
    ASSERT_NE(person, nullptr);
    cXObject* fridge = FindByGuid(module, kFridgeGuid);
    ASSERT_NE(fridge, nullptr);
    const struct {
        int16_t person;
        int16_t target;
        int16_t n;
        bool queued;
    } cases[] = {
        {person->GetId(), fridge->GetId(), 2, true},
        {person->GetId(), fridge->GetId(), 0, false},   // the name table's first entry is no choice
        {person->GetId(), fridge->GetId(), 99, false},  // past the names
        {fridge->GetId(), fridge->GetId(), 1, false},   // not a person
        {person->GetId(), 999, 1, false},               // no such target
    };
    for (const auto& c : cases) {
        EXPECT_EQ(module->RequestInteraction(c.person, c.target, c.n, 1), c.queued) << c.target << " " << c.n;
    }
    ASSERT_EQ(person->GetPendingInteractionCount(), 1);
    int16_t object = 0;
    int16_t interaction = -1;
    person->PeekInteraction(0, &object, &interaction);
    EXPECT_EQ(object, module->GetControllerId());
    EXPECT_EQ(interaction, 0);
    house.Destroy();
}

TEST_F(SampleHouseholdDaysTest, AWalkToAnotherRoomGoesThroughTheDoorAndEndsWhenNoDoorIsLeft) {
    House house;
    cXPerson* person = LoadSampleLotPerson(&house);
    ASSERT_NE(person, nullptr);
    ObjectModule* module = house.GetObjectModule();
    cXObject* fridge = FindByGuid(module, kFridgeGuid);
    ASSERT_NE(fridge, nullptr);
    // Into the left room; the fridge stands in the right one.
    const auto moveToLeftRoom = [&] {
        person->ResetActions(nullptr);
        person->RemoveFromWorld();
        ASSERT_TRUE(person->PlaceAt(WorldPoint{.v = 15 * 16 + 8, .h = 12 * 16 + 8}, nullptr, 0));
        ASSERT_NE(person->GetData(kDataRoom), fridge->GetData(kDataRoom));
    };
    moveToLeftRoom();
    const int32_t depth = person->GetStackSize();
    TreeStackFrame frame{};
    frame.stackObjectId = fridge->GetId();
    frame.localCount = kTreeLocalCount;
    const RoutingSlot slot = fridge->GetRoutingSlots()[0];

    // The door's portal tree is pushed for the door part in the person's room.
    ASSERT_EQ(person->RouteToSlot(&frame, slot), kPrimNoTransition);
    ASSERT_EQ(person->GetStackSize(), depth + 1);
    const TreeStackFrame* portal = person->GetTopFrame();
    cXObject* door = module->GetObject(portal->stackObjectId);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(portal->treeId, door->GetDefinitionField(ObjectDefinitionData::kPortalTreeId));
    EXPECT_EQ(door->GetData(kDataRoom), person->GetData(kDataRoom));

    // With the one door named as the last one used, no door is left: the walk gives up and names its target.
    moveToLeftRoom();
    frame.primitiveState = 0;
    person->SetData(kDataRoutingStatus, static_cast<int16_t>(-door->GetId()));
    EXPECT_EQ(person->RouteToSlot(&frame, slot), kPrimFalse);
    EXPECT_EQ(person->GetData(kDataRoutingStatus), -fridge->GetId());
    EXPECT_TRUE(person->RoutingGoals().empty());

    // Sent to eat at the fridge, the person walks into the doorway on its side, out of the other side's
    // doorway and on to the fridge's slot, where it eats.
    moveToLeftRoom();
    const int16_t meals = person->GetPersonData(kTallyMealsWord);
    ASSERT_TRUE(person->PushObjectTree(fridge, nullptr, 4098));  // the fridge's "eat"
    std::vector<int16_t> doorways;
    cSimulator* simulator = house.GetSimulator();
    for (int32_t tick = 0; tick < kTicksPerHour && person->GetPersonData(kTallyMealsWord) == meals; ++tick) {
        int32_t runState = -1;
        simulator->Tick(&runState);
        ASSERT_EQ(runState, kRunNormal);
        const int16_t holder = person->GetData(kDataContainerId);
        if (holder != 0 && (doorways.empty() || doorways.back() != holder)) {
            doorways.push_back(holder);
        }
    }
    EXPECT_EQ(person->GetPersonData(kTallyMealsWord), meals + 1);
    ASSERT_EQ(doorways.size(), 2u);
    EXPECT_EQ(doorways[0], door->GetId());
    auto* part = dynamic_cast<cXMTObject*>(door);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(doorways[1], part->GetPartner()->GetId());
    EXPECT_EQ(person->GetData(kDataRoom), fridge->GetData(kDataRoom));
    EXPECT_EQ(person->GetData(kDataContainerId), 0);
    house.Destroy();
}

}  // namespace
