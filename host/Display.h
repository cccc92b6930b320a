// The display: one framebuffer of 16-bit pixels (RGB 565) bound to the program's top-level window.
// The SDL back end uploads its damaged rectangles to a streaming texture on Present; headless keeps
// it in memory. The DirectDraw primary surface (host/DirectDraw.h) draws straight into it.
#pragma once

#include <cstdint>
#include <string>

#include "host/Win32Types.h"

namespace host {

struct FrameBuffer {
    uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchBytes = 0;  // headless pads rows, so code that assumes width * 2 shows its fault
};

// Opens (or resizes) the display of a top-level window. Returns null on failure.
FrameBuffer* OpenDisplay(HWND window, int width, int height);
void CloseDisplay();
FrameBuffer* CurrentFrameBuffer();
// Marks a rectangle of the framebuffer as changed since the last present (clipped to the frame).
void AddDisplayDamage(const RECT& rect);
// Shows the damaged parts of the framebuffer. Counts frames; when the frame limit is reached, posts
// WM_QUIT (exit code 0) once so that the program leaves through its normal shut-down path.
void PresentFrame();
uint64_t FramesPresented();

// Exclusive full screen (true) or the window on the desktop (false). False when the back end refuses.
bool SetDisplayFullScreen(bool on);
bool IsDisplayFullScreen();

// The desktop's size and colour depth (headless: a fixed 1024 x 768 at 16 bits).
struct DesktopMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
DesktopMode GetDesktopMode();

// Writes the framebuffer as a 24-bit PNG. False on failure.
bool WriteFrameBufferPng(const std::string& path);
// Writes any picture in the framebuffer's layout (a window's own drawing) the same way.
bool WritePicturePng(const FrameBuffer& picture, const std::string& path);
// Writes the last frame presented (kept after the display closes, while --screenshot is set). False
// when no frame was presented or the file cannot be written.
bool WriteLastFramePng(const std::string& path);

}  // namespace host
