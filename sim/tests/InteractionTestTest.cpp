// The interaction test: an entry's check tree runs in the actor with the target's behaviour.
#include <gtest/gtest.h>

#include "sim/tests/TreeFixtures.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/TreeSim.h"
#include "sim/tree/TreeTable.h"

namespace {

// Test primitives: 0 answers whether parameter 0 (the autonomous flag) is set; 1 blocks the
// interaction and fails; 2 raises the entry's motive 3 to 7 and succeeds.
class Actor : public TreeSim {
public:
    int32_t ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) override {
        CountPrimitive();
        switch (node->opcode) {
            case 0:
                return frame->locals[0] != 0 ? kPrimTrue : kPrimFalse;
            case 1:
                blocked = 1;
                return kPrimFalse;
            default:
                // The static accessor gives the entry under test, so the write lands in the test's
                // copy and not in the table.
                InteractionTest::GetCurrentInteractionEntry()->SetMotive(3, 7);
                return kPrimTrue;
        }
    }
    void ReportError(int16_t) override {}
    int16_t blocked = 5;  // stale from an earlier test: the run clears it
};

// The hooks capture nothing, so they reach the fixture's behaviour through this pointer, which
// SetUp sets anew for each test.
Behavior* gTarget = nullptr;

class InteractionTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each tree is a single node that begins with its primitive's number: trees 4096, 4097 and
        // 4098 run primitives 0, 1 and 2, and that primitive's answer decides the check.
        file.Put({4096, 0, {{0, -2, -1, {}}}});
        file.Put({4097, 0, {{1, -2, -1, {}}}});
        file.Put({4098, 0, {{2, -2, -1, {}}}});
        gTarget = &behavior;
        InteractionTest::SetHooks([](int16_t id) { return id == 42 ? gTarget : nullptr; },
                                  [](TreeSim* actor) { return &static_cast<Actor*>(actor)->blocked; });
        table.AddEntry(4096, 300);  // available only when autonomous
        table.AddEntry(4097, 301);  // blocks
        table.AddEntry(4098, 302);  // changes the entry under test
        table.AddEntry(0, 303);     // no check tree
    }
    // The hooks are static and would otherwise outlast the fixture whose behaviour they lead to.
    void TearDown() override { InteractionTest::SetHooks(nullptr, nullptr); }

    TempFolder folder;
    TreeFile file{folder, "target.iff"};
    Behavior behavior{nullptr, nullptr, &file.file};
    TreeTable table{16};
};

TEST_F(InteractionTestTest, ChecksRunInTheActorWithTheTargetsBehaviour) {
    // Target 7 has no behaviour, so entry 0 cannot run its check and is unavailable, while entry 3
    // has no check to run and stays available. Entry 4 lies past the four added in SetUp and gives
    // 0.
    const struct {
        int16_t target;
        bool autonomous;
        int16_t entry;
        uint8_t available;
        bool blocked;
    } cases[] = {
        {42, true, 0, 1, false},  {42, false, 0, 0, false}, {42, false, 1, 0, true}, {42, false, 2, 1, false},
        {42, false, 3, 1, false}, {7, true, 0, 0, false},   {7, true, 3, 1, false},  {42, true, 4, 0, false},
    };
    for (const auto& c : cases) {
        Actor actor;
        InteractionTest test(&actor, c.target, c.autonomous);
        EXPECT_EQ(test.Run(&table, c.entry), c.available) << c.target << " " << c.entry;
        EXPECT_EQ(test.IsAvailable(), c.available);
        EXPECT_EQ(test.IsBlocked(), c.blocked) << c.target << " " << c.entry;
        // Whatever the outcome, the check leaves no frame behind on the actor's stack.
        EXPECT_EQ(actor.GetStackSize(), 0);
    }
}

TEST_F(InteractionTestTest, TheEntryUnderTestIsACopyTheCheckMayChange) {
    // Motive 5 shows that the copy starts with the table's values. Motive 3 shows that the check's
    // change from 1 to 7 stays in the copy, which can still be read after the run.
    table.GetEntry(2)->SetMotive(3, 1);
    table.GetEntry(2)->SetMotive(5, 9);
    Actor actor;
    InteractionTest test(&actor, 42, false);
    test.Run(&table, 2);
    TreeTableEntry* current = InteractionTest::GetCurrentInteractionEntry();
    EXPECT_EQ(current->checkTree, 4098);
    EXPECT_EQ(current->actionTree, 302);
    EXPECT_EQ(current->GetMotive(3), 7);
    EXPECT_EQ(current->GetMotive(5), 9);
    EXPECT_EQ(table.GetEntry(2)->GetMotive(3), 1);
}

}  // namespace
