// The frame's standard commands: View shows and hides the toolbar and the status bar (its items checked
// to match, the view taking the room); Save asks for a file the first time and then writes to it, Save As
// always asks; Open offers the chosen file to the document, which takes none; help, which the editor
// has nothing for, says so (printing: ViewPrintingTest.cpp); About shows the name, version and credits.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/app/CMainFrame.h"
#include "editor/app/COrvexApp.h"
#include "editor/app/EditorGameHost.h"
#include "editor/base/CView.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "framework/gfx/controls/cJXStatusBar.h"
#include "host/EditorDesktop.h"
#include "host/HeadlessFileDialogs.h"
#include "host/Menus.h"
#include "host/testing/TempFolder.h"

namespace {

class FrameCommandsTest : public EditorDialogTest {
protected:
    void SetUp() override {
        // The base starts the editor, so the application and its frame can be asked for only after
        // this.
        EditorDialogTest::SetUp();
        // Clears scripted answers and recorded file dialogs, so that the counts and indexes in
        // each test start from zero.
        host::headless::ResetFileDialogs();
        frame = gEditorApp->GetMainFrame();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        host::headless::ResetFileDialogs();
        EditorDialogTest::TearDown();
    }
    // The frame's menu greys or offers a command, with the desktop told nothing else.
    void SetGreyed(uint32_t id, bool greyed) const {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        info.fState = greyed ? MFS_GRAYED : MFS_ENABLED;
        // FALSE means that `id` is a command and not a position. The whole state is replaced,
        // check mark included; the tests use this only on Cut and Copy.
        SetMenuItemInfoA(frame->GetMenu(), id, FALSE, &info);
    }
    bool Checked(uint32_t id) const { return (GetMenuState(frame->GetMenu(), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

    // Belongs to the application and is fetched anew for each test; it must not be used after
    // TearDown.
    CMainFrame* frame = nullptr;
};

TEST_F(FrameCommandsTest, ViewShowsAndHidesTheToolbarAndTheStatusBar) {
    cIJXWin* view = frame->GetView()->GetWindow();
    // The edges are read while both bars show, and serve as the reference for every later
    // position.
    const int32_t top = view->GetTop();
    const int32_t bottom = view->GetBottom();
    EXPECT_TRUE(Checked(kCmdViewToolbar));
    EXPECT_TRUE(Checked(kCmdViewStatusBar));

    EXPECT_TRUE(frame->RunCommand(kCmdViewToolbar));
    EXPECT_FALSE(frame->IsToolbarShown());
    EXPECT_FALSE(Checked(kCmdViewToolbar));
    // Coordinates grow downwards, so the view gains the toolbar's room by its top edge getting
    // smaller, and below it gains the status bar's by its bottom edge getting larger.
    EXPECT_EQ(view->GetTop(), top - CFrameWnd::kToolbarHeight);
    EXPECT_TRUE(frame->RunCommand(kCmdViewStatusBar));
    EXPECT_FALSE(frame->GetStatusBar()->IsVisible());
    EXPECT_FALSE(Checked(kCmdViewStatusBar));
    EXPECT_EQ(view->GetBottom(), bottom + cJXStatusBar::kHeight);

    // The same two commands run again must undo themselves exactly, down to the view's first
    // edges.
    EXPECT_TRUE(frame->RunCommand(kCmdViewToolbar));
    EXPECT_TRUE(frame->RunCommand(kCmdViewStatusBar));
    EXPECT_TRUE(Checked(kCmdViewToolbar));
    EXPECT_TRUE(frame->GetStatusBar()->IsVisible());
    EXPECT_EQ(view->GetTop(), top);
    EXPECT_EQ(view->GetBottom(), bottom);
}

TEST_F(FrameCommandsTest, AToolbarButtonIsGreyedExactlyWhileItsCommandIsGreyedOnTheMenu) {
    // Nothing the frame shows can be cut, copied or pasted; the rest is offered.
    const struct {
        uint32_t command;
        bool offered;
    } buttons[] = {{kCmdFileNew, true},    {kCmdEditCut, false},  {kCmdEditCopy, false},
                   {kCmdEditPaste, false}, {kCmdFilePrint, true}, {kCmdNewResEditWindow, true}};
    for (const auto& b : buttons) {
        // ASSERT, because the next line uses the button through this pointer.
        ASSERT_NE(frame->GetToolButton(b.command), nullptr) << b.command;
        EXPECT_EQ(frame->GetToolButton(b.command)->IsEnabled(), b.offered) << b.command;
    }

    // The menu offers Cut: the next message of the desktop brings the button along (its look in
    // pixels: CheckBoxLookTest); greyed again, it follows again.
    MSG message{};
    // The message only prompts the update; the greying itself was changed directly on the menu,
    // which tells the button nothing.
    message.hwnd = host::EditorDesktopWindow();
    message.message = WM_MOUSEMOVE;
    // Both directions are tried, so a button that could only be enabled, or only greyed, would
    // fail.
    for (const bool offered : {true, false}) {
        SetGreyed(kCmdEditCut, !offered);
        gEditorApp->PreTranslateMessage(&message);
        EXPECT_EQ(frame->GetToolButton(kCmdEditCut)->IsEnabled(), offered);
    }
    // So does a command run from the toolbar or the menu.
    SetGreyed(kCmdEditCopy, false);
    // No message is passed on here, so the Copy button can have changed only through running a
    // command. The status bar's command is run a second time below to bring the bar back.
    EXPECT_TRUE(frame->RunCommand(kCmdViewStatusBar));
    EXPECT_TRUE(frame->GetToolButton(kCmdEditCopy)->IsEnabled());
    EXPECT_TRUE(frame->RunCommand(kCmdViewStatusBar));
}

TEST_F(FrameCommandsTest, SaveAsksForAFileOnceAndSaveAsEveryTime) {
    TempFolder temp;
    const std::string first = (temp.Path() / "first.zrp").string();
    const std::string second = (temp.Path() / "second.zrp").string();
    // The answers are handed out in order, one for each file dialog: the first to Save, the second
    // to Save As.
    host::headless::ScriptFileDialogAnswers({first, second});
    CDocument* document = gEditorApp->GetDocument();

    EXPECT_TRUE(frame->RunCommand(kCmdFileSave));
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(document->GetPathName(), first);
    // With the file removed, finding it again proves that the second Save really wrote to the
    // remembered path. The count of one dialog proves that it didn't ask.
    std::filesystem::remove(first);
    EXPECT_TRUE(frame->RunCommand(kCmdFileSave));
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(host::headless::FileDialogs().size(), 1u);

    EXPECT_TRUE(frame->RunCommand(kCmdFileSaveAs));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(document->GetPathName(), second);
    // ASSERT, since the entry at index 1 is read next.
    ASSERT_EQ(host::headless::FileDialogs().size(), 2u);
    EXPECT_TRUE(host::headless::FileDialogs()[1].save);
    EXPECT_EQ(host::headless::FileDialogs()[1].title, "Save As");
    // None of the editor's own dialogs came up, so no save ended in an alert.
    EXPECT_TRUE(driver.Started().empty());

    // New forgets the file: the next Save asks again (here cancelled, keeping nothing).
    EXPECT_TRUE(frame->RunCommand(kCmdFileNew));
    EXPECT_EQ(document->GetPathName(), "");
    EXPECT_TRUE(frame->RunCommand(kCmdFileSave));
    // Both scripted answers are used up, so this third dialog counts as cancelled. The command
    // still answers true: it was handled, though nothing was saved.
    EXPECT_EQ(host::headless::FileDialogs().size(), 3u);
    EXPECT_EQ(document->GetPathName(), "");
}

TEST_F(FrameCommandsTest, SavingIntoAMissingFolderNamesTheFileInAnAlert) {
    TempFolder temp;
    // The folder "missing" is never created, so the file can't be created either.
    const std::string missing = (temp.Path() / "missing" / "scenario.zrp").string();
    host::headless::ScriptFileDialogAnswers({missing});
    // The dialog runs inside RunCommand, so what to record and how to answer must be set up
    // beforehand.
    driver.Record({kControlMessage});
    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFileSaveAs));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert}));
    EXPECT_EQ(driver.ShownText(0, kControlMessage), "Cannot create the file \"" + missing + "\".");
    // A failed save must not leave its path with the document, or the next Save would write there
    // without asking.
    EXPECT_EQ(gEditorApp->GetDocument()->GetPathName(), "");
}

