/*
 * Keeps the table of window classes and the table of live windows for the whole process, both
 * behind one mutex. A class must be registered before ClassProc can supply the procedure that goes
 * into a new window's record. Add then turns that record into a handle, which is simply its key in
 * the window map, and lookups fail once Remove has erased it. Methods here must not call one
 * another while holding the lock, since the mutex is not recursive.
 */
#include "host/src/WindowRegistry.h"

#include "host/src/TextCase.h"

namespace host::detail {

WindowRegistry& WindowRegistry::Instance() {
    static WindowRegistry registry;
    return registry;
}

WORD WindowRegistry::RegisterClass(const WNDCLASSA& wc) {
    if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    // emplace leaves an existing entry alone, so registering a name twice, in whatever letter
    // case, returns 0 and keeps the first procedure.
    auto [it, added] = classes_.emplace(LowerAscii(wc.lpszClassName), wc.lpfnWndProc);
    if (!added) {
        return 0;
    }
    return nextAtom_++;
}

bool WindowRegistry::UnregisterClass(const std::string& className) {
    std::lock_guard lock(mutex_);
    const std::string key = LowerAscii(className);
    auto it = classes_.find(key);
    if (it == classes_.end()) {
        return false;
    }
    // As on Windows, a class that still has windows stays registered.
    for (const auto& [handle, window] : windows_) {
        // Records keep the class name as the creator spelled it, so it is lowered before
        // comparing.
        if (LowerAscii(window.className) == key) {
            return false;
        }
    }
    classes_.erase(it);
    return true;
}

WNDPROC WindowRegistry::ClassProc(const std::string& className) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(LowerAscii(className));
    return it == classes_.end() ? nullptr : it->second;
}

HWND WindowRegistry::Add(WindowRecord record) {
    std::lock_guard lock(mutex_);
    // The first window gets 0x10010 and the next 0x10020; no key is 0, which would read as a null
    // handle.
    const uintptr_t key = nextHandle_;
    nextHandle_ += 0x10;
    windows_.emplace(key, std::move(record));
    return reinterpret_cast<HWND>(key);
}

void WindowRegistry::Remove(HWND hwnd) {
    std::lock_guard lock(mutex_);
    windows_.erase(Key(hwnd));
}

bool WindowRegistry::IsLive(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    return windows_.count(Key(hwnd)) != 0;
}

std::vector<HWND> WindowRegistry::Children(HWND parent) const {
    std::lock_guard lock(mutex_);
    std::vector<HWND> children;
    // The map is ordered by key and keys grow, so children come out in order of creation.
    for (const auto& [handle, window] : windows_) {
        if (window.parent == parent) {
            children.push_back(reinterpret_cast<HWND>(handle));
        }
    }
    return children;
}

std::optional<WindowRecord> WindowRegistry::Find(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(Key(hwnd));
    if (it == windows_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void WindowRegistry::Clear() {
    std::lock_guard lock(mutex_);
    windows_.clear();
    classes_.clear();
    // nextHandle_ keeps counting: handles from before stay invalid.
}

}  // namespace host::detail
