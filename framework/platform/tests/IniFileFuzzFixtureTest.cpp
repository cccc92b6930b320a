// Every input the ini-file fuzz target ever crashed on (fuzz/ini/crashes) and its seed corpus
// go through the target under this build's sanitizers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(IniFileFuzzFixtures, EveryKeptInputReadsCleanly) {
    int inputs = 0;
    for (const char* folder : {"corpus", "crashes"}) {
        const std::filesystem::path path = std::filesystem::path(INI_FUZZ_DIR) / folder;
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
    EXPECT_GE(inputs, 3);
}
