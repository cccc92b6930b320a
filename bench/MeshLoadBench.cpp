// Loading a suit's meshes: the sample body suit's meshes (the pelvis, torso, upper arm, thigh, calf and
// foot of "casual" and the shared head, forearm and hand) written as binary and as text, read whole
// through the mesh reader. The limit measured in the same run is reading the same files' bytes:
// "times_read" says how many times that the reader takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "XRD/meshes/Mesh3D.h"
#include "tools/charmake/SampleSuits.h"

namespace {

// The suit's mesh files in a folder of the system's temporary folder; gone with the object.
class SuitFiles {
public:
    explicit SuitFiles(bool binary) {
        folder_ = std::filesystem::temp_directory_path() / (binary ? "tovis-bench-msb" : "tovis-bench-msh");
        std::filesystem::create_directories(folder_);
        for (const charmake::SampleMesh& sample : charmake::MakeSampleMeshes()) {
            if (sample.name.rfind("formal", 0) == 0 || sample.name == "cap") {
                continue;
            }
            paths.push_back((folder_ / (sample.name + (binary ? ".msb" : ".msh"))).string());
            sample.mesh.Save(paths.back(), binary);
        }
    }
    ~SuitFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::vector<std::string> paths;

private:
    std::filesystem::path folder_;
};

void LoadSuit(benchmark::State& state, bool binary) {
    const SuitFiles files(binary);
    double meshSeconds = 0.0;
    double readSeconds = 0.0;
    size_t faces = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& path : files.paths) {
            Mesh3D mesh;
            benchmark::DoNotOptimize(mesh.LoadFromPath(path));
            faces += mesh.GetFaces().size();
        }
        meshSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        for (const std::string& path : files.paths) {
            std::ifstream in(path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            benchmark::DoNotOptimize(bytes.data());
        }
        readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["meshes"] = static_cast<double>(files.paths.size());
    state.counters["faces"] = static_cast<double>(faces) / static_cast<double>(state.iterations());
    state.counters["times_read"] = readSeconds > 0.0 ? meshSeconds / readSeconds : 0.0;
}

void BM_LoadSuitFromMsb(benchmark::State& state) {
    LoadSuit(state, true);
}
void BM_LoadSuitFromMsh(benchmark::State& state) {
    LoadSuit(state, false);
}
BENCHMARK(BM_LoadSuitFromMsb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSuitFromMsh)->Unit(benchmark::kMicrosecond);

}  // namespace
