// The generic dialog: what it needs to be created, which frame bitmap it owns, where its caption goes,
// how its controls' notifications reach the panel's callback or end a modal run, and dragging.
#include "framework/gfx/controls/cJXWinGenDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/gfx/tests/WinTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "host/Windows.h"

namespace {

// A buffer that tells when it is deleted.
class WatchedBuffer : public cJXBuffer {
public:
    explicit WatchedBuffer(bool* deleted) : mDeleted(deleted) {
        Init(30, 30, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
    }
    ~WatchedBuffer() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

struct Notified {
    int32_t code;
    uintptr_t control;
    uintptr_t data;
};
std::vector<Notified> gNotified;

int32_t RecordNotify(int32_t code, uintptr_t control, uintptr_t data) {
    gNotified.push_back(Notified{code, control, data});
    return 0;
}

LRESULT QuietMainProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// A root of 640 x 480, a framework with its font system, a main window to post to, and a look with
// the caption font and a frame bitmap of 3 x 3 cells.
class GenDlgTest : public WinMgrTest {
protected:
    void SetUp() override {
        StartTestDirectDraw();
        WinMgrTest::SetUp();
        gFrameWork = CreateFrameWork();
        gFrameWork->GetFontSystem()->Init();
        WNDCLASSA wc{};
        wc.lpfnWndProc = QuietMainProc;
        wc.lpszClassName = "GenDlgTestMain";
        RegisterClassA(&wc);
        gMainWindowHandle =
            CreateWindowExA(0, "GenDlgTestMain", "", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        look = GetWinCtrlMgr();
        look->Init();
        cJXBuffer probe;
        probe.Init(1, 1, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
        white = probe.MakeColor(255, 255, 255);
        look->SetFont(kLookFontCaption, gFrameWork->GetFontSystem()->GetFont(1, 16, 0, white));
        look->SetBitmap(kLookBitmapDialogFrame, new WatchedBuffer(&lookFrameGone), false);
        gNotified.clear();
    }
    void TearDown() override {
        look->Shutdown();
        WinMgrTest::TearDown();
        DestroyWindow(gMainWindowHandle);
        gMainWindowHandle = nullptr;
        UnregisterClassA("GenDlgTestMain", nullptr);
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        StopTestDirectDraw();
    }

    // The mouse events the recording windows received since the last call.
    static std::vector<std::string> MouseLog() {
        std::vector<std::string> mouse;
        for (const std::string& line : TakeLog()) {
            if (line.find(" down") != std::string::npos || line.find(" up") != std::string::npos ||
                line.find(" move") != std::string::npos)
                mouse.push_back(line);
        }
        return mouse;
    }

    cJXWinGenDlg* AddDialog(int32_t style, JXRect rect, cIJXWin* parent = nullptr) {
        auto* dialog = new cJXWinGenDlg(style);
        dialog->SetRect(rect);
        EXPECT_TRUE((parent != nullptr ? parent : root)->AddChild(dialog));
        return dialog;
    }

    cJXWinCtrlMgr* look = nullptr;
    bool lookFrameGone = false;
    uint16_t white = 0;
};

TEST_F(GenDlgTest, CreateNeedsAFrameBitmapForFramedStylesAndAlwaysTheCaptionFont) {
    const struct Case {
        int32_t style;
        bool ownBitmap;
        bool lookFrame;
        bool captionFont;
        bool created;
    } cases[] = {
        {cJXWinGenDlg::kFrameNine, false, true, true, true},   {cJXWinGenDlg::kFrameNine, false, false, true, false},
        {cJXWinGenDlg::kFrameWhole, false, true, true, false}, {cJXWinGenDlg::kFrameWhole, true, false, true, true},
        {cJXWinGenDlg::kFramePlain, false, false, true, true}, {cJXWinGenDlg::kFramePlain, false, true, false, false},
    };
    for (const Case& c : cases) {
        look->Shutdown();
        look->Init();
        if (c.lookFrame)
            look->SetBitmap(kLookBitmapDialogFrame, new WatchedBuffer(&lookFrameGone), false);
        if (c.captionFont)
            look->SetFont(kLookFontCaption, gFrameWork->GetFontSystem()->GetFont(1, 16, 0, white));
        auto* dialog = new cJXWinGenDlg(c.style);
        dialog->SetRect(JXRect{10, 10, 110, 90});
        bool ownGone = false;
        if (c.ownBitmap)
            dialog->SetFrameBitmap(new WatchedBuffer(&ownGone));
        EXPECT_EQ(root->AddChild(dialog), c.created) << c.style << c.lookFrame << c.captionFont;
        EXPECT_EQ(dialog->IsCreated(), c.created);
        gWinMgr->DestroyWindow(dialog);
        EXPECT_EQ(ownGone, c.ownBitmap);
    }
}

TEST_F(GenDlgTest, ANineCellDialogBorrowsTheLookFrameEachTimeAndOwnsOnlyItsOwn) {
    cJXWinGenDlg* dialog = AddDialog(cJXWinGenDlg::kFrameNine, JXRect{10, 10, 110, 90});
    cIJXBuffer* lookFrame = look->GetBitmap(kLookBitmapDialogFrame);
    EXPECT_EQ(dialog->GetFrameBitmap(), lookFrame);
    EXPECT_FALSE(dialog->IsFrameBitmapOwned());
    EXPECT_NE(dialog->GetOwnBuffer(), nullptr);
    JXRect margins{};
    dialog->GetMargins(&margins);
    EXPECT_EQ(margins.left + margins.top + margins.right + margins.bottom, 24);
    EXPECT_TRUE(dialog->Destroy());
    EXPECT_EQ(dialog->GetFrameBitmap(), nullptr);
    EXPECT_EQ(dialog->GetOwnBuffer(), nullptr);
    EXPECT_TRUE(dialog->Create());
    EXPECT_EQ(dialog->GetFrameBitmap(), lookFrame);
    EXPECT_FALSE(lookFrameGone);

    bool firstGone = false;
    bool secondGone = false;
    dialog->SetFrameBitmap(new WatchedBuffer(&firstGone));
    dialog->SetFrameBitmap(new WatchedBuffer(&secondGone));
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(dialog->IsFrameBitmapOwned());
    // Found by its own interface, not as a window; the last reference deletes it.
    void* found = nullptr;
    EXPECT_FALSE(dialog->QueryInterface(kIID_cIJXWin, &found));
    ASSERT_TRUE(dialog->QueryInterface(kIID_cIJXWinGenDlg, &found));
    EXPECT_EQ(found, static_cast<cIJXWinGenDlg*>(dialog));
    static_cast<cIJXWinGenDlg*>(found)->Release();
    EXPECT_TRUE(secondGone);
    EXPECT_FALSE(lookFrameGone);
}

// Counts the caption font's white pixels of a buffer inside a rectangle.
int32_t WhitePixels(cIJXBuffer* buffer, JXRect area, uint16_t white) {
    int32_t count = 0;
    buffer->LockColor(kJXLockPixels);
    for (int32_t y = std::max(0, area.top); y < area.bottom; ++y) {
        for (int32_t x = std::max(0, area.left); x < area.right; ++x)
            count += buffer->GetPixel(x, y) == white ? 1 : 0;
    }
    buffer->UnlockColor(kJXLockPixels);
    return count;
}

TEST_F(GenDlgTest, TheCaptionBandLiesOnTheDialogAlsoInAnAncestorsBuffer) {
    // A panel with a buffer of its own; the dialog, given its own frame, draws into the panel's buffer.
    RecordingWin* panel = MakeChild(root, "panel", JXRect{0, 0, 300, 200});
    ASSERT_TRUE(panel->UseOwnBuffer(true));
    auto* dialog = new cJXWinGenDlg(cJXWinGenDlg::kFrameNine);
    bool gone = false;
    dialog->SetFrameBitmap(new WatchedBuffer(&gone));
    dialog->SetRect(JXRect{100, 60, 260, 160});
    dialog->SetCaption(cQLString("Caption"));
    ASSERT_TRUE(panel->AddChild(dialog));
    ASSERT_EQ(dialog->GetOwnBuffer(), nullptr);
    cIJXBuffer* buffer = panel->GetOwnBuffer();
    ASSERT_TRUE(buffer->LockColor(kJXLockFill));
    buffer->FillAll(0, nullptr);
    buffer->UnlockColor(kJXLockFill);
    EXPECT_TRUE(dialog->Paint());
    // A 16-pixel line centred on the 6-pixel band starts 5 pixels above the dialog's top edge.
    EXPECT_GT(WhitePixels(buffer, JXRect{100, 55, 260, 80}, white), 20);
    EXPECT_EQ(WhitePixels(buffer, JXRect{0, 0, 100, 60}, white), 0);
    EXPECT_EQ(WhitePixels(buffer, JXRect{0, 0, 300, 55}, white), 0);
    gWinMgr->DestroyWindow(panel);
    EXPECT_TRUE(gone);
}

TEST_F(GenDlgTest, ClicksReachTheCallbackOrEndTheModalRunAndOtherCodesAlwaysPass) {
    cJXWinGenDlg* dialog = AddDialog(cJXWinGenDlg::kFramePlain, JXRect{10, 10, 310, 210});
    cIJXWin* made = dialog->CreatePushButton(JXRect{10, 10, 90, 34}, cQLString("Made"));
    cIJXWin* check = dialog->CreateCheck(JXRect{10, 40, 90, 60}, cQLString("Check"));
    cIJXWin* own = look->CreatePushButton(0, cQLString("Own"));
    ASSERT_TRUE(dialog->AddChild(own));
    cIJXWin* stranger = MakeChild(root, "stranger", JXRect{0, 0, 5, 5});
    ASSERT_NE(made->GetID(), 0u);
    ASSERT_NE(check->GetID(), made->GetID());
    auto param = [](cIJXWin* window) { return reinterpret_cast<uintptr_t>(window); };

    // Without a callback every notification is dropped.
    EXPECT_FALSE(dialog->OnNotify(kJXNotifyClicked, param(made)));
    dialog->SetNotifyCallback(RecordNotify, 42);
    EXPECT_FALSE(dialog->OnNotify(kJXNotifyClicked, param(made)));
    EXPECT_FALSE(dialog->OnNotify(kJXNotifyClicked, param(stranger)));  // not a child: ignored
    cIJXWin* inner = static_cast<cJXWinCheck*>(check)->GetButton();
    EXPECT_FALSE(dialog->OnNotify(kJXNotifyClicked, param(inner)));  // the check box's button is not a child
    EXPECT_FALSE(dialog->OnNotify(14, param(stranger)));             // any other code passes
    ASSERT_EQ(gNotified.size(), 2u);
    EXPECT_EQ(gNotified[0].code, 1);
    EXPECT_EQ(gNotified[0].control, param(made));
    EXPECT_EQ(gNotified[0].data, 42u);
    EXPECT_EQ(gNotified[1].code, 14);
    EXPECT_EQ(gNotified[1].control, param(stranger));

    // A click of a child of id 0 ends the dialog's modal run with 0, without the callback.
    root->RemoveChild(dialog);
    gWinMgr->PostWinMessage(dialog, kJXEventNotify, kJXNotifyClicked, param(own), 0);
    EXPECT_EQ(gWinMgr->RunModal(root, dialog), 0);
    EXPECT_EQ(gNotified.size(), 2u);
    gWinMgr->DestroyWindow(dialog);
}

TEST_F(GenDlgTest, TheCallbackDataComesBackWholeWhenAControlIsClicked) {
    cJXWinGenDlg* dialog = AddDialog(cJXWinGenDlg::kFramePlain, JXRect{10, 10, 310, 210});
    cIJXWin* button = dialog->CreatePushButton(JXRect{10, 10, 90, 34}, cQLString("Press"));
    // A panel passes itself as the data, so a pointer must come back intact; so must a value whose every
    // high bit is set.
    const uintptr_t cases[] = {reinterpret_cast<uintptr_t>(dialog), ~uintptr_t{0} - 5};
    for (uintptr_t data : cases) {
        gNotified.clear();
        dialog->SetNotifyCallback(RecordNotify, data);
        // Pressed and let go inside the button; its click is posted to the dialog.
        Mouse(kJXEventMouseDownL, 50, 30);
        Mouse(kJXEventMouseUpL, 50, 30);
        gWinMgr->DeliverPostedMessages();
        ASSERT_EQ(gNotified.size(), 1u) << data;
        EXPECT_EQ(gNotified[0].code, static_cast<int32_t>(kJXNotifyClicked));
        EXPECT_EQ(gNotified[0].control, reinterpret_cast<uintptr_t>(button));
        EXPECT_EQ(gNotified[0].data, data);
    }
}

TEST_F(GenDlgTest, ADialogThatTakesTheMouseIsDraggedByItsGrabPointAndOthersPassPressesOn) {
    cJXWinGenDlg* dialog = AddDialog(cJXWinGenDlg::kFramePlain, JXRect{100, 50, 300, 200});
    // Without flag 32 the press goes on to the parent, in its coordinates.
    EXPECT_TRUE(Mouse(kJXEventMouseDownL, 110, 60));
    EXPECT_EQ(MouseLog(), std::vector<std::string>{"root downL 110,60"});
    Mouse(kJXEventMouseUpL, 110, 60);

    dialog->SetFlag(kJXWinTakesMouse, true);
    MouseLog();
    EXPECT_TRUE(Mouse(kJXEventMouseDownL, 110, 60));
    EXPECT_TRUE(dialog->TestFlag(kJXWinDragging));
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), dialog);
    const struct { int32_t x, y, left, top; } moves[] = {{150, 90, 140, 80}, {200, 120, 190, 110}, {20, 15, 10, 5}};
    for (const auto& m : moves) {
        Mouse(kJXEventMouseMove, m.x, m.y);
        EXPECT_EQ(dialog->GetLeft(), m.left);
        EXPECT_EQ(dialog->GetTop(), m.top);
    }
    // Released far outside: the capture brings the release to the dialog, and the drag ends.
    Mouse(kJXEventMouseUpL, 600, 400);
    EXPECT_FALSE(dialog->TestFlag(kJXWinDragging));
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
    Mouse(kJXEventMouseMove, 15, 10);
    EXPECT_EQ(dialog->GetLeft(), 10);
    EXPECT_TRUE(MouseLog().empty());  // nothing passed on to the root
}

}  // namespace
