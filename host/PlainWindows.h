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
