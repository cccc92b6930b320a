// The primitive executor's dispatch, the operand sources, "Expression" and the primitives that compute
// with numbers. The primitives that act on objects and talk to the player live in cXObjectActions.cpp.
#include "sim/object/cXObject.h"

#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/person/MotiveModel.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/Direction.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cFixedWorld.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// Ends the running primitive by exception, so callers need no error result of their own. Being
// noreturn, it can close a switch in a function such as Resolve that returns a value elsewhere.
[[noreturn]] void Raise(int16_t code) {
    throw TreeError{code};
}

// Nothing already written is undone when a check fails, so a check has to stand ahead of the
// writes it guards.
void Require(bool ok, int16_t code) {
    if (!ok) {
        Raise(code);
    }
}

// Byte b of the operands: byte 2k is the low byte of word k.
uint8_t OperandByte(const int16_t operands[4], int b) {
    // For byte 5, 5 / 2 picks word 2 and 5 % 2 shifts it down by 8 bits; a word of 0x0201 has 1 as
    // its even byte and 2 as its odd byte.
    return static_cast<uint8_t>(static_cast<uint16_t>(operands[b / 2]) >> (8 * (b % 2)));
}

// Negative indices fail, and a count of zero admits no index at all.
bool InRange(int32_t index, int32_t count) {
    return index >= 0 && index < count;
}

// The smaller of the frame's own local count and kTreeLocalCount is the limit, so a frame with few
// locals refuses indices that another frame accepts. A null frame raises the same error as a bad
// index.
int16_t* StackVar(TreeStackFrame* frame, int32_t index) {
    Require(frame != nullptr && InRange(index, std::min<int32_t>(frame->localCount, kTreeLocalCount)),
            kPrimErrorStackVarIndex);
    return &frame->locals[index];
}

// A motive reads as its value rounded half up, truncated toward zero.
int16_t RoundMotive(float motive) {
    // 49.5 becomes 50.0 and reads as 50, while -2.6 becomes -2.1 and reads as -2.
    return static_cast<int16_t>(motive + 0.5f);
}

float ClampMotive(float motive) {
    return std::clamp(motive, MotiveModel::kMinimum, MotiveModel::kMaximum);
}

// One resolved operand.
struct Operand {
    // The 16-bit reading taken when the operand was resolved; a later write through one of the
    // cells does not update it.
    int16_t value = 0;
    // At most one of word and motive is set. With both null the source can be read but not
    // written, which is how the callers recognise an operand they must refuse as a destination.
    int16_t* word = nullptr;
    // Points at the unrounded float, so arithmetic on a motive keeps the fraction that value has
    // lost.
    float* motive = nullptr;
};

// The cell is read at once, so it must not be null; the helpers that supply it raise an error
// before they would hand over a missing one.
Operand WordOperand(int16_t* cell) {
    return Operand{*cell, cell, nullptr};
}

Operand ReadOnly(int16_t value) {
    return Operand{value, nullptr, nullptr};
}

int16_t* AttributeCell(cXObject* object, int16_t index) {
    // This check runs only after the caller has worked out the object argument. Resolve therefore
    // tests the index itself first wherever finding the object can fail.
    Require(InRange(index, cXObject::kAttributeCount), kPrimErrorAttributeIndex);
    return &object->Attributes()[index];
}

// Data word 12 stands for the id held in container slot 0.
int16_t* DataCell(cXObject* object, int16_t index) {
    Require(InRange(index, cXObject::kDataCount), kPrimErrorDataIndex);
    // GetHeldObject looks up the id in that same slot, so assigning this word through an operand
    // changes which object the held-object sources reach. The Data array itself is bypassed.
    if (index == kDataSlot0Object) {
        return &object->GetFirstContainerSlot()->contained;
    }
    return &object->Data()[index];
}

int16_t* TempCell(cXObject* object, int16_t index) {
    Require(InRange(index, cXObject::kTempCount), kPrimErrorTempIndex);
    return &object->Temps()[index];
}

// The slot lookup does the range check here: a null slot becomes the error. The cell holds an
// object id, not a pointer, so writing it stores a number.
int16_t* SlotObjectCell(cXObject* object, int16_t index) {
    ContainerSlot* slot = object->GetContainerSlot(index);
    Require(slot != nullptr, kPrimErrorSlotMissing);
    return &slot->contained;
}

