// People on the sample plot. 60 ticks of the plot with 8 people among 150 objects (goal: well under
// 5 ms), against the same plot and objects without the people; FindBestAction over the sample plot,
// against a plain loop scoring the same advertisements without the interaction tests;
// ComputeSlotCandidates for the fridge's slot and for a typical four-sided slot (goal: about 0.2 ms),
// against a plain scan of the same tiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "anim/person/cXPerson.h"
#include "bench/SampleLotPlot.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// PeoplePlot is the setup shared by all the benchmarks here: it loads the sample plot, fills it
// with plants and leaves it either with people or with none. The tick, best action and slot
// benchmarks each time one call on that plot, and a "Limit" partner times a cheaper stand-alone
// version of the work. Setup happens before the timed loop, and a failed one ends most of them
// through `ready` and SkipWithError.
constexpr int32_t kPeople = 8;
constexpr int32_t kObjects = 150;

// A tile is 16 units wide and x goes to h, y to v: tile (17, 18) gives h = 17 * 16 + 8 = 280 and v
// = 18 * 16 + 8 = 296.
WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

// The sample plot grown to kObjects objects (plants in the garden) and, when asked, kPeople people.
struct PeoplePlot {
    // The members are already built when this body runs, so the plot is loaded by then. Plants
    // come first, so that the people made afterwards do not use up places in the count of
    // kObjects. Any failure clears `ready`, which ends the loops; `people` may then hold a null
    // pointer, so callers check `ready` before using it.
    explicit PeoplePlot(bool withPeople) {
        ObjectModule* module = plot.house->GetObjectModule();
        ObjectDefinition* plant = ObjectDefinitionRegistry::FindByTypeAndName(4, "Plant");
        ObjectDefinition* person =
            ObjectDefinitionRegistry::FindByTypeAndName(ObjectDefinitionData::kTypePerson, "Person");
        ready = plot.ready && plant != nullptr && person != nullptr;
        for (int n = 0; ready && module->GetObjectCount() < kObjects; ++n) {
            cXObject* made = module->GetObject(module->CreateObject(plant));
            // Sixteen plants to a row, on every second tile: n = 0 stands at (26, 4), n = 15 at
            // (56, 4) and n = 16 starts the next row at (26, 6).
            ready = made != nullptr && made->PlaceAt(Centre(26 + 2 * (n % 16), 4 + 2 * (n / 16)), nullptr, 0);
        }
        for (cXObject* each : module->GetPeople()) {
            people.push_back(static_cast<cXPerson*>(each));
        }
        // Counts on from the people the plot came with: if it holds two, six more are made.
        for (int n = static_cast<int>(people.size()); withPeople && ready && n < kPeople; ++n) {
            auto* made = static_cast<cXPerson*>(module->GetObject(module->CreateObject(person)));
            WorldPoint free;
            ready = made != nullptr && made->FindFreeTileNear(Centre(17, 18), true, &free) &&
                    made->PlaceAt(free, nullptr, 0);
            people.push_back(made);
        }
        if (!withPeople) {
            // Walks the collected pointers and not the module's own list, which the deletions may
            // change. The vector is cleared afterwards because its pointers no longer lead to live
            // objects.
            for (cXPerson* each : people) {
                module->DeleteObjectNow(each->GetId(), false);
            }
            people.clear();
        }
    }
    // Returns a value only so that the call can initialize a member. Members are initialized in
    // the order of their declaration, so `installed` has to stay above `plot`.
    static bool MakeMakerFirst() {
        cXPerson::InstallMaker();
        return true;
    }

    // People are made only once their maker is installed, before the plot is loaded.
    bool installed = MakeMakerFirst();
    SamplePlot plot;
    std::vector<cXPerson*> people;
    bool ready = false;
};

void SixtyTicks(benchmark::State& state, bool withPeople) {
    PeoplePlot plot(withPeople);
    // With people the number must be exactly kPeople, so a plot that already came with more is
    // refused as well.
    if (!plot.ready || (withPeople && static_cast<int>(plot.people.size()) != kPeople)) {
        state.SkipWithError("the plot could not be set up");
        return;
    }
    cSimulator* simulator = plot.plot.house->GetSimulator();
    for (auto _ : state) {
        // One iteration is 60 ticks. The plot is not reset in between, so each iteration goes on
        // from the state the last one left.
        for (int tick = 0; tick < 60; ++tick) {
            int32_t runState = 0;
            simulator->Tick(&runState);
        }
    }
}

void BM_SixtyTicksEightPeople150Objects(benchmark::State& state) {
    SixtyTicks(state, true);
}
BENCHMARK(BM_SixtyTicksEightPeople150Objects)->Unit(benchmark::kMicrosecond);

void BM_SixtyTicksLimit_NoPeople(benchmark::State& state) {
    SixtyTicks(state, false);
}
BENCHMARK(BM_SixtyTicksLimit_NoPeople)->Unit(benchmark::kMicrosecond);

void BM_FindBestActionSamplePlot(benchmark::State& state) {
    PeoplePlot plot(false);
    ObjectModule* module = plot.plot.house->GetObjectModule();
    auto* person = static_cast<cXPerson*>(
        module->GetObject(module->CreateObject(ObjectDefinitionRegistry::FindByTypeAndName(2, "Person"))));
    if (!plot.ready || person == nullptr || !person->PlaceAt(Centre(16, 11), nullptr, 0)) {
        state.SkipWithError("the plot could not be set up");
        return;
    }
    // The tile and this motive are the same in the plain scoring benchmark; change them in both,
    // or the two no longer score from the same position.
    person->SetMotive(7, -50.0f);
    TreeStackFrame frame{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(person->FindBestAction(&frame));
    }
}
BENCHMARK(BM_FindBestActionSamplePlot)->Unit(benchmark::kMicrosecond);

