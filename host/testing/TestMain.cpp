// The main() of every test binary: the host runs headless around all the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

#include "host/Host.h"

namespace {

// Threads the tests started end on their own time: a detached thread runs on for a moment after it
// says it has ended, and the timer thread is joined by a static destructor. The sanitizer's leak check
// stops every thread of the process at exit and can fail on one that is dying at that moment, so the
// process waits, a little at most, until it is alone.
void WaitUntilOnlyTheMainThreadIsLeft() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code error;
    while (std::chrono::steady_clock::now() < limit) {
        const std::filesystem::directory_iterator tasks("/proc/self/task", error);
        if (error || std::distance(tasks, std::filesystem::directory_iterator{}) <= 1)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Registered before anything the tests build, so it runs after their static destructors.
    std::atexit(&WaitUntilOnlyTheMainThreadIsLeft);
    host::Options options;
    options.headless = true;
    host::Start(options);
    const int result = RUN_ALL_TESTS();
    host::Stop();
    return result;
}
