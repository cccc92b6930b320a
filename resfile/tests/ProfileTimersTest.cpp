#include "resfile/timing/ProfileTimers.h"

#include <gtest/gtest.h>

#include "resfile/timing/CycleStopwatch.h"

TEST(ProfileTimersTest, TimersAreListedInTheOrderRegisteredByTheCallersNameUntilCleared) {
    ClearProfileTimers();
    CycleStopwatch first;
    CycleStopwatch second;
    static const char kName[] = "TAnimator";
    RegisterProfileTimer(kName, &first);
    RegisterProfileTimer("Other", &second);
    ASSERT_EQ(GetProfileTimerCount(), 2u);
    EXPECT_EQ(GetProfileTimer(0).name, kName);
    EXPECT_EQ(GetProfileTimer(0).stopwatch, &first);
    EXPECT_EQ(GetProfileTimer(1).stopwatch, &second);
    ClearProfileTimers();
    EXPECT_EQ(GetProfileTimerCount(), 0u);
}
