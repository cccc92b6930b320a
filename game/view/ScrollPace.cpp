/*
 * Adds step times elapsed milliseconds to a carry on each axis and pays out whole pixels from it,
 * so that fractions are kept from frame to frame.
 */
#include "game/view/ScrollPace.h"

#include <algorithm>

namespace {

// Whole multiples of `quantum` pixels of the carried amount; the rest stays in the carry.
int32_t TakeWhole(int64_t& carry, int64_t unit, int32_t quantum) {
    // With unit 160 and quantum 4, a carry of 1000 gives 4 pixels and leaves 360; division rounds
    // towards zero, so negative carries behave alike.
    const int64_t whole = carry / (unit * quantum) * quantum;
    carry -= whole * unit;
    return static_cast<int32_t>(whole);
}

}  // namespace

void ScrollPace::Begin(uint32_t now) {
    if (running_)
        return;
    running_ = true;
    last_ = now;
}

void ScrollPace::Advance(int32_t stepX, int32_t stepY, uint32_t now, int32_t& dx, int32_t& dy) {
    dx = 0;
    dy = 0;
    if ((stepX == 0 && stepY == 0) || stepMs_ == 0) {
        running_ = false;
        carryX_ = 0;
        carryY_ = 0;
        return;
    }
    if (!running_) {
        Begin(now);
        return;
    }
    const uint32_t elapsed = std::min(now - last_, kLongestFrameMs);
    last_ = now;
    carryX_ += static_cast<int64_t>(stepX) * elapsed;
    carryY_ += static_cast<int64_t>(stepY) * elapsed;
    dx = TakeWhole(carryX_, stepMs_, kOriginQuantumX);
    dy = TakeWhole(carryY_, stepMs_, 1);
}
