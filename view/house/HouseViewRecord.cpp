#include "view/house/HouseViewRecord.h"

#include "sim/save/ReconStream.h"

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