// Passes the pointer through unchanged, which lets a lookup that may fail be nested inside a
// larger expression; the caller picks the error code.
cXObject* Existing(cXObject* object, int16_t code) {
    Require(object != nullptr, code);
    return object;
}

// Motives and person data exist only in people; a person-type object that does not provide them is no
// person.
Operand MotiveOperand(cXObject* person, int16_t index) {
    Require(person->IsPerson(), kPrimErrorNotAPerson);
    float* cell = person->GetMotiveCell(index);
    Require(cell != nullptr, kPrimErrorNotAPerson);
    // The word pointer stays null so that DoExpression takes the float path. The range of the
    // index is the caller's to check beforehand.
    return Operand{RoundMotive(*cell), nullptr, cell};
}

// Only a missing cell is caught here; both callers have already checked that the object is a
// person and that the index is in range.
Operand PersonDataOperand(cXObject* person, int16_t index) {
    int16_t* cell = person->GetPersonDataCell(index);
    Require(cell != nullptr, kPrimErrorNotAPerson);
    return WordOperand(cell);
}

int16_t RoomLighting(cXObject& me) {
    // The room number comes from my temp 0; the operand's index plays no part for this source.
    const int16_t roomId = me.Temps()[0];
    cFixedWorld* world = me.GetModule() != nullptr ? me.GetModule()->GetWorld() : nullptr;
    RoomManager* rooms = world != nullptr ? world->GetRoomManager() : nullptr;
    // Asking the manager for a room it does not hold would make one: only rooms of the plot count.
    Require(rooms != nullptr && InRange(roomId, kMaxRoomId + 1) && rooms->GetRooms().count(roomId) != 0,
            kPrimErrorBadRoomId);
    // A level of 0.5 reads as 50; whatever is left below a whole hundredth is cut off.
    return static_cast<int16_t>(rooms->GetRoom(roomId)->GetLightingLevel() * 100.0f);
}

