// Where the program's windows stand on the desktop, and which one is in front.
#include <atomic>

#include "host/PlainWindows.h"
#include "host/Windows.h"
#include "host/src/BackendImpl.h"
#include "host/src/WindowRegistry.h"

using host::detail::ActiveBackend;
using host::detail::WindowRecord;
using host::detail::WindowRegistry;

namespace {

std::atomic<HWND> gForeground{nullptr};

// Cuts both values to 16 bits, the first into the low half. The cast to uint16_t comes first
// because a negative low value, widened directly, would fill the high half with ones: (-8, 20)
// gives 0x0014FFF8.
LPARAM PackPoint(int low, int high) {
    return static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}

}  // namespace

BOOL SystemParametersInfoA(UINT action, UINT, void* data, UINT) {
    if (action != SPI_GETWORKAREA || data == nullptr) {
        return FALSE;
    }
    *static_cast<RECT*>(data) = ActiveBackend().WorkArea();
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    // Find hands back a copy, so the rectangle is built without holding the registry's lock.
    auto window = WindowRegistry::Instance().Find(hwnd);
    if (!window || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{window->x, window->y, window->x + window->width, window->y + window->height};
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) {
    // No frame, caption or menu bar is inside our windows: the client rectangle is the window's.
    return rect != nullptr ? TRUE : FALSE;
}

// Compares and stores the new place in one locked step, then reports what changed. Negative sizes
// become 0 inside the lambda; as it captures by reference, WM_SIZE below carries the corrected
// numbers too.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    bool moved = false;
    bool sized = false;
    RECT placed{};
    if (!WindowRegistry::Instance().Update(hwnd, [&](WindowRecord& w) {
            width = width < 0 ? 0 : width;
            height = height < 0 ? 0 : height;
            moved = w.x != x || w.y != y;
            sized = w.width != width || w.height != height;
            w.x = x;
            w.y = y;
            w.width = width;
            w.height = height;
            placed = RECT{x, y, x + width, y + height};
        })) {
        return FALSE;
    }
    if (!moved && !sized) {
        return TRUE;
    }
    // The back end and the window procedure are called after Update has released the registry's
    // mutex. That mutex is not recursive, so a handler that asks for the window's rectangle from
    // inside the lambda would lock it twice.
    ActiveBackend().WindowPlaced(hwnd, placed);
    // The client area is the window, so WM_MOVE carries the window's own position.
    if (moved) {
        SendMessageA(hwnd, WM_MOVE, 0, PackPoint(x, y));
    }
    if (sized) {
        SendMessageA(hwnd, WM_SIZE, 0, PackPoint(width, height));
    }
    return TRUE;
}

// Fills in whatever the flags say to keep from the present rectangle and leaves the rest to
// MoveWindow. With SWP_NOSIZE, a window from (10, 20) to (110, 70) stays 100 x 50.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
    RECT now{};
    if (!GetWindowRect(hwnd, &now)) {
        return FALSE;
    }
    if ((flags & SWP_NOMOVE) != 0) {
        x = now.left;
        y = now.top;
    }
    if ((flags & SWP_NOSIZE) != 0) {
        width = now.right - now.left;
        height = now.bottom - now.top;
    }
    return MoveWindow(hwnd, x, y, width, height, TRUE);
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    // Foreground and focus move together here, whereas BringWindowToTop raises the window and
    // leaves both alone.
    gForeground.store(hwnd);
    SetFocus(hwnd);
    ActiveBackend().WindowRaised(hwnd);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    ActiveBackend().WindowRaised(hwnd);
    return TRUE;
}

int GetSystemMetrics(int index) {
    const host::DesktopMode desktop = ActiveBackend().Desktop();
    switch (index) {
        case SM_CXSCREEN:
            return desktop.width;
        case SM_CYSCREEN:
            return desktop.height;
        default:
            return 0;
    }
}

HWND GetForegroundWindow() {
    HWND foreground = gForeground.load();
    // Because handles are not reused, a destroyed foreground window reads as null and cannot be
    // mistaken for a newer one.
    return IsWindow(foreground) ? foreground : nullptr;
}
