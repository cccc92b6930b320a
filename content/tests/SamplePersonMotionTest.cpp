// The sample person's figure, posed by the sample skills, turns and walks as its controller's motion
// machine says: the turn bands, routes straight and round a corner at every game speed, and arrival on
// the route's last leg, with the planted foot held while walking slowly and the feet on the floor kept
// there to the end of a walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "XRD/algebra/Transform3D.h"
#include "anim/animator/AnimationSystem.h"
#include "anim/animator/MotionRules.h"
#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/Suit.h"
#include "anim/characters/SuitInstance.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/PropertyList.h"
#include "anim/skills/Skill.h"
#include "content/tests/FigureReadings.h"
#include "content/tests/RouteLegs.h"
#include "content/tests/SampleLot.h"
#include "host/Files.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/tree/TreeSim.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cFixedWorld.h"
#include "tools/charmake/SampleSkeleton.h"

namespace {

WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

class SamplePersonMotionTest : public ::testing::Test {
protected:
    SamplePersonMotionTest() : world(64) {}
    void SetUp() override {
        host::ForgetDirectoryListings();
        ASSERT_GT(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true), 0);
        ASSERT_EQ(InitAnimationSystem(nullptr, TOVIS_CONTENT_DIR "cmx/"), 0);
        cXPerson::InstallMaker();
        module.SetWorld(&world);
        module.SetSimulator(&simulator);
        simulator.SetSpeed(1);
        ObjectDefinition* definition =
            ObjectDefinitionRegistry::FindByTypeAndName(ObjectDefinitionData::kTypePerson, "Person");
        ASSERT_NE(definition, nullptr);
        person = new cXPerson(definition, &module);
        person->InitFromDefinition();
        module.AddObject(person, 0);
        ASSERT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
        animator = &person->Animator();
        animator->SetupCharacter(person);
        ASSERT_NE(animator->character, nullptr);
        Tick();
    }
    void TearDown() override {
        SetPersonMaker(nullptr);
        ShutDownAnimationSystem();
        UnloadObjectDefinitions();
    }
    void Tick() {
        int32_t state = 0;
        simulator.Tick(&state);
        animator->Update();
    }

    // The person stands at the route's first point facing along x, then starts walking it.
    bool StartWalkFrom(int16_t speed, const std::vector<WorldPoint>& route) {
        simulator.SetSpeed(speed);
        if (!person->PlaceAt(route[0], nullptr, 0)) {
            return false;
        }
        person->SetData(kDataFacing, 2);
        animator->StopWalk();
        animator->InvalidatePosition();
        Tick();
        animator->StartWalk(route);
        return true;
    }
    // Where a foot's ankle is on the lot: scene units, y up.
    Vector3 FootAt(const char* name) const {
        return BoneOnLot(*animator, *animator->character->GetSkeleton()->FindBone(name));
    }

    cFixedWorld world;
    cSimulator simulator;
    ObjectModule module;
    cXPerson* person = nullptr;
    TAnimator* animator = nullptr;
};

