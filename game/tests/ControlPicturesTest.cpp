// The controls as the player sees them: a headless frame of the running game with a dialog of each
// control in the game's look, compared with the picture checked in under tests/data/ (set
// TOVIS_WRITE_FRAME=FILE.png to write the frame when it differs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/controls/cIJXListBoxWindow.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/gfx/controls/cJXWinSlider.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "game/view/cXRDTovisView.h"
#include "host/Display.h"
#include "sim/object/MessageBoxColor.h"

namespace {

// A panel as the game makes them: a nine-cell dialog that fills its inside with the look's colour 1.
class PanelDialog : public cJXWinGenDlg {
public:
    PanelDialog() : cJXWinGenDlg(kFrameNine) {}
    // The fill goes down before the base class paints, so whatever the base draws lands on top of
    // it. With no draw buffer or a refused lock the fill is skipped, but the base still paints and
    // its result is what the caller gets.
    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer != nullptr && buffer->LockColor(kJXLockFill)) {
            buffer->FillRect(GetWinCtrlMgr()->GetColor(kLookColorBackground), GetDrawRect(), nullptr);
            buffer->UnlockColor(kJXLockFill);
        }
        return cJXWinGenDlg::Paint();
    }
};

// Googletest builds a new fixture object for each test, so `made` starts empty every time. A test
// fills it from its build function, and the exit hook empties the screen from it.
class ControlPicturesTest : public ControlProgramTest {
protected:
    // Runs the game with `build` making the windows after start-up (each top window it makes goes into
    // `made`), and compares the last frame with the picture `name`.
    void ExpectPicture(const char* name, const std::function<void()>& build) {
        // Declared outside the hooks because the exit hook fills it during the run and the
        // comparison reads it after Run has returned. A nonzero result from Run leaves this
        // function at once, so nothing is compared then.
        Frame frame;
        ASSERT_EQ(Run(12,
                      [&](HookedApp& app) {
                          app.onStart = build;
                          app.onExit = [&] {
                              // The picture is taken first, while the windows still exist; they
                              // are destroyed only afterwards.
                              frame = Capture(*host::CurrentFrameBuffer());
                              // Written whenever the variable is set, before any comparison, so a
                              // missing expected picture still leaves a file to look at. Each
                              // picture test uses the same path, so run a single test when setting
                              // it.
                              if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                                  EXPECT_TRUE(host::WriteFrameBufferPng(out));
                              }
                              // Windows go in the order they were added. The pointers were stored
                              // at build time, so the loop never reads one window through another
                              // that is already gone.
                              for (cIJXWin* window : made)
                                  gWinMgr->DestroyWindow(window);
                          };
                      }),
                  0);
        Frame expected;
        // The two parts are joined without a separator, so TOVIS_GAME_TEST_DATA has to end with a
        // slash.
        const std::string path = std::string(TOVIS_GAME_TEST_DATA) + name;
        const bool read = ReadPng(path, &expected);
        ASSERT_TRUE(read) << path;
        // The sizes must match before the pixels are compared; a mismatch ends the check here.
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        const FrameDifference difference = CompareFrames(frame, expected);
        // There is no tolerance at this point: a count of 1 already fails, and the message gives
        // the first position that differs.
        EXPECT_EQ(difference.count, 0u) << name << ": first at " << difference.firstX << "," << difference.firstY;
    }

    std::vector<cIJXWin*> made;
};

TEST_F(ControlPicturesTest, ADialogOfEveryButtonKindInTheGamesLook) {
    ExpectPicture("ControlPanel.png", [this] {
        auto* dialog = new PanelDialog();
        // Recorded before AddChild is checked, because a failed ASSERT returns from this lambda
        // only: the run goes on, and the exit hook still has to destroy the dialog.
        made.push_back(dialog);
        // Left, top, right, bottom: 400 wide and 180 high. The controls below use coordinates
        // relative to the dialog, not the screen.
        dialog->SetRect(JXRect{200, 150, 600, 330});
        dialog->SetCaption(cQLString("Controls"));
        ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(dialog));
        cJXWinCtrlMgr* look = GetWinCtrlMgr();
        dialog->CreatePushButton(JXRect{20, 20, 100, 44}, cQLString("Push"));
        auto* pressed =
            static_cast<cJXWinPushBtn*>(dialog->CreatePushButton(JXRect{110, 20, 190, 44}, cQLString("Down")));
        // No input is played in this test, so the pressed and disabled looks are set by hand.
        pressed->SetVisualState(cJXWinPushBtn::kPressedInside);
        auto* off = static_cast<cJXWinPushBtn*>(dialog->CreatePushButton(JXRect{200, 20, 280, 44}, cQLString("Off")));
        off->SetVisualState(cJXWinPushBtn::kDisabled);
        // The next three buttons are made directly instead of through a Create call, so each needs
        // its own bitmap, position and AddChild.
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
        // The check and the button inside it are set separately; the two calls here make them
        // agree.
        check->SetChecked(true);
        check->GetButton()->SetToggleState(cJXWinTogglePushBtn::kDown);
        dialog->CreateCheck(JXRect{20, 130, 200, 150}, cQLString("Not checked"));
    });
}

