// "Find Action New" choosing the best interaction among 1000 tree-table entries (10 objects of 100
// entries each, every entry's check tree empty), against a plain loop scoring the same entries the same
// way without the interaction test. Goal: the primitive within a few times the plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Compares the Find Action New primitive with a hand-written scoring loop over the same objects.
// Plot writes a temporary resource file with two object definitions and one tree table, loads it,
// and places an actor and the offering objects in a small world. Each benchmark builds its own
// Plot and gives up unless it is Ready. One then runs the search primitives on the actor, the
// other walks the tree tables directly, and both count one item per entry.
constexpr int kObjects = 10;
constexpr int kEntriesPerObject = 100;
constexpr int16_t kMotive = 3;
constexpr int16_t kAttenuation = 50;
constexpr uint32_t kActorGUID = 1;
constexpr uint32_t kOfferGUID = 2;

// False when the resource did not reach the file.
bool Add(IFFResFile& file, uint32_t type, int16_t id, const std::vector<uint8_t>& bytes) {
    // The handle is owned here until AddResource succeeds; if that fails it is disposed of
    // directly, otherwise it is given back through the file.
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    std::memcpy(handle->data, bytes.data(), bytes.size());
    uint8_t name[256] = {0};
    file.AddResource(handle, type, id, name, 1);
    if (file.GetError() != 0) {
        DisposeHandle(handle);
        return false;
    }
    file.WriteResource(handle);
    // The write's error is read before FreeResource can change it. FreeResource stands first in
    // the return expression so that it runs even after a failed write.
    const bool written = file.GetError() == 0;
    return file.FreeResource(handle) == 0 && written;
}

// Builds a definition record that is zero except for four fields. They are copied in by byte
// offset, which needs no alignment of the buffer.
std::vector<uint8_t> Definition(uint32_t guid, int16_t treeTable) {
    std::vector<uint8_t> bytes(ObjectDefinitionData::kSize, 0);
    const int32_t version = 136;
    const int16_t type = 4;
    std::memcpy(bytes.data(), &version, 4);
    std::memcpy(bytes.data() + ObjectDefinitionData::kGUID, &guid, 4);
    std::memcpy(bytes.data() + ObjectDefinitionData::kType, &type, 2);
    std::memcpy(bytes.data() + ObjectDefinitionData::kTreeTableId, &treeTable, 2);
    return bytes;
}

// The actor and ten objects offering 100 interactions each, scattered over the plot.
class Plot {
public:
    // Builds everything in order: write the file, close it, load it, then place the objects. The
    // random suffix keeps runs from sharing a folder.
    Plot()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tovis-find-action-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder_);
        const std::string base = (folder_ / "Offers").string();
        {
            uint8_t path[256];
            CopyCStrToPStr255((base + ".iff").c_str(), path);
            IFFResFile file;
            // Each step is chained with &&, so after the first failure no more resources are
            // added, yet the file is still closed below.
            bool made = file.Create(path) == 0 && file.OpenPath(path) == 0;
            made = made && Add(file, TypeCode("OBJD"), 128, Definition(kActorGUID, 0));
            // The second 129 is the tree table id, and must match the id under which the TTAB
            // resource is added.
            made = made && Add(file, TypeCode("OBJD"), 129, Definition(kOfferGUID, 129));
            TreeTable table(16);
            // The fixed seed gives the same motive values in both benchmarks, so they score equal
            // tables.
            std::mt19937 random(7);
            for (int i = 0; i < kEntriesPerObject; ++i) {
                table.AddEntry(0, static_cast<int16_t>(4096 + i));
                // Values run from 0 to 99, so some entries may offer nothing for this motive.
                table.GetEntry(static_cast<int16_t>(i))->SetMotive(kMotive, static_cast<int16_t>(random() % 100));
            }
            // The size is asked for only after the last entry is in, since Write fills this
            // buffer.
            std::vector<uint8_t> bytes(static_cast<size_t>(table.GetSaveSize()));
            table.Write(bytes.data());
            made = made && Add(file, TypeCode("TTAB"), 129, bytes);
            if (file.Close() != 0 || !made) {
                // The actor is still null here, which makes Ready false; the destructor still
                // removes the folder.
                return;  // not Ready
            }
        }
        LoadObjectFile(base.c_str());
        // The world must be set before the first Place, which creates objects and puts them in it.
        module.SetWorld(&world);
        actor = Place(ObjectDefinitionRegistry::FindByGUID(kActorGUID), 32, 32);
        for (int i = 0; i < kObjects; ++i) {
            // The offers lie on a slanting line from (5, 10) to (50, 37), inside the world of 64.
            offers.push_back(Place(ObjectDefinitionRegistry::FindByGUID(kOfferGUID), 5 + 5 * i, 10 + 3 * i));
        }
    }
    ~Plot() {
        // The objects go before the definitions they were created from.
        module.Clear();
        UnloadObjectDefinitions();
        // With an error code remove_all reports failure instead of throwing, which matters in a
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    bool Ready() const { return actor != nullptr && offers.size() == kObjects && offers.back() != nullptr; }

    // Declared before the module, which holds its address, so it is destroyed after it.
    cFixedWorld world{64};
    ObjectModule module;
    cXObject* actor = nullptr;
    std::vector<cXObject*> offers;

private:
    cXObject* Place(ObjectDefinition* definition, int x, int y) {
        cXObject* object = module.GetObject(module.CreateObject(definition));
        WorldPoint point;
        // Cells are 16 units wide and 8 reaches the middle: cell 32 becomes 520.
        point.h = x * 16 + 8;
        point.v = y * 16 + 8;
        return object != nullptr && object->PlaceAt(point, nullptr, 0) ? object : nullptr;
    }

    std::filesystem::path folder_;
};

