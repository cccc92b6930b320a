// Floors 10 and 11 are one floor laid in the two directions across the tiles. The ground floor's floors
// layer holds them as the view shows them, so an odd quarter turn of the view swaps them in the layer.
// A floor id kept apart from the layer (an undo record, say) must keep the rotation it was read under
// and be turned to the rotation in force before it goes back into the layer.
#pragma once

#include <cstdint>

class cFixedWorld;

constexpr uint8_t kTurnedFloorA = 10;
constexpr uint8_t kTurnedFloorB = 11;

// The id that a floor read under one view rotation has under another.
uint8_t TurnFloorId(uint8_t floor, int32_t fromRotation, int32_t toRotation);
// Swaps floors 10 and 11 over the whole ground-floor floors layer.
void SwapTurnedFloors(cFixedWorld& world);
