// The SDL back end: a real window, its events and SDL's message boxes.
#pragma once

#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>

#include "host/src/BackendImpl.h"
#include "host/src/sdl/SdlEditorDesktop.h"
#include "host/src/sdl/SdlEventTranslator.h"
#include "host/src/sdl/SdlThreadWindows.h"
#include "host/src/sdl/SdlWindow.h"

namespace host::detail {

// Null when no display can be opened; the caller then runs headless.
std::unique_ptr<BackendImpl> CreateSdlBackend();

class SdlBackend final : public BackendImpl {
public:
    explicit SdlBackend(Uint32 wakeEventType);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Backend Kind() const override { return Backend::Sdl; }
    void PumpEvents() override;
    void WaitForMessages(DWORD milliseconds) override;
    void IdlePass() override {}
    double NowMs() const override;
    int64_t NowMicroseconds() const override;
    void Sleep(DWORD milliseconds) override;
    int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
    void WindowCreated(HWND hwnd, HWND parent, const std::string& title, DWORD style, int width, int height) override;
    void WindowTitleChanged(HWND hwnd, const std::string& title) override;
    void WindowShown(HWND hwnd, bool visible) override;
    void WindowDestroyed(HWND hwnd) override;
    void ForgetWindows() override;
    bool SendsText() const override { return true; }
    void PointerWarped(POINT point) override;
    void WindowPlaced(HWND hwnd, const RECT& rect) override;
    void WindowRaised(HWND hwnd) override;
    void CursorShown(HCURSOR cursor) override;
    void CursorDestroyed(HCURSOR cursor) override;
    // While a window holds the capture SDL keeps reporting the pointer outside the window.
    void CaptureChanged(HWND hwnd) override { SDL_CaptureMouse(hwnd != nullptr ? SDL_TRUE : SDL_FALSE); }
    bool OpenDisplay(HWND hwnd, const FrameBuffer& frame) override;
    void Present(const FrameBuffer& frame, const std::vector<RECT>& damage) override;
    bool SetFullScreen(bool on) override;
    DesktopMode Desktop() const override;
    RECT WorkArea() const override;
    void CloseDisplay() override;
    bool OpenEditorDisplay(HWND hwnd, const FrameBuffer& frame) override;
    void PresentEditorDisplay(const FrameBuffer& frame) override { editorDesktop_.Present(frame); }
    void CloseEditorDisplay() override { editorDesktop_.Close(); }
    void OpenThreadWindow(HWND hwnd, const RECT& rect, bool visible) override {
        threadWindows_.Open(hwnd, rect, visible);
    }
    void PresentThreadWindow(HWND hwnd, const FrameBuffer& picture) override { threadWindows_.Present(hwnd, picture); }
    void CloseThreadWindow(HWND hwnd) override { threadWindows_.Close(hwnd); }
    bool JoystickCaps(UINT id, JOYCAPSA* caps) override;
    bool JoystickPosition(UINT id, JOYINFOEX* info) override;

    // The SDL window of the program's top-level window (null when there is none).
    SDL_Window* MainSdlWindow() const { return window_.Handle(); }
    SDL_Window* EditorSdlWindow() const { return editorDesktop_.Handle(); }

private:
    using SteadyClock = std::chrono::steady_clock;

    SteadyClock::time_point started_ = SteadyClock::now();
    // The first top-level window gets the real window.
    HWND mainWindow_ = nullptr;
    SdlWindow window_;
    SdlEventTranslator translator_;
    // The editor's desktop, a second real window while the editor runs.
    SdlEditorDesktop editorDesktop_;
    // The windows of other threads (the splash).
    SdlThreadWindows threadWindows_;
    // SDL's cursor of each cursor handle shown so far.
    std::map<HCURSOR, SDL_Cursor*> cursors_;
    // The joysticks opened so far, by id; closed with the back end.
    std::map<UINT, SDL_Joystick*> joysticks_;
    bool joystickSystem_ = false;

    SDL_Joystick* OpenJoystick(UINT id);
};

}  // namespace host::detail
