// The pace of the main view's scrolling by the border and by the arrow keys. A step (pixels) is what the
// view moves in kStepMs of real time, however many frames the game loop draws meanwhile: each frame moves
// the view by the step times the time since the last frame over kStepMs. The horizontal move goes in whole
// multiples of the view's own rounding of its origin (4 pixels), so that a slow scroll is not rounded away
// frame by frame.
#pragma once

#include <cstdint>

// The border's step is this many times the pointer's depth in the border.
constexpr int32_t kBorderScrollSpeed = 4;

// What one tap of an arrow key moves the view by: a step of the border at half its depth.
constexpr int32_t kArrowKeyScroll = 64;

class ScrollPace {
public:
    // The real time a step takes. The deepest step of the 32-pixel border (128 pixels) then moves the
    // view 800 pixels a second: the width of the game's 800 x 600 view.
    static constexpr uint32_t kStepMs = 160;
    // The view's origin x is kept on a multiple of this.
    static constexpr int32_t kOriginQuantumX = 4;
    // A frame that took longer than this (a stall, a modal loop) moves the view as far as this one would:
    // the player sees the view move, never jump away. Down to four frames a second the pace holds.
    static constexpr uint32_t kLongestFrameMs = 250;

    explicit ScrollPace(uint32_t stepMs = kStepMs) : stepMs_(stepMs) {}

    // A scroll starts at `now` (the frame clock, ms) unless one runs already.
    void Begin(uint32_t now);
    // The move for the frame at `now` while the step (pixels per kStepMs) is set, for the time since the
    // last frame or the start; a scroll not begun starts here and moves nothing yet. A step of zero ends
    // the scroll and forgets what was left over.
    void Advance(int32_t stepX, int32_t stepY, uint32_t now, int32_t& dx, int32_t& dy);
    bool IsRunning() const { return running_; }

private:
    uint32_t stepMs_;
    bool running_ = false;
    uint32_t last_ = 0;
    // What was left over, in pixels times milliseconds.
    int64_t carryX_ = 0;
    int64_t carryY_ = 0;
};
