// The main() of every test binary: the host runs headless around all the tests.
#include <gtest/gtest.h>

#include "host/Host.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    host::Options options;
    options.headless = true;
    host::Start(options);
    const int result = RUN_ALL_TESTS();
    host::Stop();
    return result;
}
