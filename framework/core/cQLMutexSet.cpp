/*
 * Waits on the system handles of several mutexes in one call and remembers which it obtained. Add
 * and Remove keep the member set and the handle list in step. Take copies the handles it won into
 * a separate list and Unlock releases from that list, so changing the members while locked does
 * not change what is released.
 */
#include "framework/core/cQLMutexSet.h"

#include <algorithm>

cQLMutexSet::~cQLMutexSet() {
    if (IsHeld())
        Unlock();
}

bool cQLMutexSet::Take(bool waitAll, DWORD milliseconds) {
    if (mHandles.empty())
        return false;
    const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(mHandles.size()), mHandles.data(),
                                                waitAll ? TRUE : FALSE, milliseconds);
    if (result >= WAIT_OBJECT_0 + mHandles.size())
        return false;
    // Appends rather than replaces, because a mutex obtained twice must be released twice. Without
    // waitAll, a result of WAIT_OBJECT_0 + 1 records the second handle in the list.
    if (waitAll)
        mTaken.insert(mTaken.end(), mHandles.begin(), mHandles.end());
    else
        mTaken.push_back(mHandles[result - WAIT_OBJECT_0]);
    return true;
}

bool cQLMutexSet::Lock(bool waitAll) {
    return Take(waitAll, INFINITE);
}

bool cQLMutexSet::TryLock(bool waitAll) {
    return Take(waitAll, 0);
}

bool cQLMutexSet::Unlock() {
    for (HANDLE handle : mTaken)
        ReleaseMutex(handle);
    mTaken.clear();
    return true;
}

bool cQLMutexSet::Add(IJXMutex* mutex) {
    if (mutex == nullptr || mutex->IsValid() == 0 || mMembers.count(mutex) != 0)
        return false;
    HANDLE handle = nullptr;
    mutex->GetHandle(&handle);
    mMembers.insert(mutex);
    mHandles.push_back(handle);
    return true;
}

bool cQLMutexSet::Remove(IJXMutex* mutex) {
    if (mMembers.erase(mutex) == 0)
        return false;
    HANDLE handle = nullptr;
    mutex->GetHandle(&handle);
    mHandles.erase(std::find(mHandles.begin(), mHandles.end(), handle));
    return true;
}

bool cQLMutexSet::Clear() {
    mMembers.clear();
    mHandles.clear();
    return true;
}
