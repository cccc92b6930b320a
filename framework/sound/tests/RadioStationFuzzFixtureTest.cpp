// Every input the radio station fuzz target ever crashed on (fuzz/radio/crashes) and its seed corpus
// go through the target under this build's sanitizers.
#include <gtest/gtest.h>

#include "host/testing/FuzzReplay.h"

TEST(RadioStationFuzzFixtures, EveryKeptInputPlaysCleanly) {
    EXPECT_GE(ReplayKeptFuzzInputs(RADIO_FUZZ_DIR), 4);
}
