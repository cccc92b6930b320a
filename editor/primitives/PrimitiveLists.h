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

// Primitives 32 to 48.
constexpr int16_t kPrimListWhoseMotives = 153;      // whose motives: Motive Expression, Find 5 Worst Motives
constexpr int16_t kPrimListMotiveSets = 165;        // which motives it compares
constexpr int16_t kPrimListShowHide = 158;          // show or hide
constexpr int16_t kPrimListShowHideWhose = 177;     // which object
constexpr int16_t kPrimListHeadlineGroups = 159;    // the groups of headline icons
constexpr int16_t kPrimListWhose = 160;             // me or the stack object (headline, balloon)
constexpr int16_t kPrimListPlacements = 167;        // where Create Object puts the new object
constexpr int16_t kPrimListSpecialCreation = 168;   // Create Object's special behaviours
constexpr int16_t kPrimListDialogTypes = 217;       // Show Dialog's kinds of dialog
constexpr int16_t kPrimListDialogTypeTexts = 218;   // a sentence on each kind, in the same order
constexpr int16_t kPrimListSlotNumbers = 176;       // routing slots by number when no 'SLOT' names them
constexpr int16_t kPrimListSlotSources = 215;       // where Goto routing slot takes its slot from
constexpr int16_t kPrimListSnapModes = 207;         // Snap to routing slot's modes
constexpr int16_t kPrimListReachTargets = 174;      // what Reach reaches for
constexpr int16_t kPrimListPersonAnimations = 130;  // the person stock's animation names
constexpr int16_t kPrimListObjectAnimations = 129;  // the tree's object's animation names
constexpr int16_t kPrimListSlotNames = 257;         // private (or global): the 'SLOT' descriptors' names
constexpr int16_t kPrimListDialogStrings = 301;     // private: Show Dialog's texts on a default node

// Primitives 16 to 31.
constexpr int16_t kPrimListGotoWhere = 130;        // Goto Relative: where to stand, by place + 2
constexpr int16_t kPrimListGotoFace = 131;         // Goto Relative: which way to face, by way + 2
constexpr int16_t kPrimListKillWhom = 156;         // Kill Object: which object goes
constexpr int16_t kPrimListRelationSetGet = 169;   // Relationship Variable: read it or set it
constexpr int16_t kPrimListRelationMissing = 171;  // Relationship Variable: without the matrix
constexpr int16_t kPrimListInterruptible = 172;    // Idle For Input, Goto Relative
constexpr int16_t kPrimListBudgetAmount = 173;     // Subtract From Budget: where the amount is
constexpr int16_t kPrimListShownStrings = 300;     // private: Show String's list of a new node
