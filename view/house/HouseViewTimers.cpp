/*
 * Keeps the stopwatches in an array indexed by the timer enum, beside a table of their labels.
 * RegisterHouseViewTimers hands both to the profiling list, and a HouseViewTiming object runs one
 * stopwatch for as long as its scope lasts.
 */
#include "view/house/HouseViewTimers.h"

#include "resfile/timing/CycleStopwatch.h"
#include "resfile/timing/ProfileTimers.h"

namespace {

// The order must match HouseViewTimer, since the enum value is the index.
constexpr const char* kLabels[kHouseViewTimerCount] = {
    "Update World",      " FastScroll",         " Static Redraw",          "  Static Row",    "   Clear to Blue",
    "   Terrain Redraw", "   Floors Redraw",    "   Static Object Redraw", "   Walls Redraw", " Viewport Clear",
    " Dynamic Redraw",   " Start Room Cutaway", " Stop Room Cutaway",      " Poly Render"};

CycleStopwatch gTimers[kHouseViewTimerCount];

}  // namespace

CycleStopwatch& GetHouseViewTimer(HouseViewTimer timer) {
    return gTimers[timer];
}

const char* GetHouseViewTimerLabel(HouseViewTimer timer) {
    return kLabels[timer];
}

void RegisterHouseViewTimers() {
    for (int32_t i = 0; i < kHouseViewTimerCount; ++i) {
        // Each view's Init calls this, so stopwatches already listed are passed over.
        if (!IsProfileTimerRegistered(&gTimers[i]))
            RegisterProfileTimer(kLabels[i], &gTimers[i]);
    }
}

HouseViewTiming::HouseViewTiming(HouseViewTimer timer) : stopwatch_(gTimers[timer]) {
    stopwatch_.Start();
}

HouseViewTiming::~HouseViewTiming() {
    stopwatch_.Stop();
}
