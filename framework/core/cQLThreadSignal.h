// The thread signal: an event that is pulsed, not set. Threads waiting at the moment of a pulse are
// released (one of them for an automatic-reset signal); a pulse with no waiting thread is lost, so
// waiters use time-outs.
#pragma once

#include <cstdint>

#include "framework/core/cQLCriticalSection.h"

class IJXThreadSignal {
public:
    virtual uint32_t Release() = 0;
    virtual uint32_t Signal() = 0;
    virtual uint32_t Pulse() = 0;
    // Waits up to `seconds` (0: without limit); true unless the wait itself failed.
    virtual bool Wait(uint32_t seconds) = 0;
    virtual uint32_t IsValid() const = 0;
    virtual ~IJXThreadSignal() = default;
};

class cQLThreadSignal : public IJXThreadSignal, public cQLThreadSafeObject {
public:
    explicit cQLThreadSignal(bool manualReset = false);
    ~cQLThreadSignal() override;
    cQLThreadSignal(const cQLThreadSignal&) = delete;
    cQLThreadSignal& operator=(const cQLThreadSignal&) = delete;

    uint32_t Release() override {
        delete this;
        return 0;
    }
    uint32_t Signal() override;
    uint32_t Pulse() override { return Signal(); }
    // The signal's own section is held while waiting: a second thread waiting on the same signal
    // waits first for the section.
    bool Wait(uint32_t seconds) override;
    uint32_t IsValid() const override { return mEventValid; }
    uint32_t GetHandle(HANDLE* out) const {
        *out = mEvent;
        return 1;
    }

private:
    HANDLE mEvent = nullptr;
    uint32_t mEventValid = 0;
};
