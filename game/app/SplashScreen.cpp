#include "game/app/SplashScreen.h"

#include <atomic>

#include "game/app/SplashBitmapIds.h"
#include "host/Cursors.h"
#include "host/Gdi.h"
#include "host/PlainWindows.h"
#include "host/ProgramBitmaps.h"
#include "host/ThreadMessages.h"
#include "host/Threads.h"

namespace {

constexpr const char* kSplashClass = "The Tovis";
constexpr UINT kSecondPictureDelayMs = 1000;

// Shared by the two threads.
struct SplashState {
    std::atomic<HWND> window{nullptr};
    DWORD threadId = 0;
    HANDLE thread = nullptr;
    // Set by the splash thread once its window exists or it has given up: the main thread waits for
    // it before closing, so that a splash still being made is closed too.
    HANDLE settled = nullptr;
    // The splash thread's own: the picture shown and the second picture.
    HBITMAP shown = nullptr;
    HBITMAP second = nullptr;
    UINT_PTR timer = 0;
};

SplashState gSplash;

void DrawPicture(HDC dc) {
    if (gSplash.shown == nullptr)
        return;
    BITMAP size{};
    GetObjectA(gSplash.shown, sizeof size, &size);
    HDC memory = CreateCompatibleDC(dc);
    // The window context maps MM_TEXT, as every context here does.
    SetMapMode(memory, MM_TEXT);
    HGDIOBJ previous = SelectObject(memory, gSplash.shown);
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

LRESULT SplashWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
        case WM_ERASEBKGND:
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(hwnd, &paint);
            DrawPicture(dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_MOUSEMOVE:
            SetCursor(LoadCursorA(nullptr, IDC_WAIT));
            return 0;
        case WM_CLOSE:
            DeleteObject(gSplash.shown);
            DeleteObject(gSplash.second);
            gSplash.shown = nullptr;
            gSplash.second = nullptr;
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
            return DefWindowProcA(hwnd, message, wParam, lParam);
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Once, a second after the window came: the second picture replaces the first.
void ShowSecondPicture(HWND, UINT, UINT_PTR, DWORD) {
    HWND window = gSplash.window.load();
    if (gSplash.shown != nullptr && gSplash.shown != gSplash.second) {
        gSplash.shown = gSplash.second;
        InvalidateRect(window, nullptr, FALSE);
        HDC dc = GetDC(window);
        DrawPicture(dc);
        ReleaseDC(window, dc);
    }
    KillTimer(nullptr, gSplash.timer);
}

void Settle(HWND window) {
    gSplash.window = window;
    SetEvent(gSplash.settled);
}

}  // namespace

DWORD SplashThreadMain(void* instance) {
    auto* module = static_cast<HINSTANCE>(instance);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &SplashWindowProc;
    wc.hInstance = module;
    wc.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(kIdiApplication));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kSplashClass;
    // A second start in one process finds the class there already, which serves as well.
    RegisterClassExA(&wc);

    gSplash.shown = LoadBitmapA(module, MAKEINTRESOURCEA(kSplashFirstPicture));
    if (gSplash.shown == nullptr) {
        Settle(nullptr);
        return static_cast<DWORD>(-1);
    }
    gSplash.second = LoadBitmapA(module, MAKEINTRESOURCEA(kSplashSecondPicture));
    BITMAP size{};
    GetObjectA(gSplash.shown, sizeof size, &size);
    const int left = GetSystemMetrics(SM_CXSCREEN) / 2 - size.bmWidth / 2;
    const int top = GetSystemMetrics(SM_CYSCREEN) / 2 - size.bmHeight / 2;
    HWND window = CreateWindowExA(0, kSplashClass, kSplashClass, WS_POPUP | WS_BORDER, left, top, size.bmWidth,
                                  size.bmHeight, nullptr, nullptr, module, nullptr);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        gSplash.timer = SetTimer(nullptr, 0, kSecondPictureDelayMs, &ShowSecondPicture);
    } else {
        // Without a window nobody closes the pictures: they go now, and the loop below ends at once.
        DeleteObject(gSplash.shown);
        DeleteObject(gSplash.second);
        gSplash.shown = nullptr;
        gSplash.second = nullptr;
        PostQuitMessage(0);
    }
    Settle(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    gSplash.window = nullptr;
    return 0;
}

DWORD StartSplashThread() {
    if (gSplash.thread != nullptr)
        return 0;
    gSplash.settled = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    gSplash.thread =
        CreateThread(nullptr, 0, &SplashThreadMain, GetModuleHandleA(nullptr), CREATE_SUSPENDED, &gSplash.threadId);
    if (gSplash.thread == nullptr) {
        CloseHandle(gSplash.settled);
        gSplash.settled = nullptr;
        return 0;
    }
    return ResumeThread(gSplash.thread);
}

HWND WaitForSplashWindow() {
    if (gSplash.settled == nullptr)
        return nullptr;
    WaitForSingleObject(gSplash.settled, INFINITE);
    return gSplash.window.load();
}

bool SplashThreadRunning() {
    return gSplash.thread != nullptr;
}

void CloseSplash(HWND mainWindow) {
    if (HWND splash = WaitForSplashWindow())
        SendMessageA(splash, WM_CLOSE, 0, 0);
    // The thread ends right after its window: nothing of it outlives the start-up.
    if (gSplash.thread != nullptr) {
        WaitForSingleObject(gSplash.thread, INFINITE);
        CloseHandle(gSplash.thread);
        CloseHandle(gSplash.settled);
        gSplash.thread = nullptr;
        gSplash.settled = nullptr;
        gSplash.threadId = 0;
    }
    if (mainWindow != nullptr)
        SetForegroundWindow(mainWindow);
}
