// The house view scrolled by a real pointer in a real window system: the built program runs in its window
// on a virtual X display (xvfb-run) and xdotool holds the left button at the view's left edge for a
// second. The view scrolled (the picture far from the pointer changed, no pie opened over it) and it stood
// still from the release on (the picture a second later is the same). Skipped, saying why, where xvfb-run,
// xdotool or ImageMagick's import is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "content/tests/WindowTools.h"
#include "game/tests/FramePicture.h"

namespace {

// The part of a picture inside (left, top, right, bottom).
Frame Cut(const Frame& frame, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Frame part;
    part.width = right - left;
    part.height = bottom - top;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x)
            part.pixels.push_back(frame.pixels[static_cast<size_t>(y) * frame.width + x]);
    }
    return part;
}

TEST(ScrollXvfbScript, TheLeftButtonHeldAtTheEdgeScrollsTheViewUntilReleased) {
    if (const std::string missing = MissingWindowTools({"xvfb-run", "xdotool", "import", "compare"}); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    ASSERT_EQ(program.RunShellScript("scroll-xvfb.sh", "3000 edge", "1280x1024x24"), 0) << program.Errors();

    Frame before;
    Frame released;
    Frame later;
    ASSERT_TRUE(ReadPng((program.Data() / "edge-before.png").string(), &before));
    ASSERT_TRUE(ReadPng((program.Data() / "edge-released.png").string(), &released));
    ASSERT_TRUE(ReadPng((program.Data() / "edge-later.png").string(), &later));
    ASSERT_GE(before.width, 800);
    ASSERT_GE(before.height, 400);
    // Far from the pointer, where neither the hand nor a pie could be, the house moved.
    EXPECT_NE(CompareFrames(Cut(before, 400, 40, 760, 360), Cut(released, 400, 40, 760, 360)).count, 0u);
    // From the release on nothing moves.
    EXPECT_EQ(CompareFrames(released, later).count, 0u);
}

}  // namespace
