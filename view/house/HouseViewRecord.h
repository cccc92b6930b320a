// The house view's state as saved with the house under 'HOUS' id 0: the wall and cutaway modes in one
// word (wall mode in bits 8 and up, cutaway mode in the low byte), the zoom and the scroll origin, and
// from version 9 the rotation as a 16-bit value.
#pragma once

#include <cstdint>
#include <string>

class ReconStream;

struct HouseViewRecord {
    static constexpr uint32_t kTypeTag = 0x484F5553;  // 'HOUS'
    static constexpr int16_t kResourceId = 0;
    static constexpr uint32_t kFirstVersionWithRotation = 9;

    bool wallMode = false;
    bool cutawayMode = false;
    int32_t zoom = 1;
    int32_t originX = 0;
    int32_t originY = 0;
    // Only moved from version 9 on; kept as it was for older records.
    int32_t rotation = 0;
    // Set on reading when a value is one the view never writes (the record is damaged): what it is.
    std::string damage;

    // A scroll origin farther from the lot than this, at any zoom, was never the view's.
    static constexpr int32_t kOriginLimit = 1 << 16;

    // Moves the record through the stream. On reading the two modes are never both on (the wall mode
    // wins), a zoom outside 1..3 becomes 1 and the rotation is taken modulo 4; a value the view never
    // writes is also named in `damage`.
    void Transfer(ReconStream& stream, uint32_t version);
};
