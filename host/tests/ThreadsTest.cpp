/*
 * Checks the host's Win32 threads and the objects they wait on: events, semaphores, mutexes,
 * critical sections, suspension and priorities. Small thread routines do one wait, release or
 * reading and hand the outcome back as their exit code or through an atomic in their parameter.
 * The tests wait for these threads to end before that data leaves the stack. Checks that an object
 * is not available use a timeout of 0, so they answer at once, and the pulse test watches the
 * number of waiting threads instead of sleeping.
 */
#include "host/Threads.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "host/src/threads/WaitableObjects.h"

namespace {

// Spins until `handle` has `count` waits in progress, so that a pulse reaches them.
void AwaitWaiters(HANDLE handle, size_t count) {
    // The match is exact, so this serves both for waiters arriving and for waiters leaving after a
    // pulse. It does not return if the count is never reached.
    while (host::detail::WaitingThreadCount(handle) != count)
        std::this_thread::yield();
}

// One instance on the test's stack is shared by both threads, which is why the counter is atomic.
struct WaitAndCount {
    HANDLE event;
    std::atomic<int>* released;
};

// Counts only once the wait is over, so `released` never runs ahead of the waits that ended. The
// wait's result becomes the exit code.
DWORD WaitThenCount(void* parameter) {
    auto* job = static_cast<WaitAndCount*>(parameter);
    const DWORD result = WaitForSingleObject(job->event, INFINITE);
    ++*job->released;
    return result;
}

TEST(ThreadsTest, APulseWithNoWaiterIsLost) {
    // Neither kind of event remembers the pulse, so a wait that begins afterwards times out.
    for (BOOL manual : {TRUE, FALSE}) {
        HANDLE event = CreateEventA(nullptr, manual, FALSE, nullptr);
        ASSERT_NE(event, nullptr);
        EXPECT_TRUE(PulseEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "manual " << manual;
        EXPECT_TRUE(CloseHandle(event));
    }
}

TEST(ThreadsTest, APulseReleasesTheWaitersOfTheMomentOneForAnAutomaticEvent) {
    struct Case {
        BOOL manual;
        int releasedByFirstPulse;
    };
    for (const Case& c : {Case{TRUE, 2}, Case{FALSE, 1}}) {
        HANDLE event = CreateEventA(nullptr, c.manual, FALSE, nullptr);
        std::atomic<int> released{0};
        WaitAndCount job{event, &released};
        HANDLE threads[2] = {CreateThread(nullptr, 0, WaitThenCount, &job, 0, nullptr),
                             CreateThread(nullptr, 0, WaitThenCount, &job, 0, nullptr)};
        // A pulse sent before both threads wait would miss one of them, and the wait for their
        // ends below would then never finish.
        AwaitWaiters(event, 2);
        EXPECT_TRUE(PulseEvent(event));
        // A manual event leaves 2 - 2 = 0 waiters, an automatic one 2 - 1 = 1.
        AwaitWaiters(event, static_cast<size_t>(2 - c.releasedByFirstPulse));
        // A thread stops being a waiter before it raises the counter, so the counter needs a wait
        // of its own.
        while (released != c.releasedByFirstPulse)
            std::this_thread::yield();
        // The event is left unsignalled: a thread still waiting stays waiting.
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
        // The automatic event still holds one thread, which needs a second pulse before both can
        // be joined.
        if (c.releasedByFirstPulse == 1) {
            EXPECT_TRUE(PulseEvent(event));
        }
        EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, INFINITE), WAIT_OBJECT_0);
        EXPECT_EQ(released, 2);
        for (HANDLE thread : threads) {
            // WAIT_OBJECT_0 is 0, so starting at 1 keeps the check from passing on an unwritten
            // value.
            DWORD code = 1;
            EXPECT_TRUE(GetExitCodeThread(thread, &code));
            EXPECT_EQ(code, WAIT_OBJECT_0);
            CloseHandle(thread);
        }
        CloseHandle(event);
    }
}

TEST(ThreadsTest, SetEventReleasesOneWaitForAnAutomaticEventAndAllForAManualOne) {
    // Created signalled: the first wait succeeds and uses the signal up, so the second times out.
    // The manual event below stays signalled through two waits until it is reset.
    HANDLE automatic = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    HANDLE manual = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    EXPECT_TRUE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(manual));
    HANDLE both[2] = {automatic, manual};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
    SetEvent(manual);
    // The result carries the index of the event that ended the wait, here 1 for `manual`. Waiting
    // for both still times out, because `automatic` has had no signal since its first wait.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    CloseHandle(automatic);
    CloseHandle(manual);
}

TEST(ThreadsTest, SemaphoreCountsDownAndRefusesToPassItsMaximum) {
    HANDLE semaphore = CreateSemaphoreA(nullptr, 3, 3, "ThreadsTest.Semaphore");
    ASSERT_NE(semaphore, nullptr);
    // The name is taken, so this opens the existing semaphore and succeeds, with the last error
    // telling the two cases apart.
    HANDLE again = CreateSemaphoreA(nullptr, 3, 3, "ThreadsTest.Semaphore");
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // The waits alternate between the handles and drain one common count of 3. Two separate
    // semaphores would let the fourth wait through.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WaitForSingleObject(i % 2 == 0 ? semaphore : again, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 3, &previous));
    EXPECT_EQ(previous, 0);
    // The count is back at its maximum of 3, so even one more is refused.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    CloseHandle(again);
    CloseHandle(semaphore);
}

