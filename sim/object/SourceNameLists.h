// The string lists that name the indexes of each operand source, in one table for the two places that
// use them: the tree texts (XObjLang) and the Expression dialog's lists. They agree on most sources;
// the dialog lists a room's values and has no list for a definition's words.
#pragma once

#include <cstdint>

struct SourceNameLists {
    int16_t textList;    // the tree texts' names; 0 for none
    int16_t dialogList;  // the Expression dialog's list; 0 for none
    bool privateFile;    // both lists are the object's own, not the global file's
};

// The lists of `source`; both 0 for a source whose index is a plain number.
SourceNameLists NameListsOfSource(int32_t source);

// The lists only the Expression dialog uses.
constexpr int16_t kRoomValueNamesList = 219;  // the values of a room
