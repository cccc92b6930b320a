// The text editor: line starts and the caret after edit scripts, wrapping, the caret keys keeping their
// pixel column, limits and refusals, the mouse, the blink, and the dialog's factory.
#include "framework/gfx/controls/cJXTextEditWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/VirtualKeys.h"

namespace {

using Starts = std::vector<uint32_t>;

class TextEditTest : public ControlTest {
protected:
    // An editor wide enough for every line of these tests, unless a width is given.
    cJXTextEditWindow* AddEditor(const std::string& text, int32_t width = 600, int32_t flags = 0) {
        auto* editor = new cJXTextEditWindow(flags);
        editor->SetFont(look->GetFont(kLookFontControl));
        editor->SetRect(JXRect{10, 10, 10 + width, 10 + 5 * 20});
        EXPECT_TRUE(root->AddChild(editor));
        if (!text.empty())
            editor->SetText(text.data(), static_cast<uint32_t>(text.size()));
        return editor;
    }
    static std::string Text(cJXTextEditWindow* editor) {
        cQLString text;
        editor->GetTextString(&text);
        return text;
    }
    static void Caret(cJXTextEditWindow* editor, uint32_t offset, uint32_t line, uint32_t column, const char* what) {
        EXPECT_EQ(editor->GetCaretOffset(), offset) << what;
        EXPECT_EQ(editor->GetCaretLine(), line) << what;
        EXPECT_EQ(editor->GetCaretColumn(), column) << what;
    }
};

TEST_F(TextEditTest, EditScriptsGiveLineStartsAndTheCaret) {
    const struct Case {
        const char* what;
        const char* start;
        std::vector<std::pair<bool, uint32_t>> script;  // (key, code) or (character, code)
        const char* text;
        Starts starts;
        uint32_t offset, line, column;
    } cases[] = {
        {"set", "ab\ncd", {}, "ab\ncd", {0, 3}, 5, 1, 2},
        {"Enter at the end opens an empty last line", "ab\ncd", {{false, '\r'}}, "ab\ncd\n", {0, 3, 6}, 6, 2, 0},
        {"typing in the middle", "ab\ncd", {{true, VK_HOME}, {false, 'x'}}, "ab\nxcd", {0, 3}, 4, 1, 1},
        {"Backspace joins lines", "ab\ncd", {{true, VK_HOME}, {true, VK_BACK}}, "abcd", {0}, 2, 0, 2},
        {"Delete at the caret",
         "ab\ncd",
         {{true, VK_UP}, {true, VK_HOME}, {true, VK_DELETE}},
         "b\ncd",
         {0, 2},
         0,
         0,
         0},
        {"End stops before the newline", "ab\ncd", {{true, VK_UP}, {true, VK_END}}, "ab\ncd", {0, 3}, 2, 0, 2},
        {"Left and Right", "abc", {{true, VK_LEFT}, {true, VK_LEFT}, {true, VK_RIGHT}}, "abc", {0}, 2, 0, 2},
        {"refused bytes", "ab", {{false, 0x81}, {false, 7}, {false, 0x1B}, {false, 0x7F}}, "ab", {0}, 2, 0, 2},
        {"Windows-1252 from 128 up", "a\xE4", {{false, 0xE9}, {false, 0x80}}, "a\xE4\xE9\x80", {0}, 4, 0, 4},
        {"Backspace of everything", "ab", {{true, VK_BACK}, {true, VK_BACK}, {true, VK_BACK}}, "", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        cJXTextEditWindow* editor = AddEditor(c.start);
        for (const auto& [key, code] : c.script)
            key ? editor->OnKeyDown(code, 0) : editor->OnChar(code);
        EXPECT_EQ(Text(editor), c.text) << c.what;
        EXPECT_EQ(editor->GetLineStarts(), c.starts) << c.what;
        Caret(editor, c.offset, c.line, c.column, c.what);
        gWinMgr->DestroyWindow(editor);
    }
}

TEST_F(TextEditTest, WrappingBreaksAtWordsAndEditsKeepTheSameLinesAsAFreshLayout) {
    const std::string text = "the quick brown fox jumps over the lazy dog and runs far away";
    cJXTextEditWindow* editor = AddEditor(text, 90);
    cJXFont* font = look->GetFont(kLookFontControl);
    // Each line is what the font fits at the wrap width.
    Starts expected{0};
    uint32_t pos = 0;
    for (;;) {
        pos += static_cast<uint32_t>(font->FitChars(text.data() + pos, static_cast<int32_t>(text.size() - pos), 85));
        if (pos >= text.size())
            break;
        expected.push_back(pos);
    }
    EXPECT_GT(expected.size(), 3u);
    EXPECT_EQ(editor->GetLineStarts(), expected);
    for (uint32_t start : expected)
        EXPECT_TRUE(start == 0 || text[start - 1] == ' ') << start;
    // Typing at the front and deleting in the middle: the lines are those of the whole text laid out anew.
    editor->SetCaretOffset(0);
    for (char c : std::string("extraordinarily "))
        editor->OnChar(static_cast<uint8_t>(c));
    editor->DeleteText(30, 7);
    const Starts incremental = editor->GetLineStarts();
    const std::string now = Text(editor);
    cJXTextEditWindow* fresh = AddEditor(now, 90);
    EXPECT_EQ(incremental, fresh->GetLineStarts());
    // Without wrapping, lines end only at newlines.
    cJXTextEditWindow* plain = AddEditor("one two three four five six\nseven\n", 40, kJXEditNoWrap);
    EXPECT_EQ(plain->GetLineStarts(), (Starts{0, 28, 34}));
    EXPECT_TRUE(plain->TestFlags(kJXEditNoWrap));
    EXPECT_FALSE(plain->TestFlags(kJXEditWrap));
}

TEST_F(TextEditTest, UpAndDownKeepThePixelColumnAndPageDownStopsAtTheLastLine) {
    cJXTextEditWindow* editor = AddEditor("abcdef\nab\nabcdef\n\nabcdef");
    editor->SetCaretLineColumn(0, 4);
    const struct Step {
        uint32_t key;
        uint32_t line, column;
    } steps[] = {
        {VK_DOWN, 1, 2},                    // a short line: before its newline
        {VK_DOWN, 2, 2},                    // the column of the short line's end, not the first one
        {VK_DOWN, 3, 0},                    // an empty line: its start
        {VK_UP, 2, 0},    {VK_NEXT, 4, 0},  // fewer lines than a page: the last line
        {VK_PRIOR, 0, 0}, {VK_END, 0, 6},  {VK_HOME, 0, 0},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(editor->OnKeyDown(s.key, 0));
        EXPECT_EQ(editor->GetCaretLine(), s.line) << s.key;
        EXPECT_EQ(editor->GetCaretColumn(), s.column) << s.key;
    }
}

TEST_F(TextEditTest, LimitsAndRefusalsLeaveTheTextAndTheCallersBufferAlone) {
    cJXTextEditWindow* editor = AddEditor("abc");
    editor->SetMaxLength(3);
    EXPECT_FALSE(editor->OnChar('d'));
    EXPECT_FALSE(editor->InsertText("xy", 2, 0));
    // A limit lowered below the text leaves no room.
    editor->SetMaxLength(2);
    EXPECT_FALSE(editor->InsertText("x", 1, 0));
    EXPECT_EQ(Text(editor), "abc");
    editor->SetMaxLength(5);
    EXPECT_TRUE(editor->InsertText("xyz", 3, 0));
    EXPECT_EQ(Text(editor), "xyabc");  // cut to the room left
    // Control characters are filtered out of a copy: the caller's buffer stays as it was.
    char buffer[] = "\x01\x02q\x03";
    EXPECT_FALSE(editor->InsertText(buffer, 4, 5));  // no room for the q
    editor->SetMaxLength(cJXTextEditWindow::kNoLimit);
    EXPECT_TRUE(editor->InsertText(buffer, 4, 5));
    EXPECT_EQ(Text(editor), "xyabcq");
    EXPECT_EQ(std::string(buffer, 4), std::string("\x01\x02q\x03", 4));
    char controls[] = "\x01\x02";
    EXPECT_FALSE(editor->SetText(controls, 2));
    EXPECT_EQ(editor->GetTextLength(), 0u);
    EXPECT_EQ(editor->GetTextChars(), nullptr);
    EXPECT_EQ(std::string(controls, 2), "\x01\x02");
    // Nothing to delete in an empty text.
    EXPECT_FALSE(editor->DeleteChar(0, false));
    EXPECT_TRUE(editor->OnKeyDown(VK_DELETE, 0));
    EXPECT_FALSE(editor->DeleteText(0, 1));
    // Ranges at the end.
    editor->SetText("0123456789", 10);
    EXPECT_TRUE(editor->DeleteText(8, 5));
    EXPECT_EQ(Text(editor), "01234");
    EXPECT_FALSE(editor->DeleteText(0, 11));
    // The characters that follow the first point, as many as lie between the two.
    EXPECT_TRUE(editor->DeleteBetween(0, 3, 0, 1));
    EXPECT_EQ(Text(editor), "012");
    char out[8] = {};
    uint32_t count = 8;
    EXPECT_EQ(editor->GetText(out, &count), 3u);
    EXPECT_EQ(std::string(out, count), "012");
}

TEST_F(TextEditTest, FlagsDeriveTheirBitsAndReadOnlyTakesNoEdits) {
    cJXTextEditWindow* editor = AddEditor("abc");
    editor->SetFlags(kJXEditReadOnly | kJXEditNoWrap | kJXEditNoFocusFrame);
    editor->ClearFlags(kJXEditReadOnly);
    EXPECT_EQ(editor->GetFlags(), kJXEditNoWrap | kJXEditNoFocusFrame);
    editor->SetFlags(0);
    EXPECT_EQ(editor->GetFlags(), kJXEditWrap);
    editor->OnKeyDown(VK_INSERT, 0);
    EXPECT_EQ(editor->GetFlags(), kJXEditWrap | kJXEditOverwrite);
    editor->AddFlags(kJXEditReadOnly);
    EXPECT_TRUE(editor->TestFlags(kJXEditNoFocusFrame));
    EXPECT_FALSE(editor->OnChar('x'));
    EXPECT_TRUE(editor->OnKeyDown(VK_BACK, 0));
    EXPECT_EQ(Text(editor), "abc");
    EXPECT_TRUE(editor->OnKeyDown(VK_HOME, 0));  // navigation still works
    EXPECT_EQ(editor->GetCaretOffset(), 0u);
}

TEST_F(TextEditTest, ClicksPutTheCaretOnACharacterAndARelayoutKeepsItOnOne) {
    cJXTextEditWindow* editor = AddEditor("ab\ncdef\n");
    const uint32_t line = editor->GetLineHeight();
    const struct Click {
        int32_t x;
        uint32_t row;
        uint32_t offset, lineIndex, column;
    } clicks[] = {
        {500, 0, 2, 0, 2},                                     // right of the end: before the newline
        {500, 1, 7, 1, 4}, {0, 1, 3, 1, 0}, {30, 2, 8, 2, 0},  // the empty last line: the end of the text
        {30, 9, 8, 2, 0},                                      // below the lines: the last one
    };
    for (const Click& c : clicks) {
        Mouse(kJXEventMouseDownL, 10 + c.x, 10 + static_cast<int32_t>(c.row * line + line / 2));
        Caret(editor, c.offset, c.lineIndex, c.column, "click");
    }
    // A relayout puts a caret at the very end on the last character.
    editor->SetCaretOffset(cJXTextEditWindow::kNoLimit);
    EXPECT_EQ(editor->GetCaretOffset(), 8u);
    editor->Relayout();
    Caret(editor, 7, 1, 4, "relayout");
}

TEST_F(TextEditTest, TheCaretBlinksEveryHalfSecondFromThePaintsOnTheMainThread) {
    cJXTextEditWindow* editor = AddEditor("abc");
    ASSERT_TRUE(editor->UseOwnBuffer(true));
    gWinMgr->SetFocusWindow(editor);
    EXPECT_TRUE(editor->IsCaretShown());
    const std::pair<double, bool> steps[] = {{300, true}, {250, false}, {100, false}, {450, true}};
    for (const auto& [advance, shown] : steps) {
        host::headless::AdvanceClock(advance);
        EXPECT_TRUE(editor->Paint());
        EXPECT_EQ(editor->IsCaretShown(), shown) << advance;
    }
}

TEST_F(TextEditTest, TheDialogsEditorHoldsTheTextWithItsFontAndTheLooksBackground) {
    look->SetColor(kLookColorBackground, 0x5555);
    auto* dialog = new cJXWinGenDlg(cJXWinGenDlg::kFramePlain);
    dialog->SetRect(JXRect{0, 0, 300, 200});
    ASSERT_TRUE(root->AddChild(dialog));
    auto* editor =
        static_cast<cJXTextEditWindow*>(dialog->CreateTextEdit(JXRect{10, 10, 290, 190}, cQLString("Hello\nthere")));
    EXPECT_EQ(Text(editor), "Hello\nthere");
    EXPECT_STREQ(editor->GetCaption().GetCString(), "Hello\nthere");
    EXPECT_EQ(editor->GetFont(), dialog->GetDialogFont());
    EXPECT_EQ(editor->GetUserValue(), 0x5555u);
    EXPECT_EQ(editor->GetLineStarts(), (Starts{0, 6}));
    EXPECT_EQ(editor->GetFlags(), kJXEditWrap);
    auto* empty = static_cast<cJXTextEditWindow*>(dialog->CreateTextEdit(JXRect{10, 10, 290, 190}, cQLString()));
    EXPECT_EQ(empty->GetTextLength(), 0u);
    gWinMgr->DestroyWindow(dialog);
}

}  // namespace
