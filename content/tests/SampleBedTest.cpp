// A person of the sample household sent to sleep gets into the sample bed, two tiles long, and lies along
// it: whichever way the bed is turned, its figure's head lies over the head tile, by the pillow, its feet
// over the foot tile, both at the mattress's height. Rested, it gets up along the bed and out beside it. A second
// sleeper waits beside a taken bed; it never lies on the first. Someone standing idle where the sleeper gets in
// steps aside. By night a person goes to bed of its own however rested, and sleeps until six; by day only
// someone worn out takes a nap, of well under an hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "XRD/algebra/Transform3D.h"
#include "anim/animator/AnimationSystem.h"
#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/Skill.h"
#include "content/tests/ContentFolder.h"
#include "content/tests/FigureReadings.h"
#include "content/tests/SampleLot.h"
#include "framework/core/testing/FrameWorkDouble.h"
#include "game/shell/HouseholdTally.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXMTObject.h"
#include "sim/person/MotiveModel.h"
#include "sim/world/SceneScale.h"

namespace {

constexpr int16_t kSleepTree = 4097;
// Scene units: 3 a metre, 3 a tile of 16 world units. The mattress's top is half a metre high.
constexpr float kMattressTop = 1.5f;
// A bone's origin lies inside the body: above the mattress, by no more than a lying body's thickness.
constexpr float kLyingThickness = 0.6f;
// A free patch of the garden, flat and away from the house.
constexpr int kBedX = 30;
constexpr int kBedY = 30;
constexpr int32_t kTickLimit = 2 * 3600;
// A figure stands upright when its head is this far above its lower foot (scene units; standing, 4.5).
constexpr float kUpright = 3.6f;
// Watched after the sleeper leaves the bed: long enough to stand up and walk beside it.
constexpr int32_t kGettingUpTicks = 100;

WorldPoint TileCentre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

struct Tile {
    int x;
    int y;
    bool operator==(const Tile&) const = default;
};

Tile TileOf(const WorldPoint& point) {
    return Tile{point.h >> 4, point.v >> 4};
}

// Where a bone of the figure lies: its tile, how far (in tiles) it lies from the tile's middle along each
// axis, and its height in scene units.
struct BonePlace {
    Tile tile;
    float h = 0.0f;
    float v = 0.0f;
    float height = 0.0f;
};

BonePlace PlaceOf(TAnimator& animator, const char* name) {
    Bone* bone = animator.character->GetSkeleton()->FindBone(name);
    EXPECT_NE(bone, nullptr) << name;
    if (bone == nullptr) {
        return {};
    }
    const Vector3 at = BoneOnLot(animator, *bone);
    BonePlace place;
    place.v = at.x / kSceneUnitsPerWorldUnit;
    place.h = at.z / kSceneUnitsPerWorldUnit;
    place.tile = Tile{static_cast<int>(std::floor(place.h / 16.0f)), static_cast<int>(std::floor(place.v / 16.0f))};
    place.height = at.y;
    return place;
}

class SampleBedTest : public ::testing::Test {
protected:
    void SetUp() override {
        cXPerson::InstallMaker();
        ASSERT_EQ(InitAnimationSystem(nullptr, "cmx/"), 0);
    }
    void TearDown() override { ShutDownAnimationSystem(); }

