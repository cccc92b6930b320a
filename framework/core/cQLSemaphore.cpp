/*
 * Drives one system semaphore whose handle exists only after Create succeeds, so acquiring and
 * releasing come after it.
 */
#include "framework/core/cQLSemaphore.h"

cQLSemaphore::~cQLSemaphore() {
    if (mHandle != nullptr)
        CloseHandle(mHandle);
}

bool cQLSemaphore::Create(uint32_t count) {
    if (mCreated)
        return true;
    mCount = count;
    const LONG n = static_cast<LONG>(count);
    HANDLE handle = CreateSemaphoreA(nullptr, n, n, mName.empty() ? nullptr : mName.GetCString());
    if (handle == nullptr)
        return false;
    // For a name in use, CreateSemaphoreA returns a handle to the existing semaphore, so only the
    // last error tells the two cases apart. Read it before another system call can overwrite it.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(handle);
        return false;
    }
    mHandle = handle;
    mCreated = true;
    return true;
}

bool cQLSemaphore::Acquire() {
    return WaitForSingleObject(mHandle, INFINITE) != WAIT_FAILED;
}

bool cQLSemaphore::AcquireAll() {
    for (uint32_t i = 0; i < mCount; ++i) {
        if (!Acquire())
            return false;
    }
    return true;
}

uint32_t cQLSemaphore::ReleaseCount(uint32_t count) {
    return static_cast<uint32_t>(ReleaseSemaphore(mHandle, static_cast<LONG>(count), nullptr));
}
