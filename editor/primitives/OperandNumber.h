// Numbers typed into the primitive dialogs: decimal, leading blanks skipped, an optional sign, then the
// digits up to the first other character; no digits read as 0 (as the C library's atoi reads them).
#pragma once

#include <cstdint>
#include <string>

// Digits beyond what 32 bits hold stay at the nearest end instead of wrapping.
int32_t ReadOperandNumber(const std::string& text);
int16_t ClampToWord(int32_t value);
int32_t ClampNumber(int32_t value, int32_t low, int32_t high);
