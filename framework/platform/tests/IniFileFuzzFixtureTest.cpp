// Every input the ini-file fuzz target ever crashed on (fuzz/ini/crashes) and its seed corpus
// go through the target under this build's sanitizers.
#include <gtest/gtest.h>

#include "host/testing/FuzzReplay.h"

TEST(IniFileFuzzFixtures, EveryKeptInputReadsCleanly) {
    EXPECT_GE(ReplayKeptFuzzInputs(INI_FUZZ_DIR), 3);
}