TEST_F(ControlPicturesTest, TheGamesMessageBoxWithItsCaptionMessageAndButtons) {
    ExpectPicture("MessageBox.png", [this] {
        auto* box =
            new cJXWinMsgBox("Do you want to save the game before you leave the house?", "Save", kMsgBoxYesNoCancel);
        // The colour comes from shared constants, so changing them shows up as a difference from
        // the stored picture.
        box->SetBaseColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
        made.push_back(box);
        ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(box));
    });
}

TEST_F(ControlPicturesTest, ADialogOfTextsSlidersListsFieldsAndAnEditor) {
    ExpectPicture("ControlPanel2.png", [this] {
        auto* dialog = new PanelDialog();
        made.push_back(dialog);
        dialog->SetRect(JXRect{100, 60, 700, 540});
        dialog->SetCaption(cQLString("More controls"));
        ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(dialog));
        dialog->CreateText(JXRect{20, 20, 300, 40}, cQLString("A static text"), 0, true);
        // The last argument follows the shape of the rectangle, for sliders and scrollbars alike:
        // 1 for the wide one (260 by 20), 2 for the tall one (30 by 180).
        dialog->CreateSlider(JXRect{20, 50, 280, 70}, 0, 100, 30, 1);
        dialog->CreateSlider(JXRect{300, 20, 330, 200}, 0, 100, 70, 2);
        dialog->CreateScrollbar(JXRect{20, 90, 280, 106}, 0, 32, 8, 1);
        dialog->CreateScrollbar(JXRect{350, 20, 366, 200}, 0, 32, 24, 2);
        auto* list = static_cast<cJXListBoxWindow*>(dialog->CreateListBox(JXRect{20, 120, 280, 220}));
        // Each item is appended, so the list keeps the order written here and the index given to
        // Select counts in that order.
        for (const char* item : {"Armchair", "Bookcase", "Clock", "Dining table", "Easel", "Fridge", "Guitar"})
            list->InsertItem(cQLString(item), kJXListEnd);
        list->Select(2, false);
        auto* field = static_cast<cJXLineInputWindow*>(dialog->CreateLineInput(JXRect{20, 240, 280, 262}));
        field->SetTextChars("Typed text");
        dialog->CreateSpinner(JXRect{300, 240, 360, 264}, 0, 20, 7);
        auto* combo = static_cast<cJXWinCombo*>(dialog->CreateCombo(JXRect{20, 280, 280, 300}, false));
        for (const char* item : {"Live", "Build", "Buy"})
            combo->InsertItem(cQLString(item), kJXListEnd);
        combo->Select(1, false);
        // The two literals join into one string with a single newline, after "keeps"; any other
        // line break in the picture comes from wrapping.
        dialog->CreateTextEdit(JXRect{20, 320, 560, 440},
                               cQLString("A text editor wraps its words to the width it has, and keeps\nthe lines "
                                         "that end with a newline."));
    });
}

TEST_F(ControlPicturesTest, APieMenuWithTheLooksCentreAndAHighlightedItem) {
    // The press comes first, at 400,300, then a move 70 to the right at the same height, which
    // picks the item to highlight. The script lives in the test body because the panel's frame
    // hook refers to it long after the build function has returned.
    InputScript script({{2, WM_RBUTTONDOWN, 400, 300, false}, {2, WM_MOUSEMOVE, 470, 300, false}});
    ExpectPicture("PieMenu.png", [this, &script] {
        PiePanel* panel = AddCompassPie();
        made.push_back(panel);
        made.push_back(panel->menu);
        panel->onFrame = [&script](int frame) { script.OnFrame(frame); };
    });
}

// No picture is needed here, so this uses the base fixture and reads the view's properties
// directly.
TEST_F(ControlProgramTest, TheMainViewIsAPlainGenericDialogWithTheLooksCaptionFont) {
    // The starting values make the test fail if the exit hook stops early: `fill` and `green`
    // would match at 0, but `found` would still be false.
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
                          // Going up to cIJXWin first makes the dynamic_cast a real check of the
                          // object at run time.
                          found = dynamic_cast<cIJXWinGenDlg*>(static_cast<cIJXWin*>(view)) != nullptr;
                          style = view->GetFrameStyle();
                          captionFont = view->GetCaptionFont() == GetWinCtrlMgr()->GetFont(kLookFontCaption);
                          fill = view->GetUserValue();
                          // The view itself makes the expected colour, so both values are in the
                          // same packed form when compared.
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