TEST_F(SamplePersonMotionTest, TurnsPlayTheirBandsSkillAndSmallNearOnesSnap) {
    const struct {
        float turn;
        int32_t entry;  // -1: snapped without a skill
    } cases[] = {       // First, from a whole heading: exactly half a turn wraps to -4.
                 {4.0f, kEntryTurnMinus180},
                 {0.5f, kEntryTurnInPlace},
                 {0.49f, -1},
                 {-1.0f, kEntryTurnMinus45},
                 {2.0f, kEntryTurnPlus90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        ASSERT_TRUE(animator->IsIdle());
        const float start = animator->direction;
        animator->targetH = animator->h;
        animator->targetV = animator->v;
        animator->targetDirection = start + c.turn;
        Tick();
        EXPECT_EQ(animator->mainEntry, c.entry);
        int ticks = 0;
        while (animator->motionState != TAnimator::kStateStanding && ticks < 200) {
            Tick();
            ++ticks;
        }
        EXPECT_NEAR(WrapTurn(animator->direction - WrapDirection(start + c.turn)), 0.0f, 1e-4f);
        EXPECT_EQ(animator->mainEntry, -1);
    }
}

TEST_F(SamplePersonMotionTest, RoutesAreFollowedAtEverySpeedAndEndOnTheLastLeg) {
    const struct {
        const char* name;
        std::vector<WorldPoint> route;
    } routes[] = {
        {"straight", {Centre(10, 10), Centre(14, 10), Centre(15, 10)}},
        {"an L", {Centre(10, 10), Centre(13, 10), Centre(13, 13), Centre(13, 14)}},
    };
    for (int16_t speed = 1; speed <= 4; ++speed) {
        for (const auto& r : routes) {
            SCOPED_TRACE(testing::Message() << r.name << " at speed " << speed);
            ASSERT_TRUE(StartWalkFrom(speed, r.route));
            int ticks = 0;
            float worst = 0.0f;
            bool anchored = false;
            while (animator->GetWalkStatus() == TAnimator::kWalkUnderWay && ticks < 2000) {
                Tick();
                ++ticks;
                anchored = anchored || animator->anchorState == 1;
                worst = std::fmax(worst, DistanceFromLegs(r.route, animator->h, animator->v));
            }
            EXPECT_LT(ticks, 2000);
            EXPECT_LT(worst, 12.0f);
            EXPECT_EQ(animator->GetWalkStatus(), TAnimator::kWalkArrived);
            const WorldPoint end = r.route[r.route.size() - 2];
            EXPECT_EQ(person->GetPosition().h, end.h);
            EXPECT_EQ(person->GetPosition().v, end.v);
            // Feet are planted only at the slower speeds.
            EXPECT_EQ(anchored, speed < 3);
        }
    }
}

TEST_F(SamplePersonMotionTest, AWalkAtAGreaterSpeedFactorCoversMoreGroundInTheSameTime) {
    const std::vector<WorldPoint> route = {Centre(10, 10), Centre(40, 10), Centre(41, 10)};
    constexpr int kTicks = 60;
    const float factors[] = {1.0f, 2.0f, 0.5f};
    float covered[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(factors[i]);
        ASSERT_TRUE(StartWalkFrom(1, route));
        // Every walk starts at factor 1; the person's speed word holds it in 256ths.
        EXPECT_EQ(animator->GetSpeedFactor(), 1.0f);
        EXPECT_EQ(person->GetSpeedWord(), 256);
        animator->SetSpeedFactor(factors[i]);
        EXPECT_EQ(person->GetSpeedWord(), static_cast<int16_t>(256 * factors[i]));
        const float start = animator->h;
        for (int tick = 0; tick < kTicks; ++tick) {
            Tick();
        }
        ASSERT_EQ(animator->GetWalkStatus(), TAnimator::kWalkUnderWay);
        covered[i] = animator->h - start;
    }
    EXPECT_GT(covered[0], 16.0f) << "a tile at least";
    EXPECT_GT(covered[1], 1.6f * covered[0]);
    EXPECT_LT(covered[2], 0.7f * covered[0]);
}

// The world changes now and then under a walk (grass grows at each part of the day), which puts the
// figure back where the person was last placed. The last step and the turn at the end move only the
// figure, so such a change there must not end the walk short of its last point, off the middle of a tile.
TEST_F(SamplePersonMotionTest, AWorldChangedAtTheEndOfAWalkDoesNotEndItShort) {
    const struct {
        const char* when;
        int32_t walkingState;
    } cases[] = {
        {"while it turns on its last point", TAnimator::kFinalApproach},
        {"as it has arrived", TAnimator::kArrived},
    };
    // Out two tiles, then facing back the way it came, as someone standing up from a seat does.
    const std::vector<WorldPoint> route = {Centre(10, 10), Centre(12, 10), Centre(10, 10)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_TRUE(StartWalkFrom(1, route));
        bool changed = false;
        int ticks = 0;
        do {
            Tick();
            if (!changed && animator->walkingState == c.walkingState) {
                module.CallOnWorldChanged();
                changed = true;
            }
        } while (animator->GetWalkStatus() == TAnimator::kWalkUnderWay && ++ticks < 2000);
        EXPECT_TRUE(changed);
        EXPECT_EQ(animator->GetWalkStatus(), TAnimator::kWalkArrived);
        EXPECT_EQ(person->GetPosition().h, Centre(12, 10).h);
        EXPECT_EQ(person->GetPosition().v, Centre(12, 10).v);
        EXPECT_EQ(person->GetData(kDataFacing), 6);
    }
}

TEST_F(SamplePersonMotionTest, AnEndThatCannotBeStoodOnLeavesThePersonWhereItStands) {
    cXObject* other = new cXPerson(person->GetDefinition(), &module);
    other->InitFromDefinition();
    module.AddObject(other, 0);
    ASSERT_TRUE(other->PlaceAt(Centre(12, 10), nullptr, 0));
    animator->StartWalk({Centre(10, 10), Centre(12, 10), Centre(13, 10)});
    int ticks = 0;
    while (animator->GetWalkStatus() == TAnimator::kWalkUnderWay && ticks < 2000) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(animator->GetWalkStatus(), TAnimator::kWalkRefused);
    EXPECT_NE(person->GetPosition().h, Centre(12, 10).h);
    EXPECT_FALSE(animator->IsPositionKnown());
}

TEST_F(SamplePersonMotionTest, TheTestSkillsEventsReachAnimateInOrderAndShortCountsAreMadeUp) {
    const struct {
        uint8_t flags;
        uint8_t expected;
        std::vector<int16_t> locals;  // local 0 of each answer 0, in order
        bool censored;                // the skill covers the person for a while
    } cases[] = {
        {0, 3, {0, 1, 2}, true},
        // One more than the skill fires: the last comes as a substitute at the end.
        {0, 4, {0, 1, 2, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        TreeStackFrame frame{};
        frame.localCount = 4;
        frame.stackObjectId = person->GetId();
        // Entry 1 of the person's own table is the test skill.
        const int16_t operands[4] = {1, 0, static_cast<int16_t>(2 | (c.flags << 8)), c.expected};
        std::vector<int16_t> delivered;
        bool censored = false;
        int32_t answer = kPrimYield;
        for (int ticks = 0; ticks < 200 && answer != kPrimTrue; ++ticks) {
            answer = animator->Animate(&frame, operands);
            if (answer == kPrimFalse) {
                delivered.push_back(frame.locals[0]);
                continue;
            }
            Tick();
            censored = censored || animator->GetPersonDataWord30() != 0;
        }
        EXPECT_EQ(answer, kPrimTrue);
        EXPECT_EQ(delivered, c.locals);
        EXPECT_EQ(censored, c.censored);
        EXPECT_EQ(animator->GetPersonDataWord30(), 0);
        EXPECT_TRUE(animator->IsIdle());
    }
}

TEST_F(SamplePersonMotionTest, AReachPlaysTheSkillOfItsHeightAndGivesItsEvent) {
    const struct {
        float height;
        const char* skill;
    } cases[] = {{0.75f, "reach-middle-stand"}, {0.0f, "reach-low-stand"}, {3.0f, "reach-top-stand"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        ASSERT_TRUE(animator->StartReach(c.height, 1));
        ASSERT_NE(animator->mainPractice, nullptr);
        EXPECT_EQ(animator->mainPractice->GetSkill()->GetName(), c.skill);
        EXPECT_EQ(animator->motionState, TAnimator::kStateAnimating);
        bool grabbed = false;
        for (int ticks = 0; ticks < 100 && !animator->IsAnimationDone(); ++ticks) {
            Tick();
            int32_t event = -1;
            while (animator->PopEvent(&event)) {
                grabbed = grabbed || event == TAnimator::kReachEvent;
            }
        }
        EXPECT_TRUE(grabbed);
        animator->StopAnimation();
        EXPECT_TRUE(animator->IsIdle());
    }
    EXPECT_FALSE(animator->StartReach(4.0f, 1));
}

TEST_F(SamplePersonMotionTest, TheCarryLoopPlaysWhileTheHandHoldsSomethingAndNoAnimationSuppressesIt) {
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByGUID(kSnackGuid);
    ASSERT_NE(definition, nullptr);
    auto* snack = new cXObject(definition, &module);
    snack->InitFromDefinition();
    module.AddObject(snack, 0);
    const auto carried = [this] { return SkillOf(animator->carryPractice); };
    const struct {
        const char* step;
        bool inHand;
        bool reaching;
        const char* carry;
    } steps[] = {
        {"empty hand", false, false, ""},      {"in hand", true, false, "biped-ed-rarm-carry-loop"},
        {"in hand, reaching", true, true, ""}, {"in hand, the reach over", true, false, "biped-ed-rarm-carry-loop"},
        {"put down", false, false, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.inHand && person->GetSlotObject(0) != snack) {
            ASSERT_TRUE(snack->MoveTo(person->GetPosition(), person, 0));
        } else if (!step.inHand && person->GetSlotObject(0) == snack) {
            ASSERT_TRUE(snack->MoveTo(Centre(12, 12), nullptr, 0));
        }
        if (step.reaching) {
            ASSERT_TRUE(animator->StartReach(0.75f, 1));
        } else if (animator->motionState == TAnimator::kStateAnimating) {
            animator->StopAnimation();
        }
        Tick();
        EXPECT_EQ(carried(), step.carry);
    }
}

TEST_F(SamplePersonMotionTest, OutfitsChangeForAWhileAndOutfitZeroComesBack) {
    Skeleton* skeleton = animator->character->GetSkeleton();
    auto worn = [skeleton] {
        std::vector<std::string> names;
        for (int32_t i = 0; i < skeleton->GetWornCount(); ++i) {
            names.push_back(skeleton->GetWorn(i)->GetSuit()->GetName());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(worn(), (std::vector<std::string>{"casual", "person"}));
    EXPECT_EQ(animator->outfitIndex, 0);
    // Outfit 9 is outfit 0, which is worn already: nothing changes.
    EXPECT_EQ(animator->ChangeOutfit(9, 5), 1);
    EXPECT_EQ(animator->outfitIndex, 0);
    EXPECT_EQ(animator->outfitCountdown, -1);
    EXPECT_EQ(worn(), (std::vector<std::string>{"casual", "person"}));

    animator->ChangeOutfit(1, 3);
    EXPECT_EQ(worn(), (std::vector<std::string>{"formal", "person"}));
    Tick();
    Tick();
    EXPECT_EQ(animator->outfitIndex, 1);
    Tick();
    EXPECT_EQ(animator->outfitIndex, 0);
    EXPECT_EQ(animator->outfitCountdown, -1);
    EXPECT_EQ(worn(), (std::vector<std::string>{"casual", "person"}));

    animator->ChangeOutfit(1, -1);
    for (int i = 0; i < 100; ++i) {
        Tick();
    }
    EXPECT_EQ(animator->outfitIndex, 1);
    // An outfit that names no suit changes nothing.
    animator->ChangeOutfit(6, 2);
    EXPECT_EQ(animator->outfitIndex, 1);

    // A skill's event takes the outfit off: the next change dresses without touching it again.
    PropertyList* undress = new PropertyList;
    undress->AddRef();
    undress->Add("undress", "formal");
    animator->OnAnimationEvent(nullptr, nullptr, nullptr, undress);
    undress->Release();
    EXPECT_EQ(worn(), (std::vector<std::string>{"person"}));
    EXPECT_EQ(animator->wornOutfit, nullptr);
    animator->ChangeOutfit(0, -1);
    EXPECT_EQ(worn(), (std::vector<std::string>{"casual", "person"}));
}

// While a foot is the walk's anchor it stays where it was put down: measured from the foot's place at
// the start of its step to its place on each later tick of that step, on the lot, in world units. At
// speed 3 nothing holds the feet, and the same measure sees them slide along the walking loop.
TEST_F(SamplePersonMotionTest, APlantedFootSlidesLittleAtTheSlowerSpeeds) {
    constexpr float kSlidePerStep = 0.25f;
    const std::vector<WorldPoint> route = {Centre(6, 10), Centre(26, 10), Centre(27, 10)};
    const WorldPoint end = route[route.size() - 2];
    const struct {
        int16_t speed;
        bool planted;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        ASSERT_TRUE(StartWalkFrom(c.speed, route));
        const Bone* foot = nullptr;
        Vector3 down;
        float worst = 0.0f;
        int steps = 0;
        for (int ticks = 0; ticks < 2000 && animator->GetWalkStatus() == TAnimator::kWalkUnderWay; ++ticks) {
            Tick();
            if (animator->anchorBone == nullptr) {
                foot = nullptr;
                continue;
            }
            const Vector3 at = BoneOnLot(*animator, *animator->anchorBone);
            if (animator->anchorBone != foot) {
                foot = animator->anchorBone;
                down = at;
                ++steps;
                continue;
            }
            // Planted: while the anchor holds, which it stops doing within half a walking loop of the end.
            // Free: along the walking loop.
            const bool nearEnd = std::hypot(static_cast<float>(end.h) - animator->h,
                                            static_cast<float>(end.v) - animator->v) <= animator->walkLoopHalf;
            const bool measured =
                c.planted ? animator->anchorState == 1 && !nearEnd : animator->motionState == TAnimator::kStateWalking;
            if (measured)
                worst = std::fmax(worst, std::hypot(at.x - down.x, at.z - down.z) * kWorldUnitsPerSceneUnit);
        }
        EXPECT_GT(steps, 10);
        if (c.planted)
            EXPECT_LT(worst, kSlidePerStep);
        else
            EXPECT_GT(worst, kSlidePerStep);
    }
}

// Whatever holds the feet, a foot on the floor stays where it was put down until it is lifted again:
// from the walk's first tick to the end of the turn that ends it, each foot's farthest move since it
// last touched the floor, in world units, stays well under the length of a shoe (about four). The
// routes end at different points of the walking cycle, so the slower skills take over at different
// phases. A person carried along standing shows the measure sees a slide.
TEST_F(SamplePersonMotionTest, AFootOnTheFloorStaysPutOverAWholeWalkAtTheSlowerSpeeds) {
    constexpr float kSlidePerStep = 2.5f;
    // Put down: the ankle within a few millimetres of its height standing.
    const float onFloor = (charmake::kAnkleHeight + 0.003f) * charmake::kSceneUnitsPerMetre;
    struct Watch {
        const char* foot;
        bool down;
        Vector3 at;
    };
    const auto worstSlide = [&](const std::function<bool()>& going) {
        Watch watches[] = {{"L_FOOT", false, {}}, {"R_FOOT", false, {}}};
        float worst = 0.0f;
        // A fade's length more, while the last skill lets go of the feet.
        int after = 0;
        for (int ticks = 0; ticks < 2000 && after < 4; ++ticks) {
            after += going() ? 0 : 1;
            Tick();
            for (Watch& watch : watches) {
                const Vector3 at = FootAt(watch.foot);
                const bool down = at.y < onFloor;
                if (down && !watch.down) {
                    watch.at = at;
                }
                watch.down = down;
                if (down) {
                    worst =
                        std::fmax(worst, std::hypot(at.x - watch.at.x, at.z - watch.at.z) * kWorldUnitsPerSceneUnit);
                }
            }
        }
        return worst;
    };
    const struct {
        int tiles;
        int beyond;            // world units past the tile's centre
        int towardX, towardY;  // the last leg's direction, in tiles: the turn that ends the walk
    } ends[] = {{2, 0, 1, 0},   {3, 12, 1, 0},  {5, 14, 1, 0}, {6, 5, 1, 0},  {7, 12, 1, 0}, {10, 12, 1, 0},
                {10, 13, 1, 0}, {12, 15, 1, 0}, {4, 11, 0, 1}, {5, 3, 1, -1}, {7, 9, -1, 0}};
    for (int16_t speed = 1; speed <= 2; ++speed) {
        for (const auto& end : ends) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << ", " << end.tiles << " tiles and " << end.beyond
                                            << ", then toward " << end.towardX << " " << end.towardY);
            std::vector<WorldPoint> route = {Centre(6, 10), Centre(6 + end.tiles, 10),
                                             Centre(6 + end.tiles + end.towardX, 10 + end.towardY)};
            route[1].h += end.beyond;
            route[2].h += end.beyond;
            ASSERT_TRUE(StartWalkFrom(speed, route));
            EXPECT_LT(worstSlide([this] { return animator->GetWalkStatus() == TAnimator::kWalkUnderWay; }),
                      kSlidePerStep);
            EXPECT_EQ(animator->GetWalkStatus(), TAnimator::kWalkArrived);
        }
    }
    int carried = 0;
    const float slid = worstSlide([&] {
        animator->h += 1.0f;
        animator->targetH = animator->h;
        return ++carried < 8;
    });
    EXPECT_GT(slid, kSlidePerStep);
}

}  // namespace
