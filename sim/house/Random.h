// The simulation's random generator: a linear congruential generator with one 32-bit global seed.
// Every random choice of the simulation draws from it, so a seed replays a run exactly.
#pragma once

#include <cstdint>

uint32_t NextRandom();
uint32_t GetRandomSeed();
void SetRandomSeed(uint32_t seed);

// Two draws modulo n: the larger, or the smaller (0 when n is 0).
uint32_t RandomHighBiased(uint32_t n);
uint32_t RandomLowBiased(uint32_t n);
// RandomLowBiased(n), negated when the low bit of a third draw is set.
int32_t RandomSignedLowBiased(uint32_t n);

// A second, 16-bit generator with its own global seed.
void SetRandomSeed16(uint32_t seed);
// A value in 0..n-1 (0 when n is not positive).
int16_t NextRandom16(int16_t n);
