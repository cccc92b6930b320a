// The world cursor the tools ask for. The game view shows it; the view layer only declares the call and
// the game installs the one that changes the cursor. Until then (and in tests) the call does nothing.
#pragma once

#include <cstdint>

// Takes a cursor number; 0 is the default world cursor.
using ToolCursorSetter = void (*)(int32_t cursor);

void SetToolCursor(int32_t cursor);
// Null goes back to doing nothing.
void InstallToolCursorSetter(ToolCursorSetter setter);
