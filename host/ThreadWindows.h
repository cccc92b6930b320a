// Windows of threads other than the main one. The game makes one: its splash picture, on a thread of
// its own while the main thread loads. All window-system work stays on the main thread, so such a
// window is made, shown, drawn and closed there, when the main thread serves the other threads: in its
// message calls, while it waits in a SendMessageA to them, and here. GetDC of such a window draws into
// the pixels the host keeps for it, and ReleaseDC (EndPaint) shows what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Does the window work other threads asked of the main thread, and lets the window system show it.
// For the main thread between long start-up steps, in which it reads no messages.
void ServeOtherThreads();
// Where --screenshot writes the last picture painted into another thread's window: the path with
// "-splash" before the extension. Nothing is written when no such window painted during the run.
std::string ThreadWindowScreenshotPath(const std::string& path);

namespace headless {

// The last picture painted into a window that a thread other than the main one made (the splash), or
// into one given pixels of its own (host/PlainWindows.h), kept after the window has gone: RGB 565, top
// row first. Empty when none was painted since the reset.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};
WindowPicture LastThreadWindowPicture();
// Waits (in real time) until every other thread with a message queue waits for messages with none
// queued, or has ended: what the clock's timers posted to them has been handled.
void WaitForIdleThreads();

}  // namespace headless

}  // namespace host
