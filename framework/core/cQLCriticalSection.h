// Critical sections, the scoped lock and the base that gives every system service its own section.
#pragma once

#include <cstdint>
#include <mutex>

// A recursive lock: the owning thread may enter it again.
class cQLCriticalSection {
public:
    cQLCriticalSection() = default;
    virtual ~cQLCriticalSection() = default;
    cQLCriticalSection(const cQLCriticalSection&) = delete;
    cQLCriticalSection& operator=(const cQLCriticalSection&) = delete;

    // Deletes the object outright.
    virtual uint32_t Release() {
        delete this;
        return 0;
    }
    virtual uint32_t Lock() {
        mSection.lock();
        return 0;
    }
    virtual uint32_t Unlock() {
        mSection.unlock();
        return 1;
    }
    // Waits like Lock: never a non-blocking try.
    virtual uint32_t TryLock() {
        mSection.lock();
        return 1;
    }
    virtual uint32_t IsValid() const { return 1; }

private:
    std::recursive_mutex mSection;
};

// Holds a critical section for the lifetime of a local object.
class cQLLock {
public:
    explicit cQLLock(cQLCriticalSection* section) : mSection(section) { mSection->Lock(); }
    virtual ~cQLLock() { mSection->Unlock(); }
    cQLLock(const cQLLock&) = delete;
    cQLLock& operator=(const cQLLock&) = delete;

private:
    cQLCriticalSection* mSection;
};

// A critical section of the object's own. Copies get a section of their own.
class cQLThreadSafeObject {
public:
    cQLThreadSafeObject() : mValid(mSection.IsValid()) {}
    cQLThreadSafeObject(const cQLThreadSafeObject&) : cQLThreadSafeObject() {}
    cQLThreadSafeObject& operator=(const cQLThreadSafeObject&) { return *this; }

    cQLCriticalSection* GetCriticalSection() { return &mSection; }

protected:
    cQLCriticalSection mSection;
    uint32_t mValid;
};
