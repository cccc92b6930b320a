/*
 * Runs small hand-built behaviour trees through the tree machine and checks which nodes run, where
 * the machine stops and which error it holds. Each test writes its trees into a temporary IFF
 * file, wraps the file in a Behavior and hands that to a TestSim, whose ExecutePrimitive logs the
 * node and returns or throws what its opcode asks for. Two tables feed the parameterised tests,
 * one mainly for control flow and one for damaged trees, while the other tests cover stepping,
 * nested runs and frame queries. After an error the machine refuses further runs until ResetToTree
 * clears it.
 */
#include <gtest/gtest.h>

#include "sim/tests/TreeFixtures.h"
#include "sim/tree/TreeSim.h"

#include <sstream>

namespace {

// Test primitives: each logs "tree.node" and acts on its first operand.
enum : int16_t {
    kResult = 1,     // returns operand 0
    kFail = 2,       // raises operand 0
    kCountdown = 3,  // yields until it ran operand 0 times, then true
    kCallWait = 4,   // pushes a call of operand 0 and waits for it; then the callee's result
    kLocals = 5,     // logs the locals too; true
    kCheck = 6,      // runs tree operand 0 to completion; its result
};

class TestSim : public TreeSim {
public:
    int32_t ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) override {
        // Counted before the switch, so a primitive that throws counts too. A node that calls
        // another tree does not come through here.
        CountPrimitive();
        log << frame->treeId << "." << frame->node << (node->opcode == kLocals ? "" : " ");
        const int16_t operand = node->operands[0];
        int32_t result = kPrimTrue;
        switch (node->opcode) {
            case kResult:
                result = operand;
                break;
            case kFail:
                throw TreeError{operand};
            case kCountdown:
                // The state is compared first and then raised. With operand 2 it reads 0 and 1 on
                // the first two runs, which yield, and 2 on the third, which returns true, so the
                // node is logged three times.
                result = frame->primitiveState++ < operand ? kPrimYield : kPrimTrue;
                break;
            case kCallWait:
                // State 0 is the first run: it sets the state to 1 and pushes the callee. When the
                // callee returns, the machine runs this node again, and state 1 makes it read the
                // callee's result instead of pushing a second call.
                if (frame->primitiveState == 0) {
                    frame->primitiveState = 1;
                    result = PushCall(nullptr, nullptr, operand) ? kPrimNoTransition : kPrimFalse;
                } else {
                    result = GetLastBranch();
                }
                break;
            case kLocals:
                log << "[" << frame->locals[0] << "," << frame->locals[1] << "," << frame->locals[2] << ","
                    << frame->locals[3] << "] ";
                break;
            case kCheck:
                // Run finishes the check tree before it returns, so its nodes are logged between
                // this node and the next, as in "256.0 258.0 256.1 ".
                result = Run(frame->source, 0, operand, nullptr) ? kPrimTrue : kPrimFalse;
                break;
            default:
                break;
        }
        return result;
    }
    void ReportError(int16_t code) override { reported.push_back(code); }

    std::ostringstream log;
    std::vector<int16_t> reported;
};

constexpr int16_t D = -1;  // an operand word of "default"

// One run from tree 256 and the state expected after the given number of slices. In the first case
// node 0 returns 1 and goes to its true target 1, node 1 returns 0 and goes to its false target 2,
// and node 2 returns 2, which ends the slice there.
struct MachineCase {
    const char* name;
    std::vector<TestTree> trees;
    int slices;
    const char* log;
    int16_t error;
    int16_t topTree;
    // Can be a negative target: a return with no caller raises 1001 and leaves the node at -2.
    int16_t topNode;
};

