// What the player chooses from the pie is queued on the person and starts as soon as the person is free:
// at the tick the action it is busy with ends, the chosen interaction's tree runs on the chosen object,
// and it runs long enough to be seen (a chat walks up to the other person, reading the clock walks up
// to the clock, a meal walks to the fridge), and a second choice follows the first at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "anim/AnimationSystem.h"
#include "anim/cXPerson.h"
#include "content/tests/ContentFolder.h"
#include "content/tests/SampleLot.h"
#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/tree/TreeSim.h"

namespace {

constexpr uint32_t kClockGuid = 0x54560001;
// Ticks run before the choice: the person is busy with something of its own by then.
constexpr int32_t kSettleTicks = 200;
constexpr int32_t kTickLimit = 3000;

class QueuedOrdersTest : public ::testing::Test {
protected:
    void SetUp() override {
        cXPerson::InstallMaker();
        frameWork.debugStream = &debugStream;
        ASSERT_EQ(InitAnimationSystem(nullptr, "cmx/"), 0);
    }
    void TearDown() override { ShutDownAnimationSystem(); }

    FrameWorkDouble frameWork;
    cJXDebugStreamW95 debugStream;
    ContentFolder contentFolder;
};

// What the person is busy with: the frame above its main tree (its tree, from which behaviour, on which
// object at first).
struct Busy {
    int16_t tree = -1;
    const Behavior* source = nullptr;
    int16_t object = 0;
    bool Same(const Busy& other) const { return tree == other.tree && source == other.source; }
};

Busy BusyWith(cXPerson* person) {
    if (person->GetStackSize() < 2)
        return Busy{};
    const TreeStackFrame* frame = person->GetFrame(1);
    return Busy{frame->treeId, frame->source, frame->stackObjectId};
}

TEST_F(QueuedOrdersTest, AChosenInteractionStartsAsSoonAsThePersonIsFreeAndIsSeenToRun) {
    const struct {
        const char* name;
        uint32_t guid;  // 0: the other person of the household
        int16_t interaction;
        int16_t tree;  // the interaction's action tree
        int times;     // chosen this many times in a row
    } orders[] = {
        {"Chat", 0, 0, 4097, 1},
        {"Read the time", kClockGuid, 0, 4097, 1},
        {"Eat, twice", kFridgeGuid, 1, 4098, 2},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        cXObject* target = order.guid == 0 ? module->GetPeople()[1] : FindByGuid(module, order.guid);
        ASSERT_NE(target, nullptr);
        for (int32_t tick = 0; tick < kSettleTicks; ++tick) {
            int32_t runState = -1;
            simulator->Tick(&runState);
        }
        const Busy before = BusyWith(person);
        ASSERT_NE(before.tree, -1);
        for (int i = 0; i < order.times; ++i)
            ASSERT_EQ(person->QueueInteraction(target->GetId(), order.interaction, nullptr), 1);

        // Until every choice has run, the person does only what it was busy with when the player chose, and
        // then each choice in turn: every one is taken while the person is free and runs for a while.
        Busy chosen;
        int32_t ranFor = 0;
        int taken = 0;
        for (int32_t tick = 0; tick < kTickLimit; ++tick) {
            const int32_t pending = person->GetPendingInteractionCount();
            int32_t runState = -1;
            simulator->Tick(&runState);
            const Busy now = BusyWith(person);
            if (person->GetPendingInteractionCount() < pending) {
                ASSERT_EQ(now.tree, order.tree) << "tick " << tick << ": choice " << taken + 1 << " did not start";
                ASSERT_EQ(now.object, target->GetId()) << "tick " << tick;
                if (taken > 0) {
                    EXPECT_GT(ranFor, 20) << "choice " << taken;
                }
                chosen = now;
                ++taken;
                ranFor = 0;
            } else if (taken > 0 && now.Same(chosen)) {
                ++ranFor;
            } else if (taken == order.times) {
                break;
            } else {
                ASSERT_TRUE(now.Same(before))
                    << "tick " << tick << ": busy with tree " << now.tree << " while a choice waits";
            }
        }
        EXPECT_EQ(taken, order.times);
        EXPECT_GT(ranFor, 20) << "the last choice";
        house.Destroy();
    }
}

}  // namespace
