// The ids the game's cursors are registered under with the cursor manager (the framework's own stock
// cursors keep 14, the wait cursor).
#pragma once

#include <cstdint>

enum GameCursor : int32_t {
    kGameCursorArrow = 0,
    kGameCursorEdit = 2,
    kGameCursorNoDrop = 4,
    kGameCursorHelp = 15,
    kGameCursorHand = 16,
    kGameCursorFinger = 17,
    kGameCursorDelete = 18,
    kGameCursorLevel = 19,
    kGameCursorLower = 20,
    kGameCursorMove = 21,
    kGameCursorPlace = 22,
    kGameCursorRaise = 23,
    kGameCursorRotate = 24,
    kGameCursorWater1 = 25,
    kGameCursorWater2 = 26,
    kGameCursorWater3 = 27,
    kGameCursorWater4 = 28,
    kGameCursorGrab = 29,
};
