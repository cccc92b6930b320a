/*
 * Moves an object's own count and the module's live count in step. Release keeps the new count in
 * a local because the object may be gone by the return.
 */
#include "framework/core/cQLRefCount.h"

#include "framework/core/cQLCOMDllDirector.h"

uint32_t cQLRefCount::Release() {
    uint32_t count = RemoveRef();
    if (count == 0)
        delete this;
    return count;
}

uint32_t cQLRefCount::AddRef() {
    ++mRefCount;
    GetCOMDllDirector().IncrementLiveCount();
    return mRefCount;
}

uint32_t cQLRefCount::RemoveRef() {
    if (mRefCount > 0) {
        GetCOMDllDirector().DecrementLiveCount();
        --mRefCount;
    }
    return mRefCount;
}
