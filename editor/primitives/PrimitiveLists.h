// The string lists the primitive dialogs fill their lists from, beside those the object language names
// (XObjLang). All are lists of the global behaviour file unless marked private (the object's own file).
#pragma once

#include <cstdint>

constexpr int16_t kPrimListOperators = 136;       // Expression's operators, by operator code
constexpr int16_t kPrimListMotiveCells = 138;     // the motive cells of a person, by index
constexpr int16_t kPrimListObjectFlags = 142;     // flag n (1-based) at position n - 1
constexpr int16_t kPrimListFunctions = 201;       // the functions an object can perform
constexpr int16_t kPrimListUpdateWhose = 211;     // which object Update marks
constexpr int16_t kPrimListUpdateWhat = 212;      // what of it Update redraws or relights
constexpr int16_t kPrimListRoomValues = 219;      // the values of a room
constexpr int16_t kPrimListAnimationNames = 128;  // private: the object's animation names
