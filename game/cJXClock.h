// The game clock service. A stand-in with its final name: the application adds it to its service list
// so that start-up and shut-down run in the right order, but it keeps no time of its own yet; the
// simulation's clock lives in the simulator and the frame clock drives the game tick.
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
