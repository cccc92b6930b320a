// Every input the ambient light file fuzz target ever crashed on (fuzz/ambient/crashes) and its seed
// corpus go through the target under this build's sanitizers.
#include <gtest/gtest.h>

#include "host/testing/FuzzReplay.h"

TEST(AmbientFileFuzzFixtures, EveryKeptInputReadsCleanly) {
    EXPECT_GE(ReplayKeptFuzzInputs(AMBIENT_FUZZ_DIR), 4);
}
