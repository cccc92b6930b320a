// The sample household with its figures lives the same hours whether their bones are read at every tick,
// as a figure drawn at every tick is, or never until the end: the same places, headings, motion states
// and events tick by tick, the same bones at the end, at speed 1 (walks plant their feet, reading the
// bones) and at speed 4 (they do not).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/characters/Character3D.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "content/tests/ContentFolder.h"
#include "content/tests/SampleLot.h"
#include "host/Headless.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"

namespace {

constexpr int32_t kTicks = 12000;

// Each tick, per person, what the simulation keeps of its figure; at the end, its bones.
struct Lived {
    std::vector<float> trace;
    std::vector<int32_t> states;
    std::vector<float> bones;
    int64_t movedUpdates = 0;
};

void AddBits(std::vector<float>* out, const float* values, size_t count) {
    out->insert(out->end(), values, values + count);
}

Lived Live(int16_t speed, bool readEveryTick) {
    Lived lived;
    House house;
    EXPECT_NE(LoadSampleLotPerson(&house), nullptr);
    cSimulator* simulator = house.GetSimulator();
    simulator->SetSpeed(speed);
    std::vector<cXPerson*> people;
    for (cXObject* object : house.GetObjectModule()->GetPeople()) {
        people.push_back(dynamic_cast<cXPerson*>(object));
    }
    for (int32_t tick = 0; tick < kTicks; ++tick) {
        int32_t runState = -1;
        simulator->Tick(&runState);
        host::headless::AdvanceClock(1.0);
        EXPECT_EQ(runState, kRunNormal) << "tick " << tick;
        for (cXPerson* person : people) {
            TAnimator& animator = person->Animator();
            const float place[] = {animator.h, animator.v, animator.direction, animator.anchorPosition.x,
                                   animator.anchorPosition.z};
            AddBits(&lived.trace, place, std::size(place));
            lived.states.insert(lived.states.end(),
                                {animator.motionState, animator.walkingState, animator.eventCount, animator.animating,
                                 person->GetPosition().h, person->GetPosition().v, person->GetData(kDataFacing)});
            if (readEveryTick && animator.character != nullptr) {
                animator.character->GetSkeleton()->FinishPose();
            }
        }
    }
    for (cXPerson* person : people) {
        Skeleton* skeleton = person->Animator().character->GetSkeleton();
        for (int32_t i = 0; i < skeleton->GetBoneCount(); ++i) {
            const Bone* bone = skeleton->GetBone(i);
            AddBits(&lived.bones, &bone->GetWorldTransform().matrix.rows[0].x, 16);
            AddBits(&lived.bones, &bone->translation.x, 3);
            AddBits(&lived.bones, &bone->rotation.x, 4);
        }
        lived.movedUpdates += skeleton->GetMovedUpdateCount();
    }
    house.Destroy();
    return lived;
}

class FiguresReadOrNotTest : public ::testing::Test {
protected:
    void SetUp() override {
        cXPerson::InstallMaker();
        ASSERT_EQ(InitAnimationSystem(nullptr, "cmx/"), 0);
    }
    void TearDown() override { ShutDownAnimationSystem(); }
    ContentFolder contentFolder;
};

TEST_F(FiguresReadOrNotTest, TheHouseholdLivesTheSameWhetherItsBonesAreReadEveryTickOrNot) {
    for (const int16_t speed : {1, 4}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        const Lived everyTick = Live(speed, true);
        const Lived unread = Live(speed, false);
        ASSERT_EQ(everyTick.trace.size(), unread.trace.size());
        EXPECT_EQ(std::memcmp(everyTick.trace.data(), unread.trace.data(), everyTick.trace.size() * sizeof(float)), 0);
        EXPECT_EQ(everyTick.states, unread.states);
        ASSERT_EQ(everyTick.bones.size(), unread.bones.size());
        ASSERT_FALSE(unread.bones.empty());
        EXPECT_EQ(std::memcmp(everyTick.bones.data(), unread.bones.data(), everyTick.bones.size() * sizeof(float)), 0);
        // Read every tick, every update moved the bones; unread, few did: at speed 1 those of the walks,
        // which plant their feet, so the share follows how much of these hours the household walks.
        EXPECT_LT(unread.movedUpdates * 5, everyTick.movedUpdates);
    }
}

}  // namespace
