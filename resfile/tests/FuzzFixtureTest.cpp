#include <gtest/gtest.h>

#include "host/testing/FuzzReplay.h"

// Every input the fuzzer ever crashed on (fuzz/crashes) and its seed corpus go through the fuzz
// target's reading under this build's sanitizers.
TEST(FuzzFixtures, EveryKeptInputReadsCleanly) {
    EXPECT_GE(ReplayKeptFuzzInputs(RESFILE_FUZZ_DIR), 4);
}