// Turns a source and index into a value plus, where the source is writable, the cell behind it.
// Each case settles which object is meant and checks the index; a failure leaves by exception, so
// a returned operand is usable as it stands.
Operand Resolve(cXObject& me, int16_t source, int16_t index) {
    switch (source) {
        case kSourceMyAttribute:
            return WordOperand(AttributeCell(&me, index));
        case kSourceStackObjectAttribute: {
            // Tested before the stack object is looked up, so a bad index is reported as such even
            // when there is no stack object. The data cases below keep the same order.
            Require(InRange(index, cXObject::kAttributeCount), kPrimErrorAttributeIndex);
            return WordOperand(AttributeCell(Existing(me.GetStackObject(), kPrimErrorStackObjectMissing), index));
        }
        case kSourceHeldObjectAttribute: {
            Require(InRange(index, cXObject::kAttributeCount), kPrimErrorAttributeIndex);
            return WordOperand(AttributeCell(Existing(me.GetHeldObject(), kPrimErrorHeldObjectMissing), index));
        }
        case kSourceMyData:
            return WordOperand(DataCell(&me, index));
        case kSourceStackObjectData: {
            Require(InRange(index, cXObject::kDataCount), kPrimErrorDataIndex);
            return WordOperand(DataCell(Existing(me.GetStackObject(), kPrimErrorStackObjectMissing), index));
        }
        case kSourceHeldObjectData: {
            Require(InRange(index, cXObject::kDataCount), kPrimErrorDataIndex);
            return WordOperand(DataCell(Existing(me.GetHeldObject(), kPrimErrorHeldObjectMissing), index));
        }
        case kSourceGlobal: {
            // Only the low byte counts: index 0x0103 reads global 3. The mask also rules out
            // negative numbers, leaving just the upper bound to test.
            const int16_t global = index & 0xFF;
            Require(global < cSimulator::kGlobalCount, kPrimErrorGlobalIndex);
            cSimulator* simulator = me.GetModule() != nullptr ? me.GetModule()->GetSimulator() : nullptr;
            // An object outside any plot sees a clock that never started.
            return ReadOnly(simulator != nullptr ? simulator->GetGlobal(global) : 0);
        }
        case kSourceLiteral:
            return ReadOnly(index);
        case kSourceMyTemp:
            return WordOperand(TempCell(&me, index));
        case kSourceStackVar:
            return WordOperand(StackVar(me.GetTopFrame(), index));
        case kSourceStackObjectId: {
            TreeStackFrame* frame = me.GetTopFrame();
            // The frame has a single such id, hence index 0 only. The operand is writable, and
            // assigning it changes what GetStackObject finds from then on.
            Require(index == 0 && frame != nullptr, kPrimErrorStackObjectIdIndex);
            return WordOperand(&frame->stackObjectId);
        }
        case kSourceMyTempByTemp:
            // Two lookups, each with its own range check: if temp 2 holds 5, index 2 yields temp
            // 5, and that is also the cell a write changes.
            return WordOperand(TempCell(&me, *TempCell(&me, index)));
        case kSourceInteractionValue: {
            // The entry comes from InteractionTest rather than from me or my frame. With no
            // current entry the error is the one for a bad motive index.
            TreeTableEntry* entry = InteractionTest::GetCurrentInteractionEntry();
            Require(entry != nullptr && InRange(index, entry->GetMotiveCount()), kPrimErrorMotiveIndex);
            return WordOperand(&entry->GetMotives()[index]);
        }
        case kSourceStackObjectTemp:
            return WordOperand(TempCell(Existing(me.GetStackObject(), kPrimErrorStackObjectMissing), index));
        case kSourceMyMotive:
            Require(InRange(index, MotiveModel::kCount), kPrimErrorMotiveIndex);
            return MotiveOperand(&me, index);
        case kSourceStackObjectMotive:
            Require(InRange(index, MotiveModel::kCount), kPrimErrorMotiveIndex);
            return MotiveOperand(Existing(me.GetStackObject(), kPrimErrorNoStackObject), index);
        case kSourceStackObjectSlotObject:
            return WordOperand(SlotObjectCell(Existing(me.GetStackObject(), kPrimErrorNoStackObject), index));
        case kSourceStackObjectMotiveByTemp: {
            // The motive number is read from my own temp although the motive belongs to the stack
            // object. It is data the tree computed, so it is range-checked after the read.
            const int16_t motive = *TempCell(&me, index);
            Require(InRange(motive, MotiveModel::kCount), kPrimErrorMotiveIndex);
            return MotiveOperand(Existing(me.GetStackObject(), kPrimErrorNoStackObject), motive);
        }
        case kSourceMyPersonData:
            // Here the person check precedes the index check; the stack object's case below tests
            // the index first. The order decides which error a doubly wrong operand raises.
            Require(me.IsPerson(), kPrimErrorNotAPerson);
            Require(InRange(index, cXObject::kPersonDataCount), kPrimErrorPersonDataIndex);
            return PersonDataOperand(&me, index);
        case kSourceStackObjectPersonData: {
            Require(InRange(index, cXObject::kPersonDataCount), kPrimErrorPersonDataIndex);
            cXObject* person = Existing(me.GetStackObject(), kPrimErrorNoStackObject);
            Require(person->IsPerson(), kPrimErrorNotAPerson);
            return PersonDataOperand(person, index);
        }
        case kSourceMySlotObject:
            return WordOperand(SlotObjectCell(&me, index));
        case kSourceStackObjectDefinition: {
            // The unsigned cast lets one comparison reject both ends: -1 becomes 65535.
            Require(static_cast<uint16_t>(index) < ObjectDefinitionData::kWordCount, kPrimErrorDefinitionIndex);
            return ReadOnly(Existing(me.GetStackObject(), kPrimErrorStackObjectMissing)->GetDefinitionWord(index));
        }
        case kSourceStackObjectAttributeByStackVar: {
            // The local variable supplies the attribute number, so both the variable's index and
            // the number found in it need their own check.
            const int16_t attribute = *StackVar(me.GetTopFrame(), index);
            Require(InRange(attribute, cXObject::kAttributeCount), kPrimErrorAttributeIndex);
            return WordOperand(AttributeCell(Existing(me.GetStackObject(), kPrimErrorStackObjectMissing), attribute));
        }
        case kSourceRoomLighting:
            return ReadOnly(RoomLighting(me));
        default:
            Raise(kPrimErrorUnknownSource);
    }
}

// Flags are numbered 1-16; anything else (0 included) names no bit.
int16_t FlagBit(int16_t flag) {
    // Flag 0 wraps round to the largest unsigned value and fails, negative flags turn into large
    // ones and fail too, and 1 to 16 become 0 to 15.
    Require(static_cast<uint16_t>(flag) - 1u < 16u, kPrimErrorFlagNumber);
    // Flag 1 gives 1 and flag 5 gives 16. Flag 16 gives the sign bit, which is negative as an
    // int16_t, so test the masked result against zero and not for being positive.
    return static_cast<int16_t>(1 << (flag - 1));
}

