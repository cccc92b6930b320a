// The game's pointer comes from its cursor files: the system cursor read from "arrow.cur", or, when the
// framework draws the pointer itself (option "-cursor:bmp"), the arrow's bitmap twin drawn over the
// frame at the mouse.
#include <gtest/gtest.h>

#include <string>

#include "framework/gfx/cQLCursor.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Cursors.h"

namespace {

class CursorProgramTest : public ControlProgramTest {};

TEST_F(CursorProgramTest, TheSystemPointerIsTheArrowOfTheCursorFile) {
    InputScript script({{2, WM_MOUSEMOVE, 300, 200, false}});
    std::string shown;
    ASSERT_EQ(Run(script.FramesNeeded(),
                  [&](HookedApp& app) {
                      app.onStart = [&] {
                          AddScriptedPanel(script);
                          script.observe = [&](size_t) {
                              host::CursorDescription description;
                              if (host::DescribeCursor(host::CurrentCursor(), &description))
                                  shown = description.fileName;
                          };
                      };
                  }),
              0);
    EXPECT_NE(shown.find("cursors\\arrow.cur"), std::string::npos) << shown;
}

TEST_F(CursorProgramTest, TheFrameworkDrawsTheArrowsBitmapOverTheFrameAtTheMouse) {
    InputScript script({{2, WM_MOUSEMOVE, 300, 200, false}});
    Frame frame;
    bool overlay = false;
    uint16_t black = 0;
    uint16_t white = 0;
    uint16_t magenta = 0;
    uint16_t panelColor = 0;
    ASSERT_EQ(Run(
                  script.FramesNeeded(),
                  [&](HookedApp& app) {
                      app.onStart = [&] { AddScriptedPanel(script); };
                      app.onExit = [&] {
                          overlay = !gFrameWork->GetGraphicSystem()->UsesSystemCursor() &&
                                    cQLCursor::GetShown() != nullptr && cQLCursor::GetShown()->GetImage() != nullptr;
                          frame = Capture(*host::CurrentFrameBuffer());
                          cIJXGraphicSystem* graphics = gFrameWork->GetGraphicSystem();
                          black = graphics->MakeColor(0, 0, 0);
                          white = graphics->MakeColor(255, 255, 255);
                          magenta = graphics->MakeColor(255, 0, 255);
                          panelColor = static_cast<uint16_t>(GetWinCtrlMgr()->GetColor(kLookColorBackground));
                      };
                  },
                  "-cursor:bmp"),
              0);
    EXPECT_TRUE(overlay);
    // The arrow's outline and its white inside from the mouse point on; the transparent corner shows the
    // panel, and no magenta reaches the screen.
    EXPECT_EQ(frame.At(300, 200), black);
    EXPECT_EQ(frame.At(301, 202), white);
    EXPECT_EQ(frame.At(311, 200), panelColor);
    size_t keyed = 0;
    for (uint16_t pixel : frame.pixels)
        keyed += pixel == magenta ? 1 : 0;
    EXPECT_EQ(keyed, 0u);
}

}  // namespace
