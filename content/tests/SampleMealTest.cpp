// A person of the sample household sent to eat at the fridge, with its figure posed by the sample
// skills: it takes the snack from the fridge's shelf and carries it (the carry loop on its carry layer)
// to the dining table, sits down on a chair there (held in its seat, facing the table), takes its bites
// one event at a time, and gets up from the chair again with its hunger sated and the snack gone.
// Without a chair it eats standing at the table; without a snack or the table the meal still ends and
// feeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/Skill.h"
#include "content/tests/FigureReadings.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "game/shell/HouseholdTally.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/person/MotiveModel.h"
#include "sim/world/Direction.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// Seated, the figure's pelvis is 0.575 m (1.725 scene units) over the floor, its thighs on the chair's seat.
constexpr float kSeatedPelvis = 1.725f;
// The chairs' tiles in the sample lot: on the table's north side, on its west side.
constexpr int kChairTiles[2][2] = {{17, 14}, {16, 15}};
constexpr int kBothTaken = 2;
constexpr int16_t kFridgeEatTree = 4098;
constexpr int32_t kBites = 3;
constexpr float kBite = 20.0f;
constexpr float kMeal = 70.0f;
// The fridge looks at its shelf after its first half minute.
constexpr int32_t kFridgeLooks = 40;
// Two game hours: far more than a meal takes.
constexpr int32_t kTickLimit = 3600;

bool Walking(const TAnimator& animator) {
    return animator.motionState == TAnimator::kStateWalking || animator.motionState == TAnimator::kStateSlowWalking ||
           animator.motionState == TAnimator::kStateFinalStep;
}

// What one meal looked like, tick by tick.
struct Meal {
    bool ended = false;
    bool reached = false;                   // the reach for the shelf played
    int32_t carriedWalking = 0;             // ticks walking with the snack in hand
    int32_t carryLoopMissing = 0;           // of those, ticks without the carry loop on the carry layer
    int32_t sittingAtSitBase = 0;           // ticks in posture 1 with the sit base on the posture layer
    int32_t onChair = 0;                    // ticks held by a chair, on its tile, facing as it does, toward the table
    int32_t sittingAmiss = 0;               // ticks in posture 1 not so held, or held while not sitting
    std::pair<int, int> chairTile{-1, -1};  // the tile of the chair sat on
    float pelvisLow = 1e9f;                 // the lowest and highest the pelvis stood over the floor, seated
    float pelvisHigh = -1e9f;
    int32_t bitesSitting = 0;
    int32_t bitesStanding = 0;
    int16_t snack = 0;  // what the hand held
    bool snackLeft = false;
    int16_t postureAtEnd = -1;
    bool heldAtEnd = true;     // still in a chair's seat
    bool besideTable = false;  // ended on a tile next to the table's
    bool idleAtEnd = false;
    float hungerRaised = 0.0f;
    int16_t error = 0;
    std::string debug;
};

class SampleMealTest : public SamplePeopleTest {
protected:
    static bool SameTile(const WorldPoint& a, const WorldPoint& b) {
        return a.h >> 4 == b.h >> 4 && a.v >> 4 == b.v >> 4;
    }
    // The tile next to `at` in a facing (0 toward -v, 2 toward +h).
    static WorldPoint Ahead(const WorldPoint& at, int16_t facing) {
        return WorldPoint{.v = at.v + kFacingStepV[facing & 7], .h = at.h + kFacingStepH[facing & 7]};
    }
    static float PelvisHeight(const TAnimator& animator) {
        Skeleton* skeleton = animator.character != nullptr ? animator.character->GetSkeleton() : nullptr;
        Bone* root = skeleton != nullptr ? skeleton->FindBone("ROOT") : nullptr;
        return root != nullptr ? root->GetWorldTransform().GetTranslation().y : -1.0f;
    }
    // Held by a chair: on its tile, turned as it is, and the chair faces the table.
    static bool OnChairAtTable(cXObject* person, cXObject* table) {
        cXObject* chair = person->GetContainer();
        if (!HasGuid(chair, kChairGuid) || table == nullptr) {
            return false;
        }
        const int16_t facing = chair->GetData(kDataFacing);
        return SameTile(person->GetPosition(), chair->GetPosition()) &&
               (person->GetData(kDataFacing) & 7) == (facing & 7) &&
               SameTile(Ahead(chair->GetPosition(), facing), table->GetPosition());
    }

