// Window classes and window records. Handles are never reused, so a stale handle stays invalid.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/Windows.h"

namespace host::detail {

struct WindowRecord {
    std::string className;
    WNDPROC proc = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    intptr_t userData = 0;
    bool visible = false;
    bool destroying = false;
    // The thread that made the window (0: the main thread); its messages go to that thread's queue.
    DWORD ownerThread = 0;
    // A top-level window another thread made, or one given pixels of its own (host::KeepWindowPixels):
    // the host keeps its pixels (host/src/ThreadWindows.h).
    bool threadWindow = false;
    // Invalidated since it was last painted (UpdateWindow then sends WM_PAINT).
    bool needsPaint = true;
};

class WindowRegistry {
public:
    static WindowRegistry& Instance();

    WORD RegisterClass(const WNDCLASSA& wc);
    bool UnregisterClass(const std::string& className);
    // The class's window procedure, or null when no such class is registered (names ignore case).
    WNDPROC ClassProc(const std::string& className) const;

    HWND Add(WindowRecord record);
    void Remove(HWND hwnd);
    // Safe from any thread.
    bool IsLive(HWND hwnd) const;

    std::vector<HWND> Children(HWND parent) const;
    // A copy of the record, so that no lock is held while a window procedure runs.
    std::optional<WindowRecord> Find(HWND hwnd) const;
    // Applies `change` to the record under the lock. False when the window is not live.
    template <typename Change>
    bool Update(HWND hwnd, Change&& change) {
        std::lock_guard lock(mutex_);
        auto it = windows_.find(Key(hwnd));
        if (it == windows_.end()) {
            return false;
        }
        change(it->second);
        return true;
    }

    // Forgets every window and class (tests' fresh state); handles already given out stay invalid.
    void Clear();

private:
    static uintptr_t Key(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }

    mutable std::mutex mutex_;
    std::map<std::string, WNDPROC> classes_;  // window procedure by lower-case class name
    std::map<uintptr_t, WindowRecord> windows_;
    uintptr_t nextHandle_ = 0x10010;
    WORD nextAtom_ = 0xC000;
};

}  // namespace host::detail
