/*
 * Checks the host's multimedia timers against a clock that the tests move by hand with
 * AdvanceClock. Callbacks run on a timer thread, so what they record reaches the test through a
 * mutex or atomics. The fixture resets the headless host around each test, and the expected
 * readings count from zero.
 */
#include "host/Timers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "host/Headless.h"
#include "host/Time.h"
#include "host/src/threads/TimerThread.h"

namespace {

// What a callback saw: when it ran (manual clock) and on which thread.
struct Calls {
    std::mutex mutex;
    std::vector<DWORD> times;
    std::vector<std::thread::id> threads;
    UINT killAfter = 0;  // the callback kills its own timer on this call (0: never)
    std::vector<MMRESULT> kills;

    size_t Count() {
        std::lock_guard lock(mutex);
        return times.size();
    }
};

void Record(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* calls = reinterpret_cast<Calls*>(user);
    std::lock_guard lock(calls->mutex);
    calls->times.push_back(timeGetTime());
    calls->threads.push_back(std::this_thread::get_id());
    // The size is at least 1 here, so a killAfter of 0 cannot match. The kill runs inside the
    // timer's own callback and must not wait for that callback to end.
    if (calls->times.size() == calls->killAfter)
        calls->kills.push_back(timeKillEvent(id));
}

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override { host::headless::Reset(); }
    void TearDown() override { host::headless::Reset(); }
};

TEST_F(TimersTest, TimersFireOnTheManualClockOnTheTimerThread) {
    struct Case {
        UINT flags;
        UINT delay;
        std::vector<double> advances;
        std::vector<DWORD> times;  // clock readings at the callbacks
    };
    // One jump of 1000 ms delivers all four periods, each reading 1000. In the second case the
    // schedule stays tied to the start: the call due at 500 runs at 550, yet the next comes at
    // 750, not 800.
    const Case cases[] = {
        {TIME_PERIODIC, 250, {1000}, {1000, 1000, 1000, 1000}},
        {TIME_PERIODIC, 250, {249, 1, 300, 200}, {250, 550, 750}},
        {TIME_ONESHOT, 500, {499, 1, 1000}, {500}},
    };
    for (const Case& c : cases) {
        host::headless::Reset();
        Calls calls;
        const UINT id = timeSetEvent(c.delay, 10, Record, reinterpret_cast<DWORD_PTR>(&calls), c.flags);
        ASSERT_NE(id, 0u);
        for (double ms : c.advances)
            host::headless::AdvanceClock(ms);
        EXPECT_EQ(calls.times, c.times) << "flags " << c.flags;
        for (std::thread::id thread : calls.threads)
            EXPECT_NE(thread, std::this_thread::get_id());
        // A one-shot timer is gone once it has fired.
        EXPECT_EQ(timeKillEvent(id), c.flags == TIME_ONESHOT ? MMSYSERR_INVALPARAM : TIMERR_NOERROR);
    }
}

TEST_F(TimersTest, TimerThatKillsItselfStopsAndTheKillReportsSuccess) {
    Calls calls;
    calls.killAfter = 2;
    const UINT id = timeSetEvent(100, 10, Record, reinterpret_cast<DWORD_PTR>(&calls), TIME_PERIODIC);
    host::headless::AdvanceClock(1000);
    // The advance covers ten periods; the kill in the second call drops the other eight.
    EXPECT_EQ(calls.Count(), 2u);
    EXPECT_EQ(calls.kills, std::vector<MMRESULT>{TIMERR_NOERROR});
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
    EXPECT_EQ(timeSetEvent(0, 10, Record, 0, TIME_ONESHOT), 0u);
    EXPECT_EQ(timeSetEvent(10, 10, nullptr, 0, TIME_ONESHOT), 0u);
}

// A one-shot callback that sets the next one: a chain of timers every 100 ms.
std::atomic<int> gChainLinks{0};
void Chain(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    if (++gChainLinks < 3)
        timeSetEvent(100, 10, Chain, 0, TIME_ONESHOT);
}

TEST_F(TimersTest, CallbackCanSetANewTimer) {
    gChainLinks = 0;
    timeSetEvent(100, 10, Chain, 0, TIME_ONESHOT);
    host::headless::AdvanceClock(100);
    EXPECT_EQ(gChainLinks, 1);
    // The clock goes from 100 to 350. The third link fires only if its delay counts from the
    // second's due time, 200, which gives 300; counted from a reading of 350 it would be due at
    // 450.
    host::headless::AdvanceClock(250);
    EXPECT_EQ(gChainLinks, 3);
}

// A callback that stays inside until the test lets it go.
struct Blocking {
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
};

void Block(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* blocking = reinterpret_cast<Blocking*>(user);
    blocking->entered = true;
    while (!blocking->release)
        std::this_thread::yield();
    blocking->finished = true;
}

TEST_F(TimersTest, KillFromAnotherThreadWaitsForTheRunningCallback) {
    for (UINT flags : {TIME_PERIODIC, TIME_ONESHOT}) {
        Blocking blocking;
        const UINT id = timeSetEvent(10, 1, Block, reinterpret_cast<DWORD_PTR>(&blocking), flags);
        // Advancing needs its own thread: the callback spins until release is set, and this thread
        // has to set it.
        std::thread advancer([] { host::headless::AdvanceClock(10); });
        while (!blocking.entered)
            std::this_thread::yield();
        std::atomic<bool> killed{false};
        bool finishedAtKill = false;
        std::thread killer([&] {
            EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
            finishedAtKill = blocking.finished;
            killed = true;
        });
        // Waits until the kill is really blocked. Without this, killed could be false merely
        // because the killer thread had not started yet.
        while (host::detail::TimerKillsWaiting() != 1)
            std::this_thread::yield();
        EXPECT_FALSE(killed);
        blocking.release = true;
        killer.join();
        advancer.join();
        EXPECT_TRUE(finishedAtKill) << "flags " << flags;
    }
}

}  // namespace
