// The primitive executor: dispatch and the opcodes no plain object has, and the primitives that compute
// with numbers, some run by the machine itself to see how they yield and wake.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/house/Random.h"
#include "sim/tests/PrimitiveFixtures.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/world/Direction.h"

namespace primitive_test {
namespace {

// Runs primitives on fixture objects and checks their results, error codes and side effects. Most
// tests hand a single node to Execute or ErrorOf with "me" as the running object and "other" as
// its stack object; they set up temps, stack vars and data words first and read them back
// afterwards. Others put private trees in a file and let RunSlice or the simulator's tick run
// them, which shows where the machine stops and resumes. The fixture's frame is shared state:
// tests change its locals and stack object as they go, so the order of steps within a test
// matters.
class TraceListener : public Commander {
public:
    // Keeps the argument of the trace broadcasts alone, which the tests compare with the id of the
    // object that ran the Break.
    int16_t DoCommand(int16_t code, int32_t argument) override {
        if (code == kCmdTraceObject) {
            heard.push_back(argument);
        }
        return 0;
    }
    std::vector<int32_t> heard;
};

// Two pieces of furniture, with the first one's frame naming the second as stack object, and a
// tree file for the tests that need the machine.
class ExecutorTest : public PrimitiveTest {
protected:
    ExecutorTest() {
        me = Make(furniture);
        other = Make(furniture);
        frame = &me->PushFrame(other->GetId());
    }
    // The trees' behaviour goes before the file it reads.
    ~ExecutorTest() override {
        // The objects go first, while the behaviour their frames may be running still exists.
        module.Clear();
        furniture.definition.behavior.reset();
    }
    // Gives the furniture a behaviour of private trees, for tests that run the machine.
    void GiveTrees(std::initializer_list<TestTree> trees) {
        for (const TestTree& tree : trees) {
            file.Put(tree);
        }
        // The behaviour reads from the file by pointer, so the file must outlive it. Objects enter
        // these trees through ResetToTree, which has to come after this call.
        furniture.definition.behavior = std::make_unique<LayerBehavior>(nullptr, nullptr, &file.file, nullptr);
    }