// Does not release what it gets: if the wait succeeds, the thread ends as the owner. The mutex
// test therefore makes its successful try the last one.
DWORD TryMutex(void* parameter) {
    return WaitForSingleObject(static_cast<HANDLE>(parameter), 0);
}

DWORD ReleaseForeignMutex(void* parameter) {
    return ReleaseMutex(static_cast<HANDLE>(parameter));
}

// Runs the routine on a thread of its own and returns its exit code after it has ended. The mutex
// checks need this, since the owning thread itself would always get in.
DWORD RunAndCollect(LPTHREAD_START_ROUTINE routine, void* parameter) {
    HANDLE thread = CreateThread(nullptr, 0, routine, parameter, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return code;
}

TEST(ThreadsTest, MutexIsOwnedRecursivelyByOneThread) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(RunAndCollect(TryMutex, mutex), WAIT_TIMEOUT);
    // Only the owner may release, so this fails and leaves the ownership as it was.
    EXPECT_EQ(RunAndCollect(ReleaseForeignMutex, mutex), static_cast<DWORD>(FALSE));
    EXPECT_TRUE(ReleaseMutex(mutex));
    // Taken twice and released once, the mutex is still owned. It becomes free with the second
    // release, and a third is refused.
    EXPECT_EQ(RunAndCollect(TryMutex, mutex), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(RunAndCollect(TryMutex, mutex), WAIT_OBJECT_0);
    CloseHandle(mutex);
}

TEST(ThreadsTest, CriticalSectionIsRecursiveAndExcludesOtherThreads) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    // The attempt needs another thread, because the owner could enter again. A successful attempt
    // leaves at once, so the section is free when it is deleted.
    auto tryFromAnotherThread = [&] {
        BOOL entered = FALSE;
        std::thread([&] {
            entered = TryEnterCriticalSection(&section);
            if (entered)
                LeaveCriticalSection(&section);
        }).join();
        return entered;
    };
    // One of two levels is left, so other threads are still kept out.
    LeaveCriticalSection(&section);
    EXPECT_FALSE(tryFromAnotherThread());
    LeaveCriticalSection(&section);
    EXPECT_TRUE(tryFromAnotherThread());
    DeleteCriticalSection(&section);
}

// ExitThread does not return, so 42 is the exit code and no return statement follows.
DWORD ExitEarly(void* parameter) {
    static_cast<std::atomic<bool>*>(parameter)->store(true);
    ExitThread(42);
}

TEST(ThreadsTest, SuspendedThreadRunsAfterResumeAndExitsWithItsCode) {
    std::atomic<bool> ran{false};
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, ExitEarly, &ran, CREATE_SUSPENDED, &id);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    // A suspended thread counts as running: its handle is not signalled and its exit code reads
    // STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
    // 7 is not a thread priority level. The call is refused and the level set before it stays.
    EXPECT_FALSE(SetThreadPriority(thread, 7));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_LOWEST);
    EXPECT_FALSE(ran);
    // ResumeThread returns the suspend count from before the call, so 1 means the thread now runs.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    CloseHandle(thread);
}

// 99 lies outside the nice range of -20 to 19, so a reading that never took place shows up.
struct NiceReading {
    HANDLE go;
    std::atomic<int> nice{99};
};

DWORD ReadOwnNice(void* parameter) {
    auto* reading = static_cast<NiceReading*>(parameter);
    // Holds the reading back until the priority has been set, also when the thread is already
    // running.
    WaitForSingleObject(reading->go, INFINITE);
    errno = 0;
    // Linux keeps a nice value per thread, so the thread id is asked for and not the process id.
    reading->nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    return 0;
}

// A priority is the thread's own nice value: the thread sees it, whether set before it ran or while it
// runs. Raising it is up to the system: granted, it is applied; refused, the old priority stays.
TEST(ThreadsTest, PrioritiesAreAppliedToTheThreadAsTheSystemAllows) {
    for (const bool beforeItRuns : {true, false}) {
        NiceReading reading;
        reading.go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        HANDLE thread = CreateThread(nullptr, 0, ReadOwnNice, &reading, beforeItRuns ? CREATE_SUSPENDED : 0, nullptr);
        ASSERT_NE(thread, nullptr);
        EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
        // Has nothing to resume in the second round, where the thread was started at once.
        ResumeThread(thread);
        SetEvent(reading.go);
        ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        EXPECT_EQ(reading.nice, 10) << (beforeItRuns ? "set before it ran" : "set while it runs");
        CloseHandle(thread);
        CloseHandle(reading.go);
    }
    // Done on a throwaway thread, because a nice value raised to 19 may not be lowered again
    // without permission, and the test runner's own thread would be left with it.
    std::thread([] {
        ASSERT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE));
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))), 19);
        if (SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST)) {
            EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))), -10);
            EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_HIGHEST);
        } else {
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
            EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_IDLE);
            EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))), 19);
        }
    }).join();
}

}  // namespace
