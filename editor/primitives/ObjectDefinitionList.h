// A dialog list of every loaded object definition in the registry's name order, each shown by its
// name ("???" where the registry has none), for the primitives that name a definition by its GUID.
#pragma once

#include <cstdint>
#include <vector>

class CDialog;

// Fills the list `controlId` and answers the GUID at each position (0 for a missing definition).
std::vector<uint32_t> FillObjectDefinitionList(CDialog* dialog, uint32_t controlId);
// The position whose GUID is `guid`; -1 when none has it.
int32_t FindDefinitionPosition(const std::vector<uint32_t>& guids, uint32_t guid);
