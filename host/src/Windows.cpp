// Window management on top of the window registry; the active back end mirrors the program's window.
#include "host/Windows.h"
#include "host/PlainWindows.h"

#include <algorithm>
#include <cstring>

#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/EditorDesktopState.h"
#include "host/src/MainThreadCalls.h"
#include "host/src/ThreadQueues.h"
#include "host/src/ThreadWindows.h"
#include "host/src/WindowRegistry.h"

using host::detail::ActiveBackend;
using host::detail::WindowRecord;
using host::detail::WindowRegistry;

namespace {

// Size given to a window created with CW_USEDEFAULT: the game's display size.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

}  // namespace

WORD RegisterClassA(const WNDCLASSA* wc) {
    return wc == nullptr ? 0 : WindowRegistry::Instance().RegisterClass(*wc);
}

WORD RegisterClassExA(const WNDCLASSEXA* wc) {
    // The caller must fill in cbSize; any other size is refused before the remaining fields are
    // read.
    if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA)) {
        return 0;
    }
    // The initialiser goes by position, so the values must stay in the order of WNDCLASSA's
    // fields.
    const WNDCLASSA plain{wc->style, wc->lpfnWndProc, wc->cbClsExtra,    wc->cbWndExtra,   wc->hInstance,
                          wc->hIcon, wc->hCursor,     wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName};
    return RegisterClassA(&plain);
}

HICON LoadIconA(HINSTANCE instance, const char* name) {
    // A stock icon is named by a small number passed in place of the pointer, so the pointer's
    // value is compared and the text is never read.
    const auto id = reinterpret_cast<uintptr_t>(name);
    if (instance != nullptr || id != kIdiApplication) {
        return nullptr;
    }
    // The address of this static serves as the icon handle: not null, and the same on each call.
    static int applicationIcon = 0;
    return &applicationIcon;
}

BOOL UnregisterClassA(const char* className, HINSTANCE instance) {
    return className != nullptr && WindowRegistry::Instance().UnregisterClass(className) ? TRUE : FALSE;
}

// Only the procedure is known from the registry; the instance and the name are the caller's own
// values handed back, and the other fields are cleared. With a null wc the call just tells whether
// the class exists.
BOOL GetClassInfoA(HINSTANCE instance, const char* className, WNDCLASSA* wc) {
    if (className == nullptr) {
        return FALSE;
    }
    WNDPROC proc = WindowRegistry::Instance().ClassProc(className);
    if (proc == nullptr) {
        return FALSE;
    }
    if (wc != nullptr) {
        *wc = WNDCLASSA{};
        wc->lpfnWndProc = proc;
        wc->hInstance = instance;
        wc->lpszClassName = className;
    }
    return TRUE;
}

// Builds the record, registers it, tells whoever shows the window, and then sends WM_CREATE. The
// handle must be live before that message, because the window procedure may already use it.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, void* menu, HINSTANCE instance, void* param) {
    auto& registry = WindowRegistry::Instance();
    if (className == nullptr) {
        return nullptr;
    }
    WNDPROC proc = registry.ClassProc(className);
    if (proc == nullptr || (parent != nullptr && !registry.IsLive(parent))) {
        return nullptr;
    }
    WindowRecord record;
    record.className = className;
    record.proc = proc;
    record.text = windowName != nullptr ? windowName : "";
    record.style = style;
    record.exStyle = exStyle;
    record.parent = parent;
    // CW_USEDEFAULT is handled for each value by itself: a default x with y = 40 opens at (0, 40).
    record.x = x == CW_USEDEFAULT ? 0 : x;
    record.y = y == CW_USEDEFAULT ? 0 : y;
    record.width = width == CW_USEDEFAULT ? kDefaultWidth : std::max(width, 0);
    record.height = height == CW_USEDEFAULT ? kDefaultHeight : std::max(height, 0);
    record.visible = (style & WS_VISIBLE) != 0;
    record.ownerThread = host::detail::OwnerIdOfCurrentThread();
    // A child window made by another thread does not count as a thread window and goes to the back
    // end like those of the main thread.
    record.threadWindow = record.ownerThread != 0 && parent == nullptr;
    if (record.ownerThread != 0) {
        // Its messages wait in a queue of the thread's own.
        (void)host::detail::CurrentQueue();
    }
    // The record is moved into the registry on the next line, so its values are copied first for
    // the calls that follow.
    const WindowRecord copy = record;
    HWND hwnd = registry.Add(std::move(record));
    if (copy.threadWindow) {
        host::detail::ThreadWindowCreated(hwnd, RECT{copy.x, copy.y, copy.x + copy.width, copy.y + copy.height},
                                          copy.visible);
    } else {
        ActiveBackend().WindowCreated(hwnd, parent, copy.text, style, copy.width, copy.height);
    }

    // Also filled by position: CREATESTRUCTA has the height before the width and y before x.
    CREATESTRUCTA create{
        param,      instance,  menu,   parent, copy.height, copy.width, copy.y, copy.x, static_cast<LONG>(style),
        windowName, className, exStyle};
    // A procedure refuses the window by answering -1. The window is already registered and shown
    // by then, so it goes through the full DestroyWindow, WM_DESTROY included.
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed its own window; the caller then gets null instead
    // of a dead handle.
    return registry.IsLive(hwnd) ? hwnd : nullptr;
}

