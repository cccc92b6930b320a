// The splash picture shown while the game starts: a plain window on a thread of its own, so that it
// stays responsive while the main thread loads. The system check starts it; the application closes it
// once the main windows exist.
#pragma once

#include "host/Windows.h"

// Starts the splash thread (suspended, then resumed, with the program's instance as its argument).
// The resume result: 0 when the thread could not be made.
DWORD StartSplashThread();
// The thread's body: the window of picture 60, and picture 61 after a second, until the window is
// closed (0). (DWORD)-1 without picture 60, with no window made.
DWORD SplashThreadMain(void* instance);
// Closes the splash window when there is one, waits until the splash thread has handled it and ended,
// then brings the main window to the foreground.
void CloseSplash(HWND mainWindow);
// The splash window once the splash thread has made it; null when it made none or none was started.
HWND WaitForSplashWindow();
// Whether a splash thread is running (one started and not yet closed).
bool SplashThreadRunning();
