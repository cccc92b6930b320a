// A table of an object file that the loaders take for empty or refuse (an interaction table zeroed,
// its counts past its end; slots zeroed or unreadable): said once a run where an object loads it from
// its definition, naming the file, the resource and what is wrong, so that an object that offers
// nothing is not silent.
#pragma once

#include <cstdint>
#include <string>

class iResFile;

// `fault` as TreeTable::GetFault gives it; nothing is said when it is empty.
void ReportDamagedInteractionTable(iResFile* file, int16_t id, const std::string& fault);
// `fault` as SlotResource::GetFault gives it; nothing is said when it is empty.
void ReportDamagedSlots(iResFile* file, int16_t id, const std::string& fault);
