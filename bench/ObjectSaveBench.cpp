// A plot of 200 objects (the sample clock and lamp, alternating, one per tile) saved into a house file
// and restored from it, as saving and loading a house does. Each save or restore is measured with the
// file's open and close, against opening and closing the same file alone (goal: a save within 10 times
// that).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/world/cFixedWorld.h"

namespace {

constexpr int kObjectCount = 200;

class Scratch {
public:
    Scratch()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tovis-object-save-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder_);
        CopyCStrToPStr255((folder_ / "House.iff").string().c_str(), path);
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    uint8_t path[256];

private:
    std::filesystem::path folder_;
};

// The sample definitions loaded for the life of one benchmark.
class SampleDefinitions {
public:
    SampleDefinitions() {
        loaded = ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true) > 0;
        clock = ObjectDefinitionRegistry::FindByTypeAndName(4, "Clock");
        lamp = ObjectDefinitionRegistry::FindByTypeAndName(4, "Lamp");
    }
    ~SampleDefinitions() { UnloadObjectDefinitions(); }
    bool Ready() const { return loaded && clock != nullptr && lamp != nullptr; }

    bool loaded = false;
    ObjectDefinition* clock = nullptr;
    ObjectDefinition* lamp = nullptr;
};

// 200 objects on tiles (2, 2) onwards, 20 to a row.
bool FillPlot(ObjectModule& module, const SampleDefinitions& definitions) {
    for (int i = 0; i < kObjectCount; ++i) {
        cXObject* object = module.GetObject(module.CreateObject(i % 2 == 0 ? definitions.clock : definitions.lamp));
        if (object == nullptr) {
            return false;
        }
        WorldPoint point;
        point.h = (2 + i % 20) * 16 + 8;
        point.v = (2 + i / 20) * 16 + 8;
        if (!object->PlaceAt(point, nullptr, 0)) {
            return false;
        }
        object->Attributes()[1] = static_cast<int16_t>(i);
    }
    return true;
}

bool SavePlot(ObjectModule& module, const uint8_t* path) {
    // Later saves replace the records of the earlier ones, as saving a house again does.
    IFFResFile file;
    if (file.OpenPath(path) != 0 && (file.Create(path) != 0 || file.OpenPath(path) != 0)) {
        return false;
    }
    const bool saved = module.Save(&file) == 0;
    return file.Close() == 0 && saved;
}

// Saves the plot again and again into one file; with `newFile`, the file is removed (untimed) first.
void MeasureSaves(benchmark::State& state, bool newFile) {
    SampleDefinitions definitions;
    Scratch scratch;
    cFixedWorld world(64);
    ObjectModule module;
    module.SetWorld(&world);
    if (!definitions.Ready() || !FillPlot(module, definitions)) {
        state.SkipWithError("the sample objects could not be made");
        return;
    }
    const std::string path(reinterpret_cast<const char*>(scratch.path + 1), scratch.path[0]);
    for (auto _ : state) {
        if (newFile) {
            state.PauseTiming();
            std::error_code error;
            std::filesystem::remove(path, error);
            state.ResumeTiming();
        }
        if (!SavePlot(module, scratch.path)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}

// After the first, each save writes the records again where they lie, as saving an unchanged house does.
void BM_SavePlot200Objects(benchmark::State& state) {
    MeasureSaves(state, false);
}
BENCHMARK(BM_SavePlot200Objects)->Unit(benchmark::kMicrosecond);

// Every record goes into new space and is made live by the commit, with its flushes to disk, as the
// first save of a house or one whose records changed size.
void BM_SavePlot200ObjectsNewFile(benchmark::State& state) {
    MeasureSaves(state, true);
}
BENCHMARK(BM_SavePlot200ObjectsNewFile)->Unit(benchmark::kMicrosecond);

void BM_RestorePlot200Objects(benchmark::State& state) {
    SampleDefinitions definitions;
    Scratch scratch;
    cFixedWorld world(64);
    {
        ObjectModule module;
        module.SetWorld(&world);
        if (!definitions.Ready() || !FillPlot(module, definitions) || !SavePlot(module, scratch.path)) {
            state.SkipWithError("the sample plot could not be saved");
            return;
        }
        module.Clear();
    }
    ObjectModule restored;
    restored.SetWorld(&world);
    for (auto _ : state) {
        IFFResFile file;
        if (file.OpenPath(scratch.path) != 0) {
            state.SkipWithError("the saved plot does not open");
            break;
        }
        const int32_t skipped = restored.Restore(&file);
        const OSErr closed = file.Close();
        if (skipped != 0 || closed != 0 || restored.GetObjectCount() != kObjectCount) {
            state.SkipWithError("the restore lost objects");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_RestorePlot200Objects)->Unit(benchmark::kMicrosecond);

// The limit both are measured against: opening and closing the saved house file alone.
void BM_OpenAndCloseHouseFile(benchmark::State& state) {
    SampleDefinitions definitions;
    Scratch scratch;
    cFixedWorld world(64);
    ObjectModule module;
    module.SetWorld(&world);
    if (!definitions.Ready() || !FillPlot(module, definitions) || !SavePlot(module, scratch.path)) {
        state.SkipWithError("the sample plot could not be saved");
        return;
    }
    for (auto _ : state) {
        IFFResFile file;
        if (file.OpenPath(scratch.path) != 0 || file.Close() != 0) {
            state.SkipWithError("the saved plot does not open");
            break;
        }
    }
}
BENCHMARK(BM_OpenAndCloseHouseFile)->Unit(benchmark::kMicrosecond);

}  // namespace
