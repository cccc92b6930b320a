// The swap function of 'STR#' string sets (both stored layouts).
#pragma once

#include <cstdint>

void StringSetSwapProc(void* data, int32_t size);
