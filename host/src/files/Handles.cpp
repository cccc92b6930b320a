// The handle table and the thread's last error.
#include "host/Handles.h"

#include <mutex>
#include <unordered_set>

namespace {

// A handle is the object's address, and being in `live` is what makes it valid.
struct HandleTable {
    std::mutex mutex;
    std::unordered_set<host::KernelObject*> live;
};

HandleTable& Table() {
    static HandleTable* table = new HandleTable;  // never destroyed: handles may be closed during exit
    return *table;
}

thread_local DWORD tLastError = ERROR_SUCCESS;

}  // namespace

// Takes ownership: the object must come from `new`, since CloseHandle deletes it.
HANDLE host::MakeHandle(KernelObject* object) {
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.live.insert(object);
    return object;
}

// The pointer is only compared, never followed, so a stale handle yields null.
host::KernelObject* host::LookUpHandle(HANDLE handle) {
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto* object = static_cast<KernelObject*>(handle);
    return table.live.count(object) != 0 ? object : nullptr;
}

BOOL CloseHandle(HANDLE handle) {
    auto* object = static_cast<host::KernelObject*>(handle);
    {
        HandleTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        // Erasing under the lock lets just one of two racing closes succeed.
        if (table.live.erase(object) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    // Deleted after the lock is released, so a destructor may use the table itself.
    delete object;
    return TRUE;
}

DWORD GetLastError() {
    return tLastError;
}

void SetLastError(DWORD error) {
    tLastError = error;
}
