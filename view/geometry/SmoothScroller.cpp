#include "view/geometry/SmoothScroller.h"

#include <cmath>

void SmoothScroller::Start(int32_t fromX, int32_t toX, int32_t fromY, int32_t toY, bool animate, uint32_t now) {
    uint32_t duration = 1;
    float startX = static_cast<float>(toX);
    float startY = static_cast<float>(toY);
    if (animate) {
        startX = static_cast<float>(fromX);
        startY = static_cast<float>(fromY);
        if (fixedDuration_) {
            duration = duration_;
        } else {
            const double dx = static_cast<double>(fromX) - toX;
            const double dy = static_cast<double>(fromY) - toY;
            duration = static_cast<uint32_t>(std::lround(std::sqrt(dx * dx + dy * dy) / speed_));
        }
    }
    x_.StartTimed(startX, static_cast<float>(toX), duration, now);
    y_.StartTimed(startY, static_cast<float>(toY), duration, now);
    active_ = true;
}

int32_t SmoothScroller::Current(const Ramp& ramp, uint32_t now) {
    // Signed, so that a clock that wrapped still compares right.
    // Rounded to the nearest pixel: truncating value + 0.5 would stop a pixel short of a target left of or
    // above the lot's origin.
    if (static_cast<int32_t>(ramp.GetEndTime() - now) > 0)
        return static_cast<int32_t>(std::floor(ramp.ValueAt(now) + 0.5f));
    active_ = false;
    return static_cast<int32_t>(std::floor(ramp.GetTarget() + 0.5f));
}

int32_t SmoothScroller::CurrentX(uint32_t now) {
    return Current(x_, now);
}

int32_t SmoothScroller::CurrentY(uint32_t now) {
    return Current(y_, now);
}
