// The test program of one fuzz target's kept inputs: its seed corpus and every input it ever crashed on
// (FUZZ_DIR/corpus and FUZZ_DIR/crashes) go through the target under this build's sanitizers. Built
// with the target's source, for modules whose test program already holds another target.
#include <gtest/gtest.h>

#include "host/testing/FuzzReplay.h"

TEST(KeptFuzzInputs, EveryKeptInputRunsCleanly) {
    EXPECT_GE(ReplayKeptFuzzInputs(FUZZ_DIR), 1);
}
