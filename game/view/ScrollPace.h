// The pace of the main view's edge scrolling. The border sets a step for each step of the simulation's
// clock; the game loop draws many more frames than that, so a frame moves the view by the step times the
// time it took over the clock's step. The horizontal move goes in whole multiples of the view's own
// rounding of its origin (4 pixels), so that a slow scroll is not rounded away frame by frame.
#pragma once

#include <cstdint>

// What one press of an arrow key (or one of its repeats) moves the view by: a step of the border at half
// its depth, so that a held arrow goes at about the pace of the pointer held halfway into the border.
constexpr int32_t kArrowKeyScroll = 64;

class ScrollPace {
public:
    // The view's origin x is kept on a multiple of this.
    static constexpr int32_t kOriginQuantumX = 4;
    // A frame that took longer than this (a stall, a modal loop) moves the view as far as this one would:
    // the player sees the view move, never jump away.
    static constexpr uint32_t kLongestFrameMs = 100;

    explicit ScrollPace(uint32_t stepMs) : stepMs_(stepMs) {}

    // A scroll starts at `now` (the frame clock, ms) unless one runs already.
    void Begin(uint32_t now);
    // The move for the frame at `now` while the step (pixels per clock step) is set, for the time since
    // the last frame or the start; a scroll not begun starts here and moves nothing yet. A step of zero
    // ends the scroll and forgets what was left over.
    void Advance(int32_t stepX, int32_t stepY, uint32_t now, int32_t& dx, int32_t& dy);

private:
    uint32_t stepMs_;
    bool running_ = false;
    uint32_t last_ = 0;
    // What was left over, in pixels times clock milliseconds.
    int64_t carryX_ = 0;
    int64_t carryY_ = 0;
};
