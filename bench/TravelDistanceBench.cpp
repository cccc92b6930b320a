// The walking distance from the clock in the sample lot's left room to the fridge in its right room:
// door scores computed for the pair, then the walk from door to door; against its limit, the door
// scores alone (goal: within 1.5x of the limit, the walk adding little to the scoring).
#include <benchmark/benchmark.h>

#include "bench/SampleLotPlot.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/cXDoor.h"

namespace {

cXObject* FindObject(ObjectModule* module, const char* name) {
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(4, name);
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        if (definition != nullptr && object->GetDefinition() == definition) {
            return object;
        }
    }
    return nullptr;
}

void BM_TravelDistanceAcrossRooms(benchmark::State& state) {
    SamplePlot plot;
    ObjectModule* module = plot.house->GetObjectModule();
    cXObject* clock = FindObject(module, "Clock");
    cXObject* fridge = FindObject(module, "Fridge");
    if (!plot.ready || clock == nullptr || fridge == nullptr || clock->TravelDistance(fridge) >= 10000.0f) {
        state.SkipWithError("the sample lot has no route from the clock to the fridge");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(clock->TravelDistance(fridge));
    }
}
BENCHMARK(BM_TravelDistanceAcrossRooms);

// The limit: scoring the doors for the pair.
void BM_DoorScoresAcrossRooms(benchmark::State& state) {
    SamplePlot plot;
    ObjectModule* module = plot.house->GetObjectModule();
    cXObject* clock = FindObject(module, "Clock");
    cXObject* fridge = FindObject(module, "Fridge");
    if (!plot.ready || clock == nullptr || fridge == nullptr) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    const int16_t routeId = clock->AllocateRouteId();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cXDoor::ComputeRouteScores(module, routeId, clock->GetId(), fridge->GetId()));
    }
}
BENCHMARK(BM_DoorScoresAcrossRooms);

}  // namespace
