// The world cursors the editing tools show over the lot, by the id the game registered them under.
#pragma once

#include <cstdint>

// The default arrow.
constexpr int32_t kToolCursorDefault = 0;
// Erasing: the wall, floor and wallpaper tools while Ctrl is held.
constexpr int32_t kToolCursorErase = 18;
