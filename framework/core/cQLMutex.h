// A mutex, optionally named, created at construction and not owned.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"
#include "host/Threads.h"

class IJXMutex {
public:
    virtual uint32_t Release() = 0;
    virtual bool Lock() = 0;
    virtual uint32_t Unlock() = 0;
    virtual bool TryLock() = 0;
    virtual uint32_t IsValid() const = 0;
    virtual uint32_t GetHandle(HANDLE* out) const = 0;
    virtual ~IJXMutex() = default;
};

class cQLMutex : public IJXMutex {
public:
    cQLMutex();
    explicit cQLMutex(const cQLString& name);
    ~cQLMutex() override;
    cQLMutex(const cQLMutex&) = delete;
    cQLMutex& operator=(const cQLMutex&) = delete;

    uint32_t Release() override {
        delete this;
        return 0;
    }
    // Waits without limit; true unless the wait fails.
    bool Lock() override;
    uint32_t Unlock() override;
    // True only when the mutex was obtained at once.
    bool TryLock() override;
    uint32_t IsValid() const override { return mValid; }
    uint32_t GetHandle(HANDLE* out) const override {
        *out = mHandle;
        return 1;
    }

private:
    HANDLE mHandle = nullptr;
    uint32_t mValid = 0;
};
