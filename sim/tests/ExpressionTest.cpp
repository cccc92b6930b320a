// The operand sources and the "Expression" operators: what each source reads and writes, the errors of
// sources and operators and the order in which they are raised, and motives as clamped floats.
#include <gtest/gtest.h>

#include "sim/tests/PrimitiveFixtures.h"
#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/world/RoomManager.h"

namespace primitive_test {
namespace {

// A person-type object without motives or person data is no person.
constexpr int16_t kNotBuilt = kPrimErrorNotAPerson;

// Sets up three pieces of furniture that the operand sources can all reach from me: me itself, the
// stack object named by its top frame, and the object held in its first container slot. Tests
// compare both values and cell addresses with these objects.
class ExpressionTest : public PrimitiveTest {
protected:
    ExpressionTest() {
        me = Make(furniture);
        stackObject = Make(furniture);
        held = Make(furniture);
        // Distinct values everywhere, so that a source reading the wrong cell shows.
        for (int16_t i = 0; i < cXObject::kAttributeCount; ++i) {
            me->Attributes()[i] = static_cast<int16_t>(100 + i);
            stackObject->Attributes()[i] = static_cast<int16_t>(200 + i);
            held->Attributes()[i] = static_cast<int16_t>(300 + i);
            // The loop runs over the attribute count but fills temps as well. That works because
            // both have eight cells: index 7 is valid and index 8 is an error for either.
            me->Temps()[i] = static_cast<int16_t>(110 + i);
            stackObject->Temps()[i] = static_cast<int16_t>(210 + i);
        }
        for (int16_t i = 0; i < cXObject::kDataCount; ++i) {
            me->Data()[i] = static_cast<int16_t>(1000 + i);
            stackObject->Data()[i] = static_cast<int16_t>(2000 + i);
            held->Data()[i] = static_cast<int16_t>(3000 + i);
        }
        // The held object is found through this id, so a test that overwrites the slot has to put
        // it back before it uses a held-object source again.
        me->GetFirstContainerSlot()->contained = held->GetId();
        // Stack var 2 holds 5, a valid attribute number, for the source that takes its attribute
        // index from a stack var.
        frame = &me->PushFrame(stackObject->GetId(), {40, 41, 5, 43});
        simulator.SetGlobal(5, 55);
        InteractionTest::GetCurrentInteractionEntry()->SetMotive(3, 77);
    }
    // Reads a source as me. The optional pointers receive the address of the cell behind the
    // value, as a word or as a motive, so that tests can see whether it is writable.
    int16_t Read(int16_t source, int16_t index, int16_t** word = nullptr, float** motive = nullptr) {
        return me->GetData(source, index, word, motive);
    }

