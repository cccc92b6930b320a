#include "framework/core/cQLCallbackTimer.h"

cQLCallbackTimer::~cQLCallbackTimer() {
    Stop();
}

bool cQLCallbackTimer::SetResolution(uint32_t milliseconds) {
    mResolution = milliseconds;
    Restart();
    return true;
}

bool cQLCallbackTimer::GetResolution(uint32_t* milliseconds) const {
    *milliseconds = mResolution;
    return true;
}

bool cQLCallbackTimer::SetDelay(uint32_t milliseconds) {
    mDelay = milliseconds;
    Restart();
    return true;
}

bool cQLCallbackTimer::GetDelay(uint32_t* milliseconds) const {
    *milliseconds = mDelay;
    return true;
}

void cQLCallbackTimer::Restart() {
    if (!mRunning)
        return;
    const bool oneShot = mOneShot;
    Stop();
    Start(0, oneShot);
}

bool cQLCallbackTimer::StartPeriodic(uint32_t delay) {
    return Start(delay, false);
}

bool cQLCallbackTimer::StartOneShot(uint32_t delay) {
    return Start(delay, true);
}

bool cQLCallbackTimer::Start(uint32_t delay, bool oneShot) {
    if (mRunning || mCallback.load() == nullptr)
        return false;
    // The flags are set before the timer exists: a one-shot timer may fire before timeSetEvent returns.
    mOneShot = oneShot;
    mRunning = true;
    const UINT id = timeSetEvent(delay != 0 ? delay : mDelay, mResolution, TimerProc, reinterpret_cast<DWORD_PTR>(this),
                                 oneShot ? TIME_ONESHOT : TIME_PERIODIC);
    if (id == 0) {
        mOneShot = false;
        mRunning = false;
        return false;
    }
    // A one-shot timer may have fired already (TimerProc records it as fired before it clears the id):
    // the id is kept only while the timer has not fired.
    if (!(oneShot && mFiredId.load() == id)) {
        mTimerId = id;
        UINT stored = id;
        if (oneShot && mFiredId.load() == id)
            mTimerId.compare_exchange_strong(stored, 0);
    }
    return true;
}

bool cQLCallbackTimer::Stop() {
    UINT id = mTimerId.exchange(0);
    const UINT fired = mFiredId.exchange(0);
    if (id == 0)
        id = fired;
    if (id != 0)
        timeKillEvent(id);
    mOneShot = false;
    mRunning = false;
    return true;
}

bool cQLCallbackTimer::IsRunning() const {
    return mRunning;
}

bool cQLCallbackTimer::SetCallback(Callback callback, uint32_t user) {
    mCallback = callback;
    mUser = user;
    return true;
}

void cQLCallbackTimer::TimerProc(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* timer = reinterpret_cast<cQLCallbackTimer*>(user);
    // The bookkeeping comes first, so that the callback may delete the timer object; nothing touches
    // the object after the callback returns.
    if (timer->mOneShot) {
        timer->mFiredId = timerId;
        timer->mTimerId = 0;
        timer->mOneShot = false;
        timer->mRunning = false;
    }
    if (Callback callback = timer->mCallback.load())
        callback(timer->mUser.load());
}