// Results are computed in 32 bits and cut back to 16, so 32767 plus 1 stores -32768. The caller
// must have ruled out a zero right side for divide and modulo, and must pass only operators that
// write.
int32_t ApplyToWord(uint8_t op, int16_t* lhs, int16_t rhs) {
    const int32_t value = *lhs;
    switch (op) {
        case kExprAdd:
            *lhs = static_cast<int16_t>(value + rhs);
            return kPrimTrue;
        case kExprSubtract:
            *lhs = static_cast<int16_t>(value - rhs);
            return kPrimTrue;
        case kExprAssign:
            *lhs = rhs;
            return kPrimTrue;
        case kExprMultiply:
            *lhs = static_cast<int16_t>(value * rhs);
            return kPrimTrue;
        case kExprDivide:
            *lhs = static_cast<int16_t>(value / rhs);
            return kPrimTrue;
        case kExprSetFlag:
            *lhs = static_cast<int16_t>(value | FlagBit(rhs));
            return kPrimTrue;
        case kExprClearFlag:
            *lhs = static_cast<int16_t>(value & ~FlagBit(rhs));
            return kPrimTrue;
        case kExprIncrementAndLess:
            *lhs = static_cast<int16_t>(value + 1);
            // The comparison reads the stored word back, so it sees the new value: a counter of 3
            // against 5 becomes 4 and is true, the next run makes it 5 and is false.
            return *lhs < rhs ? kPrimTrue : kPrimFalse;
        // Both signs are dropped first, so -7 modulo 3 gives 1. Taking the absolute value in 32
        // bits keeps -32768 representable.
        default:  // kExprModulo
            *lhs = static_cast<int16_t>(std::abs(value) % std::abs(static_cast<int32_t>(rhs)));
            return kPrimTrue;
    }
}

// Works on the motive's full float value. Apart from the increment, the results may leave the
// motive range here; DoExpression clamps them afterwards. Flag operators and modulo do not arrive,
// since DoExpression demands a word cell for them.
int32_t ApplyToMotive(uint8_t op, float* lhs, int16_t rhs) {
    const float value = static_cast<float>(rhs);
    switch (op) {
        case kExprAdd:
            *lhs += value;
            break;
        case kExprSubtract:
            *lhs -= value;
            break;
        case kExprAssign:
            *lhs = value;
            break;
        case kExprMultiply:
            *lhs *= value;
            break;
        case kExprDivide:
            *lhs /= value;
            break;
        default:  // kExprIncrementAndLess: the comparison is made on the clamped motive itself
            *lhs = ClampMotive(*lhs + 1.0f);
            return *lhs < value ? kPrimTrue : kPrimFalse;
    }
    return kPrimTrue;
}

// The operand names the local that holds the count, not the count itself. Each run takes one off
// and yields, so a count of 2 yields twice and the third run finishes. WakeStackObject cuts a wait
// short by clearing local 0.
int32_t Idle(cXObject&, TreeStackFrame* frame, const BehaviorTreeNode* node) {
    int16_t* counter = StackVar(frame, node->operands[0]);
    if (*counter == 0) {
        return kPrimTrue;
    }
    --*counter;
    return kPrimYield;
}

int32_t GlobalSimCall(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    // Zero is the one call number accepted. Without a simulator the call still succeeds and does
    // nothing.
    Require(node->operands[0] == 0, kPrimErrorGlobalSimCall);
    if (cSimulator* simulator = me.GetModule() != nullptr ? me.GetModule()->GetSimulator() : nullptr) {
        simulator->RequestEndOfTick();
    }
    return kPrimTrue;
}

int32_t RandomNumber(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    int16_t* destination = nullptr;
    // Words 0 and 1 are the destination's index and source, words 2 and 3 the limit's. The
    // destination's present value is not needed, only its cell.
    me.GetData(node->operands[1], node->operands[0], &destination, nullptr);
    const int16_t limit = me.GetData(node->operands[3], node->operands[2], nullptr, nullptr);
    // The limit is the divisor below, so zero has to be refused. A limit of 6 gives results from 0
    // to 5.
    Require(limit != 0, kPrimErrorRandomLimit);
    // A motive destination fails here as well as a read-only one, because only the word pointer
    // was asked for.
    Require(destination != nullptr, kPrimErrorNotWritable);
    // A negative limit is sign-extended and divides unsigned.
    const uint32_t divisor = static_cast<uint32_t>(static_cast<int32_t>(limit));
    *destination = static_cast<int16_t>(NextRandom() % divisor);
    return kPrimTrue;
}