// A node lists its opcode, true target, false target and operands. A target of 0 or more is a node
// index, -1 returns false to the caller, -2 returns true, and -3 is undefined and raises 1100 when
// taken. An opcode such as 257 calls the tree with that id and passes the four operands as its
// locals. Primitives that return 2 or 4 end the slice with the machine still on their node, so
// many cases finish on one.
const MachineCase kCases[] = {
    {"TrueAndFalseTargets",
     {{256, 0, {{kResult, 1, -3, {1}}, {kResult, -3, 2, {0}}, {kResult, 0, 0, {2}}}}},
     1,
     "256.0 256.1 256.2 ",
     0,
     256,
     2},
    {"FalseIntoUndefinedRaises1100",
     {{256, 0, {{kResult, 1, -3, {0}}, {kResult, 0, 0, {2}}}}},
     1,
     "256.0 ",
     1100,
     256,
     0},
    {"CallWithParametersReturnsTrue",
     {{256, 0, {{257, 1, -3, {5, 6, 7, 8}}, {kResult, 0, 0, {4}}}}, {257, 0, {{kLocals, -2, -3, {}}}}},
     1,
     "257.0[5,6,7,8] 256.1 ",
     0,
     256,
     1},
    {"CallReturnsFalse",
     {{256, 0, {{257, -3, 1, {}}, {kResult, 0, 0, {2}}}}, {257, 0, {{kResult, -3, -1, {0}}}}},
     1,
     "257.0 256.1 ",
     0,
     256,
     1},
    {"DefaultOperandsPassTheTemps",
     {{256, 0, {{257, 1, 1, {D, D, D, D}}, {kResult, 0, 0, {2}}}}, {257, 0, {{kLocals, -2, -2, {}}}}},
     1,
     "257.0[11,12,13,14] 256.1 ",
     0,
     256,
     1},
    {"SwitchTreeClampsItsEntry",
     {{256, 0, {{257, 1, 1, {7, 0, 0, 0}}, {kResult, 0, 0, {2}}}},
      {257,
       4,
       {{kResult, 0, 0, {2}},
        {kResult, 0, 0, {2}},
        {kResult, 0, 0, {2}},
        {kResult, 0, 0, {2}},
        {kLocals, -2, -2, {}}}}},
     1,
     "257.4[7,0,0,0] 256.1 ",
     0,
     256,
     1},
    {"SwitchTreeWithNegativeEntryRaises1000",
     {{256, 0, {{257, 1, 1, {-5, 0, 0, 0}}}}, {257, 4, {{kResult, 0, 0, {2}}}}},
     1,
     "",
     1000,
     256,
     0},
    {"MissingCalledTreeRaises1102", {{256, 0, {{300, 1, 1, {}}}}}, 1, "", 1102, 256, 0},
    {"ReturnFromTheBottomRaises1001", {{256, 0, {{kResult, -2, -2, {1}}}}}, 1, "256.0 ", 1001, 256, -2},
    {"PrimitiveErrorIsCaughtBySlice",
     {{256, 0, {{kResult, 1, 1, {1}}, {kFail, 0, 0, {38}}}}},
     1,
     "256.0 256.1 ",
     38,
     256,
     1},
    {"YieldAndResume",
     {{256, 0, {{kCountdown, 1, -3, {2}}, {kResult, 0, 0, {4}}}}},
     3,
     "256.0 256.0 256.0 256.1 ",
     0,
     256,
     1},
    {"ReturnIntoWaitingPrimitiveRunsItAgain",
     {{256, 0, {{kCallWait, 1, 2, {257}}, {kResult, 0, 0, {2}}, {kResult, 0, 0, {4}}}},
      {257, 0, {{kResult, -3, -1, {0}}}}},
     1,
     "256.0 257.0 256.0 256.2 ",
     0,
     256,
     2},
    // The waiting primitive reads what the callee returned, not how the callee's last node ended.
    {"TheWaitingPrimitiveReadsTheReturnedResult",
     {{256, 0, {{kCallWait, 1, 2, {257}}, {kResult, 0, 0, {2}}, {kResult, 0, 0, {4}}}},
      {257, 0, {{kResult, -3, -2, {0}}}}},
     1,
     "256.0 257.0 256.0 256.1 ",
     0,
     256,
     1},
    {"EndlessLoopRaises1101", {{256, 0, {{kResult, 0, 0, {1}}}}}, 1, nullptr, 1101, 256, 0},
    {"EndlessRecursionRaises1000", {{256, 0, {{256, 0, 0, {}}}}}, 1, "", 1000, 256, 0},
    {"CheckTreeInsideATree",
     {{256, 0, {{kCheck, 1, -3, {258}}, {kResult, 0, 0, {2}}}}, {258, 0, {{kResult, -2, -3, {1}}}}},
     1,
     "256.0 258.0 256.1 ",
     0,
     256,
     1},
};

// Tree type 4 makes the first operand choose the entry node. Operand 7 into five nodes is clamped
// to the last one, node 4, while the callee's local 0 still holds 7; a negative operand such as -5
// is not clamped and raises 1000.
class MachineTable : public ::testing::TestWithParam<MachineCase> {};

