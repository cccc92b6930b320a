// The windows that threads other than the main one make, under SDL: real windows without a frame at
// the place the thread asked for, showing the pictures painted into them. The pointer moving over one
// becomes WM_MOUSEMOVE of its window (the splash shows its wait cursor then).
#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "host/Display.h"
#include "host/Win32Types.h"
#include "host/src/sdl/SdlWindow.h"

namespace host::detail {

class SdlThreadWindows {
public:
    void Open(HWND hwnd, const RECT& rect, bool visible);
    // False when `hwnd` is none of these windows.
    bool Show(HWND hwnd, bool visible);
    void Present(HWND hwnd, const FrameBuffer& picture);
    void Close(HWND hwnd);
    void CloseAll() { windows_.clear(); }
    // Translates an event of one of these windows; false for events of other windows.
    bool Translate(const SDL_Event& event);

private:
    std::map<HWND, std::unique_ptr<SdlWindow>> windows_;
};

}  // namespace host::detail
