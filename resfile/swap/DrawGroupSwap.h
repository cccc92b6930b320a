// Byte swap of draw-group ('DGRP') resources, named by the resource-type registry.
#pragma once

#include <cstdint>

// The stored layout of a draw group: its header (version and group count), then per group its header
// (entry count) and its entries of six 16-bit values each.
constexpr int32_t kDrawGroupHeaderSize = 4;
constexpr int32_t kDrawGroupGroupHeaderSize = 4;
constexpr int32_t kDrawGroupEntrySize = 12;

// Swaps the header, then every group and entry that lies wholly inside `size`: a group count or entry
// count that runs past the end stops the walk, and false tells that the resource does not hold
// together. Kinds -3, -4 and -5 carry three 16-bit values at 2, 4 and 6; kind -2 a 32-bit value at 4.
bool SwapDrawGroupChecked(void* data, int32_t size);
// The swap function of the 'DGRP' type.
void DrawGroupSwapProc(void* data, int32_t size);