    ProbeObject* me;
    ProbeObject* other;
    // The frame that Execute works on when "me" runs. Tests that need another stack object change
    // this frame or push one on another object.
    TreeStackFrame* frame;
    // Declared before the file, which is made inside it and is therefore destroyed first.
    TempFolder folder;
    TreeFile file{folder, "Trees.iff"};
};

TEST_F(ExecutorTest, OpcodesOfPeopleAndOfNoObjectRaiseFiveAndStillCount) {
    const int16_t unsupported[] = {3, 9, 10, 17, 22, 26, 27, 28, 32, 34, 38, 41, 44, 45, 47, 50, 255};
    int32_t count = me->GetPrimitiveCount();
    for (int16_t opcode : unsupported) {
        EXPECT_EQ(ErrorOf(me, Node(opcode)), kPrimErrorUnsupportedOpcode) << opcode;
        // Each failed call must add exactly one, so a primitive is counted even when it raises an
        // error.
        EXPECT_EQ(me->GetPrimitiveCount(), ++count) << opcode;
    }
}

TEST_F(ExecutorTest, IdleCountsItsStackVarDownAndYieldsCountingTheIdleWord) {
    frame->locals[1] = 2;
    // With 2 in the stack var, Idle yields twice, leaving 1 and then 0, and the third call finds 0
    // and answers true. The idle word goes down with the two yields and then stays at 0.
    me->Data()[kDataIdleCountdown] = 2;
    const int32_t results[] = {kPrimYield, kPrimYield, kPrimTrue, kPrimTrue};
    const int16_t counters[] = {1, 0, 0, 0};
    const int16_t idleWords[] = {1, 0, 0, 0};
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(Execute(me, Node(kOpIdle, 1)), results[step]) << step;
        EXPECT_EQ(frame->locals[1], counters[step]) << step;
        EXPECT_EQ(me->Data()[kDataIdleCountdown], idleWords[step]) << step;
    }
    // Only a yield of 2 counts: false and the break's yield do not.
    me->Data()[kDataIdleCountdown] = 3;
    EXPECT_EQ(Execute(me, Expression(kSourceLiteral, 1, kExprGreater, kSourceLiteral, 2)), kPrimFalse);
    EXPECT_EQ(Execute(me, Node(kOpBreak, 1, kSourceLiteral)), kPrimBreak);
    EXPECT_EQ(me->Data()[kDataIdleCountdown], 3);
    // A frame has stack vars 0 to 3, so both neighbours of that range are refused.
    EXPECT_EQ(ErrorOf(me, Node(kOpIdle, 4)), kPrimErrorStackVarIndex);
    EXPECT_EQ(ErrorOf(me, Node(kOpIdle, -1)), kPrimErrorStackVarIndex);
}

TEST_F(ExecutorTest, RandomDrawsFromTheGeneratorModuloTheLimit) {
    struct Case {
        uint32_t seed;
        int16_t limit;
    } cases[] = {{0, 6}, {1, 6}, {0xDEADBEEF, 6}, {12345, 32767}, {77, -1}, {0xFFFFFFFF, -300}, {5, 1}};
    for (const Case& c : cases) {
        // The generator: p = seed * 1103515245 + 12345; the new seed is p mod 2^32, the draw bits 16-47.
        const uint64_t p = static_cast<uint64_t>(c.seed) * 1103515245u + 12345u;
        // The product needs 64 bits, as the draw takes bits up to 47. Seed 1 gives p = 1103527590,
        // a draw of 16838 and, modulo 6, the value 2.
        const auto draw = static_cast<uint32_t>(p >> 16);
        // The limit is widened with its sign and then taken as unsigned, so -1 divides by
        // 0xFFFFFFFF. The remainder is cut to 16 bits and may come out negative.
        const auto expected = static_cast<int16_t>(draw % static_cast<uint32_t>(static_cast<int32_t>(c.limit)));
        SetRandomSeed(c.seed);
        me->Attributes()[2] = c.limit;
        EXPECT_EQ(Execute(me, Node(kOpRandom, 4, kSourceMyTemp, 2, kSourceMyAttribute)), kPrimTrue);
        EXPECT_EQ(me->Temps()[4], expected) << c.seed << " % " << c.limit;
        EXPECT_EQ(GetRandomSeed(), static_cast<uint32_t>(p)) << c.seed;
    }
    // With a small positive limit the result stays from 0 to limit - 1.
    for (uint32_t seed = 0; seed < 50; ++seed) {
        SetRandomSeed(seed);
        Execute(me, Node(kOpRandom, 0, kSourceMyTemp, 6, kSourceLiteral));
        EXPECT_GE(me->Temps()[0], 0);
        EXPECT_LT(me->Temps()[0], 6);
    }
    EXPECT_EQ(ErrorOf(me, Node(kOpRandom, 0, kSourceMyTemp, 0, kSourceLiteral)), kPrimErrorRandomLimit);
    // The zero limit is reported ahead of the literal that cannot be written to; only with a good
    // limit does the destination's error show.
    EXPECT_EQ(ErrorOf(me, Node(kOpRandom, 0, kSourceLiteral, 0, kSourceLiteral)), kPrimErrorRandomLimit);
    EXPECT_EQ(ErrorOf(me, Node(kOpRandom, 0, kSourceLiteral, 6, kSourceLiteral)), kPrimErrorNotWritable);
}

TEST_F(ExecutorTest, DistanceToCountsTilesAlongBothAxes) {
    // A tile is 16 units, and the steps along both axes are added. In the first row 40 and 56 lie
    // in tiles 2 and 3, 80 and 16 in tiles 5 and 1, so the distance is 3 + 2 = 5.
    struct Case {
        int32_t myV, myH, otherV, otherH;
        int16_t tiles;
    } cases[] = {
        {8 + 16 * 2, 8 + 16 * 3, 16 * 5, 16 * 1, 5},
        {0, 0, 15, 15, 0},  // the same tile
        {-16, -16, 0, 0, 2},
        {16 * 60, 0, 0, 16 * 60 + 15, 120},
    };
    for (const Case& c : cases) {
        me->Put(c.myV, c.myH);
        other->Put(c.otherV, c.otherH);
        EXPECT_EQ(Execute(me, Node(kOpDistanceTo, 7)), kPrimTrue);
        EXPECT_EQ(me->Temps()[7], c.tiles) << c.myV << "," << c.myH << " to " << c.otherV << "," << c.otherH;
    }
    EXPECT_EQ(ErrorOf(me, Node(kOpDistanceTo, 8)), kPrimErrorTempIndex);
    // Without a stack object the answer is false rather than an error, and the temp keeps its 99.
    frame->stackObjectId = 0;
    me->Temps()[7] = 99;
    EXPECT_EQ(Execute(me, Node(kOpDistanceTo, 7)), kPrimFalse);
    EXPECT_EQ(me->Temps()[7], 99);
}

TEST(DirectionOfOffsetTest, EightSectorsWithTheirBoundaries) {
    // Negative dv is north and negative dh is west. A direction is straight when one offset
    // outweighs the other by more than two to one: for dh 10, dv 21 is south and dv 4 is east,
    // while 5 to 20 is diagonal.
    struct Case {
        int32_t dh, dv;
        int16_t direction;
    } cases[] = {
        {0, -16, kDirNorth},     {16, -16, kDirNorthEast}, {16, 0, kDirEast},  {16, 16, kDirSouthEast},
        {0, 16, kDirSouth},      {-16, 16, kDirSouthWest}, {-16, 0, kDirWest}, {-16, -16, kDirNorthWest},
        {10, 20, kDirSouthEast},                            // |dv| exactly twice |dh| is still diagonal
        {10, 21, kDirSouth},     {10, 5, kDirSouthEast},    // |dv| exactly half |dh| is diagonal
        {10, 4, kDirEast},       {-11, -5, kDirNorthWest},  // half of 11 is 5
        {0, 0, kDirSouthEast},   {-1, 0, kDirSouthWest},
    };
    // Zero counts as positive, so no offset at all gives south-east. For -1, 0 the half of 1
    // rounds down to 0, which dv is not below, so the result is diagonal instead of west.
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionOfOffset(c.dh, c.dv), c.direction) << c.dh << "," << c.dv;
    }
}

