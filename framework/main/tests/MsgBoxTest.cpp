// The game-drawn message box: its layout for every button set, Enter and Escape, clicks on its buttons,
// dragging by the background, and the end of its modal run by a quit request.
#include "framework/gfx/controls/cJXWinMsgBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinDlgFullScreen.h"
#include "framework/gfx/controls/cJXWinText.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/VirtualKeys.h"

namespace {

class MsgBoxTest : public ControlTest {
protected:
    // The box's buttons, left to right.
    static std::vector<cJXWinPushBtn*> Buttons(cJXWinMsgBox* box) {
        std::vector<cJXWinPushBtn*> buttons;
        for (cIJXWin* child : box->GetChildren()) {
            if (auto* button = dynamic_cast<cJXWinPushBtn*>(child))
                buttons.push_back(button);
        }
        std::sort(buttons.begin(), buttons.end(),
                  [](cJXWinPushBtn* a, cJXWinPushBtn* b) { return a->GetLeft() < b->GetLeft(); });
        return buttons;
    }
    // Runs a new box modally with the input queued before it; its answer.
    static int32_t RunBox(uint32_t set, const std::function<void()>& queue) {
        queue();
        return cJXWinMsgBox::Run(new cJXWinMsgBox("Really?", "Title", set));
    }
};

TEST_F(MsgBoxTest, EachSetLaysOutItsButtonsCentredBelowTheMessage) {
    const struct Case {
        uint32_t set;
        std::vector<std::string> labels;
        std::vector<uint32_t> ids;
    } cases[] = {
        {kMsgBoxOk, {"Ok"}, {5}},
        {kMsgBoxOkCancel, {"Ok", "Cancel"}, {5, 2}},
        {kMsgBoxRetryCancel, {"Retry", "Cancel"}, {6, 2}},
        {kMsgBoxYesNo, {"Yes", "No"}, {7, 4}},
        {kMsgBoxYesNoCancel, {"Yes", "No", "Cancel"}, {7, 4, 2}},
        {kMsgBoxAbortRetryIgnore, {"Abort", "Retry", "Ignore"}, {1, 6, 3}},
        {6, {"Ok"}, {5}},                                 // no buttons would leave no way out: Ok
        {0x10000 | kMsgBoxYesNo, {"Yes", "No"}, {7, 4}},  // only the low 16 bits choose
    };
    for (const Case& c : cases) {
        auto* box = new cJXWinMsgBox("Really?", "Title", c.set);
        ASSERT_TRUE(root->AddChild(box));
        const std::vector<cJXWinPushBtn*> buttons = Buttons(box);
        ASSERT_EQ(buttons.size(), c.labels.size()) << c.set;
        const auto count = static_cast<int32_t>(buttons.size());
        const int32_t row = count * kButtonWidth + (count - 1) * cJXWinMsgBox::kGap;
        cJXWinText* caption = box->GetCaptionLabel();
        cJXWinText* message = box->GetMessageLabel();
        ASSERT_NE(caption, nullptr);
        const int32_t top = caption->GetHeight() + message->GetHeight() + 24;
        // The row is centred in the least width and moved by one gap; the box grows to hold it.
        const int32_t first = (cJXWinMsgBox::kLeastWidth - row) / 2 + cJXWinMsgBox::kGap;
        EXPECT_EQ(box->GetWidth() - cJXWinMsgBox::kGap, std::max(cJXWinMsgBox::kLeastWidth, first + row)) << c.set;
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(std::string(buttons[i]->GetCaption().GetCString()), c.labels[i]) << c.set;
            EXPECT_EQ(buttons[i]->GetID(), c.ids[i]) << c.set;
            EXPECT_EQ(buttons[i]->GetTop(), top) << c.set;
            EXPECT_EQ(buttons[i]->GetLeft(), first + i * (kButtonWidth + cJXWinMsgBox::kGap)) << c.set;
        }
        EXPECT_EQ(box->GetDefaultButton(), buttons.front()) << c.set;
        EXPECT_EQ(box->GetCancelButton(), buttons.back()) << c.set;
        EXPECT_EQ(box->GetHeight(), top + kButtonHeight + 8) << c.set;
        // The labels span the box less the gaps, the caption first.
        EXPECT_EQ(caption->GetLeft(), 8);
        EXPECT_EQ(caption->GetTop(), 8);
        EXPECT_EQ(message->GetTop(), caption->GetBottom() + 8);
        EXPECT_EQ(message->GetWidth(), box->GetWidth() - 16);
        // Centred on the root.
        EXPECT_EQ(box->GetLeft(), (640 - box->GetWidth()) / 2) << c.set;
        EXPECT_EQ(box->GetTop(), (480 - box->GetHeight()) / 2) << c.set;
        gWinMgr->DestroyWindow(box);
    }
}