    FrameWorkDouble frameWork;
    ContentFolder contentFolder;
};

TEST_F(SampleBedTest, TheSleeperLiesAlongTheBedWithItsHeadOnThePillowWhicheverWayTheBedFaces) {
    // Per facing, one tile toward the head from the foot part, as (dx, dy); and whether the sleeper
    // gets up rested or woken by the player's order, which puts it beside the bed at once.
    const struct {
        int16_t facing;
        int dx;
        int dy;
        bool woken;
    } cases[] = {{0, 0, -1, false}, {2, 1, 0, false}, {4, 0, 1, false}, {6, -1, 0, false},
                 {0, 0, -1, true},  {2, 1, 0, true},  {4, 0, 1, true},  {6, -1, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << (c.woken ? ", woken" : ", rested"));
        House house;
        cXPerson* person = LoadSampleLotPerson(&house, true);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        auto* foot = dynamic_cast<cXMTObject*>(FindByGuid(module, kBedFootGuid));
        cXObject* head = FindByGuid(module, kBedHeadGuid);
        ASSERT_NE(foot, nullptr);
        ASSERT_NE(head, nullptr);
        ASSERT_EQ(foot->CountParts(), 2);

        // The bed turned and moved into the garden, its foot part on the tile given; the person beside.
        foot->RemoveFromWorld();
        foot->SetDataFieldAllParts(kDataFacing, c.facing);
        foot->ComputePartOffsets();
        ASSERT_TRUE(foot->CanPlaceAt(TileCentre(kBedX, kBedY), nullptr, 0));
        ASSERT_TRUE(foot->PlaceAt(TileCentre(kBedX, kBedY), nullptr, 0));
        const Tile footTile{kBedX, kBedY};
        const Tile headTile{kBedX + c.dx, kBedY + c.dy};
        ASSERT_EQ(TileOf(foot->GetPosition()), footTile);
        ASSERT_EQ(TileOf(head->GetPosition()), headTile);
        person->ResetActions(nullptr);
        person->RemoveFromWorld();
        ASSERT_TRUE(person->PlaceAt(TileCentre(kBedX - 3, kBedY + 2), nullptr, 0));
        person->Animator().InvalidatePosition();
        person->SetMotive(MotiveModel::kEnergy, 0.0f);
        // A nap after lunch: a sleep by night lasts until the morning.
        simulator->SetHour(13);
        ASSERT_TRUE(person->PushObjectTree(foot, nullptr, kSleepTree));

        TAnimator& animator = person->Animator();
        int32_t tick = 0;
        const auto lying = [&] {
            return person->GetData(kDataContainerId) == foot->GetId() &&
                   SkillOf(animator.mainPractice) == "posture-lie-base";
        };
        for (; tick < kTickLimit && !lying(); ++tick) {
            int32_t runState = -1;
            simulator->Tick(&runState);
            ASSERT_EQ(runState, kRunNormal);
        }
        ASSERT_TRUE(lying()) << "not in bed after " << tick << " ticks";
        // Settled into the pose.
        for (int32_t settle = 0; settle < 60; ++settle) {
            int32_t runState = -1;
            simulator->Tick(&runState);
        }
        ASSERT_TRUE(lying());
        EXPECT_EQ(person->GetData(kDataFacing), c.facing);

        const BonePlace crown = PlaceOf(animator, "HEAD");
        EXPECT_EQ(crown.tile, headTile);
        for (const char* name : {"L_FOOT", "R_FOOT"}) {
            SCOPED_TRACE(name);
            const BonePlace sole = PlaceOf(animator, name);
            EXPECT_EQ(sole.tile, footTile);
            EXPECT_GT(sole.height, kMattressTop);
            EXPECT_LT(sole.height, kMattressTop + kLyingThickness);
            // Lying along the bed: across it, the feet stay within the mattress's width; along it, they
            // reach the foot end's half of the tile.
            const WorldPoint middle = TileCentre(footTile.x, footTile.y);
            const float across = c.dx != 0 ? sole.v - middle.v : sole.h - middle.h;
            EXPECT_LT(std::fabs(across), 6.0f);
            EXPECT_LT(static_cast<float>(c.dx) * (sole.h - middle.h) + static_cast<float>(c.dy) * (sole.v - middle.v),
                      0.0f);
        }
        EXPECT_GT(crown.height, kMattressTop);
        EXPECT_LT(crown.height, kMattressTop + kLyingThickness);
        // The head lies on the pillow, in the head tile's half toward the headboard.
        const WorldPoint pillow = TileCentre(headTile.x, headTile.y);
        EXPECT_GT(static_cast<float>(c.dx) * (crown.h - pillow.h) + static_cast<float>(c.dy) * (crown.v - pillow.v),
                  0.0f);

        // Rested, or woken by an order to look at the plant, out of the bed beside it. Until the figure
        // stands upright again, every frame keeps it on the bed's two tiles, along the bed, head toward
        // the headboard: never across the bed, nor with its legs out over the floor.
        if (c.woken) {
            cXObject* plant = FindByGuid(module, kPlantGuid);
            ASSERT_NE(plant, nullptr);
            ASSERT_EQ(person->QueueInteraction(plant->GetId(), 0, nullptr), 1);
        }
        int32_t afterBed = 0;
        int32_t lowFrames = 0;
        // Where the sleeper stands beside the bed: rested, where it changes back; woken, where it is put
        // on leaving the bed.
        std::optional<Tile> besideAt;
        for (; tick < kTickLimit && afterBed < kGettingUpTicks; ++tick) {
            int32_t runState = -1;
            simulator->Tick(&runState);
            ASSERT_EQ(runState, kRunNormal);
            afterBed += person->GetData(kDataContainerId) == foot->GetId() ? 0 : 1;
            const bool beside = c.woken ? afterBed == 1 : SkillOf(animator.mainPractice) == "change-into-outfit-0";
            if (beside && !besideAt) {
                besideAt = TileOf(person->GetPosition());
            }
            const BonePlace top = PlaceOf(animator, "HEAD");
            const BonePlace left = PlaceOf(animator, "L_FOOT");
            const BonePlace right = PlaceOf(animator, "R_FOOT");
            if (top.height - std::fmin(left.height, right.height) > kUpright) {
                continue;
            }
            ++lowFrames;
            SCOPED_TRACE(testing::Message() << "tick " << tick << ", " << SkillOf(animator.mainPractice) << " over "
                                            << SkillOf(animator.fadingPractice));
            for (const BonePlace* bone : {&top, &left, &right}) {
                EXPECT_TRUE(bone->tile == footTile || bone->tile == headTile)
                    << "(" << bone->tile.x << ", " << bone->tile.y << ")";
            }
            // From between the feet to the head: along the bed's axis, toward its head.
            const float h = top.h - (left.h + right.h) / 2.0f;
            const float v = top.v - (left.v + right.v) / 2.0f;
            const float along = h * static_cast<float>(c.dx) + v * static_cast<float>(c.dy);
            const float across = h * static_cast<float>(c.dy) - v * static_cast<float>(c.dx);
            EXPECT_GT(along, 0.0f);
            EXPECT_LT(std::fabs(across), 0.2f * along);
        }
        // The figure lay until it got out: its lying frames were watched.
        EXPECT_GT(lowFrames, 0);
        EXPECT_EQ(person->GetData(kDataContainerId), 0);
        ASSERT_TRUE(besideAt.has_value());
        const Tile out = *besideAt;
        const int along = (out.x - footTile.x) * c.dx + (out.y - footTile.y) * c.dy;
        EXPECT_TRUE(along == 0 || along == 1) << "beside, not beyond an end";
        EXPECT_EQ(std::abs(out.x - footTile.x - along * c.dx) + std::abs(out.y - footTile.y - along * c.dy), 1);
        house.Destroy();
    }
}

TEST_F(SampleBedTest, ASecondSleeperWaitsBesideATakenBedWithoutLyingOnTheFirst) {
    SetRandomSeed(kSampleSeed);
    House house;
    ASSERT_EQ(house.LoadSampleLot(kSampleLotPath.c_str()), 0);
    ObjectModule* module = house.GetObjectModule();
    cSimulator* simulator = house.GetSimulator();
    const std::vector<cXObject*> people = module->GetPeople();
    ASSERT_EQ(people.size(), 2u);
    // The bed beside the fridge, whose place beside it nobody stands on.
    cXObject* foot = nullptr;
    for (cXObject* each : FindAllByGuid(module, kBedFootGuid)) {
        foot = (each->GetPosition().v >> 4) == 13 ? each : foot;
    }
    ASSERT_NE(foot, nullptr);
    const auto tick = [simulator] {
        int32_t runState = -1;
        simulator->Tick(&runState);
        return runState;
    };
    auto* first = dynamic_cast<cXPerson*>(people[0]);
    auto* second = dynamic_cast<cXPerson*>(people[1]);
    // By day, so that only the worn-out first chooses a bed of its own; the second is sent to the same one.
    simulator->SetHour(13);
    for (cXPerson* person : {first, second}) {
        person->ResetActions(nullptr);
    }
    first->SetMotive(MotiveModel::kEnergy, 0.0f);
    ASSERT_TRUE(first->PushObjectTree(foot, nullptr, kSleepTree));
    for (int32_t t = 0; t < kTickLimit && first->GetData(kDataContainerId) != foot->GetId(); ++t) {
        ASSERT_EQ(tick(), kRunNormal);
    }
    ASSERT_EQ(first->GetData(kDataContainerId), foot->GetId());
    const int16_t sleeps = second->GetPersonData(kTallySleepsWord);
    ASSERT_TRUE(second->PushObjectTree(foot, nullptr, kSleepTree));
    // Ten waits of 60 ticks, and the walk there.
    const WorldPoint bed = foot->GetPosition();
    int32_t waitedBeside = 0;
    for (int32_t t = 0; t < 1200; ++t) {
        ASSERT_EQ(tick(), kRunNormal);
        const cXObject* holder = module->GetObject(second->GetData(kDataContainerId));
        ASSERT_TRUE(holder == nullptr || (holder != foot && !holder->IsPerson())) << "tick " << t;
        ASSERT_EQ(first->GetData(kDataContainerId), foot->GetId()) << "tick " << t;
        // The sleep tree, above the main tree (it waits in a tree it calls).
        const int16_t tree = second->GetStackSize() > 1 ? second->GetFrame(1)->treeId : 0;
        const WorldPoint at = second->GetPosition();
        const int distance = std::abs((at.h >> 4) - (bed.h >> 4)) + std::abs((at.v >> 4) - (bed.v >> 4));
        waitedBeside += tree == kSleepTree && distance == 1 ? 1 : 0;
    }
    EXPECT_GT(waitedBeside, 60);
    EXPECT_EQ(second->GetPersonData(kTallySleepsWord), sleeps);
    house.Destroy();
}

TEST_F(SampleBedTest, SomeoneStandingIdleOnTheOnlyPlaceBesideTheBedStepsAsideForTheSleeper) {
    House house;
    cXPerson* sleeper = LoadSampleLotPerson(&house);
    ASSERT_NE(sleeper, nullptr);
    ObjectModule* module = house.GetObjectModule();
    cXPerson* bystander = nullptr;
    for (cXObject* other : module->GetPeople()) {
        bystander = other != sleeper ? dynamic_cast<cXPerson*>(other) : bystander;
    }
    ASSERT_NE(bystander, nullptr);
    auto* foot = dynamic_cast<cXMTObject*>(FindByGuid(module, kBedFootGuid));
    cXObject* plant = FindByGuid(module, kPlantGuid);
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(plant, nullptr);

    // The bed in the garden, facing 0: a sleeper walks to the tile left or right of its foot part. The
    // plant takes one; the bystander stands on the other, wanting nothing (every need full and kept so); the
    // sleeper wants nothing but sleep.
    foot->RemoveFromWorld();
    foot->SetDataFieldAllParts(kDataFacing, 0);
    foot->ComputePartOffsets();
    ASSERT_TRUE(foot->PlaceAt(TileCentre(kBedX, kBedY), nullptr, 0));
    plant->RemoveFromWorld();
    ASSERT_TRUE(plant->PlaceAt(TileCentre(kBedX + 1, kBedY), nullptr, 0));
    const struct {
        cXPerson* person;
        Tile tile;
    } placed[] = {{bystander, {kBedX - 1, kBedY}}, {sleeper, {kBedX - 3, kBedY + 2}}};
    for (const auto& p : placed) {
        p.person->ResetActions(nullptr);
        p.person->RemoveFromWorld();
        ASSERT_TRUE(p.person->PlaceAt(TileCentre(p.tile.x, p.tile.y), nullptr, 0));
        p.person->Animator().InvalidatePosition();
        for (int16_t m = 0; m < MotiveModel::kCount; ++m) {
            p.person->SetMotive(m, MotiveModel::kMaximum);
        }
    }
    bystander->SetPersonData(kPersonMotivesFrozen, 1);
    sleeper->SetMotive(MotiveModel::kEnergy, 0.0f);

    // The sleeper chooses the bed of its own; the bystander makes way within a few game minutes.
    constexpr int32_t kFewMinutes = 10 * 30;
    int32_t t = 0;
    for (; t < kFewMinutes && sleeper->GetData(kDataContainerId) != foot->GetId(); ++t) {
        int32_t runState = -1;
        house.GetSimulator()->Tick(&runState);
        ASSERT_EQ(runState, kRunNormal);
    }
    EXPECT_EQ(sleeper->GetData(kDataContainerId), foot->GetId()) << "not in bed after " << t << " ticks";
    EXPECT_NE(TileOf(bystander->GetPosition()), (Tile{kBedX - 1, kBedY}));
    house.Destroy();
}

// Left to itself in the sample house, alone, a person goes to bed by night however rested it is and
// sleeps in one stretch until six in the morning, and at least eight hours (gone to bed at two, it sleeps
// in until ten); by day a rested person does not, and a worn-out one naps for well under an hour; from six
// in the evening someone worn out holds out until really worn out and then goes to bed for the night.
TEST_F(SampleBedTest, ByNightAPersonSleepsUntilSixAndEightHoursByDayOnlyTheWornOutNap) {
    const struct {
        int16_t hour;
        float energy;
        bool chooses;   // goes to bed of its own within half an hour
        int16_t wakes;  // the hour it gets out of bed
        int32_t most;   // ticks in bed at most
    } cases[] = {{22, 80.0f, true, 6, 9 * 1800}, {2, 80.0f, true, 10, 9 * 1800}, {10, 100.0f, false, 0, 0},
                 {13, 0.0f, true, 13, 1800},     {19, 5.0f, false, 0, 0},        {19, -30.0f, true, 6, 12 * 1800}};
    constexpr int32_t kHalfAnHour = 900;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << " o'clock, energy " << c.energy);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house, true);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        std::vector<int16_t> beds;
        for (const cXObject* foot : FindAllByGuid(module, kBedFootGuid)) {
            beds.push_back(foot->GetId());
        }
        const auto inBed = [&] {
            return std::find(beds.begin(), beds.end(), person->GetData(kDataContainerId)) != beds.end();
        };
        const auto tick = [simulator] {
            int32_t runState = -1;
            simulator->Tick(&runState);
            return runState;
        };
        // Nothing else to see to.
        person->ResetActions(nullptr);
        for (int16_t m = 0; m < MotiveModel::kCount; ++m) {
            person->SetMotive(m, MotiveModel::kMaximum);
        }
        person->SetMotive(MotiveModel::kDayRhythm, 0.0f);
        person->SetMotive(MotiveModel::kEnergy, c.energy);
        simulator->SetHour(c.hour);
        int32_t t = 0;
        for (; t < kHalfAnHour && !inBed(); ++t) {
            ASSERT_EQ(tick(), kRunNormal);
        }
        ASSERT_EQ(inBed(), c.chooses) << "after " << t << " ticks";
        if (!c.chooses) {
            house.Destroy();
            continue;
        }
        int32_t lain = 0;
        for (; lain <= c.most && inBed(); ++lain) {
            ASSERT_EQ(tick(), kRunNormal);
        }
        EXPECT_FALSE(inBed());
        EXPECT_LE(lain, c.most);
        EXPECT_EQ(simulator->GetGlobal(kGlobalHour), c.wakes);
        EXPECT_GT(person->GetMotive(MotiveModel::kEnergy), 90.0f);
        house.Destroy();
    }
}

}  // namespace
