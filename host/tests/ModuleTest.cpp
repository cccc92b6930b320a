// The program's own path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/Host.h"
#include "host/Windows.h"

namespace {

TEST(ModuleTest, ARelativeExecutablePathGivesTheRunningProgramsAbsolutePath) {
    const std::string running = std::filesystem::canonical("/proc/self/exe").string();
    // Whether empty, bare or relative, the given path must not show in the answer, which names the
    // running test program.
    for (const char* given : {"", "tovis", "./build/tovis"}) {
        host::SetExecutablePath(given);
        char buffer[4096];
        const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, length), running) << "given '" << given << "'";
    }
    // The path is shared by the whole process, so a plain one is left for later tests.
    host::SetExecutablePath("tovis");
}

}  // namespace
