// The pixels of top-level windows that threads other than the main one make: drawn by their thread
// through GetDC (32 bits per pixel), copied as RGB 565 for the back end, which shows them on the main
// thread (SDL: a window without a frame; headless: kept in memory for the tests and --screenshot).
#pragma once

#include <memory>
#include <string>

#include "host/Win32Types.h"

namespace host::detail {

class GdiBitmap;

void ThreadWindowCreated(HWND hwnd, const RECT& rect, bool visible);
// The window's pixels; null for any other window.
std::shared_ptr<GdiBitmap> ThreadWindowSurface(HWND hwnd);
// A context of the window was released: what it drew is shown.
void ThreadWindowPainted(HWND hwnd);
void ThreadWindowDestroyed(HWND hwnd);
// Writes the last painted picture, when there is one, and forgets it. True when there is nothing to write.
bool WriteThreadWindowScreenshot(const std::string& gamePath);
void ResetThreadWindows();

}  // namespace host::detail
