// How many object definitions the sample object folder holds, for the tests that scan it.
#pragma once

#include <cstdint>

// Nineteen objects; a door, a bench and a bed of a lead and two parts each; seven ornaments; and the
// build and buy tools' pieces: a panel door, a sash window and a coffee table of a lead and two parts
// each, a kitchen chair, a kitchen counter, four garden pieces and the wall cursor; and the six other playable persons
// and the floor spot of live mode.
constexpr int16_t kSampleDefinitionCount = 19 + 3 * 3 + 7 + 3 * 3 + 1 + 1 + 4 + 1 + 6 + 1;