TEST_F(MsgBoxTest, ALongMessageWidensTheBoxUntilItIsLessThanHalfAsHighAsWide) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "word ";
    auto* box = new cJXWinMsgBox(text.c_str(), "", kMsgBoxOk);
    ASSERT_TRUE(root->AddChild(box));
    const int32_t inside = box->GetWidth() - cJXWinMsgBox::kGap;
    EXPECT_GT(inside, cJXWinMsgBox::kLeastWidth);
    EXPECT_EQ((inside - cJXWinMsgBox::kLeastWidth) % 16, 0);
    cJXWinText* message = box->GetMessageLabel();
    // Laid out at the inside width, then narrowed by the two gaps.
    message->SetWidth(inside);
    message->FitToText();
    EXPECT_LT(message->GetHeight() * 2, inside);
    message->SetWidth(inside - 16);
    message->FitToText();
    EXPECT_GE(message->GetHeight() * 2, inside - 16);
    // Without a caption there is no caption label and the message starts at the top gap.
    EXPECT_EQ(box->GetCaptionLabel(), nullptr);
    EXPECT_EQ(box->GetMessageLabel()->GetLeft(), 8);
    EXPECT_EQ(box->GetMessageLabel()->GetTop(), 8);
    gWinMgr->DestroyWindow(box);
}

TEST_F(MsgBoxTest, AMessageOfSeveralLinesIsSizedToThemAndDrawsEachInsideTheBox) {
    const char* lines[] = {"Short", "A much longer second line of the message", "End"};
    auto* box = new cJXWinMsgBox("Short\nA much longer second line of the message\nEnd", "Title", kMsgBoxOk);
    ASSERT_TRUE(root->AddChild(box));
    cJXWinText* message = box->GetMessageLabel();
    cJXFont* font = message->GetFont();
    ASSERT_NE(font, nullptr);
    const int32_t lineHeight = font->GetLineHeight();
    const int32_t widest = font->MeasureText(lines[1], static_cast<int32_t>(std::strlen(lines[1])));
    EXPECT_GE(message->GetWidth(), widest);
    EXPECT_GE(message->GetHeight(), 3 * lineHeight);
    EXPECT_LE(message->GetRight(), box->GetWidth() - cJXWinMsgBox::kGap);
    EXPECT_LE(message->GetBottom(), box->GetDefaultButton()->GetTop());

    // The label breaks the text where it was written and nowhere else: each line as drawn is a whole
    // written line, and the three fill the label's text height.
    const int32_t textWidth = message->GetWidth() - 4;
    const std::string text = message->GetCaption().GetData();
    size_t start = 0;
    for (const char* line : lines) {
        const int32_t taken = font->FitChars(text.data() + start, static_cast<int32_t>(text.size() - start), textWidth);
        EXPECT_EQ(text.substr(start, std::strlen(line)), line);
        EXPECT_EQ(static_cast<size_t>(taken), std::min(std::strlen(line) + 1, text.size() - start)) << line;
        start += static_cast<size_t>(taken);
    }
    EXPECT_EQ(font->CountLines(text.data(), static_cast<int32_t>(text.size()), textWidth), 3);
    gWinMgr->DestroyWindow(box);
}