    ProbeObject* me;
    ProbeObject* stackObject;
    ProbeObject* held;
    TreeStackFrame* frame;
};

// Each row puts lhs in temp 0, runs one operator against a literal, and checks both the result and
// what temp 0 holds afterwards. Flags are numbered from 1, so flag 5 is bit 4, or 0x10, and
// clearing flag 16 in -1 leaves 0x7FFF, which is 32767. Adding 1 to 32767 wraps to -32768. For -7
// modulo -3 the result is 1, where the C++ remainder would be -1, so the operator can't be
// replaced by a plain %.
TEST_F(ExpressionTest, OperatorsOnAWord) {
    struct Case {
        int16_t lhs;
        int op;
        int16_t rhs;
        // Comparisons and flag tests leave the word as it was. Increment-and-less stores the
        // raised value whether or not the comparison holds: 4 becomes 5 even though 5 is not less
        // than 5.
        int16_t after;
        int32_t result;
    } cases[] = {
        {5, kExprGreater, 3, 5, kPrimTrue},
        {3, kExprGreater, 5, 3, kPrimFalse},
        {3, kExprLess, 5, 3, kPrimTrue},
        {5, kExprEqual, 5, 5, kPrimTrue},
        {5, kExprEqual, -5, 5, kPrimFalse},
        {32767, kExprAdd, 1, -32768, kPrimTrue},
        {-5, kExprSubtract, 7, -12, kPrimTrue},
        {9, kExprAssign, -2, -2, kPrimTrue},
        {300, kExprMultiply, 300, 24464, kPrimTrue},  // 90000 keeps its low 16 bits
        {-7, kExprDivide, 2, -3, kPrimTrue},          // toward zero
        {7, kExprDivide, -2, -3, kPrimTrue},
        {-32768, kExprFlagIsSet, 16, -32768, kPrimTrue},  // flag 16 is bit 15
        {0x10, kExprFlagIsSet, 5, 0x10, kPrimTrue},
        {0x10, kExprFlagIsSet, 4, 0x10, kPrimFalse},
        {0, kExprSetFlag, 1, 1, kPrimTrue},
        {-1, kExprClearFlag, 16, 32767, kPrimTrue},
        {4, kExprIncrementAndLess, 5, 5, kPrimFalse},
        {3, kExprIncrementAndLess, 5, 4, kPrimTrue},
        {-7, kExprModulo, -3, 1, kPrimTrue},
        {7, kExprModulo, 3, 1, kPrimTrue},
    };
    for (const Case& c : cases) {
        // Each row sets the word afresh, since the row before may have changed it.
        me->Temps()[0] = c.lhs;
        EXPECT_EQ(Execute(me, Expression(kSourceMyTemp, 0, c.op, kSourceLiteral, c.rhs)), c.result)
            << c.lhs << " op " << c.op << " " << c.rhs;
        EXPECT_EQ(me->Temps()[0], c.after) << c.lhs << " op " << c.op << " " << c.rhs;
    }
}

// Many rows contain two mistakes at once, and the expected code shows which one is noticed first.
// Divide looks at a zero divisor before it asks whether the left side is writable, while modulo
// does it the other way round. Setting a flag checks the flag number first. Merging these checks
// into one shared step would change the codes that are raised.
TEST_F(ExpressionTest, OperatorErrorsComeInTheirOrder) {
    struct Case {
        int lhsSource;
        int16_t lhsIndex;
        // A plain int, so that a row can also hold 13 and 255, which name no operator.
        int op;
        int rhsSource;
        int16_t rhsIndex;
        int16_t code;
    } cases[] = {
        {kSourceMyTemp, 0, 13, kSourceLiteral, 1, kPrimErrorUnknownOperator},
        {kSourceMyTemp, 0, 255, kSourceLiteral, 1, kPrimErrorUnknownOperator},
        {kSourceLiteral, 5, kExprDivide, kSourceLiteral, 0, kPrimErrorDivideByZero},  // 38 before 19
        {kSourceLiteral, 5, kExprModulo, kSourceLiteral, 0, kPrimErrorNotWritable},   // 19 before 38
        {kSourceMyTemp, 0, kExprModulo, kSourceLiteral, 0, kPrimErrorDivideByZero},
        {kSourceLiteral, 5, kExprSetFlag, kSourceLiteral, 17, kPrimErrorFlagNumber},  // 13 before 19
        {kSourceLiteral, 5, kExprClearFlag, kSourceLiteral, 3, kPrimErrorNotWritable},
        {kSourceMyTemp, 0, kExprSetFlag, kSourceLiteral, 0, kPrimErrorFlagNumber},
        {kSourceMyTemp, 0, kExprFlagIsSet, kSourceLiteral, 17, kPrimErrorFlagNumber},
        {kSourceMyTemp, 0, kExprClearFlag, kSourceLiteral, -1, kPrimErrorFlagNumber},
        {kSourceLiteral, 5, kExprAssign, kSourceLiteral, 1, kPrimErrorNotWritable},
        {kSourceGlobal, 5, kExprAdd, kSourceLiteral, 1, kPrimErrorNotWritable},
        {kSourceStackObjectDefinition, 9, kExprIncrementAndLess, kSourceLiteral, 1, kPrimErrorNotWritable},
        {kSourceMyTemp, 9, kExprAssign, kSourceStackVar, 7, kPrimErrorStackVarIndex},  // the RHS is read first
        {kSourceMyTemp, 9, kExprAssign, kSourceLiteral, 7, kPrimErrorTempIndex},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(me, Expression(c.lhsSource, c.lhsIndex, c.op, c.rhsSource, c.rhsIndex)), c.code)
            << c.lhsSource << "/" << c.lhsIndex << " op " << c.op << " " << c.rhsSource << "/" << c.rhsIndex;
    }
}

// Checks for each listed source the value it reads, the address it hands out, and whether an
// assignment through it arrives. Data index 12 is a special case: it leads to the id in container
// slot 0, so for me it gives the held object's id and not the 1012 stored in data word 12. For the
// stack object, whose slot is empty, it gives 0.
TEST_F(ExpressionTest, EachSourceReadsItsCellAndWritesItWhenWritable) {
    // The source that goes through a temp then reads temp 6, which holds 116, when asked for index
    // 1.
    me->Temps()[1] = 6;  // temp 1 names temp 6
    // The same entry the fixture gave the value 77 for motive 3.
    TreeTableEntry* entry = InteractionTest::GetCurrentInteractionEntry();
    struct Case {
        int16_t source;
        int16_t index;
        int16_t* cell;  // null: read only
        int16_t value;
    } cases[] = {
        {kSourceMyAttribute, 7, &me->Attributes()[7], 107},
        {kSourceStackObjectAttribute, 0, &stackObject->Attributes()[0], 200},
        {kSourceHeldObjectAttribute, 3, &held->Attributes()[3], 303},
        {kSourceMyData, 71, &me->Data()[71], 1071},
        {kSourceMyData, 12, &me->GetContainerSlot(0)->contained, held->GetId()},  // not data word 12
        {kSourceStackObjectData, 5, &stackObject->Data()[5], 2005},
        {kSourceStackObjectData, 12, &stackObject->GetContainerSlot(0)->contained, 0},
        {kSourceHeldObjectData, 70, &held->Data()[70], 3070},
        {kSourceGlobal, 0x0105, nullptr, 55},  // the low byte names the global
        {kSourceLiteral, -1234, nullptr, -1234},
        {kSourceMyTemp, 2, &me->Temps()[2], 112},
        {kSourceStackVar, 3, &frame->locals[3], 43},
        {kSourceStackObjectId, 0, &frame->stackObjectId, stackObject->GetId()},
        {kSourceMyTempByTemp, 1, &me->Temps()[6], 116},
        {kSourceInteractionValue, 3, &entry->GetMotives()[3], 77},
        {kSourceStackObjectTemp, 7, &stackObject->Temps()[7], 217},
        {kSourceStackObjectSlotObject, 0, &stackObject->GetContainerSlot(0)->contained, 0},
        {kSourceMySlotObject, 0, &me->GetContainerSlot(0)->contained, held->GetId()},
        {kSourceStackObjectDefinition, 9, nullptr, 4},                                   // the type word
        {kSourceStackObjectAttributeByStackVar, 2, &stackObject->Attributes()[5], 205},  // stack var 2 holds 5
    };
    for (const Case& c : cases) {
        // Both pointers start out as a non-null dummy that is never followed. A source that
        // forgets to set them is caught, because a read-only source must clear word and all
        // sources listed here must clear motive.
        int16_t* word = reinterpret_cast<int16_t*>(1);
        float* motive = reinterpret_cast<float*>(1);
        EXPECT_EQ(Read(c.source, c.index, &word, &motive), c.value) << c.source << "/" << c.index;
        EXPECT_EQ(word, c.cell) << c.source << "/" << c.index;
        EXPECT_EQ(motive, nullptr) << c.source << "/" << c.index;

        // The old value has to come back after the write, because rows depend on each other's
        // cells. With -99 left in the slot the held object would no longer be found, and with -99
        // in the frame's stack object id the later stack-object rows would fail.
        const int16_t kept = c.cell != nullptr ? *c.cell : 0;
        const int16_t code = ErrorOf(me, Expression(c.source, c.index, kExprAssign, kSourceLiteral, -99));
        if (c.cell != nullptr) {
            EXPECT_EQ(code, 0) << c.source << "/" << c.index;
            EXPECT_EQ(*c.cell, -99) << c.source << "/" << c.index;
            *c.cell = kept;
        } else {
            // A source that hands out no word can be read, but assigning to it raises this error.
            EXPECT_EQ(code, kPrimErrorNotWritable) << c.source << "/" << c.index;
        }
    }
}

// Checks the error of each source for a bad index or a missing object, and which comes first when
// both are wrong. The order differs between sources. Attributes of the stack object check the
// index before the object, but its temps check the object first. My person data asks for a person
// before it looks at the index, while the stack object's person data looks at the index first.
// These differences are part of what the test holds fixed.
TEST_F(ExpressionTest, SourceErrors) {
    ProbeObject* alone = Make(furniture);  // no stack object, nothing held
    // Stack object id 0 stands for none. Local 1 is 0, a valid attribute index, so the row that
    // reads an attribute through it gets past the index check and fails on the missing object.
    alone->PushFrame(0, {8, 0, 0, 0});
    ProbeObject* personWithout = MakePerson(false);
    ProbeObject* plainPerson = MakePerson(false);
    // Its stack object is another person without motives or person data, so its own sources and
    // its stack-object sources both meet that state.
    personWithout->PushFrame(plainPerson->GetId());
    // Temp 3 is one past the last motive index, 15. Temp 4 is past the last temp, 7. Temp 5 is a
    // valid motive index, which leaves the missing person as the only error.
    me->Temps()[3] = 16;
    me->Temps()[4] = 9;
    me->Temps()[5] = 2;
    // One past the last attribute index, 7.
    frame->locals[1] = 8;
    struct Case {
        ProbeObject* object;
        int16_t source;
        int16_t index;
        // A missing stack object has two codes. Attributes, data, temps and the definition raise
        // kPrimErrorStackObjectMissing, while motives, the slot object and person data raise
        // kPrimErrorNoStackObject.
        int16_t code;
    } cases[] = {
        {me, kSourceMyAttribute, 8, kPrimErrorAttributeIndex},
        {me, kSourceMyAttribute, -1, kPrimErrorAttributeIndex},
        {alone, kSourceStackObjectAttribute, 8, kPrimErrorAttributeIndex},  // the index before the object
        {alone, kSourceStackObjectAttribute, 0, kPrimErrorStackObjectMissing},
        {alone, kSourceHeldObjectAttribute, 0, kPrimErrorHeldObjectMissing},
        {me, kSourceMyData, 72, kPrimErrorDataIndex},
        {me, kSourceMyData, -1, kPrimErrorDataIndex},
        {alone, kSourceStackObjectData, 0, kPrimErrorStackObjectMissing},
        {alone, kSourceHeldObjectData, 71, kPrimErrorHeldObjectMissing},
        {me, kSourceGlobal, 32, kPrimErrorGlobalIndex},  // only 32 globals exist
        {me, kSourceGlobal, 0x01FF, kPrimErrorGlobalIndex},
        {me, kSourceMyTemp, 8, kPrimErrorTempIndex},
        {me, kSourceStackVar, 4, kPrimErrorStackVarIndex},
        {me, kSourceStackVar, -1, kPrimErrorStackVarIndex},
        {me, kSourceStackObjectId, 1, kPrimErrorStackObjectIdIndex},
        {me, kSourceMyTempByTemp, 4, kPrimErrorTempIndex},  // temp 4 holds 9
        {me, kSourceMyTempByTemp, 8, kPrimErrorTempIndex},
        {me, kSourceInteractionValue, 16, kPrimErrorMotiveIndex},
        {alone, kSourceStackObjectTemp, 8, kPrimErrorStackObjectMissing},  // the object before the index
        {me, kSourceStackObjectTemp, 8, kPrimErrorTempIndex},
        {me, kSourceMyMotive, 16, kPrimErrorMotiveIndex},
        {me, kSourceMyMotive, 0, kPrimErrorNotAPerson},
        {personWithout, kSourceMyMotive, 15, kNotBuilt},
        {alone, kSourceStackObjectMotive, 0, kPrimErrorNoStackObject},
        {me, kSourceStackObjectMotive, 0, kPrimErrorNotAPerson},
        {personWithout, kSourceStackObjectMotive, 0, kNotBuilt},
        {alone, kSourceStackObjectSlotObject, 0, kPrimErrorNoStackObject},
        {me, kSourceStackObjectSlotObject, 1, kPrimErrorSlotMissing},
        {me, kSourceStackObjectMotiveByTemp, 8, kPrimErrorTempIndex},
        {me, kSourceStackObjectMotiveByTemp, 3, kPrimErrorMotiveIndex},  // temp 3 holds 16
        {alone, kSourceStackObjectMotiveByTemp, 1, kPrimErrorNoStackObject},
        {me, kSourceStackObjectMotiveByTemp, 5, kPrimErrorNotAPerson},  // temp 5 holds 2
        {me, kSourceMyPersonData, 64, kPrimErrorNotAPerson},            // not a person before the index
        {personWithout, kSourceMyPersonData, 64, kPrimErrorPersonDataIndex},
        {personWithout, kSourceMyPersonData, 0, kNotBuilt},
        {me, kSourceStackObjectPersonData, 64, kPrimErrorPersonDataIndex},
        {alone, kSourceStackObjectPersonData, 0, kPrimErrorNoStackObject},
        {me, kSourceStackObjectPersonData, 0, kPrimErrorNotAPerson},
        {personWithout, kSourceStackObjectPersonData, 63, kNotBuilt},
        {me, kSourceMySlotObject, 1, kPrimErrorSlotMissing},
        {me, kSourceStackObjectDefinition, 80, kPrimErrorDefinitionIndex},
        {me, kSourceStackObjectDefinition, -1, kPrimErrorDefinitionIndex},
        {alone, kSourceStackObjectDefinition, 79, kPrimErrorStackObjectMissing},
        {me, kSourceStackObjectAttributeByStackVar, 4, kPrimErrorStackVarIndex},
        {me, kSourceStackObjectAttributeByStackVar, 1, kPrimErrorAttributeIndex},  // stack var 1 holds 8
        {alone, kSourceStackObjectAttributeByStackVar, 1, kPrimErrorStackObjectMissing},
        {me, 24, 0, kPrimErrorUnknownSource},
        {me, -1, 0, kPrimErrorUnknownSource},
    };
    for (const Case& c : cases) {
        // Calls GetData directly and not through an Expression, so the error can only come from
        // the source. Null pointers are allowed here, as the cell's address is not wanted.
        EXPECT_EQ(ErrorOf([&] { c.object->GetData(c.source, c.index, nullptr, nullptr); }), c.code)
            << c.source << "/" << c.index;
    }
}

TEST_F(ExpressionTest, MotivesReadRoundedAndAreWrittenAsClampedFloats) {
    ProbeObject* sim = MakePerson(true);
    // The person is its own stack object, so the "my" and the stack-object sources reach the same
    // motives.
    sim->PushFrame(sim->GetId());
    // Temp 0 names motive 4 for the source that takes its motive index from a temp.
    sim->Temps()[0] = 4;
    // Both readings below fit adding 0.5 and dropping the fraction. 2.5 becomes 3.0 and reads as
    // 3, while -3.7 becomes -3.2 and reads as -3, not -4.
    sim->motives[2] = 2.5f;
    sim->motives[3] = -3.7f;
    float* motive = nullptr;
    EXPECT_EQ(sim->GetData(kSourceMyMotive, 2, nullptr, &motive), 3);
    // A motive source hands out the address of the float itself, which lets operators keep the
    // fraction that the rounded reading loses.
    EXPECT_EQ(motive, &sim->motives[2]);
    EXPECT_EQ(sim->GetData(kSourceStackObjectMotive, 3, nullptr, nullptr), -3);  // toward zero
    EXPECT_EQ(sim->GetData(kSourceStackObjectMotiveByTemp, 0, nullptr, nullptr), 0);

    // Results are held between -100 and 100: 99.6 + 1 stops at 100, and -99.5 - 3 stops at -100.
    // The arithmetic keeps fractions, so 5 divided by 2 gives 2.5 where a word would give 2.
    // Increment-and-less takes 3.5 to 4.5 and finds it less than 5, whereas a rounded reading of
    // 4.5 would be 5 and give false.
    struct Case {
        int16_t source;
        int16_t index;
        float before;
        int op;
        int16_t rhs;
        float after;
        int32_t result;
    } cases[] = {
        {kSourceMyMotive, 1, 0.0f, kExprAssign, 150, 100.0f, kPrimTrue},
        {kSourceMyMotive, 1, 99.6f, kExprAdd, 1, 100.0f, kPrimTrue},
        {kSourceStackObjectMotive, 1, -99.5f, kExprSubtract, 3, -100.0f, kPrimTrue},
        {kSourceMyMotive, 1, 5.0f, kExprDivide, 2, 2.5f, kPrimTrue},  // in floating point
        {kSourceStackObjectMotiveByTemp, 0, 1.5f, kExprMultiply, -3, -4.5f, kPrimTrue},
        {kSourceMyMotive, 1, 3.5f, kExprIncrementAndLess, 5, 4.5f, kPrimTrue},  // compared as a float
        {kSourceMyMotive, 1, 4.0f, kExprIncrementAndLess, 5, 5.0f, kPrimFalse},
        {kSourceMyMotive, 1, 99.5f, kExprIncrementAndLess, 101, 100.0f, kPrimTrue},
        {kSourceMyMotive, 1, 2.5f, kExprEqual, 3, 2.5f, kPrimTrue},  // 2.5 reads as 3
    };
    for (const Case& c : cases) {
        // Picks the cell the row really works on: motive 4, named by temp 0, for the source
        // through a temp, and motive 1 for the others.
        float* cell = &sim->motives[c.source == kSourceStackObjectMotiveByTemp ? 4 : 1];
        *cell = c.before;
        EXPECT_EQ(Execute(sim, Expression(c.source, c.index, c.op, kSourceLiteral, c.rhs)), c.result)
            << c.before << " op " << c.op << " " << c.rhs;
        EXPECT_FLOAT_EQ(*cell, c.after) << c.before << " op " << c.op << " " << c.rhs;
    }
    // These three operators work on words only, so a motive counts as not writable for them. The
    // operand 3 is a valid flag number and a nonzero divisor, so no other error can come first.
    for (int op : {kExprSetFlag, kExprClearFlag, kExprModulo}) {
        EXPECT_EQ(ErrorOf(sim, Expression(kSourceMyMotive, 1, op, kSourceLiteral, 3)), kPrimErrorNotWritable) << op;
    }
}

TEST_F(ExpressionTest, RoomLightingReadsTheRoomOfTempZero) {
    RoomManager* rooms = world.GetRoomManager();
    rooms->SetPartOfDay(1);  // dusk: outdoors is half lit
    // Computed after the part of day is set, so that the room's lighting reflects it.
    rooms->GetRoom(0)->ComputeLighting();
    struct Case {
        int16_t room;
        int16_t value;
        int16_t code;
    } cases[] = {{0, 50, 0}, {7, 0, kPrimErrorBadRoomId}, {-1, 0, kPrimErrorBadRoomId}, {300, 0, kPrimErrorBadRoomId}};
    for (const Case& c : cases) {
        me->Temps()[0] = c.room;
        int16_t value = -1;
        int16_t* word = nullptr;
        // The room comes from temp 0 and the index plays no part, which the odd index 12345 shows.
        EXPECT_EQ(ErrorOf([&] { value = Read(kSourceRoomLighting, 12345, &word); }), c.code) << c.room;
        if (c.code == 0) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(word, nullptr);
        }
    }
    // Looking up an unknown room must not add it, as a lookup with operator[] on a map would.
    EXPECT_EQ(rooms->GetRooms().count(7), 0u);  // asking made no room
}

}  // namespace
}  // namespace primitive_test
