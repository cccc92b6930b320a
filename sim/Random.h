// The simulation's random generator: a linear congruential generator with one 32-bit global seed.
// Every random choice of the simulation draws from it, so a seed replays a run exactly.
#pragma once

#include <cstdint>

uint32_t NextRandom();
uint32_t GetRandomSeed();
void SetRandomSeed(uint32_t seed);
