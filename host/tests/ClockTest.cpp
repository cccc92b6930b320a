/*
 * Checks the headless host's clock, which these tests move by idle message peeks, timed waits,
 * Sleep and AdvanceClock instead of by real time. Each test expects to start at 0 with a step of a
 * sixtieth of a second.
 */
#include "host/Time.h"
#include "host/tests/HostTest.h"

namespace {

using ClockTest = HostTest;

// The queue must be empty: a waiting message would be removed and fail the assertion, which leaves
// only this helper, not the calling test.
void IdlePasses(int count) {
    MSG msg;
    for (int i = 0; i < count; ++i) {
        ASSERT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    }
}

TEST_F(ClockTest, EachIdlePassStepsTheClockAndStepsAddUpExactly) {
    EXPECT_EQ(timeGetTime(), 0u);
    IdlePasses(1);
    EXPECT_EQ(timeGetTime(), 16u);
    int64_t counter = 0;
    ASSERT_TRUE(QueryPerformanceCounter(&counter));
    EXPECT_EQ(counter, 16666);
    IdlePasses(2);
    // Three steps of 16.67 ms make 50; adding the rounded 16 would give 48.
    EXPECT_EQ(timeGetTime(), 50u);
    IdlePasses(57);
    EXPECT_EQ(host::headless::ClockMs(), 1000.0);
    EXPECT_EQ(timeGetTime(), 1000u);
    // Brings the total to 216000 passes, one hour, where a small error per step would have added
    // up.
    IdlePasses(60 * 3600 - 60);
    EXPECT_EQ(timeGetTime(), 3600000u);
    int64_t frequency = 0;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency, 1000000);
}

TEST_F(ClockTest, APeekThatFindsAMessageIsNoIdlePass) {
    PostMessageA(nullptr, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(timeGetTime(), 0u);
}

TEST_F(ClockTest, StepCanBeChanged) {
    host::headless::SetClockStep(1000.0 / 30.0);
    IdlePasses(30);
    EXPECT_EQ(timeGetTime(), 1000u);
    host::headless::SetClockStep(5.0);
    IdlePasses(2);
    EXPECT_EQ(timeGetTime(), 1010u);
}

TEST_F(ClockTest, WaitWithoutMessagesPassesTheWholeTimeoutAtOnce) {
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 250, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_EQ(timeGetTime(), 250u);
    Sleep(40);
    EXPECT_EQ(timeGetTime(), 290u);
    host::headless::AdvanceClock(10.5);
    EXPECT_EQ(host::headless::ClockMs(), 300.5);
}

TEST_F(ClockTest, WaitWithAMessageReturnsAtOnceWithoutTime) {
    // A start other than 0 shows that the message's time below comes from the clock.
    host::headless::AdvanceClock(12);
    PostMessageA(nullptr, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 250, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(timeGetTime(), 12u);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.time, 12u);
}

TEST_F(ClockTest, ResetStartsTheClockAgain) {
    IdlePasses(3);
    // The changed step must go too: one pass after the reset gives 16, not 100.
    host::headless::SetClockStep(100);
    host::headless::Reset();
    EXPECT_EQ(timeGetTime(), 0u);
    IdlePasses(1);
    EXPECT_EQ(timeGetTime(), 16u);
}

}  // namespace
