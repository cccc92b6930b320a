// The meaning of the bits of a routing slot's flags.
#pragma once

#include <cstdint>

// The sides a person may stand on, one bit for each of the eight directions from the object's facing; a
// slot with none is the object's own tile.
constexpr int32_t kRoutingSlotDirectionBits = 0xFF;
// The four sides straight ahead, behind and to either side (directions 0, 2, 4 and 6).
constexpr int32_t kRoutingSlotSideBits = 0x55;

// How the person stands once there: facing the object's own position, facing on along the last step of the
// walk, or facing the other way; and a slot whose places skip the room and wall tests.
constexpr int32_t kFaceTargetFlag = 0x100;
constexpr int32_t kAlongLastSegmentFlag = 0x200;
constexpr int32_t kFaceAwayFlag = 0x400;
constexpr int32_t kAnyPlaceFlag = 0x800;