void BM_FindBestActionLimit_PlainScores(benchmark::State& state) {
    PeoplePlot plot(false);
    ObjectModule* module = plot.plot.house->GetObjectModule();
    auto* person = static_cast<cXPerson*>(
        module->GetObject(module->CreateObject(ObjectDefinitionRegistry::FindByTypeAndName(2, "Person"))));
    if (!plot.ready || person == nullptr || !person->PlaceAt(Centre(16, 11), nullptr, 0)) {
        state.SkipWithError("the plot could not be set up");
        return;
    }
    person->SetMotive(7, -50.0f);
    for (auto _ : state) {
        // Starting from zero means that only a gain over the present happiness can become the
        // best.
        float best = 0.0f;
        const float baseline = person->GetCurves()->GetHappiness();
        for (cXObject* r = module->GetHead(); r != nullptr; r = r->GetNext()) {
            TreeTable* table = r->GetTreeTable();
            if (r == person || table == nullptr) {
                continue;
            }
            const float d = person->DistanceTo(r);
            for (int16_t i = 0; i < table->GetCount(); ++i) {
                TreeTableEntry* entry = table->GetEntry(i);
                int16_t block[16] = {};
                for (int16_t m = 0; m < 16; ++m) {
                    block[m] = entry->GetMotive(m);
                }
                // The factor shrinks with distance: at weight * d = 0 it is 0.1, at weight * d = 4
                // it is 0.1 / 5 = 0.02. Since the divisor has 1 added, a distance of zero does not
                // divide by zero.
                best = std::max(
                    best, person->GetCurves()->ScoreAdvertisement(block, 0.1f / (entry->weight * d + 1.0f)) - baseline);
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_FindBestActionLimit_PlainScores)->Unit(benchmark::kMicrosecond);

RoutingSlot TypicalSlot() {
    RoutingSlot slot;
    // Init has to come before the assignments, which replace some of the values it sets.
    slot.Init();
    slot.flags = 0x55;
    slot.maxProximity = 2;
    slot.standWeight = 1;
    slot.sitWeight = 1;
    return slot;
}

void SlotCandidates(benchmark::State& state, bool typical) {
    PeoplePlot plot(true);
    cXObject* fridge = nullptr;
    ObjectModule* module = plot.plot.house->GetObjectModule();
    for (cXObject* each = module->GetHead(); each != nullptr; each = each->GetNext()) {
        if (each->GetDefinition() == ObjectDefinitionRegistry::FindByTypeAndName(4, "Fridge")) {
            // The search does not stop at a match, so with several fridges the last in the list is
            // used.
            fridge = each;
        }
    }
    if (!plot.ready || fridge == nullptr || fridge->GetRoutingSlotCount() == 0) {
        state.SkipWithError("the plot has no fridge with a routing slot");
        return;
    }
    const RoutingSlot slot = typical ? TypicalSlot() : fridge->GetRoutingSlots()[0];
    for (auto _ : state) {
        // A new goal for every call keeps one round's result out of the next; making it is part of
        // the measured time.
        RoutingGoal goal;
        plot.people[0]->ComputeSlotCandidates(fridge, slot, &goal);
        benchmark::DoNotOptimize(goal.bestScore);
    }
}

void BM_ComputeSlotCandidatesFridge(benchmark::State& state) {
    SlotCandidates(state, false);
}
BENCHMARK(BM_ComputeSlotCandidatesFridge)->Unit(benchmark::kMicrosecond);

void BM_ComputeSlotCandidatesTypical(benchmark::State& state) {
    SlotCandidates(state, true);
}
BENCHMARK(BM_ComputeSlotCandidatesTypical)->Unit(benchmark::kMicrosecond);

void BM_ComputeSlotCandidatesLimit_TileScan(benchmark::State& state) {
    PeoplePlot plot(false);
    cRotatableWorld* world = plot.plot.house->GetWorld();
    const WorldPoint at = Centre(17, 12);
    for (auto _ : state) {
        int32_t free = 0;
        for (int dir = 0; dir < 8; dir += 2) {
            for (int k = -3; k <= 0; ++k) {
                // Each row narrows towards k = 0: 7, 5, 3 and 1 tiles, so 16 for a direction and
                // 64 for the four directions together.
                for (int i = k; i <= -k; ++i) {
                    const WorldPoint p = SlotOffsetPoint(at, i, k, dir);
                    // Shifting by 4 turns units back into tiles, as 280 >> 4 = 17. The sum mixes
                    // empty tiles with room values and has no meaning of its own; it only keeps
                    // both reads from being optimized away.
                    free += world->Objects(1).Get<int16_t>(p.h >> 4, p.v >> 4) == 0 ? 1 : 0;
                    free += world->GetRoomValue(p.h >> 4, p.v >> 4);
                }
            }
        }
        benchmark::DoNotOptimize(free);
    }
}
BENCHMARK(BM_ComputeSlotCandidatesLimit_TileScan)->Unit(benchmark::kMicrosecond);

}  // namespace
