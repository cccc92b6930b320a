// The dialog base: modeless windows live on the desktop until closed; a modal run holds the game while
// it lasts; the editor stopping ends every dialog, modal runs included; a combo box names itself to its
// dialog.
#include "editor/base/CDialog.h"

#include "editor/app/EditorGameHost.h"
#include "editor/base/DialogParent.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "framework/gfx/cJXDesktopRoot.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "host/MessageBox.h"

namespace {

using CDialogTest = EditorDialogTest;

class CountingGame : public IEditorGameHost {
public:
    void HoldGame() override { ++held; }
    void ReleaseGame() override { --held; }
    std::string ScenarioFolder() override { return ""; }
    bool GetHouseName(int32_t*, std::string*) override { return false; }
    bool SetHouseName(const std::string&) override { return false; }
    int held = 0;
};

TEST_F(CDialogTest, AModelessDialogLivesOnTheDesktopUntilItsCloseBox) {
    CDialog dialog(kDialogAreYouSure);
    ASSERT_TRUE(dialog.Create());
    cIJXWin* window = dialog.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), EditorWindowParent());
    EXPECT_EQ(gWinMgr->HostWindowOf(window), host::EditorDesktopWindow());
    EXPECT_EQ(dialog.GetDlgItemText(kControlOk), "Yes");
    EXPECT_EQ(dialog.GetDlgItem(kControlPrompt), nullptr);
    // Centred on the 1024 x 768 desktop.
    EXPECT_EQ(window->GetLeft() * 2 + window->GetWidth(), 1024);

    auto* plain = dialog.GetWindow();
    const JXRect box = plain->CloseBoxRect();
    const LPARAM at =
        static_cast<LPARAM>(((window->GetTop() + box.top + 2) << 16) | (window->GetLeft() + box.left + 2));
    PostMessageA(host::EditorDesktopWindow(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(host::EditorDesktopWindow(), WM_LBUTTONUP, 0, at);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(dialog.GetWindow(), nullptr);
    EXPECT_FALSE(gWinMgr->IsLiveWindow(window));
}

TEST_F(CDialogTest, AModalRunHoldsTheGameOnlyWhileItLasts) {
    CountingGame game;
    SetEditorGameHost(&game);
    int heldDuring = -1;
    CDialog::SetModalStartHook(nullptr);
    PostMessageA(host::EditorDesktopWindow(), WM_KEYDOWN, VK_ESCAPE, 1);
    // The hold is seen from inside the run, when Escape cancels it.
    struct Probe : CDialog {
        Probe(CountingGame* game, int* seen) : CDialog(kDialogAreYouSure), game(game), seen(seen) {}
        void OnCancel() override {
            *seen = game->held;
            CDialog::OnCancel();
        }
        CountingGame* game;
        int* seen;
    } probe(&game, &heldDuring);
    EXPECT_EQ(probe.DoModal(), IDCANCEL);
    EXPECT_EQ(heldDuring, 1);
    EXPECT_EQ(game.held, 0);
    SetEditorGameHost(nullptr);
}

TEST_F(CDialogTest, StoppingTheEditorEndsModalRunsAndClosesEveryWindow) {
    CDialog modeless(kDialogAlert);
    ASSERT_TRUE(modeless.Create());
    cIJXWin* window = modeless.GetWindow();
    struct StopsEditor : CDialog {
        StopsEditor() : CDialog(kDialogGetString) {}
        bool OnInitDialog() override {
            // The user closes the editor's window while the dialog runs.
            PostMessageA(host::EditorDesktopWindow(), WM_CLOSE, 0, 0);
            return CDialog::OnInitDialog();
        }
    } modal;
    CDialog::SetModalStartHook(nullptr);
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_FALSE(IsEditorInGameRunning());
    EXPECT_EQ(modeless.GetWindow(), nullptr);
    EXPECT_FALSE(gWinMgr->IsLiveWindow(window));
    EXPECT_EQ(EditorDesktopRoot(), nullptr);
}

}  // namespace

namespace {

TEST_F(CDialogTest, OnlyTheUsersEditsAndTheFocusLeavingALineInputAreTold) {
    struct Watcher : CDialog {
        Watcher() : CDialog(kDialogGetString) {}
        bool OnInitDialog() override {
            CDialog::OnInitDialog();
            SetDlgItemText(kControlStringEdit, "set by the program");
            return true;
        }
        void OnEditChange(uint32_t id) override { log.push_back("change " + std::to_string(id)); }
        void OnEditKillFocus(uint32_t id) override { log.push_back("focus-lost " + std::to_string(id)); }
        std::vector<std::string> log;
    } dialog;
    // The program's text is erased key by key and "ab" typed; a click on OK then takes the focus away.
    driver.Next({TypeInto(kControlStringEdit, "ab"), ClickOn(kControlOk)});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> expected(std::string("set by the program").size() + 2, "change 1015");
    expected.push_back("focus-lost 1015");
    EXPECT_EQ(dialog.log, expected);
}

TEST_F(CDialogTest, EachComboBoxNamesItselfWhenItTellsOfAChoiceOrOfEnter) {
    // Two combo boxes and a drop-down list in one dialog: the dialog must hear which one spoke.
    struct Listener : CDialog {
        Listener() : CDialog(kDialogNewObject) {}
        void OnControlNotify(uint32_t id, uint32_t code) override { heard.emplace_back(id, code); }
        std::vector<std::pair<uint32_t, uint32_t>> heard;
    } dialog;
    ASSERT_TRUE(dialog.Create());
    for (const uint32_t id : {kControlNewObjectName, kControlNewObjectMode, kControlNewObjectFile}) {
        auto* combo = dynamic_cast<cJXWinCombo*>(dialog.GetDlgItem(id));
        ASSERT_NE(combo, nullptr) << id;
        dialog.AddItem(id, "first");
        dialog.AddItem(id, "second");
        dialog.heard.clear();
        // As the opened list chooses, then Enter in the box's field.
        EXPECT_TRUE(combo->Select(1, true));
        combo->OnNotify(kJXNotifyEnter, 0);
        const std::pair<uint32_t, uint32_t> choice{id, kJXNotifyComboChoice};
        EXPECT_EQ(dialog.heard, (std::vector<std::pair<uint32_t, uint32_t>>{choice, choice})) << id;
        // The program's own choice is not told.
        combo->Select(0, false);
        EXPECT_EQ(dialog.heard.size(), 2u) << id;
    }
    dialog.DestroyWindow();
}

}  // namespace