TEST_P(MachineTable, RunsAsExpected) {
    const MachineCase& c = GetParam();
    TempFolder folder;
    TreeFile global(folder, "global.iff");
    for (const TestTree& tree : c.trees) {
        global.Put(tree);
    }
    Behavior behavior(nullptr, &global.file, nullptr);
    TestSim sim;
    int16_t temps[4] = {11, 12, 13, 14};
    // Eight frames are enough for the nested cases and let endless recursion run out of stack
    // quickly. The temps are what a call passes when all four operands are -1.
    sim.InitStack(8, temps);
    sim.SetStepLimits(1000, 1000);
    ASSERT_TRUE(sim.ResetToTree(&behavior, 256));
    for (int s = 0; s < c.slices; ++s) {
        EXPECT_TRUE(sim.RunSlice(0, false)) << "slice " << s;
    }
    if (c.log != nullptr) {
        EXPECT_EQ(sim.log.str(), c.log);
    }
    EXPECT_EQ(sim.GetErrorCode(), c.error);
    EXPECT_EQ(sim.reported, c.error != 0 ? std::vector<int16_t>{c.error} : std::vector<int16_t>{});
    int16_t tree = 0;
    int16_t node = 0;
    sim.GetTopFrameNode(&tree, &node);
    if (c.error != 1000) {  // recursion leaves the top at the deepest call
        EXPECT_EQ(tree, c.topTree);
        EXPECT_EQ(node, c.topNode);
    } else {
        EXPECT_EQ(node, c.topNode);
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, MachineTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TreeSimTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Must stay below folder: members are built in declaration order and destroyed in reverse, and
    // this file is created inside that folder.
    TreeFile global{folder, "global.iff"};
};

TEST_F(TreeSimTest, StepsOneNodeAtATime) {
    global.Put({256, 0, {{257, 1, -3, {1, 2, 3, 4}}, {kResult, 0, 0, {2}}}});
    global.Put({257, 0, {{kResult, -2, -3, {1}}}});
    Behavior behavior(nullptr, &global.file, nullptr);
    TestSim sim;
    ASSERT_TRUE(sim.ResetToTree(&behavior, 256));
    sim.GetTopFrame()->stackObjectId = 9;
    struct Expect {
        int32_t depth;
        int16_t tree;
        int16_t node;
        int32_t lastTarget;
    };
    // The first step only pushes tree 257, so no target has been taken yet and the last one is
    // still -3. The second runs node 257.0, whose result 1 takes target -2 without popping the
    // frame. The third pops it and moves the caller to its true target, node 1.
    const Expect steps[] = {{2, 257, 0, -3}, {2, 257, -2, -2}, {1, 256, 1, 1}};
    for (const Expect& e : steps) {
        EXPECT_FALSE(sim.RunSlice(0, true));
        EXPECT_EQ(sim.GetStackSize(), e.depth);
        EXPECT_EQ(sim.GetTopFrame()->treeId, e.tree);
        EXPECT_EQ(sim.GetTopFrame()->node, e.node);
        EXPECT_EQ(sim.GetTopFrame()->stackObjectId, 9);  // copied into the callee
        EXPECT_EQ(sim.GetLastTarget(), e.lastTarget);
    }
    EXPECT_EQ(sim.GetLastBranch(), 1);
    EXPECT_EQ(sim.GetCurrentOpcode(), kResult);
    EXPECT_TRUE(sim.RunSlice(0, true));  // yields
    EXPECT_EQ(sim.GetPrimitiveCount(), 2);
}

TEST_F(TreeSimTest, RunReturnsTheTreeResultAndStopsOnBlockedOrFailedMachine) {
    global.Put({256, 0, {{kLocals, -2, -3, {}}}});
    global.Put({257, 0, {{kResult, -3, -1, {0}}}});
    global.Put({258, 0, {{kResult, 0, 0, {2}}}});
    Behavior behavior(nullptr, &global.file, nullptr);
    TestSim sim;
    const int16_t locals[4] = {1, 2, 3, 4};
    EXPECT_TRUE(sim.Run(&behavior, 3, 256, locals));
    EXPECT_FALSE(sim.RunWithoutLocals(&behavior, 3, 257));
    EXPECT_EQ(sim.GetStackSize(), 0);
    EXPECT_EQ(sim.log.str(), "256.0[1,2,3,4] 257.0 ");

    // Tree 258 never finishes because its only node returns 2. A slice would simply resume later,
    // but Run needs an answer at once, so the blocked tree becomes an error and Run returns false.
    EXPECT_FALSE(sim.Run(&behavior, 3, 258, nullptr));
    EXPECT_EQ(sim.GetErrorCode(), kTreeErrorCheckTreeBlocked);
    EXPECT_EQ(sim.GetStackSize(), 2);  // the run's frames stay
    EXPECT_EQ(sim.GetFrameBelowRun(), nullptr);
    EXPECT_FALSE(sim.Run(&behavior, 3, 256, nullptr));  // refused while failed
    EXPECT_EQ(sim.reported, std::vector<int16_t>{kTreeErrorCheckTreeBlocked});

    EXPECT_TRUE(sim.ResetToTree(&behavior, 256));
    EXPECT_EQ(sim.GetErrorCode(), 0);
    EXPECT_FALSE(sim.RunWithoutLocals(&behavior, 0, 999));  // missing tree fails at its first step
    EXPECT_EQ(sim.GetErrorCode(), kTreeErrorMissingNode);
}

TEST_F(TreeSimTest, EndlessRunRaises1101) {
    global.Put({256, 0, {{kResult, 0, 0, {1}}}});
    Behavior behavior(nullptr, &global.file, nullptr);
    TestSim sim;
    // The two limits differ so that the count below shows which one applies: Run stops after 1000
    // primitives, not after 10.
    sim.SetStepLimits(10, 1000);
    EXPECT_FALSE(sim.Run(&behavior, 0, 256, nullptr));
    EXPECT_EQ(sim.GetErrorCode(), kTreeErrorTooManyIterations);
    EXPECT_EQ(sim.GetPrimitiveCount(), 1000);
}

TEST_F(TreeSimTest, PushCallNeedsASourceAndFrameQueriesAreBounded) {
    global.Put({256, 0, {{kResult, 0, 0, {2}}}, "Idle"});
    Behavior behavior(nullptr, &global.file, nullptr);
    TestSim sim;
    EXPECT_FALSE(sim.PushCall(nullptr, nullptr, 256));
    EXPECT_EQ(sim.GetFrame(0), nullptr);
    EXPECT_EQ(sim.GetCurrentOpcode(), -1);
    ASSERT_TRUE(sim.PushCall(&behavior, nullptr, 256));
    // A null source is accepted now that a frame is on the stack; on the empty stack above it was
    // refused.
    ASSERT_TRUE(sim.PushCall(nullptr, nullptr, 256));
    EXPECT_EQ(sim.GetFrame(2), nullptr);
    EXPECT_EQ(sim.GetFrame(-1), nullptr);
    EXPECT_EQ(sim.FindSourceEntryFrame(), sim.GetFrame(0));
    EXPECT_EQ(sim.GetFrameBelowRun(), sim.GetTopFrame());
    // The name comes back with its length in byte 0, so 256 bytes hold the longest one possible,
    // 255 characters.
    uint8_t name[256];
    sim.GetTopFrame()->GetTreeName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Idle");
    TreeStackFrame empty{};
    empty.GetTreeName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "No behavior");
    EXPECT_STREQ(GetTreeErrorText(1103), "Check tree primitive blocked completion.");
    EXPECT_EQ(GetTreeErrorText(42), nullptr);
}

