#include "host/src/sdl/SdlWindow.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace host::detail {

bool SdlWindow::Create(const std::string& title, int width, int height, bool visible) {
    Destroy();
    const Uint32 flags = visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width > 0 ? width : 1,
                               height > 0 ? height : 1, flags);
    if (window_ == nullptr) {
        std::fprintf(stderr, "host: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindow::Destroy() {
    CloseDisplay();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void SdlWindow::SetTitle(const std::string& title) {
    if (window_ != nullptr) {
        SDL_SetWindowTitle(window_, title.c_str());
    }
}

void SdlWindow::Show(bool visible) {
    if (window_ == nullptr) {
        return;
    }
    if (visible) {
        SDL_ShowWindow(window_);
    } else {
        SDL_HideWindow(window_);
    }
}

bool SdlWindow::OpenDisplay(int width, int height) {
    if (window_ == nullptr) {
        return false;
    }
    SDL_SetWindowSize(window_, width, height);
    if (renderer_ == nullptr) {
        // Frames paced by the display's refresh where the renderer offers it (SDL's own renderers
        // wait at the refresh rate even where the driver cannot).
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ == nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, 0);
        }
        if (renderer_ == nullptr) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
        }
        if (renderer_ == nullptr) {
            std::fprintf(stderr, "host: cannot create a renderer: %s\n", SDL_GetError());
            return false;
        }
        // The pacer stands guard as well: a renderer may say it waits and not (SDL's software one
        // reports it either way), and then frames would come as fast as they can be drawn. Where the
        // renderer does wait, frames come at the display's rate and the pacer has little to do.
        SDL_DisplayMode mode;
        const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
        pacer_ = FramePacer(known ? 1000000 / mode.refresh_rate : FramePacer::kSixtyHertz);
    }
    if (texture_ != nullptr && (textureWidth_ != width || textureHeight_ != height)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (texture_ == nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture_ == nullptr) {
            std::fprintf(stderr, "host: cannot create the display texture: %s\n", SDL_GetError());
            return false;
        }
        textureWidth_ = width;
        textureHeight_ = height;
    }
    return true;
}

void SdlWindow::Present(const FrameBuffer& frame, const std::vector<RECT>& damage) {
    if (texture_ == nullptr || frame.pixels == nullptr) {
        return;
    }
    // Only what changed goes up; the texture keeps the rest from earlier frames.
    const auto* base = reinterpret_cast<const uint8_t*>(frame.pixels);
    for (const RECT& r : damage) {
        const SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
        SDL_UpdateTexture(texture_, &area, base + static_cast<size_t>(r.top) * frame.pitchBytes + r.left * 2,
                          frame.pitchBytes);
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const int64_t wait = pacer_.WaitBeforeFrame(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
    SDL_RenderPresent(renderer_);
}

void SdlWindow::Repaint() {
    if (renderer_ == nullptr || texture_ == nullptr) {
        return;
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::IsExposure(const SDL_Event& event) const {
    if (window_ == nullptr || event.type != SDL_WINDOWEVENT || event.window.windowID != Id()) {
        return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

bool SdlWindow::SetFullScreen(bool on) {
    if (window_ == nullptr) {
        return false;
    }
    // The desktop's own mode, scaled by the renderer: the display mode never really changes.
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void SdlWindow::CloseDisplay() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    textureWidth_ = 0;
    textureHeight_ = 0;
}

}  // namespace host::detail
