/*
 * Keeps one bit per arrow held and turns the set into scroll moves. A press returns the tap's move
 * once; each frame then adds up the steps of all arrows held, so that opposite arrows cancel and
 * arrows on different axes scroll diagonally, and passes the sum to the pace.
 */
#include "game/view/HeldArrows.h"

#include <initializer_list>

#include "host/VirtualKeys.h"

uint32_t HeldArrows::Bit(uint32_t key) {
    switch (key) {
        case VK_LEFT:
            return 1;
        case VK_RIGHT:
            return 2;
        case VK_UP:
            return 4;
        case VK_DOWN:
            return 8;
        default:
            return 0;
    }
}

void HeldArrows::Direction(uint32_t key, int32_t amount, int32_t& dx, int32_t& dy) const {
    switch (key) {
        case VK_LEFT:
            dx += amount;
            break;
        case VK_RIGHT:
            dx -= amount;
            break;
        case VK_UP:
            dy += amount;
            break;
        case VK_DOWN:
            dy -= amount;
            break;
        default:
            break;
    }
}

void HeldArrows::Press(uint32_t key, uint32_t now, int32_t& dx, int32_t& dy) {
    dx = 0;
    dy = 0;
    const uint32_t bit = Bit(key);
    if (bit == 0 || (held_ & bit) != 0)
        return;
    if (held_ == 0)
        downAt_ = now;
    held_ |= bit;
    Direction(key, kArrowKeyScroll, dx, dy);
}

void HeldArrows::Release(uint32_t key) {
    held_ &= ~Bit(key);
}

void HeldArrows::Advance(uint32_t now, int32_t& dx, int32_t& dy) {
    int32_t stepX = 0;
    int32_t stepY = 0;
    for (const uint32_t key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
        if (IsHeld(key))
            Direction(key, fullStep_, stepX, stepY);
    }
    // The tap covered the first part of the way: the pace takes over where it would have got that far.
    const uint32_t tapMs =
        fullStep_ > 0 ? static_cast<uint32_t>(kArrowKeyScroll) * ScrollPace::kStepMs / static_cast<uint32_t>(fullStep_)
                      : 0;
    // With a full step of 128 the tap's 64 pixels last 64 * 160 / 128 = 80 ms, and nothing more
    // moves until then. The unsigned difference stays right when the clock wraps.
    if (held_ != 0 && now - downAt_ < tapMs) {
        dx = 0;
        dy = 0;
        return;
    }
    if (held_ != 0)
        pace_.Begin(downAt_ + tapMs);
    // With no arrow held both steps are zero, which stops the pace and clears its carry.
    pace_.Advance(stepX, stepY, now, dx, dy);
}
