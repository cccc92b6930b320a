/*
 * Exercises the critical section, signal, semaphore, mutex, mutex set and thread classes with real
 * threads. A thread that owns a section or mutex can take it again, so whether one is free is
 * asked from a second thread through OnAnotherThread, which joins before it returns the answer.
 * Where a test needs a certain moment, it spins on a waiting count or an atomic flag instead of
 * sleeping for a guessed time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/core/cQLCriticalSection.h"
#include "framework/core/cQLMutex.h"
#include "framework/core/cQLMutexSet.h"
#include "framework/core/cQLSemaphore.h"
#include "framework/core/cQLThread.h"
#include "framework/core/cQLThreadSignal.h"
#include "host/src/threads/WaitableObjects.h"

namespace {

// Runs `body` on another thread and returns its result.
template <typename Body>
auto OnAnotherThread(Body body) {
    // Value-initialised here and assigned on the other thread, so `body` must return a
    // default-constructible value, not void.
    decltype(body()) result{};
    std::thread([&] { result = body(); }).join();
    return result;
}

TEST(SynchronisationTest, NestedLocksOnOneThreadDoNotBlockAndFreeTheSectionAtTheEnd) {
    cQLCriticalSection section;
    CRITICAL_SECTION system;
    EXPECT_EQ(section.GetCriticalSection(&system), 1u);
    auto freeElsewhere = [&] {
        return OnAnotherThread([&] {
            const BOOL entered = TryEnterCriticalSection(&system);
            if (entered)
                LeaveCriticalSection(&system);
            return entered;
        });
    };
    {
        cQLLock outer(&section);
        { cQLLock inner(&section); }
        // The inner lock gave back only its own entry, so the outer one still holds the section.
        EXPECT_FALSE(freeElsewhere());
    }
    EXPECT_TRUE(freeElsewhere());
    EXPECT_EQ(section.IsValid(), 1u);
}

TEST(SynchronisationTest, SignalReleasesAWaitingThreadAndAPulseBeforehandIsLost) {
    cQLThreadSignal signal;
    ASSERT_EQ(signal.IsValid(), 1u);
    HANDLE event = nullptr;
    signal.GetHandle(&event);
    // Nobody waits yet, so the pulse succeeds but wakes no thread.
    EXPECT_NE(signal.Pulse(), 0u);
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        EXPECT_TRUE(signal.Wait(0));
        woke = true;
    });
    // Signalling before the waiter is inside its wait would lose that pulse too, and the join
    // would never return, because Wait(0) has no time limit.
    while (host::detail::WaitingThreadCount(event) != 1)
        std::this_thread::yield();
    // The pulse before the wait was lost: the waiter is still waiting.
    EXPECT_FALSE(woke);
    EXPECT_NE(signal.Signal(), 0u);
    waiter.join();
    EXPECT_TRUE(woke);
}

TEST(SynchronisationTest, SemaphoreIsAcquiredCountTimesAndANameIsCreatedOnce) {
    cQLSemaphore semaphore(cQLString("SynchronisationTest.Semaphore"));
    EXPECT_EQ(semaphore.GetCount(), 1u);
    ASSERT_TRUE(semaphore.Create(3));
    // A repeated Create answers true but changes nothing: the count stays 3, not 5.
    EXPECT_TRUE(semaphore.Create(5));
    EXPECT_EQ(semaphore.GetCount(), 3u);
    EXPECT_TRUE(semaphore.AcquireAll());
    EXPECT_EQ(semaphore.ReleaseAll(), 1u);
    EXPECT_EQ(semaphore.ReleaseCount(1), 0u);
    // The first semaphore is still alive, so its name is taken.
    cQLSemaphore sameName(cQLString("SynchronisationTest.Semaphore"));
    EXPECT_FALSE(sameName.Create(3));
    EXPECT_FALSE(sameName.IsCreated());
    // Starts non-null, so the null checked below must come from GetHandle.
    HANDLE handle = &handle;
    sameName.GetHandle(&handle);
    EXPECT_EQ(handle, nullptr);
}

TEST(SynchronisationTest, MutexTryLockReportsWhetherItObtainedTheMutex) {
    cQLMutex mutex;
    ASSERT_EQ(mutex.IsValid(), 1u);
    EXPECT_TRUE(mutex.Lock());
    EXPECT_FALSE(OnAnotherThread([&] { return mutex.TryLock(); }));
    EXPECT_NE(mutex.Unlock(), 0u);
    EXPECT_TRUE(OnAnotherThread([&] {
        const bool obtained = mutex.TryLock();
        // Unlocked on the thread that obtained it, since a mutex can be released only by its
        // owner.
        mutex.Unlock();
        return obtained;
    }));
}

TEST(SynchronisationTest, MutexSetLocksAllOnlyWhenEveryMemberIsFreeAndReportsTruthfully) {
    cQLMutex first;
    cQLMutex second;
    cQLMutexSet set;
    EXPECT_FALSE(set.TryLock(true));  // no members: nothing obtained
    EXPECT_TRUE(set.Add(&first));
    EXPECT_TRUE(set.Add(&second));
    EXPECT_FALSE(set.Add(&first));
    EXPECT_TRUE(second.Lock());
    // Held elsewhere: the try does not wait and reports failure.
    EXPECT_FALSE(OnAnotherThread([&] { return set.TryLock(true); }));
    EXPECT_FALSE(set.IsHeld());
    // Any one member: the free one is obtained, and unlocking releases only it.
    EXPECT_TRUE(OnAnotherThread([&] {
        const bool obtained = set.TryLock(false) && set.IsHeld();
        return set.Unlock() && obtained;
    }));
    // Frees the last member held outside the set, so that locking all of them can succeed.
    second.Unlock();
    EXPECT_TRUE(set.Lock(true));
    EXPECT_FALSE(OnAnotherThread([&] { return first.TryLock(); }));
    EXPECT_FALSE(OnAnotherThread([&] { return second.TryLock(); }));
    EXPECT_TRUE(set.Unlock());
    EXPECT_TRUE(OnAnotherThread([&] { return first.TryLock() && first.Unlock(); }));
    EXPECT_TRUE(set.Remove(&first));
    EXPECT_FALSE(set.Remove(&first));
    EXPECT_TRUE(set.Clear());
}

// Questions the thread object from inside its own thread and keeps the answers for the test to
// check afterwards. It waits for `go` first, so the thread is certainly still running when the
// test expects a second Start to be refused.
class Runnable : public IJXRunnable {
public:
    uint32_t Run(uint32_t argument) override {
        while (!go)
            std::this_thread::yield();
        joinedItself = !thread->Join();
        priority = thread->GetPriority();
        // Ends the thread with 7 and clears the object's handle, id and running flag, so the test
        // sees 7 as the exit code.
        thread->Exit(7);
        return 1;  // not reached
    }
    cQLThread* thread = nullptr;
    std::atomic<bool> go{false};
    bool joinedItself = false;
    uint32_t priority = 0;
};

TEST(SynchronisationTest, ThreadReportsPrioritiesTruthfullyAndJoinsOnlyFromOutside) {
    cQLThread thread;
    Runnable runnable;
    runnable.thread = &thread;
    // Priorities of the calling thread, through the table of levels.
    // They answer 0 when set and 1 when refused.
    static_assert(kThreadPrioritySet == 0 && kThreadPriorityRefused == 1);
    // Lowered on a thread of its own: only a privileged process could raise it back.
    std::thread([] {
        EXPECT_EQ(cQLThread::SetCurrentPriority(kThreadPriorityBelowNormal), kThreadPrioritySet);
        // The levels end at 6, so 9 is refused before the system is asked.
        EXPECT_EQ(cQLThread::SetCurrentPriority(9), kThreadPriorityRefused);
    }).join();
    // Kept locally because Exit sets the object's own handle to null; the wait and the close below
    // need this one.
    HANDLE handle = thread.Start(&runnable);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(thread.Start(&runnable), nullptr);
    runnable.go = true;
    EXPECT_EQ(WaitForSingleObject(handle, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(runnable.joinedItself);
    EXPECT_EQ(runnable.priority, static_cast<uint32_t>(kThreadPriorityNormal));
    uint32_t code = 0;
    // The result says whether the thread is running, not whether a code was written: it is false
    // here although `code` receives 7.
    EXPECT_FALSE(thread.GetExitCode(&code));
    EXPECT_EQ(code, 7u);
    EXPECT_FALSE(thread.IsRunning());
    CloseHandle(handle);
}

TEST(SynchronisationTest, SetPriorityIsReadBackAsItsLevel) {
    cQLThread thread;
    ASSERT_NE(thread.StartFunction([](void*) -> DWORD { return 0; }, nullptr), nullptr);
    EXPECT_EQ(thread.GetPriority(), static_cast<uint32_t>(kThreadPriorityNormal));
    EXPECT_EQ(thread.SetPriority(kThreadPriorityLowest), kThreadPrioritySet);
    EXPECT_EQ(thread.GetPriority(), static_cast<uint32_t>(kThreadPriorityLowest));
    EXPECT_EQ(thread.SetPriority(7), kThreadPriorityRefused);  // and the priority stays
    EXPECT_EQ(thread.GetPriority(), static_cast<uint32_t>(kThreadPriorityLowest));
    // The function returned without calling Exit, so the object still has its handle, which can be
    // joined and then closed.
    EXPECT_TRUE(thread.Join());
    HANDLE handle = nullptr;
    thread.GetHandle(&handle);
    CloseHandle(handle);
}

}  // namespace
