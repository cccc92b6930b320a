// Byte swap of tree-table ('TTAB') resources, named by the resource-type registry.
#pragma once

#include <cstdint>

constexpr int32_t kTreeTableHeaderSize = 4;

// Swaps the header and, for versions 1 and 2, every entry's numbers (version 0 entries stay as they
// are; a version 2 entry's weight is little-endian and stays too). The walk stops at the first entry
// whose count runs past `size`; false then tells that the table does not fit.
bool SwapTreeTableChecked(void* data, int32_t size);
// The swap function of the 'TTAB' type.
void SwapTreeTable(void* data, int32_t size);
