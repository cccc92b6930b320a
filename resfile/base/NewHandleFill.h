// The byte a new handle's data is filled with. A test writes a resource under two fills: a byte the
// writer leaves unset changes with the fill, where a file must come out the same for the same edit.
#pragma once

#include <cstdint>

constexpr uint8_t kDefaultNewHandleFill = 0xA3;
void SetNewHandleFill(uint8_t fill);