TEST_F(ExecutorTest, DirectionToWritesTheFacingTowardTheStackObject) {
    me->Put(16 * 10, 16 * 10);
    // The vertical offset is -16 and the horizontal one 16, which makes north-east.
    other->Put(16 * 9, 16 * 11);  // up and to the right
    EXPECT_EQ(Execute(me, Node(kOpDirectionTo, 3, kSourceMyData)), kPrimTrue);
    EXPECT_EQ(me->Data()[3], kDirNorthEast);
    EXPECT_EQ(ErrorOf(me, Node(kOpDirectionTo, 3, kSourceLiteral)), kPrimErrorNotWritable);
    frame->stackObjectId = 0;
    // The same node as above now reports the missing stack object, which is checked before the
    // destination.
    EXPECT_EQ(ErrorOf(me, Node(kOpDirectionTo, 3, kSourceLiteral)), kPrimErrorNoStackObject);
}

TEST_F(ExecutorTest, BreakYieldsEverySliceUntilItsValueClears) {
    // Node 0 breaks on attribute 0 and goes on to node 1 when it answers true.
    GiveTrees({{4096, 0, {{kOpBreak, 1, -3, {0, kSourceMyAttribute, 0, 0}}, {kOpIdle, 1, -3, {0, 0, 0, 0}}}}});
    ProbeObject* runner = Make(furniture);
    ASSERT_TRUE(runner->ResetToTree(furniture.definition.GetBehavior(), 4096));
    runner->Attributes()[0] = 1;
    TraceListener tracer;
    // Each slice runs the Break once, yields and leaves the frame on node 0, so the next slice
    // meets it again. Three slices therefore make three traces.
    for (int slice = 0; slice < 3; ++slice) {
        EXPECT_TRUE(runner->RunSlice(0, false)) << slice;
        EXPECT_EQ(runner->GetTopFrame()->node, 0) << slice;
    }
    EXPECT_EQ(tracer.heard, std::vector<int32_t>(3, runner->GetId()));
    EXPECT_EQ(runner->GetErrorCode(), 0);
    // With the value cleared Break answers true: the frame moves to node 1 and no fourth trace is
    // sent.
    runner->Attributes()[0] = 0;
    EXPECT_FALSE(runner->RunSlice(0, true));
    EXPECT_EQ(runner->GetTopFrame()->node, 1);
    EXPECT_EQ(tracer.heard.size(), 3u);
}

