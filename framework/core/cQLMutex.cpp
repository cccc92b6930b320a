/*
 * Wraps one system mutex handle, which the object creates, waits on, releases and finally closes.
 */
#include "framework/core/cQLMutex.h"

cQLMutex::cQLMutex() : mHandle(CreateMutexA(nullptr, FALSE, nullptr)), mValid(mHandle != nullptr ? 1 : 0) {}

// An empty name is passed as null, which makes an unnamed mutex rather than one shared by name.
cQLMutex::cQLMutex(const cQLString& name)
    : mHandle(CreateMutexA(nullptr, FALSE, name.empty() ? nullptr : name.GetCString())),
      mValid(mHandle != nullptr ? 1 : 0) {}

cQLMutex::~cQLMutex() {
    if (mHandle != nullptr)
        CloseHandle(mHandle);
}

bool cQLMutex::Lock() {
    return WaitForSingleObject(mHandle, INFINITE) != WAIT_FAILED;
}

uint32_t cQLMutex::Unlock() {
    return static_cast<uint32_t>(ReleaseMutex(mHandle));
}

bool cQLMutex::TryLock() {
    return WaitForSingleObject(mHandle, 0) == WAIT_OBJECT_0;
}
