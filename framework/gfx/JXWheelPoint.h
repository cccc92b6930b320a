// The wheel message carries the pointer in screen coordinates, where the other mouse messages carry
// client coordinates of their window.
#pragma once

#include "host/Win32Types.h"

// `lParam` of a wheel message with its point made client coordinates of `window`.
LPARAM WheelPointInClient(HWND window, LPARAM lParam);
