/*
 * Checks a stopwatch that collects stamps over a period and turns them into lap times in
 * microseconds when the period is closed. Closing empties the stamps and becomes the start of the
 * next period. The headless clock is moved by hand, in milliseconds, so the expected times are
 * exact.
 */
#include "framework/platform/LapStopwatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/Headless.h"

namespace {

std::vector<double> Laps(const LapStopwatch& watch) {
    return std::vector<double>(watch.GetLapTimes(), watch.GetLapTimes() + watch.GetLapCount());
}

TEST(LapStopwatchTest, PeriodsTurnStampsIntoLapTimesFromThePreviousClose) {
    host::headless::Reset();
    LapStopwatch watch;
    host::headless::AdvanceClock(5);
    EXPECT_EQ(watch.RecordLap(), 1u);
    host::headless::AdvanceClock(2);
    // The first period has no start: its first lap is 0. One stamp and the closing one: three laps.
    EXPECT_EQ(watch.ComputeLapTimes(), 3u);
    EXPECT_EQ(Laps(watch), (std::vector<double>{0.0, 2000.0, 0.0}));
    EXPECT_EQ(watch.GetStampCount(), 0u);
    host::headless::AdvanceClock(1);
    watch.RecordLap();
    host::headless::AdvanceClock(3);
    watch.RecordLap();
    host::headless::AdvanceClock(4);
    EXPECT_EQ(watch.ComputeLapTimes(), 4u);
    // The first lap runs from the previous close: 1 ms, then 3 ms between the stamps, then 4 ms to
    // the closing one, and a final 0.
    EXPECT_EQ(Laps(watch), (std::vector<double>{1000.0, 3000.0, 4000.0, 0.0}));
    host::headless::Reset();
}

TEST(LapStopwatchTest, APeriodBeyondItsRoomKeepsTheLatestStampInTheLastSlot) {
    LapStopwatch watch;
    for (uint32_t i = 0; i < LapStopwatch::kMaxStamps + 5; ++i)
        watch.RecordLap();
    EXPECT_EQ(watch.GetStampCount(), LapStopwatch::kMaxStamps);
    // Normally n stamps give n + 2 laps, as above; a full period gives one fewer, because the
    // closing stamp has to share the last slot.
    EXPECT_EQ(watch.ComputeLapTimes(), LapStopwatch::kMaxStamps + 1);
}

TEST(LapStopwatchTest, ElapsedIsASignedDifference) {
    EXPECT_EQ(LapStopwatch::LapElapsedMicroseconds(1500, 500), 1000.0);
    EXPECT_EQ(LapStopwatch::LapElapsedMicroseconds(500, 1500), -1000.0);
}

}  // namespace
