// Opens the viewer that suits a resource of a browsed file: the string viewer for string sets, the hex
// viewer for anything else.
#pragma once

#include <cstdint>

struct ResFileRecord;

void OpenResourceViewer(const ResFileRecord& record, uint32_t type, int16_t id);
