// 'REF#' resources: a list of named constants. Stored big-endian as a signed 16-bit count, then per
// entry a signed 16-bit value and the name as a length-prefixed string.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReferenceEntry {
    std::string name;
    int16_t value;
};

// Swaps the count and each value, stepping over each name by its length byte, never past `size`.
// False when the list does not fit in its data (a negative count, or an entry running past the
// end); what lay inside has been swapped then and the rest left alone.
bool SwapReferenceListChecked(void* data, int32_t size);
// The swap function of the 'REF#' type.
void SwapReferenceList(void* data, int32_t size);
// The entries of a list already in the machine's order; false when it does not fit in `size`
// (`entries` then holds nothing).
bool ReadReferenceList(const uint8_t* data, int32_t size, std::vector<ReferenceEntry>* entries);
