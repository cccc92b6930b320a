// String sets and file searches as the tracer and the editor use them: GetIndString per node through
// a chain (parsed sets cached; goal: well under a microsecond, against the uncached read of the IFF
// file itself), and finding a numbered file by name and by number over a two-directory search path of
// 200 files (goal: a small fraction of a millisecond; each find is a directory search).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "host/Files.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResFile.h"
#include "resfile/paths/FileTypeRegistry.h"

namespace {

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        path =
            std::filesystem::temp_directory_path() / ("tovis-resfile2-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

struct PPath {
    uint8_t bytes[256];
    explicit PPath(const std::string& text) {
        bytes[0] = static_cast<uint8_t>(text.size());
        text.copy(reinterpret_cast<char*>(bytes + 1), text.size());
    }
};

constexpr int16_t kStrings = 100;

// A global file with one set of 100 strings; false when it cannot be made.
bool MakeStrings(const std::string& path) {
    IFFResFile file;
    if (file.Create(PPath(path).bytes) != 0 || file.OpenPath(PPath(path).bytes) != 0) {
        return false;
    }
    StringSet set;
    for (int16_t i = 1; i <= kStrings; ++i) {
        set.SetCString(i, ("primitive text number " + std::to_string(i)).c_str());
    }
    const bool written = set.Write(&file, 128) == 0;
    return file.Close() == 0 && written;
}

void BM_GetIndStringThroughChain(benchmark::State& state) {
    Scratch scratch;
    ResFile file;
    if (!MakeStrings((scratch.path / "Global.iff").string()) ||
        file.OpenPath(PPath((scratch.path / "Global").string()).bytes) != 0) {
        state.SkipWithError("the strings cannot be made");
        return;
    }
    uint8_t out[256];
    int16_t index = 0;
    for (auto _ : state) {
        file.GetIndString(out, 128, static_cast<int16_t>(index++ % kStrings + 1));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_GetIndStringThroughChain);

// The limit: every call fetches, swaps and walks the resource again.
void BM_GetIndStringUncachedIff(benchmark::State& state) {
    Scratch scratch;
    IFFResFile file;
    if (!MakeStrings((scratch.path / "Global.iff").string()) ||
        file.OpenPath(PPath((scratch.path / "Global.iff").string()).bytes) != 0) {
        state.SkipWithError("the strings cannot be made");
        return;
    }
    uint8_t out[256];
    int16_t index = 0;
    for (auto _ : state) {
        file.GetIndString(out, 128, static_cast<int16_t>(index++ % kStrings + 1));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_GetIndStringUncachedIff);

void BM_FindFileOver200Files(benchmark::State& state) {
    Scratch scratch;
    for (int i = 0; i < 200; ++i) {
        const auto dir = scratch.path / (i % 2 == 0 ? "Meshes" : "MoreMeshes");
        std::filesystem::create_directories(dir);
        const std::string n = std::to_string(i);
        std::ofstream(dir / ("#" + n + "#Mesh" + n + ".MES")) << "mesh";
    }
    host::ForgetDirectoryListings();
    const SearchPath path((scratch.path / "Meshes").string() + ";" + (scratch.path / "MoreMeshes").string());
    FileTypeRegistry registry;
    LocatedFile file;
    int i = 0;
    for (auto _ : state) {
        const int n = (i++ * 37) % 200;
        const int32_t byName = state.range(0) == 0
                                   ? registry.FindFile(file, path, FourCC("MESH"), "mesh" + std::to_string(n))
                                   : registry.FindFileByNumber(file, path, FourCC("MESH"), static_cast<uint32_t>(n));
        benchmark::DoNotOptimize(byName);
    }
    state.SetLabel(state.range(0) == 0 ? "by name" : "by number");
}
BENCHMARK(BM_FindFileOver200Files)->Arg(0)->Arg(1);

}  // namespace
