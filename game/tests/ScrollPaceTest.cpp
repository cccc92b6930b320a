// The pace of the main view's scrolling: the border's step and the held arrows move the view by real time,
// whatever the frames drawn meanwhile, and stop with the button or the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/view/HeldArrows.h"
#include "game/view/ScrollPace.h"
#include "host/VirtualKeys.h"

namespace {

// Frame lengths (ms) played in turn: steady, uneven, slow.
const std::vector<std::vector<uint32_t>> kFramePacings = {
    {16}, {7}, {5, 45}, {1, 2, 90, 16, 33}, {100}, {250},
};

// The view's move over `heldMs` with the step set, frames as `pacing` gives them.
void Scroll(ScrollPace& pace, int32_t stepX, int32_t stepY, uint32_t start, uint32_t heldMs,
            const std::vector<uint32_t>& pacing, int32_t& x, int32_t& y) {
    x = 0;
    y = 0;
    pace.Begin(start);
    uint32_t now = start;
    for (size_t i = 0; now < start + heldMs; ++i) {
        now = std::min(now + pacing[i % pacing.size()], start + heldMs);
        int32_t dx = 0;
        int32_t dy = 0;
        pace.Advance(stepX, stepY, now, dx, dy);
        x += dx;
        y += dy;
    }
}

TEST(ScrollPaceTest, TheBorderMovesTheViewBySecondsNotFrames) {
    // At full depth (128 pixels a step) the view crosses its width, 800 pixels, in a second; at depth 1
    // (4 pixels a step) 25 pixels a second; up and left alike.
    const struct {
        int32_t stepX, stepY;
        uint32_t heldMs;
        int32_t x, y;
    } cases[] = {
        {-128, 0, 1000, -800, 0},
        {0, 128, 2000, 0, 1600},
        {4, -4, 2000, 48, -50},
        {88, 88, 500, 272, 275},
    };
    for (const auto& c : cases) {
        for (const std::vector<uint32_t>& pacing : kFramePacings) {
            SCOPED_TRACE(testing::Message() << c.stepX << "," << c.stepY << " every " << pacing[0] << " ms");
            ScrollPace pace;
            int32_t x = 0;
            int32_t y = 0;
            Scroll(pace, c.stepX, c.stepY, 5000, c.heldMs, pacing, x, y);
            // x goes in whole steps of 4 pixels, y in pixels.
            EXPECT_LE(std::abs(x - c.x), ScrollPace::kOriginQuantumX - 1);
            EXPECT_EQ(y, c.y);
        }
    }
}

TEST(ScrollPaceTest, AStallMovesTheViewNoFurtherThanTheLongestFrame) {
    ScrollPace pace;
    pace.Begin(0);
    int32_t dx = 0;
    int32_t dy = 0;
    pace.Advance(0, 128, 3000, dx, dy);
    EXPECT_EQ(dy, static_cast<int32_t>(128 * ScrollPace::kLongestFrameMs / ScrollPace::kStepMs));
    // A step of zero ends the scroll: the next one starts from nothing.
    pace.Advance(0, 0, 3016, dx, dy);
    EXPECT_FALSE(pace.IsRunning());
    pace.Advance(0, 128, 4000, dx, dy);
    EXPECT_EQ(dy, 0);
}

// Frame by frame with the keys as a keyboard sends them: the view's total move after each frame.
struct ArrowRun {
    HeldArrows arrows{kBorderScrollSpeed * 32};
    uint32_t now = 10000;
    int32_t x = 0;
    int32_t y = 0;

    void Press(uint32_t key) {
        int32_t dx = 0;
        int32_t dy = 0;
        arrows.Press(key, now, dx, dy);
        x += dx;
        y += dy;
    }
    void Frames(uint32_t ms, const std::vector<uint32_t>& pacing, uint32_t repeatKey = 0) {
        const uint32_t end = now + ms;
        for (size_t i = 0; now < end; ++i) {
            now = std::min(now + pacing[i % pacing.size()], end);
            // The keyboard's auto-repeats, several queued while the frame was drawn.
            for (int r = 0; repeatKey != 0 && r < 3; ++r)
                Press(repeatKey);
            int32_t dx = 0;
            int32_t dy = 0;
            arrows.Advance(now, dx, dy);
            x += dx;
            y += dy;
        }
    }
};

TEST(ScrollPaceTest, ATapMovesOneStepAndAHeldArrowGoesOnAtTheBordersDeepestPace) {
    for (const std::vector<uint32_t>& pacing : kFramePacings) {
        SCOPED_TRACE(testing::Message() << "every " << pacing[0] << " ms");
        // A tap: one step at once, nothing after it.
        ArrowRun tap;
        tap.Press(VK_LEFT);
        tap.arrows.Release(VK_LEFT);
        tap.Frames(1000, pacing);
        EXPECT_EQ(tap.x, kArrowKeyScroll);
        EXPECT_EQ(tap.y, 0);

        // Held a second and a half with its repeats: 800 pixels a second from the press, the tap's step
        // being the first of them; then released, it stops at once.
        ArrowRun held;
        held.Press(VK_DOWN);
        held.Frames(1500, pacing, VK_DOWN);
        EXPECT_EQ(held.y, -1200);
        held.arrows.Release(VK_DOWN);
        held.Frames(1000, pacing, 0);
        EXPECT_EQ(held.y, -1200);
        EXPECT_EQ(held.x, 0);
    }
}

TEST(ScrollPaceTest, TwoArrowsHeldMoveBothWays) {
    ArrowRun run;
    run.Press(VK_RIGHT);
    run.Frames(500, {16});
    run.Press(VK_UP);
    run.Frames(500, {16});
    run.arrows.Release(VK_RIGHT);
    run.Frames(500, {16});
    run.arrows.Release(VK_UP);
    run.Frames(500, {16});
    // Right a second, 800 pixels; Up, joining the scroll under way, its tap and a second of the pace.
    EXPECT_EQ(run.x, -800);
    EXPECT_EQ(run.y, kArrowKeyScroll + 800);
}

}  // namespace
