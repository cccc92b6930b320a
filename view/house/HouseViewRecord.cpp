#include "view/house/HouseViewRecord.h"

#include "sim/save/ReconStream.h"

namespace {

// The first value of a record read from a file that the view never writes, or empty.
std::string Damage(int32_t modes, const int32_t place[3], int16_t turns) {
    if ((static_cast<uint32_t>(modes) & ~0x101u) != 0)
        return "its modes word " + std::to_string(modes) + " is none the view writes";
    if (place[0] < 1 || place[0] > 3)
        return "its zoom " + std::to_string(place[0]) + " is outside 1 to 3";
    if (place[1] < -HouseViewRecord::kOriginLimit || place[1] > HouseViewRecord::kOriginLimit ||
        place[2] < -HouseViewRecord::kOriginLimit || place[2] > HouseViewRecord::kOriginLimit)
        return "its scroll origin " + std::to_string(place[1]) + ", " + std::to_string(place[2]) +
               " lies far outside the lot";
    if (turns < 0 || turns > 3)
        return "its rotation " + std::to_string(turns) + " is outside 0 to 3";
    return {};
}

}  // namespace

void HouseViewRecord::Transfer(ReconStream& stream, uint32_t version) {
    int32_t modes = (wallMode ? 1 << 8 : 0) | (cutawayMode ? 1 : 0);
    stream.TransferLongs(&modes, 1);
    int32_t place[3] = {zoom, originX, originY};
    stream.TransferLongs(place, 3);
    int16_t turns = static_cast<int16_t>(rotation);
    if (version >= kFirstVersionWithRotation) {
        stream.TransferShorts(&turns, 1);
    }
    if (!stream.IsReading()) {
        return;
    }
    damage = Damage(modes, place, version >= kFirstVersionWithRotation ? turns : 0);
    wallMode = (static_cast<uint32_t>(modes) & ~0xFFu) != 0;
    cutawayMode = !wallMode && (modes & 0xFF) != 0;
    // A saved house is outside data: a zoom or rotation out of range would size tiles and tables wrongly.
    zoom = place[0] >= 1 && place[0] <= 3 ? place[0] : 1;
    originX = place[1];
    originY = place[2];
    if (version >= kFirstVersionWithRotation) {
        rotation = turns & 3;
    }
}
