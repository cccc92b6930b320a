/*
 * Tests the stopwatch and the callback timer on the headless clock, which moves when a test
 * advances it or sleeps on it, so the expected times are exact numbers. Callbacks run on the timer
 * thread while an advance waits for them. They receive only an index and record what they saw in
 * that slot of gFired, which the test clears with Reset beforehand and reads after the advance.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/core/cQLCallbackTimer.h"
#include "framework/core/cQLStopwatch.h"
#include "host/Headless.h"
#include "host/Time.h"
#include "host/src/threads/TimerThread.h"

namespace {

class TimingTest : public ::testing::Test {
protected:
    // The callback times expected below are absolute, such as 2000, so each test needs a clock
    // that starts at 0.
    void SetUp() override { host::headless::Reset(); }
    void TearDown() override { host::headless::Reset(); }
};

TEST_F(TimingTest, StopwatchAccumulatesRunningPeriodsInEveryUnit) {
    struct Case {
        uint32_t unit;
        uint64_t expected;  // 250 ms + 500 ms running, 1000 ms stopped in between
    };
    // 750 ms is three quarters of a second and reads as 1, so seconds are not cut down to 0. Unit
    // 7 gives the same result as seconds.
    for (const Case& c : {Case{kStopwatchMicroseconds, 750000}, Case{kStopwatchMilliseconds, 750},
                          Case{kStopwatchSeconds, 1}, Case{7, 1}}) {
        cQLStopwatch watch(c.unit);
        EXPECT_EQ(watch.GetElapsed(), 0u);
        watch.Start();
        host::headless::AdvanceClock(250);
        watch.Stop();
        host::headless::AdvanceClock(1000);
        watch.Start();
        host::headless::AdvanceClock(500);
        // Read while the watch is still running: 250 + 500, without a second Stop.
        EXPECT_EQ(watch.GetElapsed(), c.expected) << "unit " << c.unit;
        watch.Reset();
        EXPECT_EQ(watch.GetElapsed(), 0u);
    }
}

TEST_F(TimingTest, StopwatchStaysRightBeyondTwoToThe31Counts) {
    cQLStopwatch watch(kStopwatchMilliseconds);
    watch.Start();
    // 2^32 microsecond counts and then some: a 32-bit watch would wrap or turn negative.
    host::headless::AdvanceClock(5000000.0);
    // 5,000,000 ms are 5,000,000,000 counts, above the 4,294,967,296 of 2^32.
    EXPECT_EQ(watch.GetElapsed(), 5000000u);
    cQLStopwatch seconds(kStopwatchSeconds);
    // The sleep moves the shared clock by 3000 ms, which the first watch, still running, counts as
    // well.
    EXPECT_EQ(seconds.SleepFor(3), 3u);
    EXPECT_EQ(watch.GetElapsed(), 5003000u);
}

// What the callbacks saw. The user value is 32 bits wide, so it is an index into this table.
struct Fired {
    std::atomic<int> count{0};
    std::vector<DWORD> times;  // the timer thread writes it while the test waits in an advance
    cQLCallbackTimer* stopFromInside = nullptr;
    bool deleteFromInside = false;
    std::atomic<bool> entered{false};
    // True lets the callback return at once; false holds it inside OnFire until the test sets it.
    std::atomic<bool> release{true};
    std::atomic<bool> finished{false};
};
Fired gFired[4];

uint32_t OnFire(uint32_t index) {
    Fired& fired = gFired[index];
    // Cleared before `entered` is set, so a test that has seen `entered` cannot read a `finished`
    // left over from an earlier call.
    fired.finished = false;
    fired.entered = true;
    fired.times.push_back(timeGetTime());
    ++fired.count;
    // The timer may be gone after this block, so the rest of the callback touches only the slot.
    if (fired.stopFromInside != nullptr) {
        fired.stopFromInside->Stop();
        if (fired.deleteFromInside)
            delete fired.stopFromInside;
    }
    while (!fired.release)
        std::this_thread::yield();
    fired.finished = true;
    return 0;
}

// Call it only while no timer uses the slot: `times` is a plain vector without a lock.
Fired& Reset(uint32_t index) {
    Fired& fired = gFired[index];
    fired.count = 0;
    fired.times.clear();
    fired.stopFromInside = nullptr;
    fired.deleteFromInside = false;
    fired.entered = false;
    fired.release = true;
    fired.finished = false;
    return fired;
}

TEST_F(TimingTest, CallbackTimerStartsOnlyWithACallbackAndOnceAtATime) {
    cQLCallbackTimer timer;
    uint32_t value = 0;
    EXPECT_TRUE(timer.GetResolution(&value));
    EXPECT_EQ(value, 100u);
    EXPECT_TRUE(timer.GetDelay(&value));
    EXPECT_EQ(value, 1u);
    EXPECT_FALSE(timer.StartPeriodic(0));
    EXPECT_TRUE(timer.Stop());
    Reset(0);
    EXPECT_TRUE(timer.SetCallback(OnFire, 0));
    EXPECT_TRUE(timer.StartPeriodic(0));
    EXPECT_FALSE(timer.StartPeriodic(0));
    EXPECT_FALSE(timer.StartOneShot(0));
    // Started with 0, the timer fires once per millisecond here, so 3 ms bring three callbacks.
    host::headless::AdvanceClock(3);
    // The callbacks run while the clock advance waits, so they read the advanced clock.
    EXPECT_EQ(gFired[0].times, (std::vector<DWORD>{3, 3, 3}));
}

TEST_F(TimingTest, OneShotFiresOnceAndCanBeStartedAgain) {
    Fired& fired = Reset(0);
    cQLCallbackTimer timer;
    timer.SetCallback(OnFire, 0);
    ASSERT_TRUE(timer.StartOneShot(500));
    EXPECT_TRUE(timer.IsRunning());
    host::headless::AdvanceClock(499);
    EXPECT_EQ(fired.count, 0);
    // One step from 499 to 2000: the shot was due at 500 and fires once, but reads the clock after
    // the step.
    host::headless::AdvanceClock(1501);
    EXPECT_EQ(fired.times, std::vector<DWORD>{2000});
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(timer.StartOneShot(500));
    host::headless::AdvanceClock(500);
    EXPECT_EQ(fired.times, (std::vector<DWORD>{2000, 2500}));
}

TEST_F(TimingTest, SetDelayKeepsARunningTimerPeriodicWithTheNewPeriod) {
    Fired& fired = Reset(0);
    cQLCallbackTimer timer;
    timer.SetCallback(OnFire, 0);
    ASSERT_TRUE(timer.StartPeriodic(100));
    host::headless::AdvanceClock(100);
    EXPECT_TRUE(timer.SetDelay(250));
    EXPECT_TRUE(timer.IsRunning());
    // The new period counts from the change at 100: 350 and 600 fall within the step to 700, and
    // both callbacks read 700. The next is due at 850, so nothing fires at 840.
    host::headless::AdvanceClock(600);
    EXPECT_EQ(fired.times, (std::vector<DWORD>{100, 700, 700}));
    fired.times.clear();
    host::headless::AdvanceClock(140);
    EXPECT_TRUE(fired.times.empty());
    host::headless::AdvanceClock(10);
    EXPECT_EQ(fired.times, std::vector<DWORD>{850});
}

TEST_F(TimingTest, StopFromInsideTheCallbackEndsTheTimerAndMayDeleteIt) {
    for (bool periodic : {true, false}) {
        Fired& fired = Reset(1);
        // The callback deletes the timer, so the test must not touch it after the advance.
        auto* timer = new cQLCallbackTimer();
        fired.stopFromInside = timer;
        fired.deleteFromInside = true;
        timer->SetCallback(OnFire, 1);
        ASSERT_TRUE(periodic ? timer->StartPeriodic(10) : timer->StartOneShot(10));
        // Ten periods fit into 100 ms, so a count of 1 shows that the periodic timer stopped at
        // its first callback.
        host::headless::AdvanceClock(100);
        EXPECT_EQ(fired.count, 1) << "periodic " << periodic;
    }
}

TEST_F(TimingTest, StopFromAnotherThreadWaitsForTheRunningCallback) {
    for (bool periodic : {true, false}) {
        Fired& fired = Reset(2);
        fired.release = false;
        cQLCallbackTimer timer;
        timer.SetCallback(OnFire, 2);
        ASSERT_TRUE(periodic ? timer.StartPeriodic(10) : timer.StartOneShot(10));
        // The advance does not return while the callback is held, so it needs a thread of its own.
        std::thread advancer([] { host::headless::AdvanceClock(10); });
        while (!fired.entered)
            std::this_thread::yield();
        bool finishedAtStop = false;
        std::thread stopper([&] {
            timer.Stop();
            finishedAtStop = fired.finished;
        });
        // The callback is let go only once Stop is known to be waiting; otherwise it could finish
        // first and the test would prove nothing about the wait.
        while (host::detail::TimerKillsWaiting() != 1)
            std::this_thread::yield();
        fired.release = true;
        stopper.join();
        advancer.join();
        EXPECT_TRUE(finishedAtStop) << "periodic " << periodic;
        EXPECT_FALSE(timer.IsRunning());
    }
}

}  // namespace
