// Critical sections, the scoped lock and the base that gives every system service its own section.
#pragma once

#include <cstdint>

#include "host/Threads.h"

// The operations of a lockable object. Not reference counted: Release deletes the object outright.
class IJXCriticalSection {
public:
    virtual uint32_t Release() = 0;
    // 0 once entered.
    virtual uint32_t Lock() = 0;
    // 1.
    virtual uint32_t Unlock() = 0;
    // Waits like Lock (it is not a non-blocking try); 1.
    virtual uint32_t TryLock() = 0;
    virtual uint32_t IsValid() const = 0;
    virtual ~IJXCriticalSection() = default;
};

// A recursive lock: the owning thread may enter it again and must leave as often.
class cQLCriticalSection : public IJXCriticalSection {
public:
    cQLCriticalSection() {
        InitializeCriticalSection(&mSection);
        mValid = 1;
    }
    ~cQLCriticalSection() override { DeleteCriticalSection(&mSection); }
    cQLCriticalSection(const cQLCriticalSection&) = delete;
    cQLCriticalSection& operator=(const cQLCriticalSection&) = delete;

    uint32_t Release() override {
        delete this;
        return 0;
    }
    uint32_t Lock() override {
        EnterCriticalSection(&mSection);
        return 0;
    }
    uint32_t Unlock() override {
        LeaveCriticalSection(&mSection);
        return 1;
    }
    uint32_t TryLock() override {
        EnterCriticalSection(&mSection);
        return 1;
    }
    uint32_t IsValid() const override { return mValid; }
    // Copies the system structure out (a reference to the same lock); 1.
    uint32_t GetCriticalSection(CRITICAL_SECTION* out) const {
        *out = mSection;
        return 1;
    }

private:
    CRITICAL_SECTION mSection;
    uint32_t mValid = 0;
};

// Holds a lockable object for the lifetime of a local object, so that a lock is released however the
// block is left.
class cQLLock {
public:
    explicit cQLLock(IJXCriticalSection* section) : mSection(section) { mSection->Lock(); }
    virtual ~cQLLock() { mSection->Unlock(); }
    cQLLock(const cQLLock&) = delete;
    cQLLock& operator=(const cQLLock&) = delete;

private:
    IJXCriticalSection* mSection;
};

// A critical section of the object's own. Copies get a section of their own.
class cQLThreadSafeObject {
public:
    cQLThreadSafeObject() : mValid(mSection.IsValid() != 0 ? 1 : 0) {}
    cQLThreadSafeObject(const cQLThreadSafeObject&) : cQLThreadSafeObject() {}
    cQLThreadSafeObject& operator=(const cQLThreadSafeObject&) { return *this; }

    cQLCriticalSection* GetCriticalSection() { return &mSection; }

protected:
    cQLCriticalSection mSection;
    uint32_t mValid;
};
