// The arrow keys held over the main view. A press of an arrow not held moves the view by a tap
// (kArrowKeyScroll) at once; held on, the view goes on at the pace of the border's deepest step, from the
// moment that pace would have covered the tap, until the key goes up. A key-down of an arrow already held
// is the keyboard's auto-repeat and moves nothing: however many of them queued while a frame was drawn,
// only the time the key is held moves the view.
#pragma once

#include <cstdint>

#include "game/view/ScrollPace.h"

class HeldArrows {
public:
    // `fullStep`: the border's deepest step, the pixels a held arrow moves the view in ScrollPace::kStepMs.
    explicit HeldArrows(int32_t fullStep) : fullStep_(fullStep) {}

    // An arrow (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN) goes down at `now` (the frame clock, ms): the move of its
    // tap in (dx, dy), or nothing for a repeat. Left shows more of the left: it moves the origin right.
    void Press(uint32_t key, uint32_t now, int32_t& dx, int32_t& dy);
    void Release(uint32_t key);
    bool IsHeld(uint32_t key) const { return (held_ & Bit(key)) != 0; }
    bool AnyHeld() const { return held_ != 0; }
    // The move for the frame at `now` while arrows are held.
    void Advance(uint32_t now, int32_t& dx, int32_t& dy);

private:
    static uint32_t Bit(uint32_t key);
    // The origin's move of a step towards what the arrow shows.
    void Direction(uint32_t key, int32_t amount, int32_t& dx, int32_t& dy) const;

    int32_t fullStep_;
    uint32_t held_ = 0;
    // When the first of the arrows held went down.
    uint32_t downAt_ = 0;
    ScrollPace pace_;
};
