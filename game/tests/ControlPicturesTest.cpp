// The controls as the player sees them: a headless frame of the running game with a dialog of each
// control in the game's look, compared with the picture checked in under tests/data/ (set
// TOVIS_WRITE_FRAME=FILE.png to write the frame when it differs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "game/cXRDTovisView.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"

namespace {

// A panel as the game makes them: a nine-cell dialog that fills its inside with the look's colour 1.
class PanelDialog : public cJXWinGenDlg {
public:
    PanelDialog() : cJXWinGenDlg(kFrameNine) {}
    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer != nullptr && buffer->LockColor(kJXLockFill)) {
            buffer->FillRect(GetWinCtrlMgr()->GetColor(kLookColorBackground), GetDrawRect(), nullptr);
            buffer->UnlockColor(kJXLockFill);
        }
        return cJXWinGenDlg::Paint();
    }
};

class ControlPicturesTest : public ControlProgramTest {
protected:
    // Runs the game with `build` making the windows after start-up (each top window it makes goes into
    // `made`), and compares the last frame with the picture `name`.
    void ExpectPicture(const char* name, const std::function<void()>& build) {
        Frame frame;
        ASSERT_EQ(Run(12,
                      [&](HookedApp& app) {
                          app.onStart = build;
                          app.onExit = [&] {
                              frame = Capture(*host::CurrentFrameBuffer());
                              if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                                  EXPECT_TRUE(host::WriteFrameBufferPng(out));
                              }
                              for (cIJXWin* window : made)
                                  gWinMgr->DestroyWindow(window);
                          };
                      }),
                  0);
        Frame expected;
        const std::string path = std::string(TOVIS_GAME_TEST_DATA) + name;
        const bool read = ReadPng(path, &expected);
        ASSERT_TRUE(read) << path;
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        const FrameDifference difference = CompareFrames(frame, expected);
        EXPECT_EQ(difference.count, 0u) << name << ": first at " << difference.firstX << "," << difference.firstY;
    }

    std::vector<cIJXWin*> made;
};

TEST_F(ControlPicturesTest, ADialogOfEveryButtonKindInTheGamesLook) {
    ExpectPicture("ControlPanel.png", [this] {
        auto* dialog = new PanelDialog();
        made.push_back(dialog);
        dialog->SetRect(JXRect{200, 150, 600, 330});
        dialog->SetCaption(cQLString("Controls"));
        ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(dialog));
        cJXWinCtrlMgr* look = GetWinCtrlMgr();
        dialog->CreatePushButton(JXRect{20, 20, 100, 44}, cQLString("Push"));
        auto* pressed =
            static_cast<cJXWinPushBtn*>(dialog->CreatePushButton(JXRect{110, 20, 190, 44}, cQLString("Down")));
        pressed->SetVisualState(cJXWinPushBtn::kPressedInside);
        auto* off = static_cast<cJXWinPushBtn*>(dialog->CreatePushButton(JXRect{200, 20, 280, 44}, cQLString("Off")));
        off->SetVisualState(cJXWinPushBtn::kDisabled);
        auto* toggle = new cJXWinTogglePushBtn();
        toggle->SetBitmap(look->GetBitmap(kLookBitmapCheckBox));
        toggle->SetToggleState(cJXWinTogglePushBtn::kDown);
        toggle->MoveTo(20, 60);
        dialog->AddChild(toggle);
        auto* hold = new cJXWinHoldPushBtn();
        hold->SetBitmap(look->GetBitmap(kLookBitmapCheckBox));
        hold->MoveTo(50, 60);
        dialog->AddChild(hold);
        auto* nice = new cJXWinNicePushBtn();
        nice->SetBitmapGrid(look->GetBitmap(kLookBitmapPushButton), 4, 1);
        nice->SetFont(look->GetFont(kLookFontControl));
        nice->SetCaption(cQLString("Nice"));
        nice->SetDown(1);
        nice->MoveTo(110, 56);
        dialog->AddChild(nice);
        auto* check = static_cast<cJXWinCheck*>(dialog->CreateCheck(JXRect{20, 100, 200, 120}, cQLString("Checked")));
        check->SetChecked(true);
        check->GetButton()->SetToggleState(cJXWinTogglePushBtn::kDown);
        dialog->CreateCheck(JXRect{20, 130, 200, 150}, cQLString("Not checked"));
    });
}

TEST_F(ControlPicturesTest, APieMenuWithTheLooksCentreAndAHighlightedItem) {
    InputScript script({{2, WM_RBUTTONDOWN, 400, 300, false}, {2, WM_MOUSEMOVE, 470, 300, false}});
    ExpectPicture("PieMenu.png", [this, &script] {
        PiePanel* panel = AddCompassPie();
        made.push_back(panel);
        made.push_back(panel->menu);
        panel->onFrame = [&script](int frame) { script.OnFrame(frame); };
    });
}

TEST_F(ControlProgramTest, TheMainViewIsAPlainGenericDialogWithTheLooksCaptionFont) {
    bool found = false;
    int32_t style = -1;
    bool captionFont = false;
    uint32_t fill = 0;
    uint32_t green = 0;
    ASSERT_EQ(Run(2,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onExit = [&] {
                          cXRDTovisView* view = app.GetGameView();
                          ASSERT_NE(view, nullptr);
                          found = dynamic_cast<cIJXWinGenDlg*>(static_cast<cIJXWin*>(view)) != nullptr;
                          style = view->GetFrameStyle();
                          captionFont = view->GetCaptionFont() == GetWinCtrlMgr()->GetFont(kLookFontCaption);
                          fill = view->GetUserValue();
                          green = view->MakeColor(31, 80, 31);
                      };
                  }),
              0);
    EXPECT_TRUE(found);
    EXPECT_EQ(style, cJXWinGenDlg::kFramePlain);
    EXPECT_TRUE(captionFont);
    EXPECT_EQ(fill, green);
}

}  // namespace
