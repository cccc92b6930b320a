// Scrolling the main view in whole headless runs, driven by input scripts: a held arrow key and the left
// button held in the border move the view at a steady pace of real time, whatever the frame rate (the
// headless clock stepped fast and slow; uneven frames are ScrollPaceTest's), and it stops the moment the key or the
// button goes up; the keyboard's repeats queued meanwhile move nothing more.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/view/ScrollPace.h"
#include "host/Headless.h"
#include "host/InputScript.h"
#include "resfile/timing/FrameClock.h"
#include "view/house/HouseViewer.h"

class ViewScrollProgramTest : public ControlProgramTest {
public:
    static int RunWith(int64_t frames, std::function<void(HookedApp&)> configure, std::vector<host::InputEvent> input) {
        return Run(frames, std::move(configure), "", "", std::move(input));
    }
};

namespace {

// The scroll origin and the frame clock when a message was taken.
struct Mark {
    UINT message = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t clock = 0;
};

// How the headless clock runs: its step per frame, and a stall added when a probe (a move) is taken.
struct Pacing {
    const char* name;
    double stepMs;
    double stallMs;
};

constexpr Pacing kPacings[] = {
    {"60 frames a second", 1000.0 / 60, 0},
    {"144 frames a second", 1000.0 / 144, 0},
    {"15 frames a second", 1000.0 / 15, 0},
};

// Runs the script at the pacing; the marks of the messages of the kinds asked for.
std::vector<Mark> RunMarked(const std::string& text, const Pacing& pacing, std::vector<UINT> kinds) {
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(text, "scroll.input", &events, &error)) << error;
    std::vector<Mark> marks;
    EXPECT_EQ(ViewScrollProgramTest::RunWith(
                  static_cast<int64_t>(events.back().frame) + 2,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onStart = [&] { host::headless::SetClockStep(pacing.stepMs); };
                      app.onMessage = [&](const MSG& msg) {
                          HouseViewer* viewer = GameShell::GetInstance() != nullptr
                                                    ? GameShell::GetInstance()->GetHouseViewer()
                                                    : nullptr;
                          if (viewer == nullptr || std::find(kinds.begin(), kinds.end(), msg.message) == kinds.end())
                              return;
                          Mark mark;
                          mark.message = msg.message;
                          viewer->GetScrollOrigin(mark.x, mark.y);
                          mark.clock = gFrameClock.GetTime();
                          marks.push_back(mark);
                          if (msg.message == WM_MOUSEMOVE && pacing.stallMs > 0)
                              host::headless::AdvanceClock(pacing.stallMs);
                      };
                      app.onExit = [] { host::headless::SetClockStep(1000.0 / 60); };
                  },
                  events),
              0);
    return marks;
}

// The first mark of the kind.
Mark First(const std::vector<Mark>& marks, UINT message) {
    for (const Mark& mark : marks) {
        if (mark.message == message)
            return mark;
    }
    ADD_FAILURE() << "no message 0x" << std::hex << message;
    return Mark{};
}

Mark Last(const std::vector<Mark>& marks) {
    EXPECT_FALSE(marks.empty());
    return marks.empty() ? Mark{} : marks.back();
}

TEST_F(ViewScrollProgramTest, AHeldArrowMovesTheViewBySecondsAndStopsWhenReleased) {
    // Left held with the keyboard's repeats (a key-down of a held key), two of them queued together every
    // other frame; the pointer moves over the world now and then; after
    // the key-up nothing but the pointer moving.
    for (const Pacing& pacing : kPacings) {
        SCOPED_TRACE(pacing.name);
        // Held about 0.6 s of the clock, short of the lot's edge.
        const int hold = static_cast<int>(600 / pacing.stepMs);
        std::string script = "10 move 400 220\n12 keydown Left\n";
        for (int frame = 14; frame < 12 + hold; frame += 2) {
            script += std::to_string(frame) + " keydown Left\n" + std::to_string(frame) + " keydown Left\n";
            if (frame % 12 == 2)
                script += std::to_string(frame) + " move 400 " + std::to_string(200 + frame % 50) + "\n";
        }
        script += std::to_string(12 + hold) + " keyup Left\n";
        for (int frame = 14 + hold; frame <= 60 + hold; frame += 6)
            script += std::to_string(frame) + " move 400 " + std::to_string(220 + frame % 7) + "\n";
        const std::vector<Mark> marks = RunMarked(script, pacing, {WM_KEYDOWN, WM_KEYUP, WM_MOUSEMOVE});
        const Mark down = First(marks, WM_KEYDOWN);
        const Mark up = First(marks, WM_KEYUP);
        const uint32_t held = up.clock - down.clock;
        // The tap's step at once, then 800 pixels a second from where that step would have been reached.
        const int32_t tapMs = kArrowKeyScroll * static_cast<int32_t>(ScrollPace::kStepMs) / (kBorderScrollSpeed * 32);
        const int32_t expected = (kArrowKeyScroll + std::max(0, static_cast<int32_t>(held) - tapMs) * 800 / 1000);
        EXPECT_LE(std::abs((up.x - down.x) - expected), ScrollPace::kOriginQuantumX) << "held " << held << " ms";
        EXPECT_EQ(up.y, down.y);
        // Released, it stops: the view stays where the key-up found it.
        const Mark end = Last(marks);
        EXPECT_EQ(end.x, up.x);
        EXPECT_EQ(end.y, up.y);
    }
}

TEST_F(ViewScrollProgramTest, TheLeftButtonHeldInTheBorderMovesTheViewBySecondsAndStopsWhenReleased) {
    // At x = 3 the depth is 29: 116 pixels for each step of the pace, 725 pixels a second.
    for (const Pacing& pacing : kPacings) {
        SCOPED_TRACE(pacing.name);
        // Held about 0.6 s of the clock, short of the lot's edge.
        const int hold = static_cast<int>(600 / pacing.stepMs);
        std::string script = "10 move 3 300\n12 press 3 300 left\n";
        for (int frame = 16; frame < 12 + hold; frame += 5)
            script += std::to_string(frame) + " move " + std::to_string(3 + frame % 2) + " 300\n";
        script += std::to_string(12 + hold) + " move 3 300\n" + std::to_string(12 + hold) + " release 3 300 left\n";
        for (int frame = 16 + hold; frame <= 52 + hold; frame += 6)
            script += std::to_string(frame) + " move 3 300\n";
        const std::vector<Mark> marks = RunMarked(script, pacing, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE});
        const Mark down = First(marks, WM_LBUTTONDOWN);
        const Mark up = First(marks, WM_LBUTTONUP);
        const uint32_t held = up.clock - down.clock;
        // Between the probes the pointer stands at x = 3 or 4 (depth 29 or 28).
        const int32_t most = static_cast<int32_t>(116 * held / ScrollPace::kStepMs);
        const int32_t least = static_cast<int32_t>(112 * held / ScrollPace::kStepMs) - ScrollPace::kOriginQuantumX;
        EXPECT_GE(up.x - down.x, least) << "held " << held << " ms";
        EXPECT_LE(up.x - down.x, most) << "held " << held << " ms";
        EXPECT_EQ(up.y, down.y);
        // Never faster than the view's width a second.
        EXPECT_LE(static_cast<int64_t>(up.x - down.x) * 1000, static_cast<int64_t>(800) * held);
        const Mark end = Last(marks);
        EXPECT_EQ(end.x, up.x);
        EXPECT_EQ(end.y, up.y);
    }
}

}  // namespace