TEST_F(ExecutorTest, WakeEndsTheIdleOfTheStackObject) {
    // The first tree is a lone Idle on stack var 0 that returns true when it ends. The second has
    // an expression in that place, so an object in it is not idling.
    GiveTrees({{4096, 0, {{kOpIdle, -2, -3, {0, 0, 0, 0}}}}, {4097, 0, {{kOpExpression, -2, -2, {0, 0, 0, 0}}}}});
    ProbeObject* sleeper = Make(furniture);
    ASSERT_TRUE(sleeper->ResetToTree(furniture.definition.GetBehavior(), 4096));
    sleeper->GetTopFrame()->locals[0] = 50;
    EXPECT_TRUE(sleeper->RunSlice(0, false));
    EXPECT_EQ(sleeper->GetTopFrame()->locals[0], 49);

    // The frame belongs to "me", but its stack object is the sleeper, whose stack var Wake clears
    // from 49 to 0.
    frame->stackObjectId = sleeper->GetId();
    EXPECT_EQ(Execute(me, Node(kOpWake)), kPrimTrue);
    EXPECT_EQ(sleeper->GetTopFrame()->locals[0], 0);
    // Wake itself does not move the sleeper on; its own next slice finds the zero and leaves the
    // tree.
    EXPECT_FALSE(sleeper->RunSlice(0, true));
    EXPECT_EQ(sleeper->GetTopFrame()->node, kTreeReturnTrue);  // the idle ended

    ProbeObject* busy = Make(furniture);  // not idling: its stack var stays
    ASSERT_TRUE(busy->ResetToTree(furniture.definition.GetBehavior(), 4097));
    busy->GetTopFrame()->locals[0] = 50;
    frame->stackObjectId = busy->GetId();
    EXPECT_EQ(Execute(me, Node(kOpWake)), kPrimTrue);
    EXPECT_EQ(busy->GetTopFrame()->locals[0], 50);

    frame->stackObjectId = 0;
    EXPECT_EQ(ErrorOf(me, Node(kOpWake)), kPrimErrorNoStackObject);
}

TEST_F(ExecutorTest, GlobalSimCallAsksTheSimulatorToEndTheTick) {
    // The request counts only when it is made during the tick's pass over the objects.
    GiveTrees({{4096,
                0,
                {{kOpGlobalSimCall, 1, -3, {0, 0, 0, 0}},
                 {kOpExpression, 2, -3, {0, 9, Bytes2(0, kExprAssign), Bytes2(kSourceStackVar, kSourceLiteral)}},
                 {kOpIdle, 1, -3, {0, 0, 0, 0}}}}});
    // The tick should find the runner alone. The fixture's object and frame pointers are not used
    // after this.
    module.Clear();
    ProbeObject* runner = Make(furniture);
    ASSERT_TRUE(runner->ResetToTree(furniture.definition.GetBehavior(), 4096));
    simulator.Reset(&module);
    simulator.SetSpeed(1);
    // The runner makes its request at node 0, sets stack var 0 to 9 and then idles on it, so it
    // yields instead of running on.
    simulator.Tick(nullptr);
    EXPECT_EQ(runner->GetErrorCode(), 0);
    EXPECT_EQ(simulator.GetGlobal(kGlobalEndOfTickRequested), 1);

    // Called directly with operand 1 in place of the tree's 0, the primitive raises its error.
    ProbeObject* caller = Make(furniture);
    caller->PushFrame(0);
    EXPECT_EQ(ErrorOf(caller, Node(kOpGlobalSimCall, 1)), kPrimErrorGlobalSimCall);
}

TEST_F(ExecutorTest, SubtractFromBudgetPaysWhatTheFundsAllow) {
    // Mode 0 takes the amount as it stands, and mode 1 takes it from the stack var of that number.
    // Paying all 1000 succeeds and leaves 0, 1001 is refused and leaves the funds alone, and an
    // amount of -50 adds 50.
    struct Case {
        int16_t mode;
        int16_t amount;  // or the stack var holding it
        int16_t stackVar2;
        int32_t result;
        int32_t funds;
    } cases[] = {
        {0, 300, 0, kPrimTrue, 700}, {0, 1001, 0, kPrimFalse, 1000}, {0, 1000, 0, kPrimTrue, 0},
        {1, 2, 1000, kPrimTrue, 0},  {1, 2, 1001, kPrimFalse, 1000}, {0, -50, 0, kPrimTrue, 1050},
    };
    for (const Case& c : cases) {
        simulator.SetFunds(1000);
        frame->locals[2] = c.stackVar2;
        EXPECT_EQ(Execute(me, Node(kOpSubtractFromBudget, c.mode, c.amount)), c.result) << c.mode << " " << c.amount;
        EXPECT_EQ(simulator.GetFunds(), c.funds) << c.mode << " " << c.amount;
    }
    // In mode 1 the second operand is a stack var number, so 4 and -1 are errors here, though mode
    // 0 accepts them as amounts.
    EXPECT_EQ(ErrorOf(me, Node(kOpSubtractFromBudget, 1, 4)), kPrimErrorStackVarIndex);
    EXPECT_EQ(ErrorOf(me, Node(kOpSubtractFromBudget, 1, -1)), kPrimErrorStackVarIndex);
    module.SetSimulator(nullptr);
    EXPECT_EQ(Execute(me, Node(kOpSubtractFromBudget, 0, 1)), kPrimFalse);  // no household to pay
}

