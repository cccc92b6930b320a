// The header of a tree's data in either stored form (the old one with a bare node count, the current one
// with a marker, the count and the tree type): what loading and the scans over a file's trees read first.
#pragma once

#include <cstdint>

// The node count and where the nodes start, and the tree type (-1 for the old form); false when the
// nodes it counts run past its data.
bool ReadTreeHeader(const uint8_t* data, int32_t size, int16_t* count, int32_t* nodesAt, int16_t* type);
