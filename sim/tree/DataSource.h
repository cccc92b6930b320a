// The operand sources through which primitives read and write numbers (cXObject::GetData). "Stack
// object" is the object whose id the current frame holds; "held object" the one in my container slot 0.
#pragma once

#include <cstdint>

enum DataSource : int16_t {
    kSourceMyAttribute = 0,
    kSourceStackObjectAttribute = 1,
    kSourceHeldObjectAttribute = 2,
    kSourceMyData = 3,
    kSourceStackObjectData = 4,
    kSourceHeldObjectData = 5,
    kSourceGlobal = 6,  // indexed by the low byte
    kSourceLiteral = 7,
    kSourceMyTemp = 8,
    kSourceStackVar = 9,
    kSourceStackObjectId = 10,
    kSourceMyTempByTemp = 11,  // my temp whose number is in my temp [index]
    kSourceInteractionValue = 12,
    kSourceStackObjectTemp = 13,
    kSourceMyMotive = 14,
    kSourceStackObjectMotive = 15,
    kSourceStackObjectSlotObject = 16,
    kSourceStackObjectMotiveByTemp = 17,  // the stack object's motive whose number is in my temp [index]
    kSourceMyPersonData = 18,
    kSourceStackObjectPersonData = 19,
    kSourceMySlotObject = 20,
    kSourceStackObjectDefinition = 21,
    kSourceStackObjectAttributeByStackVar = 22,
    kSourceRoomLighting = 23,  // the room whose id is in my temp 0
};

// Sources from here up are none at all.
constexpr int16_t kDataSourceCount = kSourceRoomLighting + 1;
