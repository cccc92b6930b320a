#include "framework/gfx/cJXMainWindowW95.h"

#include "framework/core/cJXFrameWorkW95.h"

HWND gMainWindowHandle = nullptr;

namespace {
constexpr DWORD kWindowedStyle = 0x80CA0000;  // pop-up with caption, system menu and minimise box
}

bool cJXMainWindowW95::Create(int width, int height) {
    if (gMainWindowHandle != nullptr)
        return true;
    WNDCLASSA wc = {};
    wc.style = 0x23;
    wc.lpfnWndProc = MainWindowProc;
    wc.cbWndExtra = 4;
    wc.lpszClassName = kMainWindowClassName;
    RegisterClassA(&wc);  // fails harmlessly when the class is already registered
    HWND window = CreateWindowExA(0, kMainWindowClassName, "", kWindowedStyle, 0, 0, width, height, nullptr, nullptr,
                                  nullptr, nullptr);
    if (window == nullptr)
        return false;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<intptr_t>(this));
    gMainWindowHandle = window;
    return true;
}

bool cJXMainWindowW95::Destroy() {
    if (gMainWindowHandle == nullptr)
        return true;
    HWND window = gMainWindowHandle;
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    gMainWindowHandle = nullptr;
    DestroyWindow(window);
    return true;
}

bool cJXMainWindowW95::SetCaption(const char* caption) {
    return gMainWindowHandle != nullptr && SetWindowTextA(gMainWindowHandle, caption);
}

LRESULT cJXMainWindowW95::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (mPassThrough)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_DESTROY:
            if (gFrameWork != nullptr)
                gFrameWork->Quit(0);
            return 0;
        case WM_CLOSE:
            // Closing the program's window ends the game through the framework's normal shut-down.
            if (gFrameWork != nullptr)
                gFrameWork->Quit(0);
            return 0;
        case WM_ACTIVATEAPP:
            gAppActive = wParam != 0 ? 1 : 0;
            return 0;
        case WM_SETCURSOR:
            return 1;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* mainWindow = reinterpret_cast<cJXMainWindowW95*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (mainWindow == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    return mainWindow->HandleWindowMessage(window, message, wParam, lParam);
}
