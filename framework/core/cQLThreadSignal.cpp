/*
 * Wraps a system event that is pulsed to wake waiting threads.
 */
#include "framework/core/cQLThreadSignal.h"

cQLThreadSignal::cQLThreadSignal(bool manualReset) {
    mEvent = CreateEventA(nullptr, manualReset ? TRUE : FALSE, FALSE, nullptr);
    mEventValid = mEvent != nullptr ? 1 : 0;
}

cQLThreadSignal::~cQLThreadSignal() {
    if (mEvent != nullptr)
        CloseHandle(mEvent);
}

uint32_t cQLThreadSignal::Signal() {
    return static_cast<uint32_t>(PulseEvent(mEvent));
}

bool cQLThreadSignal::Wait(uint32_t seconds) {
    cQLLock lock(GetCriticalSection());
    // 0 becomes INFINITE; 2 becomes 2000 ms.
    const DWORD milliseconds = seconds == 0 ? INFINITE : seconds * 1000;
    // A time-out also answers true: only WAIT_FAILED gives false.
    return WaitForSingleObject(mEvent, milliseconds) != WAIT_FAILED;
}
