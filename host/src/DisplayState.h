// Display bookkeeping that the window code, the host's shut-down and the tests' reset need.
#pragma once

#include <string>

#include "host/Display.h"
#include "host/Win32Types.h"

namespace host::detail {

// Delivers the events of the input script whose frame the presented frames have reached to the window
// of the display, the program's main window (a pass of the main loop, between frames).
void PlayInputScript();
// Closes the display when the window it belongs to goes away.
void DisplayWindowDestroyed(HWND hwnd);
// Closes the display and forgets the frame count and the last frame.
void ResetDisplay();
// Writes a frame of 565 pixels as a 24-bit PNG.
bool WritePng(const FrameBuffer* frame, const std::string& path);
// The path with `suffix` before its extension (at the end when it has none): the screenshots of the
// other top-level windows beside the game's.
std::string PathWithSuffix(const std::string& path, const std::string& suffix);
// Pads a row of `width` 16-bit pixels to the pitch the active back end uses (headless pads rows).
int PaddedPitchBytes(int width);
// Whether the Direct3D interface lists no device (a display without 3D, for tests).
bool Direct3DDevicesHidden();

}  // namespace host::detail
