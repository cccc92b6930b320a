// What a plain window of its own needs beyond host/Windows.h: classes with their icons, painting on
// demand, and the screen's size.
#pragma once

#include "host/Windows.h"

// The class with its small icon.
struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    void* hIcon;
    void* hCursor;
    void* hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
    void* hIconSm;
};

// Sent before WM_PAINT on Windows to fill the background; here a window never receives it (WM_PAINT
// draws the whole window), and procedures that answer it keep their answer.
constexpr UINT WM_ERASEBKGND = 0x0014;

// Class styles: redraw the whole window when its width or height changes.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
// A device context of its own per window.
constexpr UINT CS_OWNDC = 0x0020;

// Styles of a window with a scroll bar and a frame that sizes it. Our windows draw their scroll bars
// themselves and tell their own procedure of a use with WM_VSCROLL.
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr UINT WM_VSCROLL = 0x0115;
// WM_VSCROLL's request, in the low word of wParam; the thumb's position in the high word.
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;

// As RegisterClassA; the icons are accepted and not shown (SDL windows take the window system's).
WORD RegisterClassExA(const WNDCLASSEXA* wc);
// The stock icons (a null instance and IDI_APPLICATION): a handle only ever given back to us.
using HICON = void*;
constexpr WORD kIdiApplication = 32512;
HICON LoadIconA(HINSTANCE instance, const char* name);

// InvalidateRect marks the whole window as needing paint; this sends WM_PAINT when it was invalidated
// (or never painted) since BeginPaint last took it.
BOOL UpdateWindow(HWND hwnd);

// SM_CXSCREEN and SM_CYSCREEN: the desktop's size; 0 for anything else.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

// Brings a top-level window in front of the program's other windows, leaving the foreground and the
// focus as they are (the window system may give it the keyboard as well).
BOOL BringWindowToTop(HWND hwnd);

namespace host {

// Gives a top-level window of the main thread pixels of its own, as a window of another thread has
// (host/ThreadWindows.h): GetDC and BeginPaint draw into them, ReleaseDC and EndPaint show them (under
// SDL in a window of its own, once the game's window is there). For the program's own plain windows
// drawn with GDI; called right after CreateWindowExA. The pixels keep the size the window had then.
// FALSE for a child window, a window that has them already, or no window.
BOOL KeepWindowPixels(HWND hwnd);

}  // namespace host