// Bytes 0-4: set, variable number, stack var, whose table toward whom, fail if missing.
BehaviorTreeNode Relationship(bool set, int number, int stackVar, int whose, bool failIfMissing) {
    // Each Bytes2 fills one operand word, its first argument in the lower byte, so the number of
    // the variable lands in byte 1 and the choice of table in byte 3.
    return Node(kOpRelationshipVariable, Bytes2(set ? 1 : 0, number), Bytes2(stackVar, whose), failIfMissing ? 1 : 0);
}

TEST_F(ExecutorTest, RelationshipVariableReadsAndWritesTheChosenTable) {
    ProbeObject* third = Make(furniture);
    // Choices 2 and 3 take their second object from stack var 0.
    frame->locals[0] = third->GetId();
    // Choice 0 is my table toward the stack object and 1 the reverse; 2 is the stack object's
    // table toward the object in stack var 0 and 3 the reverse.
    struct Case {
        int whose;
        cXObject* owner;
        cXObject* toward;
    } cases[] = {{0, me, other}, {1, other, me}, {2, other, third}, {3, third, other}};
    for (const Case& c : cases) {
        // Each case writes its own value, 70 to 73, so a value in the wrong table would show.
        frame->locals[1] = static_cast<int16_t>(70 + c.whose);
        EXPECT_EQ(Execute(me, Relationship(true, 2, 1, c.whose, false)), kPrimTrue) << c.whose;
        EXPECT_EQ(c.owner->Relationships().GetCount(c.toward->GetId()), 3) << c.whose;  // grown with zeros
        EXPECT_EQ(c.owner->Relationships().GetValue(c.toward->GetId(), 2), 70 + c.whose) << c.whose;
        // Overwritten before reading, so the value checked below can only come from the table.
        frame->locals[3] = -1;
        EXPECT_EQ(Execute(me, Relationship(false, 2, 3, c.whose, true)), kPrimTrue) << c.whose;
        EXPECT_EQ(frame->locals[3], 70 + c.whose) << c.whose;
    }
    // A variable past the entry's values: with byte 4 the answer is false and nothing grows.
    EXPECT_EQ(Execute(me, Relationship(false, 3, 3, 0, true)), kPrimFalse);
    EXPECT_EQ(me->Relationships().GetCount(other->GetId()), 3);
    // The variable number is a byte read unsigned: 200 grows the entry to 201 values, never a negative count.
    frame->locals[3] = 5;
    EXPECT_EQ(Execute(me, Relationship(false, 200, 3, 0, false)), kPrimTrue);
    EXPECT_EQ(me->Relationships().GetCount(other->GetId()), 201);
    // The value that was grown is zero, and reading it replaces the 5.
    EXPECT_EQ(frame->locals[3], 0);

    EXPECT_EQ(ErrorOf(me, Relationship(false, 0, 4, 0, false)), kPrimErrorStackVarIndex);
    // A table choice past 3 is reported as a missing stack object, as is an id that names no
    // object.
    EXPECT_EQ(ErrorOf(me, Relationship(false, 0, 0, 4, false)), kPrimErrorNoStackObject);
    frame->locals[0] = 99;  // names no object
    EXPECT_EQ(ErrorOf(me, Relationship(false, 0, 1, 2, false)), kPrimErrorNoStackObject);
    frame->stackObjectId = 0;
    EXPECT_EQ(ErrorOf(me, Relationship(false, 0, 1, 0, false)), kPrimErrorNoStackObject);
}