int32_t DistanceToStackObject(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    // Resolved before the stack object is looked at, so a bad temp index raises an error even when
    // the answer would be false. When it is false the temp keeps its old value.
    int16_t* temp = TempCell(&me, node->operands[0]);
    const cXObject* other = me.GetStackObject();
    if (other == nullptr) {
        return kPrimFalse;
    }
    // Each coordinate is shifted down by 4 before subtracting, so 15 and 16 count as one step
    // apart. The two axes are added: (h 40, v 16) to (h 0, v 64) is 2 + 3 = 5.
    const WorldPoint& a = me.GetPosition();
    const WorldPoint& b = other->GetPosition();
    *temp = static_cast<int16_t>(std::abs((b.v >> 4) - (a.v >> 4)) + std::abs((b.h >> 4) - (a.h >> 4)));
    return kPrimTrue;
}

int32_t DirectionToStackObject(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    int16_t* destination = nullptr;
    me.GetData(node->operands[1], node->operands[0], &destination, nullptr);
    // The offset below is the other's position minus mine, so the direction points from me toward
    // the stack object.
    const cXObject* other = Existing(me.GetStackObject(), kPrimErrorNoStackObject);
    Require(destination != nullptr, kPrimErrorNotWritable);
    *destination =
        DirectionOfOffset(other->GetPosition().h - me.GetPosition().h, other->GetPosition().v - me.GetPosition().v);
    return kPrimTrue;
}

int32_t BreakPoint(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    if (me.GetData(node->operands[1], node->operands[0], nullptr, nullptr) == 0) {
        return kPrimTrue;
    }
    // The tracer opens on me; the node runs again next slice until the value clears.
    Commander::Broadcast(kCmdTraceObject, me.GetId());
    return kPrimBreak;
}

// Both lookups can come back null and an unknown selector does too; nobody here checks that the
// object is a person, so callers test both.
cXObject* ObjectOfPerson(cXObject& me, int16_t whose) {
    switch (whose) {
        case 0:
            return &me;
        case 1:
            return me.GetStackObject();
        case 2:
            return me.GetHeldObject();
        default:
            return nullptr;
    }
}

int32_t MotiveExpression(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    cXObject* person = ObjectOfPerson(me, OperandByte(node->operands, 0));
    Require(person != nullptr && person->IsPerson(), kPrimErrorStackObjectMissing);
    // Byte 1 names the temp that holds the motive number, not the motive itself.
    const int16_t number = *TempCell(&me, OperandByte(node->operands, 1));
    Require(InRange(number, MotiveModel::kCount), kPrimErrorDataIndex);
    // Words 1 and 2 are source and index, the reverse of the index-then-source order in
    // RandomNumber. The value arrives as a 16-bit whole number, so a motive used on this side is
    // rounded.
    const float value = me.GetData(node->operands[1], node->operands[2], nullptr, nullptr);
    float* motive = person->GetMotiveCell(number);
    Require(motive != nullptr, kPrimErrorNotAPerson);
    switch (node->operands[3]) {
        case 0:
            return *motive > value ? kPrimTrue : kPrimFalse;
        case 1:
            return *motive < value ? kPrimTrue : kPrimFalse;
        case 2:
            // The target motive is compared unrounded: 50.4 does not equal 50 here, whereas
            // DoExpression would read it as 50 and find them equal.
            return *motive == value ? kPrimTrue : kPrimFalse;
        case 3:
            *motive += value;
            return kPrimTrue;
        case 4:
            *motive -= value;
            return kPrimTrue;
        case 5:
            *motive = value;
            return kPrimTrue;
        default:
            Raise(kPrimErrorUnknownOperator);
    }
}

// Byte 3 of "Relationship Variable": whose table, toward whom.
struct RelationshipSides {
    // The one whose relationship table is read or changed.
    cXObject* owner;
    // Only this one's id is used, as the key into the owner's table; its own table is left alone.
    cXObject* other;
};

