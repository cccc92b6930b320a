// Window-system work that a thread other than the main one asks for. SDL's windows live on the main
// thread, so a second thread's window (the splash) is made, shown, drawn and closed there: the calls
// wait in order until the main thread serves them (in its message calls, while it waits for another
// thread to handle a sent message, and at host::ServeOtherThreads).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace host::detail {

// Runs the call now on the main thread; from any other thread it is queued and the caller goes on.
void RunOnMainThread(std::function<void()> call);
// Runs the queued calls in the order they came (main thread only).
void ServeMainThreadCalls();
// The main thread waits until `done` answers true, serving the queued calls meanwhile; any other
// thread only waits. `done` is asked under CrossThreadLock(); whoever changes what it reads does
// so under that lock and then calls CrossThreadChanged().notify_all().
void WaitServingMainThreadCalls(const std::function<bool()>& done);
std::mutex& CrossThreadLock();
std::condition_variable& CrossThreadChanged();
// Forgets the queued calls (tests' fresh state).
void ResetMainThreadCalls();

}  // namespace host::detail
