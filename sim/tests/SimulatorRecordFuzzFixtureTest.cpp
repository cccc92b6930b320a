// Every input the simulator-record fuzz target ever crashed on (fuzz/clock/crashes) and its seed corpus
// go through the target under this build's sanitizers.
#include <gtest/gtest.h>

#include "host/testing/FuzzReplay.h"

TEST(SimulatorRecordFuzzFixtures, EveryKeptInputReadsCleanly) {
    EXPECT_GE(ReplayKeptFuzzInputs(SIM_CLOCK_FUZZ_DIR), 3);
}
