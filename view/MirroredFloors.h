// Floors 10 and 11 of the ground floor are one pattern in its two mirror images: a quarter turn of the
// view shows each as the other. The world keeps them as seen unturned (rotation 0), so saved houses and
// undo records do not depend on the rotation; the view swaps them as it draws, and a tool that lays a
// floor chosen as seen turns it back with the same swap.
#pragma once

#include <cstdint>

inline uint8_t GroundFloorAsSeen(uint8_t floor, int32_t rotation) {
    constexpr uint8_t kMirroredA = 10;
    constexpr uint8_t kMirroredB = 11;
    if ((rotation & 1) == 0)
        return floor;
    if (floor == kMirroredA)
        return kMirroredB;
    if (floor == kMirroredB)
        return kMirroredA;
    return floor;
}
