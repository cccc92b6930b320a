/*
 * Feeds fixed values to small ring containers and millisecond timers and compares the exact
 * results. The step accumulator, frame clock and ramp take the current time as an argument, so
 * stalls and turns are played out without waiting. The cycle stopwatch takes no time, so its
 * checks are bounds and equalities instead of exact counts. Each test builds its own objects, but
 * within a test the calls build on one another: an inserted push or time shifts the numbers
 * expected after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "resfile/base/CQTSizedQueue.h"
#include "resfile/base/CQTSizedStack.h"
#include "resfile/base/MathConstants.h"
#include "resfile/timing/CycleStopwatch.h"
#include "resfile/timing/FrameClock.h"
#include "resfile/timing/Ramp.h"
#include "resfile/timing/StepAccumulator.h"

namespace {

// Reads by age, 0 being the oldest element, so a comparison shows the logical order wherever the
// ring happens to start.
template <typename Q>
std::vector<int> Contents(const Q& q) {
    std::vector<int> out;
    for (uint32_t age = 0; age < q.Count(); ++age) {
        out.push_back(q.GetByAge(age));
    }
    return out;
}

TEST(SizedQueueTest, CountAndOrderAtTheCapacityEdges) {
    CQTSizedQueue<int, 3> q;
    EXPECT_EQ(q.Count(), 0u);
    q.Push(1);
    q.Push(2);
    EXPECT_EQ(Contents(q), (std::vector<int>{1, 2}));
    EXPECT_FALSE(q.IsFull());
    q.Push(3);  // exactly full: write index back at the read index
    EXPECT_TRUE(q.IsFull());
    EXPECT_EQ(Contents(q), (std::vector<int>{1, 2, 3}));
    q.Push(4);  // overwrites the oldest
    EXPECT_EQ(q.Count(), 3u);
    EXPECT_EQ(q.GetByAge(0), 2);
    EXPECT_EQ(Contents(q), (std::vector<int>{2, 3, 4}));
    // Five pushes into three slots pass the end of the ring; 5 and 6 are overwritten in turn.
    for (int i = 5; i <= 9; ++i) {  // many laps keep the last three
        q.Push(i);
    }
    EXPECT_EQ(Contents(q), (std::vector<int>{7, 8, 9}));
}

TEST(SizedQueueTest, StepBackTurnsTheRingAndKeepsTheCount) {
    CQTSizedQueue<int, 3> q;
    q.Push(10);
    q.Push(11);
    q.Push(12);
    // On a full ring one step back makes the newest element, 12, the oldest, and 10 and 11 each
    // move up one age.
    q.StepBack();
    EXPECT_EQ(q.Count(), 3u);
    EXPECT_EQ(Contents(q), (std::vector<int>{12, 10, 11}));
}

TEST(SizedQueueTest, FramesPerSecondEmptiesTheQueue) {
    CQTSizedQueue<unsigned long, 1000> frames;
    for (unsigned long i = 0; i <= 10; ++i) {
        frames.Push(7000 + i * 50);  // 11 marks over 500 ms
    }
    // Eleven marks bound ten intervals, and 10 / 0.5 s = 20; counting marks instead would give 22.
    EXPECT_DOUBLE_EQ(frames.TakeFramesPerSecond(), 20.0);
    EXPECT_EQ(frames.Count(), 0u);
    // The call above emptied the queue, so this single mark bounds no interval and the rate is 0.
    frames.Push(5);
    EXPECT_DOUBLE_EQ(frames.TakeFramesPerSecond(), 0.0);
    frames.Push(0xFFFFFFF0ul);  // the millisecond timer wraps between the marks
    frames.Push(0x00000010ul);
    // Modulo 2^32 the marks lie 0x10 - 0xFFFFFFF0 = 0x20 = 32 ms apart, and one interval in 32 ms
    // is 31.25 per second.
    EXPECT_DOUBLE_EQ(frames.TakeFramesPerSecond(), 1000.0 / 32);
    // Two marks in the same millisecond leave no time to divide by; the rate must come out as 0.
    frames.Push(40);
    frames.Push(40);
    EXPECT_DOUBLE_EQ(frames.TakeFramesPerSecond(), 0.0);
}

TEST(SizedStackTest, PopsNewestFirstAndDropsTheBottomWhenOverfilled) {
    CQTSizedStack<int, 3> s;
    int out = -1;
    // A failed pop must leave the caller's variable as it was.
    EXPECT_FALSE(s.Pop(out));
    EXPECT_EQ(out, -1);
    for (int i = 1; i <= 4; ++i) {
        s.Push(i);
    }
    std::vector<int> popped;
    while (s.Pop(out)) {
        popped.push_back(out);
    }
    EXPECT_EQ(popped, (std::vector<int>{4, 3, 2}));
    s.Push(8);  // usable again after emptying across the wrap
    ASSERT_TRUE(s.Pop(out));
    EXPECT_EQ(out, 8);
    EXPECT_EQ(s.Count(), 0u);
}

TEST(StepAccumulatorTest, StepsAtTheFourSpeedsWithTheCap) {
    for (uint32_t step : {84u, 42u, 10u, 1u}) {
        SCOPED_TRACE(step);
        StepAccumulator acc;
        acc.SetStepLength(step);
        acc.SetMaxSteps(60);
        acc.AddTime(123456);  // the first frame yields exactly one step
        int steps = 0;
        while (acc.TakeStep() != 0) {
            ++steps;
        }
        EXPECT_EQ(steps, 1);
        // At step 84 this adds 840 + 42: ten whole steps are taken and 42 stays.
        acc.AddTime(123456 + 10 * step + step / 2);
        steps = 0;
        while (acc.TakeStep() != 0) {
            ++steps;
        }
        EXPECT_EQ(steps, 10);
        EXPECT_EQ(acc.GetAccumulated(), step / 2);  // the remainder carries over
        acc.AddTime(123456 + 10 * step + 10000);    // a 10 s stall
        steps = 0;
        while (acc.TakeStep() != 0) {
            ++steps;
        }
        // With the remainder carried over, 10000 is waiting. Even at step 84 that is 119 steps, so
        // the cap decides at all four lengths.
        EXPECT_EQ(steps, 60);
    }
}

TEST(StepAccumulatorTest, ResetZeroStepAndNoCap) {
    StepAccumulator acc;
    EXPECT_EQ(acc.GetStepLength(), 100u);
    acc.SetMaxSteps(-3);
    EXPECT_EQ(acc.GetMaxSteps(), 0u);
    acc.AddTime(0);  // a clock that reads 0 at its first frame
    acc.AddTime(100000);
    // The first frame gives one step of 100 although its time is 0, and the second adds 100000 to
    // it.
    EXPECT_EQ(acc.GetAccumulated(), 100100u);  // no cap
    acc.Reset(2);
    EXPECT_EQ(acc.GetAccumulated(), 200u);
    acc.AddTime(5);  // after Reset the next frame starts afresh
    // The first frame after Reset replaces the 200 with one step; it does not add to it.
    EXPECT_EQ(acc.GetAccumulated(), 100u);
    acc.SetStepLength(0);
    EXPECT_EQ(acc.TakeStep(), 0);  // a zero step never loops forever
}

TEST(FrameClockTest, StallAdvancesByTheMaximumThenRunsAtRealSpeed) {
    FrameClock clock;
    clock.Update(1000);
    EXPECT_EQ(clock.GetTime(), 1000u);
    clock.Update(3000);
    EXPECT_EQ(clock.GetTime(), 3000u);
    clock.Update(8000);  // 5 s stall
    EXPECT_EQ(clock.GetTime(), 5000u);
    EXPECT_EQ(clock.GetLastDelta(), 2000u);
    // The delta is measured from the last raw time, 8016 - 8000 = 16, not from the clock's own
    // 5000, so the time lost in the stall is not made up later.
    clock.Update(8016);
    EXPECT_EQ(clock.GetTime(), 5016u);
    EXPECT_EQ(clock.GetLastDelta(), 16u);
    EXPECT_EQ(clock.GetFrameCount(), 4u);
    EXPECT_EQ(clock.GetLastRaw(), 8016u);
}

TEST(RampTest, LinearToTheTarget) {
    Ramp ramp(0.0f);
    // The rate's sign is ignored and the target gives the direction: 100 at 0.5 per ms takes 200
    // ms, ending at 1200.
    ramp.StartAtRate(0.0f, 100.0f, -0.5f, 1000);
    EXPECT_FLOAT_EQ(ramp.ValueAt(1000), 0.0f);
    EXPECT_FLOAT_EQ(ramp.ValueAt(1100), 50.0f);
    EXPECT_FLOAT_EQ(ramp.ValueAt(1200), 100.0f);
    EXPECT_FLOAT_EQ(ramp.ValueAt(5000), 100.0f);

    ramp.SetTarget(0.0f, 1100);  // turns round at 50 and comes back at the same rate
    EXPECT_FLOAT_EQ(ramp.ValueAt(1150), 25.0f);
    EXPECT_EQ(ramp.GetEndTime(), 1200u);
    // A new rate starts from the value reached, 25 at 1150, so ten milliseconds at 1 per ms leave
    // 15.
    ramp.SetRate(1.0f, 1150);
    EXPECT_FLOAT_EQ(ramp.ValueAt(1160), 15.0f);

    // The rate is derived from the duration: (30 - 10) / 40 ms = 0.5.
    ramp.StartTimed(10.0f, 30.0f, 40, 0);
    EXPECT_FLOAT_EQ(ramp.ValueAt(20), 20.0f);
    EXPECT_FLOAT_EQ(ramp.GetRate(), 0.5f);
}

TEST(RampTest, ZeroRateOrDurationArrivesAtOnce) {
    Ramp ramp(5.0f);
    ramp.StartAtRate(0.0f, 5.0f, 0.0f, 100);
    EXPECT_FLOAT_EQ(ramp.ValueAt(100), 5.0f);
    ramp.StartTimed(1.0f, 9.0f, 0, 200);
    EXPECT_FLOAT_EQ(ramp.ValueAt(200), 9.0f);
}

TEST(CycleStopwatchTest, CalibratesAndAccumulatesAcrossPauses) {
    CycleStopwatch watch;
    EXPECT_GE(gCpuCyclesPerSecond, 1.0);
    watch.Stop();  // never started: the last result stays 0
    EXPECT_EQ(watch.GetCycles(), 0u);
    // Real cycle counts differ from run to run, so the result is compared with itself after a
    // second Stop.
    watch.Start();
    watch.Pause();
    watch.Stop();
    const uint32_t first = watch.GetCycles();
    watch.Stop();  // stopped again: keeps the last result
    EXPECT_EQ(watch.GetCycles(), first);
    EXPECT_GE(watch.GetMicroseconds(), 0.0);
    EXPECT_DOUBLE_EQ(kTwoPi, 2 * kPi);
    EXPECT_NEAR(kPi, 3.14159265358979, 1e-12);
}

}  // namespace
