// The base colour of the game's message boxes: the boxes the game itself asks and the dialogs its
// objects' behaviours ask for are drawn in it.
#pragma once

#include <cstdint>

constexpr uint8_t kMessageBoxRed = 213;
constexpr uint8_t kMessageBoxGreen = 201;
constexpr uint8_t kMessageBoxBlue = 179;