TEST_F(MsgBoxTest, EnterPressesTheLeftmostButtonAndEscapeTheRightmost) {
    const struct Case {
        uint32_t set;
        int32_t enter;
        int32_t escape;
    } cases[] = {
        {kMsgBoxOk, kMsgBoxOkAnswer, kMsgBoxOkAnswer},
        {kMsgBoxOkCancel, kMsgBoxOkAnswer, kMsgBoxCancel},
        {kMsgBoxRetryCancel, kMsgBoxRetry, kMsgBoxCancel},
        {kMsgBoxYesNo, kMsgBoxYes, kMsgBoxNo},
        {kMsgBoxYesNoCancel, kMsgBoxYes, kMsgBoxCancel},
        {kMsgBoxAbortRetryIgnore, kMsgBoxAbort, kMsgBoxIgnore},
        {7, kMsgBoxOkAnswer, kMsgBoxOkAnswer},
    };
    for (const Case& c : cases) {
        // Other keys are swallowed: the box stays until Enter or Escape.
        EXPECT_EQ(RunBox(c.set,
                         [] {
                             QueueKey('A');
                             QueueKey(VK_RETURN);
                         }),
                  c.enter)
            << c.set;
        EXPECT_EQ(RunBox(c.set, [] { QueueKey(VK_ESCAPE); }), c.escape) << c.set;
        EXPECT_EQ(gWinMgr->GetModalWindow(), nullptr);
        EXPECT_EQ(root->GetChildCount(), 0);
    }
}

TEST_F(MsgBoxTest, AClickOnAButtonAnswersItsIdAndTheBackgroundDragsTheBox) {
    // Where the boxes of this set come to stand: one made and measured beforehand.
    auto* probe = new cJXWinMsgBox("Really?", "Title", kMsgBoxYesNoCancel);
    ASSERT_TRUE(root->AddChild(probe));
    std::vector<JXRect> places;
    for (cJXWinPushBtn* button : Buttons(probe))
        places.push_back(*button->GetGlobalRectPtr());
    const JXRect frame = *probe->GetGlobalRectPtr();
    gWinMgr->DestroyWindow(probe);

    const int32_t answers[] = {kMsgBoxYes, kMsgBoxNo, kMsgBoxCancel};
    for (size_t i = 0; i < places.size(); ++i) {
        const JXRect& r = places[i];
        EXPECT_EQ(RunBox(kMsgBoxYesNoCancel, [&] { QueueClick((r.left + r.right) / 2, (r.top + r.bottom) / 2); }),
                  answers[i]);
    }

    // A press on the background drags the box by 30, 20; then Enter.
    auto* box = new cJXWinMsgBox("Really?", "Title", kMsgBoxYesNoCancel);
    host::headless::QueueInput(MSG{gMainWindowHandle, WM_LBUTTONDOWN, MK_LBUTTON,
                                   MAKELPARAM(static_cast<WORD>(frame.left + 2), static_cast<WORD>(frame.top + 2)), 0});
    QueueMove(frame.left + 32, frame.top + 22, true);
    host::headless::QueueInput(MSG{gMainWindowHandle, WM_LBUTTONUP, 0,
                                   MAKELPARAM(static_cast<WORD>(frame.left + 32), static_cast<WORD>(frame.top + 22)),
                                   0});
    QueueKey(VK_RETURN);
    box->AddRef();  // kept past the run to read where it went
    EXPECT_EQ(cJXWinMsgBox::Run(box), kMsgBoxYes);
    EXPECT_EQ(box->GetLeft(), frame.left + 30);
    EXPECT_EQ(box->GetTop(), frame.top + 20);
    EXPECT_FALSE(box->TestFlag(kJXWinDragging));
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
    box->Release();
}