TEST_F(ExecutorTest, GetTreeTableValueReadsTheFoundInteractionOfTheStackObject) {
    TreeTable* table = other->GiveTreeTable();
    // The table gets a single entry, so 0 is the only interaction number that finds one.
    ASSERT_TRUE(table->AddEntry(4100, 4101));
    table->GetEntry(0)->SetMotive(3, 33);
    struct Case {
        int16_t found;  // my kDataFoundInteraction
        int16_t motive;
        int32_t result;
    } cases[] = {{0, 3, kPrimTrue}, {1, 3, kPrimFalse}, {-1, 3, kPrimFalse}, {0, 16, kPrimFalse}, {0, -1, kPrimFalse}};
    for (const Case& c : cases) {
        // The number of the interaction comes from my data, the table from the stack object. A
        // number outside the table or a motive outside 0 to 15 answers false.
        me->Data()[kDataFoundInteraction] = c.found;
        // A value the table does not hold, so a failed lookup can be seen to leave the temp alone.
        me->Temps()[5] = -7;
        EXPECT_EQ(Execute(me, Node(kOpGetTreeTableValue, c.motive, 5)), c.result) << c.found << " " << c.motive;
        EXPECT_EQ(me->Temps()[5], c.result == kPrimTrue ? 33 : -7) << c.found << " " << c.motive;
    }
    me->Data()[kDataFoundInteraction] = 0;
    // Unlike a bad motive number, a bad temp number is an error.
    EXPECT_EQ(ErrorOf(me, Node(kOpGetTreeTableValue, 3, 8)), kPrimErrorTempIndex);
    frame->stackObjectId = me->GetId();  // an object without a table
    EXPECT_EQ(Execute(me, Node(kOpGetTreeTableValue, 3, 5)), kPrimFalse);
    frame->stackObjectId = 0;
    EXPECT_EQ(Execute(me, Node(kOpGetTreeTableValue, 3, 5)), kPrimFalse);
}

TEST_F(ExecutorTest, MotiveExpressionComparesAndSetsAPersonsMotive) {
    ProbeObject* sim = MakePerson(true);
    sim->PushFrame(other->GetId());
    sim->Temps()[2] = 5;  // the motive number
    // Against 10, a motive of 10.25 passes operator 0 and fails 1 and 2. Operators 3, 4 and 5 add,
    // subtract and set. The fraction shows that the comparison does not round the motive first.
    struct Case {
        int16_t op;
        int32_t result;
        float after;
    } cases[] = {{0, kPrimTrue, 10.25f}, {1, kPrimFalse, 10.25f}, {2, kPrimFalse, 10.25f},
                 {3, kPrimTrue, 20.25f}, {4, kPrimTrue, 0.25f},   {5, kPrimTrue, 10.0f}};
    for (const Case& c : cases) {
        sim->motives[5] = 10.25f;
        EXPECT_EQ(Execute(sim, Node(kOpMotiveExpression, Bytes2(0, 2), kSourceLiteral, 10, c.op)), c.result) << c.op;
        EXPECT_FLOAT_EQ(sim->motives[5], c.after) << c.op;
    }
    sim->motives[5] = 0.0f;
    EXPECT_EQ(Execute(sim, Node(kOpMotiveExpression, Bytes2(0, 2), kSourceLiteral, 150, 5)), kPrimTrue);
    EXPECT_FLOAT_EQ(sim->motives[5], 150.0f);  // stored as given

    // Byte 0 chooses whose motive is used, here the stack object's; the temp holding the motive
    // number is still the running object's.
    frame->stackObjectId = sim->GetId();
    me->Temps()[0] = 5;
    EXPECT_EQ(Execute(me, Node(kOpMotiveExpression, Bytes2(1, 0), kSourceLiteral, 7, 5)), kPrimTrue);
    EXPECT_FLOAT_EQ(sim->motives[5], 7.0f);  // the stack object's motive, numbered by my temp

    // A valid temp with a motive number past 15 gives the data index error, while temp 8 gives the
    // temp error.
    sim->Temps()[3] = 16;
    ProbeObject* without = MakePerson(false);
    without->PushFrame(0);
    // Motive 1 is a valid number, so what fails is the object itself. Furniture gets a different
    // code for the same choice.
    without->Temps()[0] = 1;
    const struct {
        ProbeObject* object;
        BehaviorTreeNode node;
        int16_t code;
    } errors[] = {
        {sim, Node(kOpMotiveExpression, Bytes2(0, 2), kSourceLiteral, 1, 6), kPrimErrorUnknownOperator},
        {sim, Node(kOpMotiveExpression, Bytes2(0, 3), kSourceLiteral, 1, 0), kPrimErrorDataIndex},
        {sim, Node(kOpMotiveExpression, Bytes2(0, 8), kSourceLiteral, 1, 0), kPrimErrorTempIndex},
        {sim, Node(kOpMotiveExpression, Bytes2(1, 2), kSourceLiteral, 1, 0), kPrimErrorStackObjectMissing},
        {sim, Node(kOpMotiveExpression, Bytes2(2, 2), kSourceLiteral, 1, 0), kPrimErrorStackObjectMissing},
        {sim, Node(kOpMotiveExpression, Bytes2(3, 2), kSourceLiteral, 1, 0), kPrimErrorStackObjectMissing},
        {me, Node(kOpMotiveExpression, Bytes2(0, 0), kSourceLiteral, 1, 0), kPrimErrorStackObjectMissing},
        {without, Node(kOpMotiveExpression, Bytes2(0, 0), kSourceLiteral, 1, 0), kPrimErrorNotAPerson},
    };
    for (const auto& e : errors) {
        EXPECT_EQ(ErrorOf(e.object, e.node), e.code);
    }
}

