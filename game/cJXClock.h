// The game clock service. The simulation's clock lives in the simulator and the frame clock drives the
// game tick.
// Stand-in: the application adds it to its service list so that start-up and shut-down run in the right
// order, but it keeps no time; the clock with ticks per day, minute, hour and day listeners and alarms
// replaces it.
#pragma once

#include "framework/core/cJXSystemService.h"

constexpr int32_t kClockServiceId = 600000;

class cJXClock : public cJXSystemService {
public:
    cJXClock() : cJXSystemService(kClockServiceId) {}

    // A member of the application: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};
