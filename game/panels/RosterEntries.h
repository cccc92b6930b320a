// The eight playable persons of the roster: the GUID of each one's object definition, the ids of its
// portrait (three mood frames), name plate (two frames) and relationship faces (five frames), and the
// name the pie menu and its name plate show. The content's pictures are drawn from the same table.
#pragma once

#include <cstdint>

namespace roster {

struct Entry {
    uint32_t guid;
    int32_t imageIds[3];
    const char* name;
};

constexpr Entry kEntries[8] = {
    {0xB8D7C397, {1041, 1054, 1046}, "Greta"}, {0x40B31C64, {1025, 1058, 1050}, "Bruno"},
    {0x1563C38A, {1042, 1055, 1047}, "Cleo"},  {0xBACC5A81, {1003, 1060, 1052}, "Ada"},
    {0x3B7E5DB3, {1014, 1059, 1051}, "Edda"},  {0xB21E5E15, {1043, 1056, 1048}, "Finn"},
    {0xEA8E5E7B, {1044, 1057, 1049}, "Dev"},   {0x1D385E4C, {1045, 1061, 1053}, "Hugo"},
};

}  // namespace roster
