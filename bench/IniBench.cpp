// Ini lookups in a 200-key file, and a value of 1 MiB. A lookup reads the file again whenever it may
// have changed (edits by other programs are seen at once), so the limit each runs against is reading
// the same file's bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/cQLIniFile.h"
#include "host/Profile.h"

namespace {

constexpr int kKeys = 200;

// A file in the temporary folder for the life of the run; `installed` files were last changed long
// before the run, as a player's settings are.
class ScratchFile {
public:
    ScratchFile(const std::string& name, const std::string& text, bool installed = false)
        : path_((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".ini")).string()) {
        std::ofstream(path_, std::ios::binary) << text;
        if (installed) {
            std::filesystem::last_write_time(path_,
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }
    ~ScratchFile() {
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A file like the game's: a few sections, 200 keys in all, with values of a typical length.
const std::string& IniPath() {
    static const ScratchFile file("tovis-inibench", [] {
        std::string text;
        for (int i = 0; i < kKeys; ++i) {
            if (i % 50 == 0) {
                text += "\r\n[Section" + std::to_string(i / 50) + "]\r\n";
            }
            text += "Key" + std::to_string(i) + " = C:\\Games\\Tovis\\Data\\object" + std::to_string(i) + ".iff\r\n";
        }
        return text;
    }());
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

// A "Tovis.ini" holding one value of 1 MiB among a few short ones. Two copies, read in turn, so that
// every read finds a file it has not just read.
constexpr size_t kLongValue = 1 << 20;

std::string LongIniText() {
    return "[Directories]\r\nData=C:\\Games\\Tovis\\Data\\\r\n\r\n[Long]\r\nValue=" + std::string(kLongValue, 'v') +
           "\r\nAfter=1\r\n";
}

const std::string& LongIniPath(int copy) {
    static const ScratchFile files[2] = {ScratchFile("tovis-inibench-long0", LongIniText(), true),
                                         ScratchFile("tovis-inibench-long1", LongIniText(), true)};
    return files[copy].Path();
}

void BM_IniFileLongValue(benchmark::State& state) {
    cQLIniFile ini[2] = {cQLIniFile{cQLString(LongIniPath(0))}, cQLIniFile{cQLString(LongIniPath(1))}};
    cQLString value;
    int copy = 0;
    for (auto _ : state) {
        if (!ini[copy].GetValue("Long", "Value", value) || value.size() != kLongValue) {
            state.SkipWithError("the long value was not read whole");
            break;
        }
        copy ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLongValue));
}
BENCHMARK(BM_IniFileLongValue)->Unit(benchmark::kMicrosecond);

// The limit: opening and reading the same file whole, once.
void BM_IniFileLongValueBytesBaseline(benchmark::State& state) {
    std::vector<char> buffer(kLongValue + 4096);
    int copy = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen(LongIniPath(copy).c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
        std::fclose(file);
        copy ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLongValue));
}
BENCHMARK(BM_IniFileLongValueBytesBaseline)->Unit(benchmark::kMicrosecond);

// Listing the keys of one section of n keys: linear in n (each key is checked to be its first copy).
void BM_IniKeyList(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    std::string text = "[Keys]\r\n";
    for (int i = 0; i < keys; ++i) {
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    }
    const ScratchFile file("tovis-inibench-keys" + std::to_string(keys), text, true);
    std::vector<char> buffer(text.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetPrivateProfileStringA("Keys", nullptr, "", buffer.data(),
                                                          static_cast<DWORD>(buffer.size()), file.Path().c_str()));
    }
    state.SetComplexityN(keys);
}
BENCHMARK(BM_IniKeyList)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

}  // namespace
