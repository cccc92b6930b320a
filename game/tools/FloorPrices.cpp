/*
 * Turns modifier keys into a floor mode and floor ids into prices.
 */
#include "game/tools/FloorPrices.h"

const int32_t kFloorPrices[kFloorPriceCount] = {0, 10, 10, 30, 20, 20, 20, 20, 20, 0, 0,
                                                0, 0,  0,  0,  0,  0,  0,  0,  0,  0, 0};

int32_t GetFloorModifierMode(bool shift, bool ctrl) {
    // Shift gives 2 and Ctrl adds 1, so both give 3, clearing the room.
    return (shift ? kFloorModeFillRoom : kFloorModeLay) + (ctrl ? kFloorModeRemove : 0);
}

int32_t FloorPrice(int32_t id) {
    return id >= 0 && id < kFloorPriceCount ? kFloorPrices[id] : -1;
}

int32_t HalfFloorPrice(int32_t id) {
    const int32_t price = FloorPrice(id);
    // Tested first because -1 / 2 is 0, which would make an unpriced id look free.
    return price < 0 ? -1 : price / 2;
}
