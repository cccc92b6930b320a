// The window's frame pacing without the renderer's wait: how long each frame waits, from the clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/src/sdl/FramePacer.h"

namespace {

struct Step {
    int64_t now;   // when the frame is ready, in microseconds
    int64_t wait;  // how long it must wait to be shown
    const char* why;
};

TEST(FramePacerTest, FramesKeepTheDisplaysRateWithoutCatchingUp) {
    host::detail::FramePacer pacer(10000);
    const Step steps[] = {
        {0, 0, "the first frame is shown at once"},
        {2000, 8000, "a quick frame waits for the next refresh"},
        {12000, 8000, "and so does the one after it, one refresh later"},
        {31000, 0, "a frame late by less than a refresh is shown at once"},
        {35000, 5000, "and the next keeps the rate, waiting less"},
        {40000, 10000, "a frame ready as the one before is shown waits a whole refresh"},
        {75000, 0, "a frame more than a refresh late starts the rate anew"},
        {76000, 9000, "from its own time"},
        {95000, 0, "a frame ready just when it is due is shown at once"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        EXPECT_EQ(pacer.WaitBeforeFrame(step.now), step.wait);
    }
    pacer.Restart();
    EXPECT_EQ(pacer.WaitBeforeFrame(96000), 0);
    EXPECT_EQ(pacer.WaitBeforeFrame(96000), 10000);
}

}  // namespace
