// What the floor tool charges and how it reads the modifier keys.
#pragma once

#include <cstdint>

// The price of a whole tile of each floor id the build panel offers; half a tile costs half, rounded
// toward zero.
constexpr int32_t kFloorPriceCount = 22;
extern const int32_t kFloorPrices[kFloorPriceCount];

// Floor modes, from the modifier keys held at each mouse event.
constexpr int32_t kFloorModeLay = 0;
constexpr int32_t kFloorModeRemove = 1;
constexpr int32_t kFloorModeFillRoom = 2;
constexpr int32_t kFloorModeClearRoom = 3;

// Ctrl removes, Shift works on the whole room.
int32_t GetFloorModifierMode(bool shift, bool ctrl);

// The price of a whole tile of floor `id`, or -1 for an id the table does not price. Unpriced ids are
// refused (with the denied sound) rather than laid for free: a parameter out of the table must not hand
// out floor the household never paid for.
int32_t FloorPrice(int32_t id);
// Half of it, rounded toward zero; -1 for an unpriced id.
int32_t HalfFloorPrice(int32_t id);
