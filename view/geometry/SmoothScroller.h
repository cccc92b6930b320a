// Moves the house view's scroll origin toward a target over frame-clock time: two linear ramps, x and
// y, that arrive together, after a fixed time or at a speed in pixels per millisecond.
#pragma once

#include <cstdint>

#include "resfile/timing/Ramp.h"

class SmoothScroller {
public:
    // From (fromX, fromY) to (toX, toY) starting at `now`. Not animated, the ramps stand at the targets
    // and end a millisecond later.
    void Start(int32_t fromX, int32_t toX, int32_t fromY, int32_t toY, bool animate, uint32_t now);
    // The position at `now`, rounded; at or after the end the target, and the scroller goes idle.
    int32_t CurrentX(uint32_t now);
    int32_t CurrentY(uint32_t now);
    void Stop() { active_ = false; }
    bool IsActive() const { return active_; }

    // Every animated scroll takes the fixed duration when set, else distance / speed.
    void SetFixedDuration(bool fixed) { fixedDuration_ = fixed; }
    void SetDuration(uint32_t milliseconds) { duration_ = milliseconds; }
    void SetSpeed(float pixelsPerMillisecond) { speed_ = pixelsPerMillisecond; }
    uint32_t GetEndTime() const { return x_.GetEndTime(); }

private:
    int32_t Current(const Ramp& ramp, uint32_t now);

    Ramp x_{0.0f};
    Ramp y_{0.0f};
    bool active_ = false;
    bool fixedDuration_ = true;
    uint32_t duration_ = 500;
    float speed_ = 1.0f;
};
