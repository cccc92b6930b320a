// The host's pop-up menu as the player sees it: a headless frame of the running game with a pop-up open
// and its submenu open beside it, compared with the picture checked in under tests/data/ (set
// TOVIS_WRITE_FRAME=FILE.png to write the frame when it differs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/gfx/controls/cJXPopupMenu.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"
#include "host/Menus.h"

namespace {

class MenuPicturesTest : public ControlProgramTest {};

TEST_F(MenuPicturesTest, APopUpWithItsSubmenuOpen) {
    HMENU menu = CreatePopupMenu();
    HMENU moods = CreatePopupMenu();
    AppendMenuA(moods, MF_STRING, 21, "Happy");
    AppendMenuA(moods, MF_STRING | MF_CHECKED, 22, "Tired");
    AppendMenuA(moods, MF_STRING, 23, "Hungry");
    AppendMenuA(menu, MF_STRING, 11, "Eat");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 12, "Sleep");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(moods), "Moods");
    AppendMenuA(menu, MF_STRING, 14, "Call a Friend...");
    cJXPopupMenu* popup = nullptr;
    Frame frame;
    ASSERT_EQ(Run(12,
                  [&](HookedApp& app) {
                      app.onStart = [&] {
                          cIJXWin* root = gWinMgr->GetRoot();
                          popup = new cJXPopupMenu(menu, gMainWindowHandle);
                          popup->SetRect(JXRect{0, 0, root->GetWidth(), root->GetHeight()});
                          ASSERT_TRUE(root->AddChild(popup));
                          popup->Open(300, 200);
                          // The pointer over "Moods", then over "Tired" in the submenu it opened.
                          const JXRect& item = popup->GetLevels()[0].items[3].rect;
                          popup->OnMouseMove(item.left + 5, item.top + 3, 0);
                          ASSERT_EQ(popup->GetLevels().size(), 2u);
                          const JXRect& tired = popup->GetLevels()[1].items[1].rect;
                          popup->OnMouseMove(tired.left + 5, tired.top + 3, 0);
                      };
                      app.onExit = [&] {
                          frame = Capture(*host::CurrentFrameBuffer());
                          if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                              EXPECT_TRUE(host::WriteFrameBufferPng(out));
                          }
                          gWinMgr->DestroyWindow(popup);
                      };
                  }),
              0);
    DestroyMenu(menu);
    Frame expected;
    const std::string path = std::string(TOVIS_GAME_TEST_DATA) + "PopupMenu.png";
    ASSERT_TRUE(ReadPng(path, &expected)) << path;
    ASSERT_EQ(expected.width, frame.width);
    ASSERT_EQ(expected.height, frame.height);
    const FrameDifference difference = CompareFrames(frame, expected);
    EXPECT_EQ(difference.count, 0u) << "first at " << difference.firstX << "," << difference.firstY;
}

}  // namespace
