// Display bookkeeping that the window code and the tests' reset need.
#pragma once

#include "host/Win32Types.h"

namespace host::detail {

// Closes the display when the window it belongs to goes away.
void DisplayWindowDestroyed(HWND hwnd);
// Closes the display and forgets the frame count.
void ResetDisplay();

}  // namespace host::detail
