// Controls of the display for tests and scripted runs (both back ends honour them).
#pragma once

#include "host/Win32Types.h"

namespace host::headless {

// The next `operations` surface operations (a first Lock, a Blt or a Flip) each find every surface
// lost, as when another program takes the screen: the restore-and-retry paths run.
void InjectSurfaceLoss(int operations);
// The next `operations` copying Blts (a source surface, no fill) answer DDERR_NOBLTHW, as a display
// without a blitter does: the callers' software copies run.
void InjectNoBlitter(int operations);
// The Direct3D interface lists no device while `hidden`, as on a display without 3D.
void HideDirect3DDevices(bool hidden);
// How many bytes video-memory surfaces may take in all, so that running out can be tested.
void SetVideoMemory(DWORD bytes);
// No pending losses or missing blitter, the default video memory.
void ResetDirectDraw();
// The desktop that GetDesktopMode reports from now on, so that start-up checks can meet a small or
// shallow screen. Forgotten by Reset.
void SetDesktopMode(int width, int height, int bitsPerPixel);

}  // namespace host::headless
