// The meaning of the bits of a routing slot's flags.
#pragma once

#include <cstdint>

// The sides a person may stand on, one bit for each of the eight directions from the object's facing; a
// slot with none is the object's own tile.
constexpr int32_t kRoutingSlotDirectionBits = 0xFF;
