// Fills a dialog's list from a string list of a resource file: the list's strings 1 to count in order,
// then the item at `selection` (0-based) chosen. A missing list leaves the list empty.
#pragma once

#include <cstdint>

class CDialog;
class iResFile;

void FillComboFromStringSet(CDialog* dialog, uint32_t controlId, iResFile* file, int16_t listId, int32_t selection);
