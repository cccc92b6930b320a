// Every input the house view's fuzz target ever crashed on (fuzz/crashes) and its seed corpus go
// through the target under this build's sanitizers.
#include <gtest/gtest.h>

#include "host/testing/FuzzReplay.h"

TEST(HouseViewFuzzFixtures, EveryKeptInputReadsCleanly) {
    EXPECT_GE(ReplayKeptFuzzInputs(HOUSEVIEW_FUZZ_DIR), 6);
}
