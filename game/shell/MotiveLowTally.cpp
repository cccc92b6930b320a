/*
 * Sample charges the whole gap since the previous call to the motive values it finds now, so how
 * finely the shares resolve depends on how often it is called. LowPercent divides by the person's
 * own ticks.
 */
#include "game/shell/MotiveLowTally.h"

#include <cmath>

#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

void MotiveLowTally::Sample(const cSimulator& simulator) {
    const int32_t now = simulator.GetTickCount();
    if (now < lastTick_) {
        people_.clear();
    }
    // The first call or a clock gone back only sets the starting point: samples at 100, 130 and 20
    // add 0, 30 and 0 ticks.
    const int32_t passed = lastTick_ < 0 || now < lastTick_ ? 0 : now - lastTick_;
    lastTick_ = now;
    ObjectModule* module = simulator.GetObjectModule();
    if (passed == 0 || module == nullptr) {
        return;
    }
    for (cXObject* person : module->GetPeople()) {
        Counts& counts = people_[person->GetId()];
        counts.ticks += passed;
        for (int32_t k = 0; k < MotiveCurveSet::kCurveCount; ++k) {
            const float* motive = person->GetMotiveCell(MotiveCurveSet::kScoredMotive[k]);
            // A missing motive cell counts as not low, though the person's ticks still grow.
            counts.low[static_cast<size_t>(k)] += motive != nullptr && *motive <= kLow ? passed : 0;
        }
    }
}

int32_t MotiveLowTally::LowPercent(int16_t personId, int32_t k) const {
    const auto found = people_.find(personId);
    if (found == people_.end() || found->second.ticks == 0 || k < 0 || k >= MotiveCurveSet::kCurveCount) {
        return 0;
    }
    const double share = static_cast<double>(found->second.low[static_cast<size_t>(k)]) / found->second.ticks;
    return static_cast<int32_t>(std::floor(share * 100.0));
}
