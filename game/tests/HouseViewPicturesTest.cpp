// The sample lot as the player sees it in the game's window: a headless frame of the running game at each
// view rotation, compared with the pictures checked in under tests/data/ (set TOVIS_WRITE_FRAME=FOLDER/ to
// write the frames that differ there, under the same names).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"
#include "view/HouseViewer.h"

namespace {

TEST_F(ControlProgramTest, TheSampleLotAtEachRotation) {
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        const std::string name = "HouseView" + std::to_string(rotation) + ".png";
        Frame frame;
        ASSERT_EQ(Run(6,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [rotation] {
                              GameShell* shell = GameShell::GetInstance();
                              ASSERT_NE(shell, nullptr);
                              ASSERT_NE(shell->GetHouseViewer(), nullptr);
                              shell->GetHouseViewer()->SetRotation(rotation);
                          };
                          app.onExit = [&] {
                              frame = Capture(*host::CurrentFrameBuffer());
                              if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                                  EXPECT_TRUE(host::WriteFrameBufferPng(std::string(out) + name));
                              }
                          };
                      }),
                  0);
        Frame expected;
        const std::string path = std::string(TOVIS_GAME_TEST_DATA) + name;
        ASSERT_TRUE(ReadPng(path, &expected)) << path;
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        const FrameDifference difference = CompareFrames(frame, expected);
        EXPECT_EQ(difference.count, 0u) << name << ": first at " << difference.firstX << "," << difference.firstY;
    }
}

// A window drawn over the house and closed again leaves the house as it was: the view redraws where the
// window stood. The same run with the window below the house is the picture to match.
TEST_F(ControlProgramTest, AClosedWindowLeavesNoTraceOverTheHouse) {
    auto run = [](const JXRect& where, int hideAt) {
        Frame frame;
        ControlPanel* over = nullptr;
        EXPECT_EQ(Run(6,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] {
                              over = new ControlPanel();
                              over->SetRect(where);
                              ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(over));
                              over->onFrame = [&over, hideAt](int n) {
                                  if (n == hideAt)
                                      over->Hide();
                              };
                          };
                          app.onExit = [&] {
                              frame = Capture(*host::CurrentFrameBuffer());
                              gWinMgr->DestroyWindow(over);
                          };
                      }),
                  0);
        return frame;
    };
    const Frame closed = run(JXRect{300, 180, 500, 300}, 3);
    const Frame below = run(JXRect{300, 480, 500, 600}, 3);
    ASSERT_EQ(closed.width, below.width);
    size_t differing = 0;
    for (int y = 0; y < 450; ++y) {
        for (int x = 0; x < closed.width; ++x)
            differing += closed.At(x, y) != below.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
}

}  // namespace