TEST_F(FrameCommandsTest, APathLongerThanTheDialogTakesIsSaidNamingTheLimitAndNothingIsSaved) {
    TempFolder temp;
    // The file name alone has 304 characters, so the path passes the limit of 259 wherever the
    // temporary folder lies.
    const std::string tooLong = (temp.Path() / (std::string(300, 'n') + ".zrp")).string();
    host::headless::ScriptFileDialogAnswers({tooLong});
    driver.Record({kControlMessage});
    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFileSaveAs));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert}));
    // The number in the message is the length of the whole path, folder included.
    EXPECT_EQ(driver.ShownText(0, kControlMessage),
              "The path chosen is too long: it has " + std::to_string(tooLong.size()) +
                  " characters, and the editor takes at most 259. Nothing was opened or saved.");
    EXPECT_EQ(gEditorApp->GetDocument()->GetPathName(), "");
    // The folder is still empty, so nothing was written under a shortened name either.
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

TEST_F(FrameCommandsTest, AHouseNamePast255CharactersIsSaidAndCut) {
    struct Game : IEditorGameHost {
        void HoldGame() override {}
        void ReleaseGame() override {}
        std::string ScenarioFolder() override { return {}; }
        bool GetHouseName(int32_t* number, std::string* name) override {
            *number = 2;
            *name = "Old";
            return true;
        }
        bool SetHouseName(const std::string& name) override {
            names.push_back(name);
            return true;
        }
        std::vector<std::string> names;
    } game;
    // The host is a local object known by its address, so it is taken away again below, before it
    // goes out of scope.
    SetEditorGameHost(&game);
    driver.Record({kControlMessage});
    // Three dialogs are answered in advance. The first command uses two, the entry of 300
    // characters and the alert; the second uses only the entry of 255.
    driver.Next({TypeInto(kControlStringEdit, std::string(300, 'h')), ClickOn(kControlOk)});
    driver.Next({ClickOn(kControlOk)});
    driver.Next({TypeInto(kControlStringEdit, std::string(255, 'k')), ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdSetHouseName));
    EXPECT_TRUE(frame->RunCommand(kCmdSetHouseName));
    SetEditorGameHost(nullptr);
    // No alert follows the second entry: a name of exactly 255 characters is still within the
    // limit.
    EXPECT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogGetString, kDialogAlert, kDialogGetString}));
    EXPECT_EQ(driver.ShownText(1, kControlMessage),
              "A house name has at most 255 characters: the name is cut to its first 255.");
    // The 300 characters arrive as their first 255, after the alert is confirmed; the name at the
    // limit arrives whole.
    EXPECT_EQ(game.names, (std::vector<std::string>{std::string(255, 'h'), std::string(255, 'k')}));
}

