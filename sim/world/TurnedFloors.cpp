/*
 * Swaps floor ids 10 and 11 on odd quarter turns, for one id or the whole ground-floor layer, so
 * swapping twice restores the layer.
 */
#include "sim/world/TurnedFloors.h"

#include "resfile/base/Array2D.h"
#include "sim/world/cFixedWorld.h"

namespace {

uint8_t Swapped(uint8_t floor) {
    if (floor == kTurnedFloorA) {
        return kTurnedFloorB;
    }
    return floor == kTurnedFloorB ? kTurnedFloorA : floor;
}

}  // namespace

uint8_t TurnFloorId(uint8_t floor, int32_t fromRotation, int32_t toRotation) {
    // From rotation 3 to 0 the difference is -3, whose low bit is set, so the floor swaps.
    return ((toRotation - fromRotation) & 1) != 0 ? Swapped(floor) : floor;
}

void SwapTurnedFloors(cFixedWorld& world) {
    Array2D& floors = world.Floors(1);
    for (int32_t y = 0; y < world.GetSize(); ++y) {
        for (int32_t x = 0; x < world.GetSize(); ++x) {
            uint8_t* cell = floors.Cell(x, y);
            *cell = Swapped(*cell);
        }
    }
}