namespace host {

// Turns an existing top-level window into one with pixels of its own. Children, and windows that
// already have pixels, are refused, so ThreadWindowCreated is not called twice for the same
// window.
BOOL KeepWindowPixels(HWND hwnd) {
    const std::optional<WindowRecord> record = WindowRegistry::Instance().Find(hwnd);
    if (!record || record->parent != nullptr || record->threadWindow ||
        host::detail::ThreadWindowSurface(hwnd) != nullptr) {
        return FALSE;
    }
    WindowRegistry::Instance().Update(hwnd, [](WindowRecord& w) { w.threadWindow = true; });
    host::detail::ThreadWindowCreated(
        hwnd, RECT{record->x, record->y, record->x + record->width, record->y + record->height}, record->visible);
    return TRUE;
}

}  // namespace host

// Tears down from the window to its children, then the display side, and the registry entry last.
BOOL DestroyWindow(HWND hwnd) {
    auto& registry = WindowRegistry::Instance();
    bool alreadyGoing = false;
    // The flag is tested and set under one lock. A WM_DESTROY handler that calls DestroyWindow
    // again, or a second thread doing so, therefore gets FALSE and the teardown runs once.
    if (!registry.Update(hwnd,
                         [&](WindowRecord& w) {
                             alreadyGoing = w.destroying;
                             w.destroying = true;
                         }) ||
        alreadyGoing) {
        return FALSE;
    }
    // Windows sends WM_DESTROY to the window first, then destroys its children.
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    // Children returns a list made beforehand, so the nested calls can erase entries from the
    // registry while this loop runs.
    for (HWND child : registry.Children(hwnd)) {
        DestroyWindow(child);
    }
    // The choice rests on whether a surface exists, which also covers windows changed by
    // KeepWindowPixels after their creation.
    if (host::detail::ThreadWindowSurface(hwnd) != nullptr) {
        host::detail::ThreadWindowDestroyed(hwnd);
    } else {
        host::detail::DisplayWindowDestroyed(hwnd);
        host::detail::EditorDesktopWindowDestroyed(hwnd);
        ActiveBackend().WindowDestroyed(hwnd);
    }
    // The record goes last: until here the handle stays valid for the WM_DESTROY handler, the
    // children and the back end.
    registry.Remove(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return hwnd != nullptr && WindowRegistry::Instance().IsLive(hwnd) ? TRUE : FALSE;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            std::string title = text != nullptr ? text : "";
            // Update fails for a window that is no longer live, and the back end is then not told.
            // The title is a local copy, so it can be passed on after the lock is released.
            if (!WindowRegistry::Instance().Update(hwnd, [&](WindowRecord& w) { w.text = title; })) {
                return FALSE;
            }
            ActiveBackend().WindowTitleChanged(hwnd, title);
            return TRUE;
        }
        default:
            return 0;
    }
}

