// Byte swap of draw-group ('DGRP') resources, named by the resource-type registry.
#pragma once

#include <cstdint>

// Swaps the header, then every group and entry that lies wholly inside `size`: a group count or entry
// count that runs past the end stops the walk, and false tells that the resource does not hold
// together. Kinds -3, -4 and -5 carry three 16-bit values at 2, 4 and 6; kind -2 a 32-bit value at 4.
bool SwapDrawGroupChecked(void* data, int32_t size);
// The swap function of the 'DGRP' type.
void DrawGroupSwapProc(void* data, int32_t size);
