#include "host/src/sdl/SdlBackend.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/Cursors.h"
#include "host/TerminalText.h"
#include "host/Windows.h"
#include "host/src/Cp1252.h"
#include "host/src/EndSignals.h"
#include "host/src/MessageQueue.h"
#include "host/src/headless/ScriptedMessageBoxes.h"
#include "host/src/sdl/SdlLostDisplay.h"
#include "host/src/sdl/SdlMessageBox.h"

namespace host::detail {

namespace {

std::atomic<Uint32> gWakeEventType{0};

// A post from another thread wakes the main thread out of SDL_WaitEventTimeout. SDL_PushEvent is
// safe from any thread.
void WakeMainThread() {
    SDL_Event event{};
    event.type = gWakeEventType.load();
    SDL_PushEvent(&event);
}

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::unique_ptr<BackendImpl> CreateSdlBackend() {
    if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
        return nullptr;
    }
    // The program decides when to end: closing the last window only asks it (WM_CLOSE).
    SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
    // Signals end the run through the host's own handlers (host/EndSignals.h), without the quit question
    // SDL's would bring up as a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    // When no real display answers, SDL settles for its off-screen driver. That is no display for a
    // player; it serves only when asked for by name (tests of this back end do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool placeholder =
        driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    if (placeholder && (asked == nullptr || driver == nullptr || std::strcmp(asked, driver) != 0)) {
        SDL_Quit();
        return nullptr;
    }
    const Uint32 wakeType = SDL_RegisterEvents(1);
    if (wakeType == static_cast<Uint32>(-1)) {
        SDL_Quit();
        return nullptr;
    }
    EndOnLostDisplay();
    return std::make_unique<SdlBackend>(wakeType);
}

SdlBackend::SdlBackend(Uint32 wakeEventType) {
    gWakeEventType = wakeEventType;
    MessageQueue::Instance().SetWakeHook(&WakeMainThread);
}

SdlBackend::~SdlBackend() {
    MessageQueue::Instance().SetWakeHook(nullptr);
    for (auto& [handle, cursor] : cursors_) {
        if (cursor != nullptr)
            SDL_FreeCursor(cursor);
    }
    for (auto& [id, joystick] : joysticks_) {
        SDL_JoystickClose(joystick);
    }
    editorDesktop_.Close();
    threadWindows_.CloseAll();
    window_.Destroy();
    SDL_Quit();
}

void SdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // A press in one of the program's windows gives it the keys: with no window manager to do it, X
        // leaves them with the window that had them (the game's), whichever window is clicked.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            SDL_Window* pressed = SDL_GetWindowFromID(event.button.windowID);
            if (pressed != nullptr && (SDL_GetWindowFlags(pressed) & SDL_WINDOW_INPUT_FOCUS) == 0)
                SDL_SetWindowInputFocus(pressed);
        }
        if (editorDesktop_.Translate(event) || threadWindows_.Translate(event))
            continue;
        // The game's window shows its last frame again as soon as it is uncovered, not only at the
        // next frame presented (none comes while the game waits, and a long step delays it).
        if (window_.IsExposure(event))
            window_.Repaint();
        translator_.Translate(event);
    }
}

void SdlBackend::WaitForMessages(DWORD milliseconds) {
    auto& queue = MessageQueue::Instance();
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(milliseconds);
    // A signal does not end SDL's wait: it is taken in slices, the end request looked at after each.
    for (PostQuitOnEndSignal(); !queue.HasMessages(); PostQuitOnEndSignal()) {
        auto timeout = static_cast<int>(kEndSignalLook.count());
        if (milliseconds != INFINITE) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
            if (left <= 0) {
                return;
            }
            timeout = static_cast<int>(std::min<int64_t>(left, timeout));
        }
        SDL_WaitEventTimeout(nullptr, timeout);
        PumpEvents();
    }
}

double SdlBackend::NowMs() const {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - started_).count();
}

int64_t SdlBackend::NowMicroseconds() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - started_).count();
}

void SdlBackend::Sleep(DWORD milliseconds) {
    SDL_Delay(milliseconds);
}

int SdlBackend::ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    // The box belongs to the window that asks (its owner, else the one the user types in, else the
    // game's), which comes in front first: the window manager keeps the box above it, and so above the
    // program's other window, instead of opening it hidden behind that one.
    SDL_Window* parent = owner != nullptr && owner == mainWindow_               ? window_.Handle()
                         : owner != nullptr && owner == editorDesktop_.Window() ? editorDesktop_.Handle()
                         : SDL_GetKeyboardFocus() != nullptr                    ? SDL_GetKeyboardFocus()
                                                                                : window_.Handle();
    if (parent != nullptr)
        SDL_RaiseWindow(parent);
    if (auto answer = ShowSdlMessageBox(parent, text, caption, type)) {
        return *answer;
    }
    // No box could be shown: say it on the terminal and answer as the headless back end would.
    WriteTerminalText(stderr, Cp1252ToUtf8(caption) + ": " + Cp1252ToUtf8(text) + "\n");
    return ScriptedMessageBoxes::Instance().Answer(text, caption, type);
}

