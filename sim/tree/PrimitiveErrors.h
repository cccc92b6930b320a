// The codes primitives raise (as a TreeError) when a tree asks for something impossible. Codes 1-31 have
// their texts in the object module's error file; 32-42 have fixed texts (cXObject::GetErrorText).
#pragma once

#include <cstdint>

enum PrimitiveError : int16_t {
    kPrimErrorUnknownOperator = 1,    // Expression, Motive Expression
    kPrimErrorTempIndex = 2,          // temp index or temp value
    kPrimErrorUpdateOperand = 3,      // "Update": bad whose/what, or no object
    kPrimErrorRandomLimit = 4,        // "Random" with limit 0
    kPrimErrorUnsupportedOpcode = 5,  // not a primitive of this kind of object
    kPrimErrorAttributeIndex = 6,
    kPrimErrorDataIndex = 7,  // also a motive number in Motive Expression
    kPrimErrorStackVarIndex = 8,
    kPrimErrorUnknownSource = 9,        // also "Kill Object" whose
    kPrimErrorStackObjectMissing = 10,  // operand sources; also "not a person" in the motive primitives
    kPrimErrorHeldObjectMissing = 12,
    kPrimErrorFlagNumber = 13,          // flags are 1-16
    kPrimErrorStackObjectIdIndex = 15,  // the stack object id source takes index 0 only
    kPrimErrorNotWritable = 19,
    kPrimErrorNoStackObject = 21,  // primitives that act on the stack object
    kPrimErrorInteractionIndex = 22,
    kPrimErrorPushActionObject = 23,
    kPrimErrorMotiveIndex = 26,  // motive or interaction-value index
    kPrimErrorSlotMissing = 27,  // container or headline slot
    kPrimErrorNotAPerson = 28,
    kPrimErrorBalloonKind = 29,
    kPrimErrorMotiveSet = 30,
    kPrimErrorNoTreeTable = 31,
    kPrimErrorBadTargetSlot = 32,
    kPrimErrorPersonDataIndex = 33,
    kPrimErrorShowHideParameter = 34,
    kPrimErrorDefinitionIndex = 35,
    kPrimErrorSnappingMode = 36,
    kPrimErrorRoutingSlot = 37,
    kPrimErrorDivideByZero = 38,
    kPrimErrorLookTowards = 39,
    kPrimErrorBadRoomId = 40,
    kPrimErrorBadRoomValue = 41,
    kPrimErrorGlobalSimCall = 42,
};

// A simulation global past the 32 the simulator keeps: reported like any other word index out of range.
constexpr PrimitiveError kPrimErrorGlobalIndex = kPrimErrorDataIndex;
