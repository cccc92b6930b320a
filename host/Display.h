// The display: one framebuffer of 16-bit pixels (RGB 565) bound to the program's top-level window.
// The SDL back end uploads it to a streaming texture on Present; headless keeps it in memory.
#pragma once

#include <cstdint>
#include <string>

#include "host/Win32Types.h"

namespace host {

struct FrameBuffer {
    uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchBytes = 0;
};

// Opens (or resizes) the display of a top-level window. Returns null on failure.
FrameBuffer* OpenDisplay(HWND window, int width, int height);
void CloseDisplay();
FrameBuffer* CurrentFrameBuffer();
// Shows the framebuffer. Counts frames; when the frame limit is reached, posts WM_QUIT (exit code 0)
// once so that the program leaves through its normal shut-down path.
void PresentFrame();
uint64_t FramesPresented();

// Writes the framebuffer as a 24-bit PNG. False on failure.
bool WriteFrameBufferPng(const std::string& path);

}  // namespace host
