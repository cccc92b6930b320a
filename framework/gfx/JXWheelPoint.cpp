/*
 * Unpacks a wheel message's point, converts it from screen to client coordinates and packs it
 * again.
 */
#include "framework/gfx/JXWheelPoint.h"

#include <cstdint>

#include "host/Windows.h"

LPARAM WheelPointInClient(HWND window, LPARAM lParam) {
    const auto l = static_cast<uintptr_t>(lParam);
    // Signed halves keep coordinates left of or above the primary monitor negative.
    POINT point{static_cast<int16_t>(LOWORD(l)), static_cast<int16_t>(HIWORD(l))};
    ScreenToClient(window, &point);
    const auto x = static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(point.x)));
    const auto y = static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(point.y)));
    return static_cast<LPARAM>((y << 16) | x);
}