void BM_FindActionNew1000Entries(benchmark::State& state) {
    Plot plot;
    if (!plot.Ready()) {
        state.SkipWithError("plot not built");
        return;
    }
    TreeStackFrame frame{4096, 0, 0, kTreeLocalCount, 0, nullptr, {0, 0, 0, 0}};
    BehaviorTreeNode startSearch{kOpStartSearch, -2, -1, {0, 0, 0, 0}};
    // Motive 3 as a literal (source 7), attenuation in byte 3.
    BehaviorTreeNode find{kOpFindActionNew, -2, -1, {kMotive, static_cast<int16_t>(7 | (kAttenuation << 8)), 0, 0}};
    for (auto _ : state) {
        // The search is started afresh each round, before the find, so its cost is part of the
        // measured time.
        plot.actor->ExecuteObjectPrimitive(&frame, &startSearch);
        benchmark::DoNotOptimize(plot.actor->ExecuteObjectPrimitive(&frame, &find));
        benchmark::DoNotOptimize(frame.stackObjectId);
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kEntriesPerObject);
}
BENCHMARK(BM_FindActionNew1000Entries)->Unit(benchmark::kMicrosecond);

// The limit: the same scoring over the same entries, straight from the tables.
void BM_PlainLoop1000Entries(benchmark::State& state) {
    Plot plot;
    if (!plot.Ready()) {
        state.SkipWithError("plot not built");
        return;
    }
    for (auto _ : state) {
        const cXObject* best = nullptr;
        float bestScore = 0.0f;
        for (const cXObject* offer : plot.offers) {
            // Distances below 1 count as 1, which keeps the division below from reaching zero.
            const float d = std::max(1.0f, plot.actor->DistanceTo(offer));
            const TreeTable* table = offer->GetTreeTable();
            // Entries are walked from last to first; as only a higher score replaces the best, a
            // tie keeps the one met first.
            for (int16_t i = static_cast<int16_t>(table->GetCount() - 1); i >= 0; --i) {
                const int16_t value = table->GetEntry(i)->GetMotive(kMotive);
                if (value == 0) {
                    continue;
                }
                // The score falls with the square of the distance: value 80 at distance 4 gives 80
                // / (50 * 0.05 * 16) = 2.
                const float score = static_cast<float>(value) / (kAttenuation * 0.05f * d * d);
                if (best == nullptr || score > bestScore) {
                    best = offer;
                    bestScore = score;
                }
            }
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kEntriesPerObject);
}
BENCHMARK(BM_PlainLoop1000Entries)->Unit(benchmark::kMicrosecond);

}  // namespace
