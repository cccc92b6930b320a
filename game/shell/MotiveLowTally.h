// How long each person of the plot spent with each scored motive low: sampled as the simulation steps,
// weighted by the ticks that passed, for the headless run's summary.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "sim/person/MotiveCurveSet.h"

class cSimulator;

class MotiveLowTally {
public:
    // A motive at or below this counts as low.
    static constexpr float kLow = -50.0f;

    // Adds the ticks since the last sample to each person's count, and to each of its low motives'.
    // A tick count that went back (another house) starts the tally again.
    void Sample(const cSimulator& simulator);
    // The share of the sampled ticks in which scored motive k (in the curves' order) was low, in whole
    // percent (rounded down); 0 for a person never sampled.
    int32_t LowPercent(int16_t personId, int32_t k) const;

private:
    struct Counts {
        int64_t ticks = 0;
        std::array<int64_t, MotiveCurveSet::kCurveCount> low{};
    };
    std::map<int16_t, Counts> people_;
    int32_t lastTick_ = -1;
};
