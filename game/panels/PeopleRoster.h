// The eight playable persons, by their place in the roster.
// Stand-in: names only; the people roster with each person's object, portraits and house replaces it.
#pragma once

#include <cstdint>

constexpr int32_t kRosterSize = 8;

// The person's name; "" outside 0..7.
const char* RosterPersonName(int32_t index);
