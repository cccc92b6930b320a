// The house view's texts in the running game: the tool's pending cost at the tile where the gesture
// began and the frame rate near the view's bottom right corner, written in red (set
// TOVIS_WRITE_FRAME=FOLDER/ to see the frame as HouseViewTexts.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "game/tools/ToolSet.h"
#include "host/Display.h"
#include "view/house/HouseViewer.h"

namespace {

// In 5-6-5 colour this is all five red bits set with green and blue at zero (31 << 11). The match
// is exact, so a blended or darker red doesn't count.
constexpr uint16_t kRed565 = 0xF800;

// How many red pixels lie in the area.
int RedIn(const Frame& frame, const JXRect& area) {
    // The area is clipped to the frame first, so a box reaching past an edge counts just the
    // pixels that exist. Right and bottom are exclusive.
    int n = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, frame.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, frame.width); ++x)
            n += frame.At(x, y) == kRed565 ? 1 : 0;
    return n;
}

TEST_F(ControlProgramTest, TheToolsCostAndTheFrameRateAreWrittenOverTheHouse) {
    Frame frame;
    // Both are filled in by onStart and read after Run returns, to place the boxes that are
    // searched for red.
    JXPoint cost{0, 0};
    JXRect viewport{0, 0, 0, 0};
    ASSERT_EQ(Run(6,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onStart = [&] {
                          GameShell* shell = GameShell::GetInstance();
                          ASSERT_NE(shell, nullptr);
                          HouseViewer* viewer = shell->GetHouseViewer();
                          ASSERT_NE(viewer, nullptr);
                          ASSERT_TRUE(viewer->HasTextBuffer());
                          viewer->SetShowFrameRate(true);
                          SetCurrentTool(shell->GetToolSet()->SelectById(5, 0));
                          // This amount is taken back in onExit, so the tool's pending cost ends
                          // where it began.
                          gCurrentTool->AddPendingCost(250);
                          gToolDragStart.SetTile(20, 20);
                          // The same tile as the drag start, so this is the screen point where the
                          // cost should appear.
                          viewer->WorldToScreen(cost.x, cost.y, 20, 20);
                          viewport = viewer->GetViewportRect();
                      };
                      app.onExit = [&] {
                          frame = Capture(*host::CurrentFrameBuffer());
                          if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                              EXPECT_TRUE(host::WriteFrameBufferPng(std::string(out) + "HouseViewTexts.png"));
                          }
                          // Must come before the tool is cleared, as it goes through gCurrentTool.
                          gCurrentTool->AddPendingCost(-250);
                          SetCurrentTool(nullptr);
                      };
                  }),
              0);
    // An 80 by 24 box centred on the tile's point: a point at 400,300 gives 360 to 440 across and
    // 288 to 312 down.
    const JXRect costArea{cost.x - 40, cost.y - 12, cost.x + 40, cost.y + 12};
    EXPECT_GT(RedIn(frame, costArea), 20);
    // This box must not overlap the cost's, or the sum in the last check would count shared red
    // pixels twice.
    const JXRect corner{viewport.right - 160, viewport.bottom - 35, viewport.right - 40, viewport.bottom - 5};
    EXPECT_GT(RedIn(frame, corner), 20);
    // Nowhere else.
    EXPECT_EQ(RedIn(frame, JXRect{0, 0, frame.width, frame.height}), RedIn(frame, costArea) + RedIn(frame, corner));
}

}  // namespace
