// Ini lookups in a 200-key file. Every lookup reads the file anew (edits by other programs are seen
// at once), so the limit it runs against is reading the same file's bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/platform/cQLIniFile.h"
#include "host/Profile.h"

namespace {

constexpr int kKeys = 200;

// A file like the game's: a few sections, 200 keys in all, with values of a typical length. The file
// is removed when the program ends, by the same object that holds its path.
class BenchIniFile {
public:
    BenchIniFile()
        : path_((std::filesystem::temp_directory_path() / ("tovis-inibench-" + std::to_string(getpid()) + ".ini"))
                    .string()) {
        std::ofstream out(path_, std::ios::binary);
        for (int i = 0; i < kKeys; ++i) {
            if (i % 50 == 0) {
                out << "\r\n[Section" << i / 50 << "]\r\n";
            }
            out << "Key" << i << " = C:\\Games\\Tovis\\Data\\object" << i << ".iff\r\n";
        }
    }
    ~BenchIniFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    BenchIniFile(const BenchIniFile&) = delete;
    BenchIniFile& operator=(const BenchIniFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& IniPath() {
    static const BenchIniFile file;
    return file.Path();
}

std::string SectionOf(int key) {
    return "Section" + std::to_string(key / 50);
}

void BM_IniLookup(benchmark::State& state) {
    const std::string& path = IniPath();
    char buffer[256];
    int key = 0;
    for (auto _ : state) {
        const std::string name = "key" + std::to_string(key);
        benchmark::DoNotOptimize(
            GetPrivateProfileStringA(SectionOf(key).c_str(), name.c_str(), "", buffer, sizeof buffer, path.c_str()));
        key = (key + 37) % kKeys;
    }
}
BENCHMARK(BM_IniLookup);

void BM_IniFileValue(benchmark::State& state) {
    cQLIniFile ini{cQLString(IniPath())};
    cQLString value;
    int key = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.GetValue(SectionOf(key), "Key" + std::to_string(key), value));
        key = (key + 37) % kKeys;
    }
}
BENCHMARK(BM_IniFileValue);

// The limit: opening and reading the whole file once.
void BM_IniFileBytesBaseline(benchmark::State& state) {
    const std::string& path = IniPath();
    char buffer[16384];
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
    }
}
BENCHMARK(BM_IniFileBytesBaseline);

}  // namespace