TEST_F(MsgBoxTest, AQuitRequestEndsTheRunAsIfNothingWasPressedAndReachesTheOuterLoop) {
    EXPECT_EQ(RunBox(kMsgBoxOkCancel, [] { PostQuitMessage(3); }), kMsgBoxNoAnswer);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MsgBoxTest, TheEdgesAreShadesOfTheBaseColourClampedPerChannel) {
    auto* box = new cJXWinMsgBox("text", kMsgBoxOk);
    EXPECT_EQ(box->GetBaseColor(), box->MakeColor(188, 188, 188));
    EXPECT_EQ(box->GetCaption().GetLength(), 0u);
    box->SetBaseColor(250, 10, 128);
    EXPECT_EQ(box->GetBaseColor(), box->MakeColor(250, 10, 128));
    EXPECT_EQ(box->GetLightColor(), box->MakeColor(255, 50, 168));
    EXPECT_EQ(box->GetDarkColor(), box->MakeColor(210, 0, 88));
    EXPECT_EQ(box->GetTitleColor(), box->GetBaseColor());
    ASSERT_TRUE(root->AddChild(box));
    EXPECT_EQ(box->GetUserValue(), box->GetBaseColor());
    gWinMgr->DestroyWindow(box);
    EXPECT_STREQ(cJXWinMsgBox::GetButtonLabel(kMsgBoxOkAnswer), "Ok");
    EXPECT_EQ(cJXWinMsgBox::GetButtonLabel(8), nullptr);
}

TEST_F(MsgBoxTest, ADialogHandsAKeyToTheChildWithThatHotKeyAndEndsItsRunWithAResult) {
    auto* dialog = new cJXWinDlg();
    dialog->SetRect(JXRect{100, 100, 300, 200});
    auto* plain = MakeChild(dialog, "plain", JXRect{0, 0, 10, 10});
    auto* keyed = MakeChild(dialog, "keyed", JXRect{20, 0, 30, 10});
    keyed->SetHotKey(keyed->MakeHotKey('K', 2));
    ASSERT_TRUE(root->AddChild(dialog));
    TakeLog();
    EXPECT_TRUE(dialog->OnKeyDown('K', 2));
    EXPECT_EQ(gWinMgr->GetFocusWindow(), keyed);
    EXPECT_FALSE(dialog->OnKeyDown('K', 0));  // other modifiers: no child, and not passed on
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"keyed focus+", "keyed keydown 75/2"}));
    EXPECT_NE(plain, nullptr);
    // The result of a run comes from EndModal; the end of another dialog leaves this run going.
    root->RemoveChild(dialog);
    auto* other = new cJXWinDlg();
    other->EndModal(5);
    dialog->EndModal(42);
    EXPECT_EQ(gWinMgr->RunModal(root, dialog), 42);
    gWinMgr->DestroyWindow(dialog);
    delete other;
}

TEST_F(MsgBoxTest, AFullScreenDialogCoversTheRootAndTheSplashEndsAtAnyKeyOrClick) {
    for (const bool key : {true, false}) {
        auto* splash = new cJXWinDlgSplash();
        EXPECT_EQ(splash->GetWidth(), 640);
        EXPECT_EQ(splash->GetHeight(), 480);
        EXPECT_TRUE(splash->TestFlag(cJXWinDlgFullScreen::kFullScreenFlag));
        if (key)
            QueueKey('X');
        else
            QueueClick(300, 200);
        EXPECT_EQ(gWinMgr->RunModal(root, splash), 0);
        gWinMgr->DestroyWindow(splash);
    }
    auto* screen = new cJXWinDlgFullScreen();
    const cQLString name("Title");
    screen->SetName(&name);
    EXPECT_EQ(screen->GetName(), "Title");
    screen->SetName(nullptr);
    EXPECT_EQ(screen->GetName().GetLength(), 0u);
    delete screen;
}

}  // namespace
