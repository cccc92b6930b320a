// Window records and the process module: the subset of window management the game needs.
// A top-level window is the program's real window (an SDL window, or a record in memory when
// headless); child windows of the operating system are not used by the game.
#pragma once

#include "host/Messages.h"

struct WNDCLASSA {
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
};

struct CREATESTRUCTA {
    void* lpCreateParams;
    HINSTANCE hInstance;
    void* hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    const char* lpszName;
    const char* lpszClass;
    DWORD dwExStyle;
};

// Window styles used by the game.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_POPUPWINDOW = 0x80880000;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_STYLE = -16;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// Returns a non-zero atom; registering a class name twice fails (returns 0).
WORD RegisterClassA(const WNDCLASSA* wc);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);
// TRUE when the class is registered; fills the window procedure and the name (the other fields 0).
BOOL GetClassInfoA(HINSTANCE instance, const char* className, WNDCLASSA* wc);
// Sends WM_CREATE (lParam: CREATESTRUCTA*) before returning; a WM_CREATE result of -1 destroys the
// window and returns null.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, void* menu, HINSTANCE instance, void* param);
// Sends WM_DESTROY, then forgets the window. Posting to it afterwards fails.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// WM_CLOSE destroys the window; everything else answers 0.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetWindowTextA(HWND hwnd, const char* text);
int GetWindowTextA(HWND hwnd, char* buffer, int bufferSize);
intptr_t SetWindowLongPtrA(HWND hwnd, int index, intptr_t value);
intptr_t GetWindowLongPtrA(HWND hwnd, int index);
BOOL ShowWindow(HWND hwnd, int command);
BOOL GetClientRect(HWND hwnd, RECT* rect);
// The game draws its windows every frame, so an invalidated area needs no message of its own: the
// call only checks the window.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Milliseconds within which a second click makes a double click (the Windows default).
UINT GetDoubleClickTime();

// The program's own module. GetModuleFileNameA gives the executable's full path with `\` separators.
HMODULE GetModuleHandleA(const char* moduleName);
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// Component libraries: shared objects loaded by game path (resolved as the file layer resolves it).
// A library loaded twice is counted and stays until freed as often. Unlike Windows, no search path is
// tried: the path names the file.
using FARPROC = void (*)();
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
// Null, with ERROR_MOD_NOT_FOUND, when the library cannot be loaded (host::GetLastLibraryError says why).
HMODULE LoadLibraryA(const char* fileName);
// Null, with ERROR_PROC_NOT_FOUND, when the library exports no such name.
FARPROC GetProcAddress(HMODULE module, const char* procName);
BOOL FreeLibrary(HMODULE module);

namespace host {
// The loader's own text for the last failed LoadLibraryA, GetProcAddress or FreeLibrary on this thread.
const char* GetLastLibraryError();
}  // namespace host

// Mouse capture: while a window holds it, mouse messages go to it even when the pointer is outside
// (its coordinates may then be negative or beyond the client area). SetCapture answers the window
// that held it before.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
// The window that takes the keyboard; answers the one that had it (null for a window that is not live).
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// The pointer position in screen coordinates, as of the last mouse message taken from the queue.
BOOL GetCursorPos(POINT* point);
// Puts the pointer at a point in screen coordinates (the pie menu's jump to its centre). SDL moves the
// real pointer, which reports the move as input; headless only the answer of GetCursorPos changes,
// since there is no pointer but the scripted one.
BOOL SetCursorPos(int x, int y);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);

// Key state as of the last message taken from the queue: the high bit (the result is negative) when
// the key is down, the low bit when a toggle key (caps lock ...) is on. Codes of 256 and above: 0.
SHORT GetKeyState(int virtualKey);
// The same table; messages are taken as they arrive, so it is also the state of the moment.
SHORT GetAsyncKeyState(int virtualKey);

// Placement. A window's rectangle is in screen coordinates. Our windows have no frame of their own
// (the desktop's window manager draws one outside the SDL window), so the window rectangle is the
// client area and AdjustWindowRect(Ex) leaves the rectangle as it is, whatever the style.
constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;

// Only SPI_GETWORKAREA is answered (data: RECT*): the desktop less its panels under SDL, the desktop
// mode's rectangle headless.
BOOL SystemParametersInfoA(UINT action, UINT param, void* data, UINT winIni);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// Moves and sizes the window; WM_MOVE follows a change of position, WM_SIZE one of size. Window
// contents are drawn every frame, so `repaint` asks for nothing more.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// As MoveWindow, keeping the position or size the flags name. There is no z order to change.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Raises the window above the others and gives it the keyboard.
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