TEST_F(FrameCommandsTest, OpenOffersTheChosenFileToTheDocumentWhichTakesNone) {
    TempFolder temp;
    const std::filesystem::path scenario = temp.Path() / "scenario.zrp";
    // The temporary stream creates the file and closes it at the end of the statement, before the
    // editor is asked to open it.
    std::ofstream(scenario) << "";
    host::headless::ScriptFileDialogAnswers({scenario.string()});
    EXPECT_TRUE(frame->RunCommand(kCmdFileOpen));
    ASSERT_EQ(host::headless::FileDialogs().size(), 1u);
    // Open must bring up the opening kind of file dialog, not the saving one.
    EXPECT_FALSE(host::headless::FileDialogs()[0].save);
    EXPECT_EQ(host::headless::FileDialogs()[0].answer, scenario.string());
    // The one scripted answer went to the command above, so nothing is left for this dialog.
    EXPECT_FALSE(gEditorApp->OnFileOpen());  // cancelled: nothing chosen
}

TEST_F(FrameCommandsTest, HelpSaysThereIsNothingForIt) {
    struct Case {
        uint32_t command;
        const char* message;
    };
    const std::vector<Case> cases = {
        {kCmdHelpIndex, "No help file is installed for Orvex."},
        {kCmdHelp, "No help file is installed for Orvex."},
        {kCmdContextHelp, "No help file is installed for Orvex."},
        {kCmdDefaultHelp, "No help file is installed for Orvex."},
    };
    // Recording is set once for all the cases, while each alert needs its own click on OK, queued
    // inside the loop.
    driver.Record({kControlMessage});
    for (size_t i = 0; i < cases.size(); ++i) {
        driver.Next({ClickOn(kControlOk)});
        EXPECT_TRUE(frame->RunCommand(cases[i].command)) << cases[i].command;
        // The dialogs add up over the loop, so after case i there must be i + 1: exactly one alert
        // for each command. ShownText then reads the newest by its index.
        ASSERT_EQ(driver.Started().size(), i + 1);
        EXPECT_EQ(driver.ShownText(i, kControlMessage), cases[i].message) << cases[i].command;
    }
}

TEST_F(FrameCommandsTest, AboutShowsTheNameVersionAndCredits) {
    driver.Record({kControlAboutVersion, kControlAboutPurpose, kControlAboutCredits});
    // The Return key alone must close the dialog. Its texts are recorded while it is up, so they
    // can be compared after it has gone.
    driver.Next({Press(VK_RETURN)});
    EXPECT_TRUE(frame->RunCommand(kCmdAppAbout));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAbout}));
    EXPECT_EQ(driver.ShownText(0, kControlAboutVersion), "Orvex Version 1.0");
    EXPECT_EQ(driver.ShownText(0, kControlAboutPurpose), "The behaviour editor of Tovis");
    EXPECT_EQ(driver.ShownText(0, kControlAboutCredits), "Written by the Tovis developers");
}

}  // namespace
