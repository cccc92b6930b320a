// A callback timer over the multimedia timers: calls a function with a user value periodically or
// once, on the timer thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/Timers.h"

class cQLCallbackTimer {
public:
    using Callback = uint32_t (*)(uint32_t user);

    cQLCallbackTimer() = default;
    // Stops the timer (waiting for a running callback, unless destroyed from it).
    virtual ~cQLCallbackTimer();
    cQLCallbackTimer(const cQLCallbackTimer&) = delete;
    cQLCallbackTimer& operator=(const cQLCallbackTimer&) = delete;

    // Both restart a running timer with the new value in the mode it was running in; true.
    virtual bool SetResolution(uint32_t milliseconds);
    virtual bool GetResolution(uint32_t* milliseconds) const;
    virtual bool SetDelay(uint32_t milliseconds);
    virtual bool GetDelay(uint32_t* milliseconds) const;
    // (0 = the stored delay) False when running already, without a callback, or when the system
    // refuses the timer.
    virtual bool StartPeriodic(uint32_t delay);
    virtual bool StartOneShot(uint32_t delay);
    // Kills the timer; a callback running on the timer thread is waited for, unless Stop is called
    // from that callback. True.
    virtual bool Stop();
    virtual bool IsRunning() const;
    virtual bool SetCallback(Callback callback, uint32_t user);

private:
    static void TimerProc(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);
    bool Start(uint32_t delay, bool oneShot);
    void Restart();

    std::atomic<Callback> mCallback{nullptr};
    std::atomic<uint32_t> mUser{0};
    uint32_t mResolution = 100;
    uint32_t mDelay = 1;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mOneShot{false};
    std::atomic<UINT> mTimerId{0};
    // A one-shot timer that has fired: its callback may still be running, so Stop kills it by this id,
    // which waits for it.
    std::atomic<UINT> mFiredId{0};
};
