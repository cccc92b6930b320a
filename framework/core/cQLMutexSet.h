// A set of mutexes locked together: all of them, or any one of them.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "framework/core/cQLMutex.h"

class IJXMutexSet {
public:
    virtual uint32_t Release() = 0;
    virtual bool Lock(bool waitAll) = 0;
    virtual bool Unlock() = 0;
    virtual bool TryLock(bool waitAll) = 0;
    virtual bool IsValid() const = 0;
    virtual bool Add(IJXMutex* mutex) = 0;
    virtual bool Remove(IJXMutex* mutex) = 0;
    virtual bool Clear() = 0;
    virtual ~IJXMutexSet() = default;
};

class cQLMutexSet : public IJXMutexSet {
public:
    cQLMutexSet() = default;
    ~cQLMutexSet() override;
    cQLMutexSet(const cQLMutexSet&) = delete;
    cQLMutexSet& operator=(const cQLMutexSet&) = delete;

    uint32_t Release() override {
        delete this;
        return 0;
    }
    // Waits without limit for every member (waitAll) or for any one; true only when the mutexes were
    // obtained (an empty set obtains nothing and reports false).
    bool Lock(bool waitAll) override;
    // Releases the mutexes this set obtained; true.
    bool Unlock() override;
    // As Lock without waiting: false when the mutexes are not free now.
    bool TryLock(bool waitAll) override;
    bool IsValid() const override { return true; }
    // False when the mutex is not valid or already a member.
    bool Add(IJXMutex* mutex) override;
    // True when it was a member.
    bool Remove(IJXMutex* mutex) override;
    bool Clear() override;

    bool IsHeld() const { return !mTaken.empty(); }

private:
    bool Take(bool waitAll, DWORD milliseconds);

    std::set<IJXMutex*> mMembers;
    // The members' handles in the order they were added.
    std::vector<HANDLE> mHandles;
    // The handles obtained by the last successful lock.
    std::vector<HANDLE> mTaken;
};