    // One person alone on the lot is sent to eat, with or without a snack in the fridge's shelf, a
    // dining table and the chairs at it, one of them (0 north, 1 west) perhaps taken by the plate.
    Meal Eat(bool snackInShelf, bool withTable, bool withChairs, int takenChair) {
        Meal meal;
        House house;
        cXPerson* person = LoadSampleLotPerson(&house, true);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        cXObject* fridge = FindByGuid(module, kFridgeGuid);
        cXObject* table = FindByGuid(module, kDiningTableGuid);
        cXObject* snack = FindByGuid(module, kSnackGuid);
        const std::vector<cXObject*> chairs = FindAllByGuid(module, kChairGuid);
        EXPECT_EQ(chairs.size(), 2u);
        if (person == nullptr || fridge == nullptr || table == nullptr || snack == nullptr) {
            ADD_FAILURE() << "the sample lot lacks what the meal needs";
            return meal;
        }
        // The plate's snack goes into the fridge's shelf; once the fridge has looked at it, it looks
        // again only in an hour, so a snack taken away then leaves the shelf empty.
        EXPECT_TRUE(snack->MoveTo(fridge->GetPosition(), fridge, 0));
        person->SetMotive(MotiveModel::kHunger, 100.0f);
        for (int32_t tick = 0; tick < kFridgeLooks; ++tick) {
            int32_t runState = -1;
            simulator->Tick(&runState);
        }
        EXPECT_EQ(fridge->GetSlotObject(0), snack);
        if (!snackInShelf) {
            module->DeleteObject(snack->GetId());
        }
        if (!withTable) {
            module->DeleteObject(table->GetId());
            table = nullptr;
        }
        if (!withChairs) {
            for (cXObject* chair : chairs) {
                module->DeleteObject(chair->GetId());
            }
        }
        // The plate takes a chair's seat; with both taken, a second plate the other.
        cXObject* plate = FindByGuid(module, kPlateGuid);
        for (int chair = 0; chair < 2 && plate != nullptr; ++chair) {
            if (takenChair != chair && takenChair != kBothTaken) {
                continue;
            }
            cXObject* seat = module->GetObject(
                house.GetWorld()->Objects(1).Get<int16_t>(kChairTiles[chair][0], kChairTiles[chair][1]));
            cXObject* occupant = plate->GetContainer() == nullptr || plate->GetContainer() == table
                                     ? plate
                                     : module->GetObject(module->CreateObject(plate->GetDefinition()));
            EXPECT_TRUE(seat != nullptr && occupant != nullptr && occupant->MoveTo(seat->GetPosition(), seat, 0));
        }
        person->ResetActions(nullptr);
        person->SetMotive(MotiveModel::kHunger, -50.0f);
        const int16_t meals = person->GetPersonData(kTallyMealsWord);
        EXPECT_TRUE(person->PushObjectTree(fridge, nullptr, kFridgeEatTree));
        TAnimator& animator = person->Animator();
        float hunger = person->GetMotive(MotiveModel::kHunger);
        const float before = hunger;
        for (int32_t tick = 0; tick < kTickLimit && !meal.ended; ++tick) {
            int32_t runState = -1;
            simulator->Tick(&runState);
            EXPECT_EQ(runState, kRunNormal);
            meal.reached = meal.reached || SkillOf(animator.mainPractice) == "reach-high-stand";
            cXObject* held = person->GetSlotObject(0);
            if (held != nullptr) {
                meal.snack = held->GetId();
                if (Walking(animator)) {
                    ++meal.carriedWalking;
                    meal.carryLoopMissing += SkillOf(animator.carryPractice) == "biped-ed-rarm-carry-loop" ? 0 : 1;
                }
            }
            const bool sitting = person->GetPersonData(kPersonPosture) == 1;
            if (sitting && SkillOf(animator.posturePractice) == "posture-sit-base") {
                ++meal.sittingAtSitBase;
            }
            const bool onChair = OnChairAtTable(person, table);
            meal.onChair += onChair && sitting ? 1 : 0;
            if (onChair && sitting) {
                const WorldPoint at = person->GetContainer()->GetPosition();
                meal.chairTile = {at.h >> 4, at.v >> 4};
            }
            meal.sittingAmiss += sitting != onChair || (sitting && person->GetContainer() == nullptr) ? 1 : 0;
            // A bite sates 20, the last mouthful 10; the motives drift far less in a tick.
            const float now = person->GetMotive(MotiveModel::kHunger);
            if (std::fabs(now - hunger - kBite) < kBite / 4.0f) {
                EXPECT_EQ(SkillOf(animator.mainPractice), "eat") << "tick " << tick;
                (sitting ? meal.bitesSitting : meal.bitesStanding) += 1;
                // Each bite is taken with the figure settled on the seat.
                if (onChair) {
                    meal.pelvisLow = std::fmin(meal.pelvisLow, PelvisHeight(animator));
                    meal.pelvisHigh = std::fmax(meal.pelvisHigh, PelvisHeight(animator));
                }
            }
            hunger = now;
            if (person->GetPersonData(kTallyMealsWord) != meals) {
                meal.ended = true;
                meal.postureAtEnd = person->GetPersonData(kPersonPosture);
                meal.heldAtEnd = person->GetContainer() != nullptr;
                meal.besideTable = false;
                for (int16_t facing = 0; facing < 8 && table != nullptr; facing += 2) {
                    meal.besideTable =
                        meal.besideTable || SameTile(Ahead(person->GetPosition(), facing), table->GetPosition());
                }
                meal.idleAtEnd = animator.motionState == TAnimator::kStateStanding;
                meal.hungerRaised = now - before;
                meal.error = person->GetErrorCode();
            }
        }
        // The killed snack is deleted after the tick it was eaten in.
        meal.snackLeft = meal.snack != 0 && module->GetObject(meal.snack) != nullptr;
        meal.debug = debugStream.GetText();
        house.Destroy();
        return meal;
    }
};

