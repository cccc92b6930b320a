#include "host/src/sdl/SdlEditorDesktop.h"

#include <vector>

#include "host/Windows.h"
#include "host/src/Cp1252.h"
#include "host/src/WindowBeside.h"

namespace host::detail {

namespace {

Uint32 EventWindowId(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return event.key.windowID;
        case SDL_TEXTINPUT:
            return event.text.windowID;
        case SDL_MOUSEMOTION:
            return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID;
        case SDL_MOUSEWHEEL:
            return event.wheel.windowID;
        default:
            return 0;
    }
}

}  // namespace

bool SdlEditorDesktop::Open(HWND hwnd, const FrameBuffer& frame, SDL_Window* beside) {
    if (hwnd_ != hwnd || window_.Handle() == nullptr) {
        Close();
        char title[256] = {};
        GetWindowTextA(hwnd, title, sizeof title);
        if (!window_.Create(Cp1252ToUtf8(title), frame.width, frame.height, true)) {
            return false;
        }
        SDL_SetWindowResizable(window_.Handle(), SDL_TRUE);
        if (remembered_) {
            // Where the user last had it in this run.
            SDL_SetWindowPosition(window_.Handle(), lastPlace_.x, lastPlace_.y);
        } else if (beside != nullptr) {
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            SDL_GetWindowPosition(beside, &x, &y);
            SDL_GetWindowSize(beside, &width, &height);
            SDL_Rect usable{};
            const int display = SDL_GetWindowDisplayIndex(beside);
            if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
                const POINT at = PlaceWindowBeside(RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h},
                                                   RECT{x, y, x + width, y + height}, frame.width, frame.height);
                SDL_SetWindowPosition(window_.Handle(), at.x, at.y);
            }
        }
        hwnd_ = hwnd;
        translator_.SetWindow(hwnd, window_.Id());
    }
    translator_.SetClientSize(frame.width, frame.height);
    // After the user resized the window the frame already has its size: setting it again changes nothing.
    return window_.OpenDisplay(frame.width, frame.height);
}

void SdlEditorDesktop::Present(const FrameBuffer& frame) {
    if (hwnd_ == nullptr) {
        return;
    }
    window_.Present(frame, std::vector<RECT>{RECT{0, 0, frame.width, frame.height}});
}

void SdlEditorDesktop::Close() {
    if (window_.Handle() != nullptr) {
        SDL_GetWindowPosition(window_.Handle(), &lastPlace_.x, &lastPlace_.y);
        remembered_ = true;
    }
    window_.Destroy();
    hwnd_ = nullptr;
    translator_.SetWindow(nullptr, 0);
    translator_.SetClientSize(0, 0);
}

bool SdlEditorDesktop::Translate(const SDL_Event& event) {
    if (hwnd_ == nullptr || window_.Handle() == nullptr || EventWindowId(event) != window_.Id()) {
        return false;
    }
    // The desktop is presented only when it changes: uncovered, it shows its last picture again at once,
    // also while a modal dialog's loop runs (every loop pumps the events).
    if (window_.IsExposure(event)) {
        window_.Repaint();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The desktop follows the window's new size: its window procedure reopens it.
        const auto width = static_cast<uint32_t>(event.window.data1) & 0xFFFF;
        const auto height = static_cast<uint32_t>(event.window.data2) & 0xFFFF;
        PostMessageA(hwnd_, WM_SIZE, 0, static_cast<LPARAM>((height << 16) | width));
        return true;
    }
    translator_.Translate(event);
    return true;
}

}  // namespace host::detail
