// Where a person may stand or sit to use an object: the scored candidate positions of one walk, and the
// one being tried.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/world/CTilePt.h"

struct RoutingCandidate {
    WorldPoint point;
    int32_t score = 0;
    int16_t seatId = 0;  // the seat the candidate sits on; 0 standing
};

struct RoutingGoal {
    std::vector<RoutingCandidate> candidates;
    int32_t chosen = -1;
    int32_t bestScore = 0;
    // People standing on places that would have been candidates; not saved, as it serves only the
    // planning that follows at once.
    std::vector<int16_t> peopleInTheWay;
    // Ways tried again after someone stood in them (a doorway, its far side, the only free place), and the
    // ticks left to wait before the next try; not saved: a walk loaded while waiting tries at once.
    int32_t wayTries = 0;
    int32_t waitTicks = 0;
    // The door part whose tile the walk leads onto (into a doorway, or on through it), 0 for any other
    // walk, and how often the walk waited for the doorway to clear; not saved: set again at each plan.
    int16_t doorPart = 0;
    int32_t doorwayWaits = 0;
    // Someone else uses the object at the only place it is used from: the walker has gone to wait beside
    // it for its turn, and how often it looked again; not saved: a walk loaded while waiting looks again at
    // once.
    bool waitingTurn = false;
    int32_t turnWaits = 0;

    // The places are to be looked at anew at the next plan.
    void ForgetPlaces() {
        candidates.clear();
        peopleInTheWay.clear();
        bestScore = 0;
        chosen = -1;
    }
};
