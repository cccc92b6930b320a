// Painting a window and the keyboard focus among the program's windows.
#include <atomic>

#include "host/Gdi.h"
#include "host/Windows.h"
#include "host/src/WindowRegistry.h"

namespace {

std::atomic<HWND> gFocus{nullptr};

}  // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    RECT client{};
    if (paint == nullptr || !GetClientRect(window, &client))
        return nullptr;
    // The mark is cleared before the drawing starts, so an InvalidateRect made while painting sets
    // it again and the next UpdateWindow sends another WM_PAINT.
    host::detail::WindowRegistry::Instance().Update(window,
                                                    [](host::detail::WindowRecord& w) { w.needsPaint = false; });
    paint->hdc = GetDC(window);
    paint->fErase = FALSE;
    paint->rcPaint = client;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr || paint->hdc == nullptr)
        return FALSE;
    ReleaseDC(window, paint->hdc);
    return TRUE;
}

HWND SetFocus(HWND hwnd) {
    if (hwnd != nullptr && !IsWindow(hwnd))
        return nullptr;
    // Null passes the check above and clears the focus; the exchange swaps and reads the former
    // handle in one step.
    return gFocus.exchange(hwnd);
}

HWND GetFocus() {
    HWND focus = gFocus.load();
    // The stored window may have been destroyed since.
    return IsWindow(focus) ? focus : nullptr;
}
