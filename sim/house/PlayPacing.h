// How the game paces the simulation against real time: the milliseconds of real time per tick at each
// speed (1-4; 0 pauses), the most ticks one frame runs (a slow frame is not made up for beyond that),
// and the speed the game runs at while nobody of the house is awake.
#pragma once

#include <cstdint>

constexpr uint32_t kTickLengthMsBySpeed[5] = {0, 84, 42, 10, 1};
constexpr int32_t kMostTicksPerFrame = 60;
constexpr int16_t kSpeedWhileAllAsleep = 4;
