// The slots a back end fills: window-system events, waiting, message boxes, the display and the clock.
// Everything else in host/ is shared by both back ends and talks to the active one through this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Cursors.h"
#include "host/Display.h"
#include "host/Host.h"
#include "host/Joystick.h"
#include "host/Win32Types.h"

namespace host::detail {

class BackendImpl {
public:
    virtual ~BackendImpl() = default;

    virtual Backend Kind() const = 0;

    // Moves pending window-system events into the message queue (main thread).
    virtual void PumpEvents() = 0;
    // Waits until a message is queued or `milliseconds` have passed (INFINITE: no limit).
    virtual void WaitForMessages(DWORD milliseconds) = 0;
    // One pass of the main loop found no message.
    virtual void IdlePass() = 0;

    // Milliseconds since the host started, and the same in microseconds. Safe from any thread.
    virtual double NowMs() const = 0;
    virtual int64_t NowMicroseconds() const = 0;
    virtual void Sleep(DWORD milliseconds) = 0;

    // Texts are Windows-1252. Returns the button chosen.
    virtual int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;

    // Window life, so that the back end can give the program's window a real counterpart.
    virtual void WindowCreated(HWND hwnd, HWND parent, const std::string& title, DWORD style, int width, int height) {}
    virtual void WindowTitleChanged(HWND hwnd, const std::string& title) {}
    virtual void WindowShown(HWND hwnd, bool visible) {}
    virtual void WindowDestroyed(HWND hwnd) {}
    // The window was moved or sized (screen coordinates), or raised above the others.
    virtual void WindowPlaced(HWND hwnd, const RECT& rect) {}
    virtual void WindowRaised(HWND hwnd) {}
    // Every window is being forgotten at once, without WM_DESTROY (the tests' fresh state).
    virtual void ForgetWindows() {}
    // A window took the mouse capture (null: released); the back end keeps reporting the pointer
    // outside the window while one holds it.
    virtual void CaptureChanged(HWND hwnd) {}
    // SetCursor showed a cursor (null: no pointer); DestroyCursor ended one.
    virtual void CursorShown(HCURSOR cursor) {}
    virtual void CursorDestroyed(HCURSOR cursor) {}
    // SetCursorPos put the pointer at this point (screen coordinates).
    virtual void PointerWarped(POINT point) {}
    // True when the window system sends typed text itself: key-downs then only make the characters
    // it does not send (Enter, Backspace, Tab, Escape, Ctrl+letter).
    virtual bool SendsText() const { return false; }

    // The display of a top-level window. OpenDisplay may be called again to resize.
    virtual bool OpenDisplay(HWND hwnd, const FrameBuffer& frame) = 0;
    // Shows the frame; only the damaged rectangles (inside the frame) changed since the last present.
    virtual void Present(const FrameBuffer& frame, const std::vector<RECT>& damage) = 0;
    virtual void CloseDisplay() = 0;
    virtual bool SetFullScreen(bool on) { return true; }
    virtual DesktopMode Desktop() const { return DesktopMode{1024, 768, 16}; }
    // The part of the desktop that windows may use: the whole desktop unless the back end knows better.
    virtual RECT WorkArea() const {
        const DesktopMode mode = Desktop();
        return RECT{0, 0, mode.width, mode.height};
    }
    // The editor's desktop: a second top-level window with a framebuffer of its own (headless: memory
    // only). OpenEditorDisplay may be called again to resize.
    virtual bool OpenEditorDisplay(HWND hwnd, const FrameBuffer& frame) { return true; }
    virtual void PresentEditorDisplay(const FrameBuffer& frame) {}
    virtual void CloseEditorDisplay() {}

    // A top-level window that a thread other than the main one made (the host keeps its pixels): opened
    // at its screen rectangle without a frame, shown with each picture painted into it, closed.
    virtual void OpenThreadWindow(HWND hwnd, const RECT& rect, bool visible) {}
    virtual void PresentThreadWindow(HWND hwnd, const FrameBuffer& picture) {}
    virtual void CloseThreadWindow(HWND hwnd) {}

    // The joystick `id`: false when there is none.
    virtual bool JoystickCaps(UINT id, JOYCAPSA* caps) { return false; }
    virtual bool JoystickPosition(UINT id, JOYINFOEX* info) { return false; }
};

// The active back end: the one Start() chose, or headless when Start() was never called.
BackendImpl& ActiveBackend();

// The thread that started the host; window and SDL work stays on it.
bool IsMainThread();

// Counts a pass of the main loop that found no message (for the run summary).
void CountIdlePass();

}  // namespace host::detail
