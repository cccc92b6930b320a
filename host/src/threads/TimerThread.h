// The one thread on which every multimedia timer's callback runs.
#pragma once

namespace host::detail {

// Called by the manual clock after it has moved: returns once the timer callbacks due by the new time
// have run on the timer thread.
void ManualClockMoved();

// The timeKillEvent calls waiting for a running callback (tests use it to know that a kill waits).
int TimerKillsWaiting();

}  // namespace host::detail