void SdlBackend::WindowCreated(HWND hwnd, HWND parent, const std::string& title, DWORD style, int width, int height) {
    if (mainWindow_ != nullptr || parent != nullptr) {
        return;
    }
    if (window_.Create(Cp1252ToUtf8(title), width, height, (style & WS_VISIBLE) != 0)) {
        mainWindow_ = hwnd;
        translator_.SetWindow(hwnd, window_.Id());
    }
}

void SdlBackend::WindowTitleChanged(HWND hwnd, const std::string& title) {
    if (hwnd == mainWindow_) {
        window_.SetTitle(Cp1252ToUtf8(title));
    }
}

void SdlBackend::WindowShown(HWND hwnd, bool visible) {
    if (threadWindows_.Show(hwnd, visible)) {
        return;
    }
    if (hwnd == mainWindow_) {
        window_.Show(visible);
    }
}

void SdlBackend::WindowDestroyed(HWND hwnd) {
    if (hwnd == editorDesktop_.Window())
        editorDesktop_.Close();
    if (hwnd == mainWindow_) {
        ForgetWindows();
    }
}

void SdlBackend::ForgetWindows() {
    editorDesktop_.Close();
    threadWindows_.CloseAll();
    window_.Destroy();
    mainWindow_ = nullptr;
    translator_.SetWindow(nullptr, 0);
}

void SdlBackend::PointerWarped(POINT point) {
    if (mainWindow_ == nullptr || window_.Handle() == nullptr || !ScreenToClient(mainWindow_, &point)) {
        return;
    }
    SDL_WarpMouseInWindow(window_.Handle(), point.x, point.y);
}

namespace {

SDL_SystemCursor SdlStockCursor(WORD id) {
    switch (id) {
        case 32513:
            return SDL_SYSTEM_CURSOR_IBEAM;
        case 32514:
            return SDL_SYSTEM_CURSOR_WAIT;
        case 32515:
            return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case 32642:
            return SDL_SYSTEM_CURSOR_SIZENWSE;
        case 32643:
            return SDL_SYSTEM_CURSOR_SIZENESW;
        case 32644:
            return SDL_SYSTEM_CURSOR_SIZEWE;
        case 32645:
            return SDL_SYSTEM_CURSOR_SIZENS;
        case 32646:
            return SDL_SYSTEM_CURSOR_SIZEALL;
        case 32648:
            return SDL_SYSTEM_CURSOR_NO;
        default:  // the arrow, and the up arrow SDL does not have
            return SDL_SYSTEM_CURSOR_ARROW;
    }
}

SDL_Cursor* MakeSdlCursor(const CursorDescription& description) {
    if (description.stockId != 0)
        return SDL_CreateSystemCursor(SdlStockCursor(description.stockId));
    const CursorImage& image = description.image;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
    SDL_FreeSurface(surface);
    return cursor;
}

}  // namespace

void SdlBackend::CursorShown(HCURSOR cursor) {
    CursorDescription description;
    if (cursor == nullptr || !DescribeCursor(cursor, &description)) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    auto it = cursors_.find(cursor);
    if (it == cursors_.end())
        it = cursors_.emplace(cursor, MakeSdlCursor(description)).first;
    if (it->second == nullptr) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_SetCursor(it->second);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlBackend::CursorDestroyed(HCURSOR cursor) {
    const auto it = cursors_.find(cursor);
    if (it == cursors_.end())
        return;
    if (it->second != nullptr)
        SDL_FreeCursor(it->second);
    cursors_.erase(it);
}

bool SdlBackend::OpenDisplay(HWND hwnd, const FrameBuffer& frame) {
    if (hwnd != mainWindow_) {
        return false;
    }
    return window_.OpenDisplay(frame.width, frame.height);
}

bool SdlBackend::OpenEditorDisplay(HWND hwnd, const FrameBuffer& frame) {
    return editorDesktop_.Open(hwnd, frame, window_.Handle());
}

void SdlBackend::Present(const FrameBuffer& frame, const std::vector<RECT>& damage) {
    window_.Present(frame, damage);
}

bool SdlBackend::SetFullScreen(bool on) {
    return window_.SetFullScreen(on);
}

DesktopMode SdlBackend::Desktop() const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return DesktopMode{1024, 768, 16};
    }
    // The window shows 16-bit pixels whatever the desktop's own depth, so a windowed display is
    // always possible: the desktop counts as 16-bit.
    return DesktopMode{mode.w, mode.h, 16};
}

void SdlBackend::CloseDisplay() {
    window_.CloseDisplay();
}

}  // namespace host::detail
