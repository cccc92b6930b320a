// A counting semaphore, optionally named, whose initial and maximum counts are equal.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"
#include "host/Threads.h"

class IJXSemaphore {
public:
    virtual uint32_t Release() = 0;
    virtual bool Create(uint32_t count) = 0;
    virtual bool Acquire() = 0;
    virtual bool AcquireAll() = 0;
    virtual uint32_t ReleaseCount(uint32_t count) = 0;
    virtual uint32_t ReleaseAll() = 0;
    virtual uint32_t GetCount() const = 0;
    virtual bool IsCreated() const = 0;
    virtual ~IJXSemaphore() = default;
};

class cQLSemaphore : public IJXSemaphore {
public:
    cQLSemaphore() = default;
    explicit cQLSemaphore(const cQLString& name) : mName(name) {}
    ~cQLSemaphore() override;
    cQLSemaphore(const cQLSemaphore&) = delete;
    cQLSemaphore& operator=(const cQLSemaphore&) = delete;

    uint32_t Release() override {
        delete this;
        return 0;
    }
    // True at once when already created. False (and no handle kept) when the system refuses or a
    // semaphore of the name already exists.
    bool Create(uint32_t count) override;
    // Waits without limit; true unless the wait fails.
    bool Acquire() override;
    // Acquire count times; false at the first failure.
    bool AcquireAll() override;
    uint32_t ReleaseCount(uint32_t count) override;
    uint32_t ReleaseAll() override { return ReleaseCount(mCount); }
    uint32_t GetCount() const override { return mCount; }
    bool IsCreated() const override { return mCreated; }
    uint32_t GetHandle(HANDLE* out) const {
        *out = mHandle;
        return 1;
    }

private:
    cQLString mName;
    uint32_t mCount = 1;
    HANDLE mHandle = nullptr;
    bool mCreated = false;
};
