// One click does one thing in every drawn pop-up: the release of the press that opens a message box, a
// drop-down list or the file chooser presses nothing in it, even where it opens under the pointer; and a
// press that closes a drop-down or the chooser keeps its release from the window under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/controls/FileChooser.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/Files.h"
#include "host/VirtualKeys.h"
#include "host/testing/TempFolder.h"

namespace {

const std::vector<std::string> kNames = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"};

// A panel over the root: its press opens the pop-up, as the game's and the editor's controls do, and it
// counts the presses and releases that reach it.
class Opener : public cJXWin {
public:
    bool OnMouseDownL(int32_t, int32_t, uint32_t) override {
        ++presses;
        if (open) {
            const auto run = std::move(open);
            open = nullptr;
            answer = run();
        }
        return true;
    }
    bool OnMouseUpL(int32_t, int32_t, uint32_t) override {
        ++releases;
        return true;
    }
    std::function<std::string()> open;
    std::string answer;
    int presses = 0;
    int releases = 0;
};

// Queues its key once the pop-up has handled the input queued before (its paints come from the modal
// loops' idle steps), so that what the release did is done before the key comes.
class LaterKey : public cJXWin {
public:
    bool Paint() override {
        if (key != 0)
            ControlWindows::QueueKey(key);
        key = 0;
        Invalidate();
        return true;
    }
    UINT key = 0;
};

class OneClickTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        for (const char* name : {"a.txt", "b.txt"})
            std::ofstream(folder.Path() / name) << "x";
        host::ForgetDirectoryListings();
        opener = new Opener();
        opener->SetRect(JXRect{0, 0, 640, 480});
        ASSERT_TRUE(root->AddChild(opener));
        later = new LaterKey();
        later->SetRect(JXRect{0, 0, 1, 1});
        ASSERT_TRUE(root->AddChild(later));
    }
    void TearDown() override {
        FileChooser::SetStartHook(nullptr);
        ControlTest::TearDown();
    }

    static JXPoint Middle(const JXRect& r) { return JXPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    static void QueuePress(JXPoint at) {
        host::headless::QueueInput(MSG{gMainWindowHandle, WM_LBUTTONDOWN, MK_LBUTTON,
                                       MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)), 0});
    }
    static void QueueRelease(JXPoint at) {
        host::headless::QueueInput(
            MSG{gMainWindowHandle, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)), 0});
    }
    // A press at `at`, handled at once, with the input queued before it handled in the pop-up it opens.
    static void Press(JXPoint at) { Mouse(kJXEventMouseDownL, at.x, at.y); }

    // The message box's buttons on the root, left to right (where every box of the set stands).
    std::vector<JXPoint> BoxButtons(uint32_t set) {
        auto* probe = new cJXWinMsgBox("Really?", "Title", set);
        EXPECT_TRUE(root->AddChild(probe));
        std::vector<JXPoint> points;
        for (cIJXWin* child : probe->GetChildren()) {
            if (dynamic_cast<cJXWinPushBtn*>(child) != nullptr)
                points.push_back(Middle(*child->GetGlobalRectPtr()));
        }
        gWinMgr->DestroyWindow(probe);
        std::sort(points.begin(), points.end(), [](JXPoint a, JXPoint b) { return a.x < b.x; });
        return points;
    }
    static std::string RunBox(uint32_t set) {
        return std::to_string(cJXWinMsgBox::Run(new cJXWinMsgBox("Really?", "Title", set)));
    }

    // A drop-down at the foot of the root: its list, kept inside the root, opens over it, another row than
    // the chosen one under the box.
    cJXWinCombo* AddLowCombo() {
        auto* box = new cJXWinCombo(false);
        box->SetFont(look->GetFont(kLookFontControl));
        box->SetRect(JXRect{100, 440, 260, 460});
        box->SetDropRows(5);
        EXPECT_TRUE(opener->AddChild(box));
        for (const std::string& name : kNames)
            box->InsertItem(cQLString(name.c_str()), kJXListEnd);
        box->Select(0, false);
        return box;
    }
    static std::string Field(cJXWinCombo* box) { return box->GetEditField()->GetTextRef().GetCString(); }

    FileChooser::Request ChooserRequest() const {
        FileChooser::Request request;
        request.filter = std::string("Text files\0*.txt\0", 17);
        request.initialName = (folder.Path() / "a.txt").string();
        return request;
    }
    // Where the chooser's control stands on the root, and its list's row (its middle).
    JXPoint ChooserControl(uint32_t id) {
        JXPoint point{};
        FileChooser::SetStartHook([&](FileChooser& chooser) {
            point = Middle(*chooser.GetControl(id)->GetGlobalRectPtr());
            QueueKey(VK_ESCAPE);
        });
        FileChooser::Choose(root, ChooserRequest());
        FileChooser::SetStartHook(nullptr);
        return point;
    }
    JXPoint ChooserRow(int32_t row) {
        JXPoint point{};
        FileChooser::SetStartHook([&](FileChooser& chooser) {
            auto* list = static_cast<cJXListBoxWindow*>(chooser.GetControl(FileChooser::kList));
            const JXRect& r = *list->GetGlobalRectPtr();
            point = JXPoint{r.left + 20, r.top + 1 + row * list->GetRowHeight() + list->GetRowHeight() / 2};
            QueueKey(VK_ESCAPE);
        });
        FileChooser::Choose(root, ChooserRequest());
        FileChooser::SetStartHook(nullptr);
        return point;
    }

    TempFolder folder;
    Opener* opener = nullptr;
    LaterKey* later = nullptr;
};