TEST_F(ExecutorTest, FindWorstMotivesFillsTheTempsWorstFirst) {
    ProbeObject* sim = MakePerson(true);
    sim->PushFrame(other->GetId());
    // Motives 0 to 4, 10 and 12 stand at zero and belong in none of the results, though zero is
    // worse than the 0.5 of motive 9.
    const float values[16] = {0, 0, 0, 0, 0, 10, -20, 30, -50, 0.5f, 0, 5, 0, -5, 40, -10};
    std::copy(std::begin(values), std::end(values), sim->motives);
    struct Case {
        // Set 1 offers four motives, with -10, -5, 5 and 40, so the fifth temp is filled with -1.
        // Set 2 ranks motives 5 to 9, from -50 up to 30.
        int16_t set;
        std::vector<int16_t> temps;
    } cases[] = {{0, {8, 6, 15, 13, 9}}, {1, {15, 13, 11, 14, -1}}, {2, {8, 6, 9, 5, 7}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Execute(sim, Node(kOpFindWorstMotives, 0, 0, 0, c.set)), kPrimTrue) << c.set;
        EXPECT_EQ(std::vector<int16_t>(sim->Temps(), sim->Temps() + 5), c.temps) << c.set;
    }
    frame->stackObjectId = sim->GetId();
    // The motives are the stack object's, but the numbers go to the temps of the object that runs
    // the primitive.
    EXPECT_EQ(Execute(me, Node(kOpFindWorstMotives, 0, 0, 1, 2)), kPrimTrue);  // the stack object's motives
    EXPECT_EQ(std::vector<int16_t>(me->Temps(), me->Temps() + 5), (std::vector<int16_t>{8, 6, 9, 5, 7}));

    ProbeObject* without = MakePerson(false);
    without->PushFrame(0);
    EXPECT_EQ(ErrorOf(sim, Node(kOpFindWorstMotives, 0, 0, 0, 3)), kPrimErrorMotiveSet);
    EXPECT_EQ(ErrorOf(sim, Node(kOpFindWorstMotives, 0, 0, 1, 0)), kPrimErrorStackObjectMissing);  // not a person
    EXPECT_EQ(ErrorOf(sim, Node(kOpFindWorstMotives, 0, 0, 2, 0)), kPrimErrorStackObjectMissing);  // nothing held
    EXPECT_EQ(ErrorOf(without, Node(kOpFindWorstMotives, 0, 0, 0, 0)), kPrimErrorNotAPerson);
}

TEST_F(ExecutorTest, BreakBroadcastsTheTraceOnlyForANonZeroValue) {
    // Listening starts with construction, so it must exist before the first Break runs.
    TraceListener tracer;
    EXPECT_EQ(Execute(me, Node(kOpBreak, 0, kSourceLiteral)), kPrimTrue);
    EXPECT_TRUE(tracer.heard.empty());
    // A negative value counts as set too, and the broadcast carries the id of the object that ran
    // the Break.
    EXPECT_EQ(Execute(me, Node(kOpBreak, -3, kSourceLiteral)), kPrimBreak);
    EXPECT_EQ(tracer.heard, std::vector<int32_t>{me->GetId()});
    EXPECT_EQ(ErrorOf(me, Node(kOpBreak, 0, 99)), kPrimErrorUnknownSource);
}

}  // namespace
}  // namespace primitive_test
