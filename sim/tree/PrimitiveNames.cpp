/*
 * Maps primitive opcodes to names and back through one array whose position is the opcode. Both
 * directions read that same array, so a name obtained for an opcode leads back to the same opcode.
 * Opcodes without a name hold an empty string, which the reverse search skips.
 */
#include "sim/tree/PrimitiveNames.h"

namespace {

// The order is the data here: inserting or removing an entry shifts the opcode of all names after
// it. The empty strings at 3, 28 and 49 keep the places of opcodes without a name, so "Grab" stays
// at 4 and "Find Action" at 29.
const char* const kPrimitiveNames[] = {"Idle",
                                       "Search",
                                       "Expression",
                                       "",
                                       "Grab",
                                       "Drop",
                                       "Start Search",
                                       "Update",
                                       "Random",
                                       "Delta Move",
                                       "Animate",
                                       "Distance To",
                                       "Direction To",
                                       "Push Action",
                                       "Find Functional Object",
                                       "Break",
                                       "Motive Expression",
                                       "Idle For Input",
                                       "Kill Object",
                                       "Find Action New",
                                       "Call Functional Tree",
                                       "Show String",
                                       "Look Towards",
                                       "Play Sound",
                                       "Relationship Variable",
                                       "Subtract From Budget",
                                       "Animate One Sequence",
                                       "Goto Relative",
                                       "",
                                       "Find Action",
                                       "Gosub Found Action",
                                       "Set To Next Object",
                                       "Compute Tree Table",
                                       "Find 5 Worst Motives",
                                       "Need Expression",
                                       "Get Tree Table Value",
                                       "Show Dialog",
                                       "Get Object In Front Of Me",
                                       "Run Typed Tree",
                                       "Show, Hide",
                                       "Set Headline",
                                       "Set Balloon",
                                       "Create Object",
                                       "Drop Onto",
                                       "Animate New",
                                       "Goto routing slot",
                                       "Snap to routing slot",
                                       "Reach",
                                       "Kill Sounds",
                                       ""};
// Taken from the array itself, so it follows when names are appended.
constexpr int16_t kNamedPrimitiveCount = sizeof(kPrimitiveNames) / sizeof(kPrimitiveNames[0]);

}  // namespace

// Any opcode is accepted: negative ones and those past the end give "", the same as an unnamed
// place. The result is never null and points to a string literal, so it needs no freeing.
const char* PrimitiveName(int16_t opcode) {
    return opcode >= 0 && opcode < kNamedPrimitiveCount ? kPrimitiveNames[opcode] : "";
}

// The match is exact, including case, spaces and punctuation, as in "Show, Hide".
int16_t PrimitiveByName(const std::string& name) {
    for (int16_t i = 0; i < kNamedPrimitiveCount; ++i) {
        // Without the test for an empty entry, an empty name would match the first gap and return
        // 3 instead of -1.
        if (kPrimitiveNames[i][0] != '\0' && name == kPrimitiveNames[i]) {
            return i;
        }
    }
    return -1;
}
