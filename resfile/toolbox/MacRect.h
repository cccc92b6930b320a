// A rectangle in the Mac manner: bottom and right lie outside it.
#pragma once

#include <cstdint>

struct MacRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
