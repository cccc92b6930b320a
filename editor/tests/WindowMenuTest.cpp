// The frame's Window menu lists the open editor windows, newest first, each under its caption, after New
// Object Browser, New Reference Window and the separator; a listed item brings its window to the front
// and its prompt is the caption. Editor windows close when the editor tells them to (4003), also as the
// editor stops, before the frame goes.
#include "editor/app/WindowMenu.h"

#include <functional>
#include <memory>
#include <vector>

#include "editor/app/CMainFrame.h"
#include "editor/app/COrvexApp.h"
#include "editor/base/FriendlyDialog.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/NewObjectDialog.h"
#include "editor/browsers/ObjectBrowserDialog.h"
#include "editor/browsers/ResEditDialog.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "framework/gfx/controls/cJXStatusBar.h"
#include "sim/tree/CommandCodes.h"

namespace {

using WindowMenuTest = EditorDialogTest;

// A modeless editor window of `kind` named `caption`, owned by itself.
FriendlyDialog* OpenWindow(int32_t kind, const std::string& caption,
                           FriendlyDialog::OnCloseCommand onClose = FriendlyDialog::OnCloseCommand::Close) {
    auto* window = new FriendlyDialog(kDialogGetString, kind, onClose);
    EXPECT_TRUE(window->Create());
    window->SetWindowText(caption);
    return window;
}

struct Item {
    uint32_t id;
    std::string text;
    bool operator==(const Item&) const = default;
};

std::vector<Item> WindowItems(HMENU bar) {
    std::vector<Item> items;
    HMENU popup = GetSubMenu(bar, 3);
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        char text[256] = {};
        GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back({GetMenuItemID(popup, i), text});
    }
    return items;
}

// The desktop's window that shows at (x, y).
cIJXWin* FrontAt(cIJXWin* desktop, int32_t x, int32_t y) {
    cIJXWin* found = desktop->ChildWindowFromPoint(x, y);
    while (found != nullptr && found->GetParent() != desktop)
        found = found->GetParent();
    return found;
}

uint32_t ListId(const FriendlyDialog* window) {
    return kCmdWindowListBase + static_cast<uint32_t>(window->GetSerial());
}

TEST_F(WindowMenuTest, OpeningListsTheEditorWindowsNewestFirstAfterTheMenusOwnItems) {
    CMainFrame* frame = gEditorApp->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    const uint32_t separator = GetMenuItemID(GetSubMenu(frame->GetMenu(), 3), 2);
    FriendlyDialog* browser = OpenWindow(kKindObjectBrowser, "Object Browser");
    Commander plainCommander;  // not a window: never listed
    FriendlyDialog* strings = OpenWindow(kKindStringResource, "Strings: Names");
    FriendlyDialog* outside = OpenWindow(kKindMainFrame + 1, "Not an editor kind");

    frame->OnInitMenu();
    EXPECT_EQ(WindowItems(frame->GetMenu()), (std::vector<Item>{{kCmdNewObjectBrowser, "New &Object Browser"},
                                                                {kCmdNewReferenceWindow, "New &Reference Window"},
                                                                {separator, ""},
                                                                {kCmdNewResEditWindow, "New Res&Edit Window"},
                                                                {ListId(strings), "Strings: Names"},
                                                                {ListId(browser), "Object Browser"}}));
    // Opened again after a window went: rebuilt, not added to.
    strings->DestroyWindow();
    frame->OnInitMenu();
    EXPECT_EQ(WindowItems(frame->GetMenu()).size(), 5u);
    EXPECT_EQ(WindowItems(frame->GetMenu()).back(), (Item{ListId(browser), "Object Browser"}));
    outside->DestroyWindow();
    browser->DestroyWindow();
}

TEST_F(WindowMenuTest, TheBrowsersAndFormsOfTheEditorAreListedToo) {
    CMainFrame* frame = gEditorApp->GetMainFrame();
    const struct {
        const char* what;
        std::function<FriendlyWindow*()> open;
    } windows[] = {
        {"object browser", [] { return ObjectBrowserDialog::Open(); }},
        {"new-object form", [] { return NewObjectDialog::Open(-1); }},
        {"resource browser", [] { return ResEditDialog::Show(); }},
    };
    for (const auto& w : windows) {
        FriendlyWindow* window = w.open();
        ASSERT_NE(window, nullptr) << w.what;
        ASSERT_NE(window->GetShownWindow(), nullptr) << w.what;
        const uint32_t id = kCmdWindowListBase + static_cast<uint32_t>(window->GetSerial());
        frame->OnInitMenu();
        const std::vector<Item> items = WindowItems(frame->GetMenu());
        ASSERT_EQ(items.size(), 5u) << w.what;
        EXPECT_EQ(items.back(), (Item{id, std::string(window->GetShownWindow()->GetCaption().GetCString())})) << w.what;
        EXPECT_FALSE(items.back().text.empty()) << w.what;
        EXPECT_TRUE(frame->RunCommand(id)) << w.what;
        auto* dialog = dynamic_cast<CDialog*>(window);
        ASSERT_NE(dialog, nullptr) << w.what;
        dialog->DestroyWindow();
    }
}

