// The game's screen: the game always runs at 800 x 600 pixels in 16-bit colour.
#pragma once

#include <cstdint>

constexpr int32_t kGameScreenWidth = 800;
constexpr int32_t kGameScreenHeight = 600;
constexpr int32_t kGameScreenBits = 16;