// Damaged trees each stop the machine with a code and say which tree and why: the object's report adds
// the top frame's tree and file, so the why names only what the frame does not.
struct DamagedTreeCase {
    const char* name;
    std::vector<TestTree> trees;
    bool withPrivateFile;
    int16_t error;
    const char* why;  // "FILE" stands for the global file's path
};

// The code depends on where the machine finds the damage: 1001 when the main tree cannot start,
// 1102 when a called tree or a target node is not there, 1100 for a target below the defined ones,
// and 1000 for a negative switch entry.
const DamagedTreeCase kDamagedTrees[] = {
    {"CallOfATreeWithoutNodes",
     {{256, 0, {{257, 1, 1, {}}}}, {257, 0, {}, "Empty"}},
     false,
     1102,
     "tree 257 \"Empty\" in \"FILE\" has no nodes"},
    {"MainTreeWithoutNodes",
     {{256, 0, {}}},
     false,
     1001,
     "its main tree did not start: tree 256 in \"FILE\" has no nodes"},
    {"MainTreeMissing",
     {{300, 0, {{kResult, 0, 0, {2}}}}},
     false,
     1001,
     "its main tree did not start: tree 256 is not in \"FILE\""},
    {"CallOfAMissingTree", {{256, 0, {{300, 1, 1, {}}}}}, false, 1102, "tree 300 is not in \"FILE\""},
    {"CallIntoAScopeWithoutAFile",
     {{256, 0, {{4096, 1, 1, {}}}}},
     false,
     1102,
     "no behaviour file holds the scope of tree 4096"},
    {"CallOfAPrivateTreeMissingFromItsFile", {{256, 0, {{4100, 1, 1, {}}}}}, true, 1102, "tree 4100 is not in \""},
    {"TargetPastTheLastNode", {{256, 0, {{kResult, 9, 9, {1}}}}}, false, 1102, "the tree has no node 9 (it has 1)"},
    {"TargetBelowUndefined",
     {{256, 0, {{kResult, -9, -9, {1}}}}},
     false,
     1100,
     "a node of the tree goes to -9, which is neither a node nor true nor false"},
    {"SwitchCaseBeforeTheFirst",
     {{256, 0, {{257, 1, 1, {-5, 0, 0, 0}}}}, {257, 4, {{kResult, 0, 0, {2}}}}},
     false,
     1000,
     "tree 257 in \"FILE\" has no node -5 to enter (it has 1)"},
    {"ReturnIntoATargetPastTheEnd",
     {{256, 0, {{257, 5, 5, {}}}}, {257, 0, {{kResult, -2, -2, {1}}}}},
     false,
     1102,
     "the tree has no node 5 (it has 1)"},
};

