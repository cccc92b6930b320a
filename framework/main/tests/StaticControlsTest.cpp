// Static texts and bitmap windows: the text's extent and layout by alignment, passing input to the
// parent, and the bitmap window's size and ownership; the factories that make them.
#include "framework/gfx/controls/cJXWinText.h"

#include <gtest/gtest.h>

#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/cJXWinBMP.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/main/tests/ControlTestSupport.h"

namespace {

// Checks text labels and bitmap windows on the shared control fixture, which supplies the look,
// the root window and the input log. Expected text sizes are measured with the look's control
// font, so they follow that font instead of being fixed pixel numbers. Windows are made both
// directly and by the factories of the look and the dialog, and then added, painted, clicked or
// destroyed. Bitmaps report their deletion through a flag, which shows whether a window only
// borrowed a bitmap or deleted it.
class StaticControlsTest : public ControlTest {
protected:
    cJXFont* Font() { return look->GetFont(kLookFontControl); }
    int32_t Width(const char* text) { return Font()->MeasureText(text, static_cast<int32_t>(strlen(text))); }
};

// A buffer that tells when it is deleted.
class WatchedBitmap : public cJXBuffer {
public:
    // The flag must outlive the buffer, since the destructor writes through the pointer. Init runs
    // here so that the buffer has a size for a bitmap window to take over.
    WatchedBitmap(int32_t width, int32_t height, bool* deleted) : mDeleted(deleted) {
        Init(width, height, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
    }
    ~WatchedBitmap() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

TEST_F(StaticControlsTest, TheLooksTextIsOneTransparentLineFittedToItself) {
    auto* label = static_cast<cJXWinText*>(look->CreateText(12, cQLString("Hello there")));
    EXPECT_EQ(label->GetID(), 12u);
    EXPECT_EQ(label->GetFont(), Font());
    EXPECT_EQ(label->GetAlignment(), kJXTextAlignLeftMiddle);
    EXPECT_FALSE(label->TestFlags(kJXTextOpaque));
    EXPECT_FALSE(label->TestFlags(kJXTextWrap));
    JXRect size{};
    Font()->GetTextSize("Hello there", 11, &size);
    // Four pixels more than the measured text each way: the margin of 2 on either side that the
    // alignment test also finds.
    EXPECT_EQ(label->GetWidth(), size.right - size.left + 4);
    EXPECT_EQ(label->GetHeight(), size.bottom - size.top + 4);
    ASSERT_TRUE(root->AddChild(label));
    ASSERT_TRUE(label->UseOwnBuffer(true));
    EXPECT_TRUE(label->Paint());
}

TEST_F(StaticControlsTest, AlignmentPlacesTheTextRectangleAndWrappingCountsLines) {
    const int32_t line = Font()->GetLineHeight();
    auto* label = new cJXWinText();
    label->SetFont(Font());
    label->SetRect(JXRect{0, 0, 100, 10 * line});
    label->SetCaption(cQLString("one two three four five six seven eight nine ten"));
    const JXRect extent = label->TextExtent();
    // The wrap width is the window's 100 less a margin of 2 on either side.
    EXPECT_EQ(extent.right, 96);
    // 48 is the caption's length in characters and has to change with the caption.
    const int32_t lines = Font()->CountLines(label->GetCaption().GetCString(), 48, 96);
    EXPECT_GT(lines, 1);
    EXPECT_EQ(extent.bottom, lines * line);
    // Even: the rectangle within the margins; odd: centred on the height.
    label->SetAlignment(kJXTextAlignRight);
    EXPECT_EQ(label->GetTextRect().top, 2);
    EXPECT_EQ(label->GetTextRect().right, 98);
    label->SetAlignment(kJXTextAlignCentreMiddle);
    // With a line height of 16 and 3 lines, the top would be (160 - 48) / 2 = 56.
    EXPECT_EQ(label->GetTextRect().top, (10 * line - lines * line) / 2);
    // A new font alone does not lay the text out again.
    const JXRect before = label->GetTextRect();
    label->SetFont(nullptr);
    EXPECT_EQ(label->GetTextRect().top, before.top);
    EXPECT_FALSE(label->Paint());  // nothing drawn without a font
    label->SetAlignment(9);        // out of range: kept
    EXPECT_EQ(label->GetAlignment(), kJXTextAlignCentreMiddle);
    delete label;
}

TEST_F(StaticControlsTest, ATextPassesInputToItsParentOnlyWhenAsked) {
    auto* parent = MakeChild(root, "parent", JXRect{100, 100, 300, 300});
    auto* label = static_cast<cJXWinText*>(look->CreateText(0, cQLString("Hi")));
    label->MoveTo(10, 20);
    ASSERT_TRUE(parent->AddChild(label));
    // Drops what the setup logged, so that an empty log below means the click reached no recording
    // window.
    TakeLog();
    // The label starts at 110,120, so this point lies 3 pixels inside it. Relative to the parent
    // at 100,100 it is 13,23, the position expected in the log once input is passed on.
    EXPECT_FALSE(Mouse(kJXEventMouseDownL, 113, 123));
    EXPECT_TRUE(TakeLog().empty());
    label->SetFlag(kJXTextPassInput, true);
    EXPECT_TRUE(Mouse(kJXEventMouseDownL, 113, 123));
    const std::vector<std::string> log = TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "parent downL 13,23"), log.end());
}

TEST_F(StaticControlsTest, ABitmapWindowFitsItsBitmapOnceCreatedAndOwnsWhatItHoldsAtTheEnd) {
    bool firstGone = false;
    bool secondGone = false;
    auto* first = new WatchedBitmap(40, 30, &firstGone);
    auto* window = new cJXWinBMP();
    window->SetBitmap(first);
    EXPECT_EQ(window->GetWidth(), 16);  // not yet created
    // Adding the window creates it, and only then does it take the size of the bitmap set earlier.
    ASSERT_TRUE(root->AddChild(window));
    EXPECT_EQ(window->GetWidth(), 40);
    EXPECT_EQ(window->GetHeight(), 30);
    auto* second = new WatchedBitmap(8, 6, &secondGone);
    // On a created window the new size applies at once. The bitmap held before is let go without
    // being deleted.
    window->SetBitmap(second);
    EXPECT_EQ(window->GetWidth(), 8);
    EXPECT_FALSE(firstGone);  // the caller's still
    window->SetBlend(true, 0.25f);
    ASSERT_TRUE(window->UseOwnBuffer(true));
    EXPECT_TRUE(window->Paint());
    // The window deletes the bitmap it holds at its end, which is the second one.
    gWinMgr->DestroyWindow(window);
    EXPECT_TRUE(secondGone);
    delete first;
}

TEST_F(StaticControlsTest, TheDialogsTextSitsBehindTheControlsAndPassesInputOn) {
    look->SetColor(kLookColorBackground, 0x1234);
    auto* dialog = new cJXWinGenDlg(cJXWinGenDlg::kFramePlain);
    dialog->SetRect(JXRect{0, 0, 300, 200});
    ASSERT_TRUE(root->AddChild(dialog));
    // The button lies inside the text's rectangle, so the order of the two matters.
    cIJXWin* button = dialog->CreatePushButton(JXRect{10, 10, 70, 30}, cQLString("Go"));
    auto* text = static_cast<cJXWinText*>(dialog->CreateText(JXRect{0, 0, 300, 40}, cQLString("Title"), 2, false));
    // The text was made after the button and still goes to the back of the child list, where it
    // cannot cover the button.
    EXPECT_EQ(dialog->GetChildren().back(), text);
    EXPECT_EQ(dialog->GetChildren().front(), button);
    EXPECT_TRUE(text->TestFlags(kJXTextPassInput | kJXTextOpaque));
    EXPECT_FALSE(text->TestFlag(kJXWinRaisable));
    EXPECT_EQ(text->GetUserValue(), 0x1234u);
    EXPECT_EQ(text->GetFont(), dialog->GetDialogFont());
    EXPECT_EQ(text->GetAlignment(), 2);
    EXPECT_NE(text->GetID(), 0u);
    auto* clear = static_cast<cJXWinText*>(dialog->CreateText(JXRect{0, 50, 300, 90}, cQLString("x"), 0, true));
    EXPECT_FALSE(clear->TestFlags(kJXTextOpaque));
    bool gone = false;
    // The rectangle is one pixel each way, yet the window becomes 20 wide: the bitmap's size wins.
    cIJXWin* picture = dialog->CreateBitmapWindow(JXRect{5, 5, 6, 6}, new WatchedBitmap(20, 10, &gone));
    EXPECT_EQ(picture->GetWidth(), 20);
    EXPECT_EQ(picture->GetParent(), dialog);
    // Destroying the dialog takes the picture with it, and the picture deletes its bitmap.
    gWinMgr->DestroyWindow(dialog);
    EXPECT_TRUE(gone);
}

}  // namespace