// The result is the window procedure's answer: a procedure that handles WM_SETTEXT itself decides
// whether the text is stored.
BOOL SetWindowTextA(HWND hwnd, const char* text) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    // As on Windows the text goes through WM_SETTEXT, which DefWindowProcA stores.
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0 ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    auto window = WindowRegistry::Instance().Find(hwnd);
    if (!window) {
        buffer[0] = '\0';
        return 0;
    }
    // One byte is kept for the terminating zero: "Editor" read into a buffer of 4 gives "Edi" and
    // returns 3.
    const int length = static_cast<int>(std::min<size_t>(window->text.size(), static_cast<size_t>(bufferSize - 1)));
    std::memcpy(buffer, window->text.data(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

// Swaps the value under the lock and returns the old one. A dead window or an unlisted index gives
// 0, which can also be a genuine old value.
intptr_t SetWindowLongPtrA(HWND hwnd, int index, intptr_t value) {
    intptr_t previous = 0;
    WindowRegistry::Instance().Update(hwnd, [&](WindowRecord& w) {
        switch (index) {
            case GWLP_USERDATA:
                previous = w.userData;
                w.userData = value;
                break;
            case GWLP_WNDPROC:
                previous = reinterpret_cast<intptr_t>(w.proc);
                // This replaces the procedure of this window alone; the class keeps its own for
                // windows made later. The former one is returned so that the new one can pass
                // messages on to it.
                w.proc = reinterpret_cast<WNDPROC>(value);
                break;
            case GWL_STYLE:
                previous = static_cast<intptr_t>(w.style);
                w.style = static_cast<DWORD>(value);
                break;
            default:
                break;
        }
    });
    return previous;
}

intptr_t GetWindowLongPtrA(HWND hwnd, int index) {
    auto window = WindowRegistry::Instance().Find(hwnd);
    if (!window) {
        return 0;
    }
    switch (index) {
        case GWLP_USERDATA:
            return window->userData;
        case GWLP_WNDPROC:
            return reinterpret_cast<intptr_t>(window->proc);
        case GWL_STYLE:
            return static_cast<intptr_t>(window->style);
        default:
            return 0;
    }
}

// The result is the former visibility, not success: showing a hidden window returns FALSE, as does
// a dead handle.
BOOL ShowWindow(HWND hwnd, int command) {
    const bool visible = command != SW_HIDE;
    bool wasVisible = false;
    if (!WindowRegistry::Instance().Update(hwnd, [&](WindowRecord& w) {
            wasVisible = w.visible;
            w.visible = visible;
        })) {
        return FALSE;
    }
    if (visible != wasVisible) {
        // The back end hears of real changes only, and on the main thread. The lambda captures by
        // value, so it does not depend on this call's locals.
        host::detail::RunOnMainThread([hwnd, visible] { ActiveBackend().WindowShown(hwnd, visible); });
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    auto window = WindowRegistry::Instance().Find(hwnd);
    if (!window || rect == nullptr) {
        return FALSE;
    }
    // Our windows have no frame: the client area is the whole window.
    *rect = RECT{0, 0, window->width, window->height};
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    return WindowRegistry::Instance().Update(hwnd, [](WindowRecord& w) { w.needsPaint = true; }) ? TRUE : FALSE;
}

// The mark is read here but cleared in BeginPaint. A procedure that handles WM_PAINT without
// BeginPaint gets the message again at the next UpdateWindow.
BOOL UpdateWindow(HWND hwnd) {
    bool needsPaint = false;
    if (!WindowRegistry::Instance().Update(hwnd, [&](WindowRecord& w) { needsPaint = w.needsPaint; })) {
        return FALSE;
    }
    if (needsPaint) {
        // Sent outside the lambda, because BeginPaint takes the registry's lock itself.
        SendMessageA(hwnd, WM_PAINT, 0, 0);
    }
    return TRUE;
}

UINT GetDoubleClickTime() {
    constexpr UINT kDoubleClickMs = 500;
    return kDoubleClickMs;
}