class DamagedTreeTable : public ::testing::TestWithParam<DamagedTreeCase> {};

TEST_P(DamagedTreeTable, StopsAndSaysWhichTreeAndWhy) {
    const DamagedTreeCase& c = GetParam();
    TempFolder folder;
    TreeFile global(folder, "global.iff");
    // Created in every case but left empty, so when the behaviour is given it, tree 4100 is looked
    // up there and not found.
    TreeFile own(folder, "own.iff");
    for (const TestTree& tree : c.trees) {
        global.Put(tree);
    }
    Behavior behavior(nullptr, &global.file, c.withPrivateFile ? &own.file : nullptr);
    TestSim sim;
    sim.SetStepLimits(1000, 1000);
    (void)sim.ResetToTree(&behavior, 256);
    // Some cases have no main tree that can start, so the result of the reset is not checked.
    // Wherever the damage lies, the slice must end with exactly one report.
    EXPECT_TRUE(sim.RunSlice(0, false));
    EXPECT_EQ(sim.reported, std::vector<int16_t>{c.error});
    std::string why = c.why;
    if (const size_t at = why.find("FILE"); at != std::string::npos) {
        why.replace(at, 4, folder.File("global.iff"));
    }
    // Only the beginning is compared, as long as the expected text. The private file case relies
    // on this: its text stops at the quote before the path, which is not that of the global file.
    EXPECT_EQ(sim.GetErrorWhy().substr(0, why.size()), why);
    // A new start forgets the reason with the error.
    (void)sim.ResetToTree(&behavior, 256);
    EXPECT_EQ(sim.GetErrorCode(), 0);
    EXPECT_EQ(sim.GetErrorWhy(), "");
}

INSTANTIATE_TEST_SUITE_P(Trees, DamagedTreeTable, ::testing::ValuesIn(kDamagedTrees),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedTreeTest, ATreeRefusedAsDamagedIsNamedByItsCaller) {
    TempFolder folder;
    TreeFile global(folder, "global.iff");
    global.Put({256, 0, {{257, 1, 1, {}}}});
    Bytes lying = NativeTree({257, 0, {{kResult, -2, -2, {1}}}});
    // The low byte of the count sits at byte 2 in native order. Fifty nodes would need 612 bytes
    // and the resource has 24. The reset still succeeds, because the damage is met only when tree
    // 256 makes the call.
    lying[2] = 50;  // 50 nodes in a 1-node resource
    global.Put(257, lying, 1, "Lying");
    Behavior behavior(nullptr, &global.file, nullptr);
    TestSim sim;
    ASSERT_TRUE(sim.ResetToTree(&behavior, 256));
    EXPECT_TRUE(sim.RunSlice(0, false));
    EXPECT_EQ(sim.GetErrorCode(), kTreeErrorMissingNode);
    EXPECT_EQ(sim.GetErrorWhy(), "tree 257 \"Lying\" in \"" + folder.File("global.iff") + "\" is damaged and not run");
}

}  // namespace
