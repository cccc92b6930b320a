// Cursor handles: the stock cursors (made once, shared) and those read from files, the one shown, and
// the back end told of each change. Any thread may show a cursor (the splash thread does); the back end
// hears of it on the main thread.
#include "host/Cursors.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "host/Files.h"
#include "host/ShownName.h"
#include "host/src/BackendImpl.h"
#include "host/src/CursorRegistry.h"
#include "host/src/MainThreadCalls.h"

namespace host::detail {

CursorRegistry& CursorRegistry::Instance() {
    static CursorRegistry registry;
    return registry;
}

// Handles are plain numbers counted upwards, not pointers to anything, and a number is not given
// out again after its cursor is removed.
HCURSOR CursorRegistry::Add(CursorDescription description) {
    const auto handle = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(nextHandle_++));
    cursors_.emplace(Key(handle), std::move(description));
    return handle;
}

// The pointer leads into the map and holds until that cursor is removed or the registry is reset.
// Null is not found, since handles start at 0x1000.
const CursorDescription* CursorRegistry::Find(HCURSOR cursor) const {
    const auto it = cursors_.find(Key(cursor));
    return it != cursors_.end() ? &it->second : nullptr;
}

// The non-zero stockId marks the cursor as shared, which is what Remove() tests before it refuses.
HCURSOR CursorRegistry::Stock(WORD id) {
    auto it = stock_.find(id);
    if (it != stock_.end())
        return it->second;
    CursorDescription description;
    description.stockId = id;
    const HCURSOR handle = Add(std::move(description));
    stock_.emplace(id, handle);
    return handle;
}

// The current cursor is cleared along with its entry, so Current() does not go on naming a removed
// handle.
bool CursorRegistry::Remove(HCURSOR cursor) {
    const CursorDescription* description = Find(cursor);
    if (description == nullptr || description->stockId != 0)
        return false;
    cursors_.erase(Key(cursor));
    if (current_ == cursor)
        current_ = nullptr;
    return true;
}

// nextHandle_ keeps its value, so a handle from before the reset cannot match a cursor added after
// it.
void CursorRegistry::Reset() {
    cursors_.clear();
    stock_.clear();
    current_ = nullptr;
    lastError_.clear();
}

}  // namespace host::detail

namespace {

// The splash thread sets the cursor too: the registry is used under this lock (recursive, since showing
// a cursor on the main thread describes it).
std::recursive_mutex& CursorsLock() {
    static std::recursive_mutex lock;
    return lock;
}

constexpr WORD kStockIds[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643, 32644, 32645, 32646, 32648};

}  // namespace

// Win32 passes a stock cursor's id in the pointer itself. A value above 0xFFFF would be a real
// resource name, so it is refused without being read, as is any request with a module instance.
HCURSOR LoadCursorA(HINSTANCE instance, const char* name) {
    std::lock_guard lock(CursorsLock());
    const auto id = reinterpret_cast<uintptr_t>(name);
    if (instance != nullptr || id > 0xFFFF)
        return nullptr;
    for (WORD stock : kStockIds) {
        if (stock == id)
            return host::detail::CursorRegistry::Instance().Stock(stock);
    }
    return nullptr;
}

// Each failure returns null and leaves its reason for LastCursorError(); a success does not clear
// an older reason. The name is checked before the open so that something other than a file gets a
// message of its own.
HCURSOR LoadCursorFromFileA(const char* fileName) {
    std::lock_guard lock(CursorsLock());
    auto& registry = host::detail::CursorRegistry::Instance();
    const std::string name = fileName != nullptr ? fileName : "";
    if (const std::string kind = host::NotAFileReason(name.c_str()); !kind.empty()) {
        registry.SetLastError("\"" + host::ShownName(name) + "\": " + kind + ", not a cursor file");
        return nullptr;
    }
    std::ifstream in(host::ResolvePath(name.c_str()), std::ios::binary);
    if (!in) {
        registry.SetLastError("\"" + host::ShownName(name) + "\": the file cannot be opened");
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    host::CursorDescription description;
    // The name is stored as the caller gave it, not as the resolved path.
    description.fileName = name;
    std::string error;
    if (!host::ParseCursorFile(bytes, &description.image, &error)) {
        registry.SetLastError("\"" + host::ShownName(name) + "\": " + error);
        return nullptr;
    }
    return registry.Add(std::move(description));
}

// A handle the registry does not know counts as null, so it hides the pointer. That replacement
// comes before the comparison, so the back end is told only when the cursor really changes. The
// previous handle is returned, as in Win32, so that a caller can restore it.
HCURSOR SetCursor(HCURSOR cursor) {
    std::lock_guard lock(CursorsLock());
    auto& registry = host::detail::CursorRegistry::Instance();
    if (cursor != nullptr && registry.Find(cursor) == nullptr)
        cursor = nullptr;
    const HCURSOR previous = registry.Current();
    registry.SetCurrent(cursor);
    // The splash thread shows its wait cursor too; the pointer is the main thread's to change.
    if (cursor != previous)
        host::detail::RunOnMainThread([cursor] { host::detail::ActiveBackend().CursorShown(cursor); });
    return previous;
}

BOOL DestroyCursor(HCURSOR cursor) {
    std::lock_guard lock(CursorsLock());
    auto& registry = host::detail::CursorRegistry::Instance();
    // Must be read before Remove(), which clears the current cursor. For null this can be true,
    // but Remove() then fails and nothing is reported.
    const bool shown = registry.Current() == cursor;
    if (!registry.Remove(cursor))
        return FALSE;
    host::detail::ActiveBackend().CursorDestroyed(cursor);
    if (shown)
        host::detail::ActiveBackend().CursorShown(nullptr);
    return TRUE;
}

namespace host {

std::string LastCursorError() {
    std::lock_guard lock(CursorsLock());
    return detail::CursorRegistry::Instance().LastError();
}

// Copies the description while the lock is held, so the caller's copy outlives a later
// DestroyCursor. *description is left alone when the handle is unknown.
bool DescribeCursor(HCURSOR cursor, CursorDescription* description) {
    std::lock_guard lock(CursorsLock());
    const CursorDescription* found = detail::CursorRegistry::Instance().Find(cursor);
    if (found == nullptr)
        return false;
    *description = *found;
    return true;
}

HCURSOR CurrentCursor() {
    std::lock_guard lock(CursorsLock());
    return detail::CursorRegistry::Instance().Current();
}

}  // namespace host