RelationshipSides RelationshipPair(cXObject& me, TreeStackFrame* frame, uint8_t whose) {
    cXObject* stackObject = me.GetStackObject();
    cXObject* named = nullptr;
    // Only these two choices involve a third object, whose id is taken from local 0.
    if (whose == 2 || whose == 3) {
        named = me.GetModule() != nullptr ? me.GetModule()->GetObject(*StackVar(frame, 0)) : nullptr;
    }
    RelationshipSides sides{nullptr, nullptr};
    switch (whose) {
        case 0:
            sides = {&me, stackObject};
            break;
        case 1:
            sides = {stackObject, &me};
            break;
        case 2:
            sides = {stackObject, named};
            break;
        case 3:
            sides = {named, stackObject};
            break;
        default:
            break;
    }
    // An unknown selector leaves both sides null and ends here, together with a stack object or
    // named object that could not be found.
    Require(sides.owner != nullptr && sides.other != nullptr, kPrimErrorNoStackObject);
    return sides;
}

int32_t RelationshipVariable(cXObject& me, TreeStackFrame* frame, const BehaviorTreeNode* node) {
    const bool set = OperandByte(node->operands, 0) != 0;
    // The variable number is a byte read unsigned: never a negative index or count.
    const int32_t number = OperandByte(node->operands, 1);
    int16_t* stackVar = StackVar(frame, OperandByte(node->operands, 2));
    const RelationshipSides sides = RelationshipPair(me, frame, OperandByte(node->operands, 3));
    RelationshipTable& table = sides.owner->Relationships();
    const int32_t otherId = sides.other->GetId();
    // Numbers start at 0, so variable 3 needs a count of at least 4, which is why the table is
    // asked for number + 1 values below.
    if (number >= table.GetCount(otherId)) {
        // A nonzero byte 4 makes a missing value answer false and leaves the table as it was; with
        // zero the table is extended instead.
        if (OperandByte(node->operands, 4) != 0) {
            return kPrimFalse;
        }
        table.Ensure(otherId, number + 1);
        // If the table still does not reach the variable, the primitive reports true with neither
        // the table value nor the stack variable assigned.
        if (number >= table.GetCount(otherId)) {
            return kPrimTrue;
        }
    }
    if (set) {
        table.SetValue(otherId, number, *stackVar);
    } else {
        *stackVar = static_cast<int16_t>(table.GetValue(otherId, number));
    }
    return kPrimTrue;
}

int32_t SubtractFromBudget(cXObject& me, TreeStackFrame* frame, const BehaviorTreeNode* node) {
    // Word 0 decides how word 1 is read: as the index of a local holding the amount, or as the
    // amount itself.
    const int32_t amount = node->operands[0] != 0 ? *StackVar(frame, node->operands[1]) : node->operands[1];
    cSimulator* simulator = me.GetModule() != nullptr ? me.GetModule()->GetSimulator() : nullptr;
    // Without a plot there is no household to pay.
    if (simulator == nullptr || amount > simulator->GetFunds()) {
        return kPrimFalse;
    }
    // An amount equal to the funds is accepted and leaves 0; one that is larger was refused above
    // with nothing taken.
    simulator->SetFunds(simulator->GetFunds() - amount);
    return kPrimTrue;
}

// Orders motives worst first; values within 0.01 of each other count as the first being worse.
int32_t CompareWorstMotives(float first, float second) {
    // For 5.000 and 5.005 the answer is -1 whichever comes first, which is what makes the order of
    // near-equal motives depend on the sort.
    const float difference = first - second;
    if (difference < 0.01f) {
        return -1;
    }
    return difference > 0.01f ? 1 : 0;
}

