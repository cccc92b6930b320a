// The root window of the window tree and the only window backed by the operating system's window.
// Its window procedure turns the window system's messages into framework events.
#pragma once

#include "host/Windows.h"

constexpr const char* kMainWindowClassName = "Vantor";

class cJXMainWindowW95 {
public:
    // Creates the Win32 window (registering the class when needed). False on failure.
    bool Create(int width, int height);
    bool Destroy();
    bool SetCaption(const char* caption);

    // The body of the window procedure.
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // From the start of the framework's shut-down every message goes straight to DefWindowProcA.
    void SetPassThrough(bool on) { mPassThrough = on; }
    bool IsPassThrough() const { return mPassThrough; }

private:
    bool mPassThrough = false;
};

// The Win32 window handle of the main window, null while it does not exist.
extern HWND gMainWindowHandle;

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
