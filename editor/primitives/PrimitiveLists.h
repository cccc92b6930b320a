// The string lists the primitive dialogs fill their lists from, beside those the object language names
// (XObjLang). All are lists of the global behaviour file unless marked private (the object's own file).
#pragma once

#include <cstdint>

constexpr int16_t kPrimListOperators = 136;        // Expression's operators, by operator code
constexpr int16_t kPrimListMotiveCells = 138;      // the motive cells of a person, by index
constexpr int16_t kPrimListObjectFlags = 142;      // flag n (1-based) at position n - 1
constexpr int16_t kPrimListFunctions = 201;        // the functions an object can perform
constexpr int16_t kPrimListUpdateWhose = 211;      // which object Update marks
constexpr int16_t kPrimListUpdateWhat = 212;       // what of it Update redraws or relights
constexpr int16_t kPrimListRoomValues = 219;       // the values of a room
constexpr int16_t kPrimListAnimationNames = 128;   // private: the object's animation names
constexpr int16_t kPrimListGotoWhere = 130;        // Goto Relative: where to stand, by place + 2
constexpr int16_t kPrimListGotoFace = 131;         // Goto Relative: which way to face, by way + 2
constexpr int16_t kPrimListWhoseMotive = 153;      // Motive Expression: whose motives
constexpr int16_t kPrimListKillWhom = 156;         // Kill Object: which object goes
constexpr int16_t kPrimListRelationSetGet = 169;   // Relationship Variable: read it or set it
constexpr int16_t kPrimListRelationMissing = 171;  // Relationship Variable: without the matrix
constexpr int16_t kPrimListInterruptible = 172;    // Idle For Input, Goto Relative
constexpr int16_t kPrimListBudgetAmount = 173;     // Subtract From Budget: where the amount is
constexpr int16_t kPrimListShownStrings = 300;     // private: Show String's list of a new node
