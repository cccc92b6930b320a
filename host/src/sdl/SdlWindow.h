// The program's one real window, with the renderer and streaming texture that show the framebuffer.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "host/Display.h"
#include "host/src/sdl/FramePacer.h"

namespace host::detail {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() { Destroy(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Titles are UTF-8 here.
    bool Create(const std::string& title, int width, int height, bool visible);
    void Destroy();
    SDL_Window* Handle() const { return window_; }
    Uint32 Id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

    void SetTitle(const std::string& title);
    void Show(bool visible);

    bool OpenDisplay(int width, int height);
    void Present(const FrameBuffer& frame, const std::vector<RECT>& damage);
    // Shows the last presented picture again, at once: the window system drops a window's pixels where
    // another window covered it or the screen's edge cut it, and says so (an exposure) when that part
    // shows again.
    void Repaint();
    // Whether the event says that part of this window shows again and must be repainted.
    bool IsExposure(const SDL_Event& event) const;
    bool SetFullScreen(bool on);
    void CloseDisplay();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    // Keeps frames to the display's rate where presenting does not wait for it, instead of drawing as
    // fast as the processor allows.
    FramePacer pacer_;
};

}  // namespace host::detail