// The press opens the pop-up over the point; its release there (the pointer not moved off it) is queued
// before it, and once they are handled the key that ends the pop-up without what the release would have
// pressed.
TEST_F(OneClickTest, TheReleaseOfThePressThatOpensAPopUpPressesNothingInIt) {
    const std::vector<JXPoint> okCancel = BoxButtons(kMsgBoxOkCancel);
    ASSERT_EQ(okCancel.size(), 2u);
    const JXPoint chooserOk = ChooserControl(FileChooser::kOk);
    const JXPoint chooserCancel = ChooserControl(FileChooser::kCancel);
    cJXWinCombo* combo = nullptr;
    const struct Case {
        const char* what;
        JXPoint at;
        UINT key;                           // ends the pop-up after the release
        std::function<std::string()> open;  // null: the drop-down, opened by the press itself
        std::string answer;                 // what the key gives: not what the release would
    } cases[] = {
        {"a message box over its Ok, ended by Escape", okCancel[0], VK_ESCAPE, [] { return RunBox(kMsgBoxOkCancel); },
         std::to_string(kMsgBoxCancel)},
        {"a message box over its Cancel, ended by Enter", okCancel[1], VK_RETURN,
         [] { return RunBox(kMsgBoxOkCancel); }, std::to_string(kMsgBoxOkAnswer)},
        {"the file chooser over its Ok, ended by Escape", chooserOk, VK_ESCAPE,
         [this] { return FileChooser::Choose(root, ChooserRequest()); }, ""},
        {"the file chooser over its Cancel, ended by Enter", chooserCancel, VK_RETURN,
         [this] { return FileChooser::Choose(root, ChooserRequest()); }, (folder.Path() / "a.txt").string()},
        {"a drop-down opened over its box, ended by Escape", JXPoint{150, 450}, VK_ESCAPE, nullptr, "Alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.open)
            combo = AddLowCombo();
        opener->open = c.open;
        // A window system may report the pointer where it stands once the pop-up is up.
        QueueMove(c.at.x, c.at.y, true);
        QueueRelease(c.at);
        later->key = c.key;
        Press(c.at);
        EXPECT_EQ(c.open ? opener->answer : Field(combo), c.answer);
        EXPECT_EQ(opener->releases, 0);
        EXPECT_TRUE(NothingQueued());
    }
    // The drop-down's list did open over the box: a release there after a move off its row chooses.
    QueueMove(150, 450 - 20, true);
    QueueMove(150, 450, true);
    QueueRelease(JXPoint{150, 450});
    Press(JXPoint{150, 450});
    EXPECT_NE(Field(combo), "Alpha");
    EXPECT_FALSE(combo->IsDropped());
}

// The press ends the pop-up; its release comes after the run is over (a user's click is slower than a
// frame) and reaches nothing; the next click reaches the window under it as ever.
TEST_F(OneClickTest, APressThatClosesAPopUpKeepsItsReleaseFromTheWindowBeneath) {
    const JXPoint fileRow = ChooserRow(1);  // the rows: [..], a.txt, b.txt
    cJXWinCombo* combo = AddLowCombo();
    const JXPoint beside{30, 30};
    const struct Case {
        const char* what;
        JXPoint opening;  // the opening press and its release
        JXPoint closing;  // the press that ends the pop-up
        bool doubleClick;
        std::function<std::string()> open;  // null: the drop-down
        std::string answer;
    } cases[] = {
        {"a drop-down closed by a press beside it", JXPoint{120, 450}, beside, false, nullptr, "Alpha"},
        {"the file chooser taking a file by a double click", beside, fileRow, true,
         [this] { return FileChooser::Choose(root, ChooserRequest()); }, (folder.Path() / "a.txt").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool dropDown = !c.open;
        opener->open = c.open;
        opener->presses = 0;
        opener->releases = 0;
        QueueRelease(c.opening);
        if (c.doubleClick)
            QueueClick(c.closing.x, c.closing.y);
        QueuePress(c.closing);
        Press(c.opening);
        EXPECT_EQ(dropDown ? Field(combo) : opener->answer, c.answer);
        EXPECT_TRUE(NothingQueued());
        EXPECT_EQ(opener->presses, dropDown ? 0 : 1);
        Mouse(kJXEventMouseUpL, c.closing.x, c.closing.y);
        EXPECT_EQ(opener->releases, 0);
        Mouse(kJXEventMouseDownL, beside.x, beside.y);
        Mouse(kJXEventMouseUpL, beside.x, beside.y);
        EXPECT_EQ(opener->presses, dropDown ? 1 : 2);
        EXPECT_EQ(opener->releases, 1);
    }
}

}  // namespace