TEST_F(SampleMealTest, TheSnackIsCarriedToTheTableEatenOnAChairBiteByBiteAndThePersonGetsUpFed) {
    const struct {
        const char* name;
        bool snackInShelf;
        bool withTable;
        bool withChairs;
        int takenChair;  // -1 none, 0 north, 1 west, kBothTaken
        bool carries;
        int chairSat;  // 0 north, 1 west; -1 eaten standing
    } cases[] = {
        {"fridge, table and chairs", true, true, true, -1, true, 0},
        {"empty shelf: nothing to carry", false, true, true, -1, false, 0},
        {"the west chair taken", true, true, true, 1, true, 0},
        // The routing takes the chair nearest the fridge; its sit tree refuses a taken seat, and the
        // eater tries the chairs side by side.
        {"the north chair taken", true, true, true, 0, true, 1},
        {"both chairs taken: eaten standing at the table", true, true, true, kBothTaken, true, -1},
        {"no chair: eaten standing at the table", true, true, false, -1, true, -1},
        {"no table: eaten standing", true, false, true, -1, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Meal meal = Eat(c.snackInShelf, c.withTable, c.withChairs, c.takenChair);
        const bool sits = c.chairSat >= 0;
        ASSERT_TRUE(meal.ended);
        EXPECT_EQ(meal.reached, c.carries);
        EXPECT_EQ(meal.snack != 0, c.carries);
        EXPECT_EQ(meal.carriedWalking > 0, c.carries && c.withTable);
        EXPECT_EQ(meal.carryLoopMissing, 0);
        EXPECT_EQ(meal.sittingAtSitBase > 0, sits);
        EXPECT_EQ(meal.onChair > 0, sits);
        EXPECT_EQ(meal.chairTile, sits ? (std::pair<int, int>{kChairTiles[c.chairSat][0], kChairTiles[c.chairSat][1]})
                                       : (std::pair<int, int>{-1, -1}));
        EXPECT_EQ(meal.sittingAmiss, 0);
        if (sits) {
            EXPECT_NEAR(meal.pelvisLow, kSeatedPelvis, 0.05f);
            EXPECT_NEAR(meal.pelvisHigh, kSeatedPelvis, 0.05f);
        }
        EXPECT_FALSE(meal.heldAtEnd);
        EXPECT_EQ(meal.besideTable, c.withTable && !sits);
        EXPECT_EQ(meal.bitesSitting, sits ? kBites : 0);
        EXPECT_EQ(meal.bitesStanding, sits ? 0 : kBites);
        EXPECT_FALSE(meal.snackLeft);
        EXPECT_EQ(meal.postureAtEnd, 0);
        EXPECT_TRUE(meal.idleAtEnd);
        EXPECT_NEAR(meal.hungerRaised, kMeal, 3.0f);
        EXPECT_EQ(meal.error, 0);
        for (const char* fault : {"Could not start", "deficient in events", "Expected event", "Extra event"}) {
            EXPECT_EQ(meal.debug.find(fault), std::string::npos) << fault << " in:\n" << meal.debug;
        }
    }
}

}  // namespace
