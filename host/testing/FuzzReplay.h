// Replays a fuzz target's kept inputs (its seed corpus and every input it ever crashed on) under the
// test build's sanitizers. The test program links the one target whose entry point this calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Runs every file of `fuzzDir`/corpus and `fuzzDir`/crashes through the target, expecting 0 from each;
// answers how many ran.
inline int ReplayKeptFuzzInputs(const std::filesystem::path& fuzzDir) {
    int inputs = 0;
    for (const char* folder : {"corpus", "crashes"}) {
        const std::filesystem::path path = fuzzDir / folder;
        if (!std::filesystem::is_directory(path)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
            ++inputs;
        }
    }
    return inputs;
}