int32_t FindWorstMotives(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    static constexpr int16_t kAllMotives[] = {5, 6, 7, 8, 9, 11, 13, 14, 15};
    static constexpr int16_t kSocialMotives[] = {11, 13, 14, 15};
    static constexpr int16_t kBodyMotives[] = {5, 6, 7, 8, 9};
    constexpr int32_t kWorstCount = 5;

    // Selectors other than 1 and 2 fall back to 0, meaning me, so an odd value here is not an
    // error.
    cXObject* person = ObjectOfPerson(me, node->operands[2] == 1 || node->operands[2] == 2 ? node->operands[2] : 0);
    Require(person != nullptr && person->IsPerson(), kPrimErrorStackObjectMissing);
    std::vector<int16_t> motives;
    switch (node->operands[3]) {
        case 0:
            motives.assign(std::begin(kAllMotives), std::end(kAllMotives));
            break;
        case 1:
            motives.assign(std::begin(kSocialMotives), std::end(kSocialMotives));
            break;
        case 2:
            motives.assign(std::begin(kBodyMotives), std::end(kBodyMotives));
            break;
        default:
            Raise(kPrimErrorMotiveSet);
    }
    std::vector<float> values;
    // Values are copied beside the motive numbers and the sort swaps both lists together, so index
    // i keeps referring to the same motive in each.
    for (int16_t motive : motives) {
        const float* cell = person->GetMotiveCell(motive);
        Require(cell != nullptr, kPrimErrorNotAPerson);
        values.push_back(*cell);
    }
    // An insertion sort: the comparison is not a strict order, which std::sort must not be given.
    for (size_t i = 1; i < motives.size(); ++i) {
        // A later motive within 0.01 of an earlier one moves ahead of it, so ties end in reverse
        // list order: five equal body motives come out as 9, 8, 7, 6, 5.
        for (size_t j = i; j > 0 && CompareWorstMotives(values[j], values[j - 1]) < 0; --j) {
            std::swap(values[j], values[j - 1]);
            std::swap(motives[j], motives[j - 1]);
        }
    }
    // A set of fewer than five motives leaves -1 (no motive) in the temps past it.
    for (int32_t i = 0; i < kWorstCount; ++i) {
        // Temps 0 to 4 are overwritten whichever set is chosen. The social set has four motives,
        // so temp 4 gets -1; the full set of nine keeps only its first five after sorting.
        me.Temps()[i] = i < static_cast<int32_t>(motives.size()) ? motives[static_cast<size_t>(i)] : -1;
    }
    return kPrimTrue;
}

int32_t GetTreeTableValue(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    const cXObject* other = me.GetStackObject();
    const TreeTable* table = other != nullptr ? other->GetTreeTable() : nullptr;
    // My own data word picks the row of the stack object's table, so it must have been set before
    // this primitive runs. A missing object, table or row answers false.
    const TreeTableEntry* entry = table != nullptr ? table->GetEntry(me.GetData(kDataFoundInteraction)) : nullptr;
    if (entry == nullptr) {
        return kPrimFalse;
    }
    int16_t* temp = TempCell(&me, node->operands[1]);
    // A number past the row's values is an ordinary false, not an error, and the temp stays
    // untouched.
    if (!InRange(node->operands[0], entry->GetMotiveCount())) {
        return kPrimFalse;
    }
    *temp = entry->GetMotive(node->operands[0]);
    return kPrimTrue;
}

int32_t WakeStackObject(cXObject& me, TreeStackFrame*, const BehaviorTreeNode*) {
    cXObject* other = Existing(me.GetStackObject(), kPrimErrorNoStackObject);
    TreeStackFrame* frame = other->GetFrameBelowRun();
    // Nothing to wake counts as success, so the calling tree cannot tell the difference from the
    // result.
    if (frame == nullptr || frame->source == nullptr) {
        return kPrimTrue;
    }
    const BehaviorTreeNode* idling = frame->source->GetNode(frame->treeId, frame->node);
    // Local 0 is cleared only while the frame stands on an idle node; at another node it may hold
    // a value that tree is still using.
    if (idling != nullptr && (idling->opcode == kOpIdle || idling->opcode == kOpIdleForInput)) {
        frame->locals[0] = 0;
    }
    return kPrimTrue;
}

int32_t Expression(cXObject& me, TreeStackFrame*, const BehaviorTreeNode* node) {
    return me.DoExpression(node->operands);
}

}  // namespace

// The id is looked up anew on each call, so the result follows changes to the top frame or its id.
// Callers must allow for null, at least when there is no frame or no module.
cXObject* cXObject::GetStackObject() {
    const TreeStackFrame* frame = GetTopFrame();
    return frame != nullptr && module_ != nullptr ? module_->GetObject(frame->stackObjectId) : nullptr;
}

cXObject* cXObject::GetHeldObject() {
    const ContainerSlot* slot = GetContainerSlot(0);
    return slot != nullptr && module_ != nullptr ? module_->GetObject(slot->contained) : nullptr;
}

// Both out pointers are optional. Those given are overwritten even when the source has no such
// cell, so a null afterwards reliably means not writable that way; if Resolve raises, they keep
// their old contents.
int16_t cXObject::GetData(int16_t source, int16_t index, int16_t** word, float** motive) {
    const Operand operand = Resolve(*this, source, index);
    if (word != nullptr) {
        *word = operand.word;
    }
    if (motive != nullptr) {
        *motive = operand.motive;
    }
    return operand.value;
}

