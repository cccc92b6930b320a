// The splash pictures: bitmap resources kept inside the program (bmpmake draws them at build time),
// shown while the game starts, the first at once and the second after a second.
#pragma once

#include <cstdint>

constexpr uint16_t kSplashFirstPicture = 60;
constexpr uint16_t kSplashSecondPicture = 61;