TEST_F(WindowMenuTest, AListedItemBringsItsWindowToTheFrontAndItsPromptIsTheCaption) {
    CMainFrame* frame = gEditorApp->GetMainFrame();
    FriendlyDialog* first = OpenWindow(kKindEditTree, "Tree: Idle");
    FriendlyDialog* second = OpenWindow(kKindReference, "Reference");
    // Both are centred on the desktop: the one in front is the one at the centre.
    cIJXWin* desktop = first->GetWindow()->GetParent();
    const int32_t x = first->GetWindow()->GetLeft() + first->GetWindow()->GetWidth() / 2;
    const int32_t y = first->GetWindow()->GetTop() + first->GetWindow()->GetHeight() / 2;
    EXPECT_EQ(FrontAt(desktop, x, y), second->GetWindow());

    EXPECT_TRUE(frame->RunCommand(ListId(first)));
    EXPECT_EQ(FrontAt(desktop, x, y), first->GetWindow());
    EXPECT_EQ(frame->GetMessageString(ListId(first)), "Tree: Idle");
    EXPECT_EQ(frame->GetMessageString(kCmdNewObjectBrowser), "Make a new Object Browser");
    EXPECT_EQ(frame->GetMessageString(kCmdAppAbout), "");

    // The highlighted item's prompt shows in the status bar until the menu closes.
    SendMessageA(host::EditorDesktopWindow(), WM_MENUSELECT, ListId(second), 1);
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), "Reference");
    SendMessageA(host::EditorDesktopWindow(), WM_MENUSELECT, kCmdNewReferenceWindow, 1);
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), "Make a new Reference Window");
    SendMessageA(host::EditorDesktopWindow(), WM_MENUSELECT, 0xFFFF0000u, 0);
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), "Ready");
    first->DestroyWindow();
    second->DestroyWindow();
}

TEST_F(WindowMenuTest, AWindowWhoseNumberMeetsAnEditorCommandIsNotListedAndNeverTakesTheCommand) {
    // Commanders are numbered across the whole game, so 33000 plus a window's number can be one of the
    // editor's own commands: make the next window's number meet the first such command still ahead.
    std::vector<std::unique_ptr<Commander>> fillers;
    fillers.push_back(std::make_unique<Commander>());
    uint32_t command = 0;
    for (uint32_t id : {kCmdNewResEditWindow, kCmdSaveAllBehaviors, kCmdShowModuleInspector, kCmdSetHouseName,
                        kCmdFileNew, kCmdAppAbout, kCmdViewStatusBar}) {
        if (id - kCmdWindowListBase > static_cast<uint32_t>(fillers.back()->GetSerial())) {
            command = id;
            break;
        }
    }
    ASSERT_NE(command, 0u) << "the commanders' numbers ran past the editor's commands";
    while (static_cast<uint32_t>(fillers.back()->GetSerial()) + 1 < command - kCmdWindowListBase)
        fillers.push_back(std::make_unique<Commander>());
    FriendlyDialog* window = OpenWindow(kKindObjectBrowser, "Object Browser");
    ASSERT_EQ(ListId(window), command);

    CMainFrame* frame = gEditorApp->GetMainFrame();
    frame->OnInitMenu();
    EXPECT_EQ(WindowItems(frame->GetMenu()).size(), 4u);
    EXPECT_EQ(FindListedWindow(command), nullptr);
    window->DestroyWindow();
}

TEST_F(WindowMenuTest, TheCloseCommandClosesEditorWindowsExceptThoseMadeToStay) {
    FriendlyDialog* browser = OpenWindow(kKindObjectBrowser, "Object Browser");
    FriendlyDialog* newObject = OpenWindow(kKindNewObject, "New Object", FriendlyDialog::OnCloseCommand::Stay);
    cIJXWin* browserWindow = browser->GetWindow();
    EXPECT_EQ(Commander::Broadcast(kCmdCloseEditorWindows, 0), 1);
    EXPECT_FALSE(gWinMgr->IsLiveWindow(browserWindow));
    EXPECT_NE(newObject->GetWindow(), nullptr);
    newObject->DestroyWindow();
}

// Records whether the frame still stood when the window was told to close.
class FrameWatcher : public FriendlyDialog {
public:
    explicit FrameWatcher(bool* frameStood)
        : FriendlyDialog(kDialogGetString, kKindEditBehavior), mFrameStood(frameStood) {}
    void OnClose() override {
        *mFrameStood = GetEditorFrame() != nullptr && gEditorApp != nullptr;
        FriendlyDialog::OnClose();
    }

private:
    bool* mFrameStood;
};

TEST_F(WindowMenuTest, StoppingTheEditorTellsItsWindowsToCloseWhileTheFrameStands) {
    bool frameStood = false;
    auto* watcher = new FrameWatcher(&frameStood);
    ASSERT_TRUE(watcher->Create());
    StopEditorInGame();
    EXPECT_TRUE(frameStood);
}

}  // namespace