int32_t cXObject::DoExpression(const int16_t operands[4]) {
    // Words 0 and 1 are the left and right indices; byte 5 is the operator, byte 6 the left source
    // and byte 7 the right source.
    const uint8_t op = OperandByte(operands, 5);
    // The right side is resolved first, so when both operands are bad its error is the one raised.
    const int16_t rhs = GetData(OperandByte(operands, 7), operands[1], nullptr, nullptr);
    int16_t* word = nullptr;
    float* motive = nullptr;
    // For a motive this is the rounded reading, used by the comparisons; the operators that write
    // work on the cell instead.
    const int16_t lhs = GetData(OperandByte(operands, 6), operands[0], &word, &motive);

    int32_t result = kPrimTrue;
    switch (op) {
        case kExprGreater:
            result = lhs > rhs;
            break;
        case kExprLess:
            result = lhs < rhs;
            break;
        case kExprEqual:
            result = lhs == rhs;
            break;
        case kExprFlagIsSet:
            // Compared with zero because the masked value is negative for flag 16.
            result = (lhs & FlagBit(rhs)) != 0;
            break;
        case kExprAdd:
        case kExprSubtract:
        case kExprAssign:
        case kExprMultiply:
        case kExprDivide:
        case kExprIncrementAndLess:
            // Division reports a zero divisor before an unwritable left side; modulo below checks
            // in the opposite order.
            Require(op != kExprDivide || rhs != 0, kPrimErrorDivideByZero);
            Require(word != nullptr || motive != nullptr, kPrimErrorNotWritable);
            result = word != nullptr ? ApplyToWord(op, word, rhs) : ApplyToMotive(op, motive, rhs);
            break;
        case kExprSetFlag:
        case kExprClearFlag:
            // Called only for its range check, so a bad flag number is reported ahead of an
            // unwritable left side.
            FlagBit(rhs);
            Require(word != nullptr, kPrimErrorNotWritable);
            result = ApplyToWord(op, word, rhs);
            break;
        case kExprModulo:
            Require(word != nullptr, kPrimErrorNotWritable);
            Require(rhs != 0, kPrimErrorDivideByZero);
            result = ApplyToWord(op, word, rhs);
            break;
        default:
            Raise(kPrimErrorUnknownOperator);
    }
    // Applies after comparisons as well: a left-hand motive found outside its range is pulled back
    // even when the operator only reads it.
    if (motive != nullptr) {
        *motive = ClampMotive(*motive);
    }
    return result;
}

int32_t cXObject::ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) {
    // Counted before dispatch, so a primitive that ends by raising an error is included.
    CountPrimitive();
    using Primitive = int32_t (*)(cXObject&, TreeStackFrame*, const BehaviorTreeNode*);
    // Indexed by opcode; the others go to the object primitives, which refuse what nobody has.
    static constexpr std::array<Primitive, kPrimitiveOpcodeCount> kPrimitives = [] {
        // The braces set the whole table to null first, and null is what marks an opcode as
        // handled elsewhere. A new primitive of this file needs its line here.
        std::array<Primitive, kPrimitiveOpcodeCount> table{};
        table[kOpIdle] = &Idle;
        table[kOpGlobalSimCall] = &GlobalSimCall;
        table[kOpExpression] = &Expression;
        table[kOpRandom] = &RandomNumber;
        table[kOpDistanceTo] = &DistanceToStackObject;
        table[kOpDirectionTo] = &DirectionToStackObject;
        table[kOpBreak] = &BreakPoint;
        table[kOpMotiveExpression] = &MotiveExpression;
        table[kOpRelationshipVariable] = &RelationshipVariable;
        table[kOpSubtractFromBudget] = &SubtractFromBudget;
        table[kOpFindWorstMotives] = &FindWorstMotives;
        table[kOpGetTreeTableValue] = &GetTreeTableValue;
        table[kOpWake] = &WakeStackObject;
        return table;
    }();
    const int16_t opcode = node->opcode;
    // The bounds test must come before the table access; an opcode outside the table is treated
    // like an empty entry and passed to ExecuteObjectPrimitive.
    const Primitive primitive = opcode >= 0 && opcode < kPrimitiveOpcodeCount ? kPrimitives[opcode] : nullptr;
    const int32_t result = primitive != nullptr ? primitive(*this, frame, node) : ExecuteObjectPrimitive(frame, node);
    // Time spent waiting counts down the idle word.
    if (result == kPrimYield && data_[kDataIdleCountdown] != 0) {
        // Done after either route, so object primitives that yield count too. The word stops at
        // zero, and a primitive that raises an error does not get this far.
        --data_[kDataIdleCountdown];
    }
    return result;
}
