// The line input and the spinner: edit scripts of characters and keys, sideways scrolling, the caret
// under the mouse, Enter and unused keys reaching the owner and the parent; spinner steps, limits and
// their accelerating repeat; the dialog's factories.
#include "framework/gfx/controls/cJXLineInputWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXSpinnerWindow.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/VirtualKeys.h"

namespace {

// Keeps the notifications and the key-downs that reach it.
class FieldPanel : public cJXWin {
public:
    // Both words are cut to 32 bits, so a test that expects a pointer has to cut it in the same
    // way.
    bool OnNotify(uintptr_t code, uintptr_t parameter) override {
        notes.emplace_back(static_cast<uint32_t>(code), static_cast<uint32_t>(parameter));
        return true;
    }
    bool OnKeyDown(uint32_t key, uint32_t) override {
        keys.push_back(key);
        return true;
    }
    // In order of arrival: the code first, then the parameter. All controls of a test share this
    // list, so tests that add several clear it between them.
    std::vector<std::pair<uint32_t, uint32_t>> notes;
    std::vector<uint32_t> keys;
};

class LineInputTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        panel = new FieldPanel();
        // The panel starts at the root's origin, so a control's rectangle in the panel can be used
        // directly as mouse coordinates.
        panel->SetRect(JXRect{0, 0, 640, 480});
        ASSERT_TRUE(root->AddChild(panel));
    }
    // The field spans x from 100 to 100 + width and y from 100 to 120. Its text starts 4 pixels
    // inside the left edge, which the mouse and scrolling tests count on.
    cJXLineInputWindow* AddField(bool editable, int32_t width = 200) {
        auto* field = new cJXLineInputWindow(editable);
        field->SetFont(look->GetFont(kLookFontControl));
        field->SetRect(JXRect{100, 100, 100 + width, 120});
        EXPECT_TRUE(panel->AddChild(field));
        return field;
    }
    cJXSpinnerWindow* AddSpinner(int32_t minimum, int32_t maximum, int32_t value, int32_t mode) {
        auto* spinner = new cJXSpinnerWindow(minimum, maximum, value, mode);
        // The spinner is 24 pixels high, so 305 presses in its upper half, on the up arrow, and
        // 317 in its lower half, on the down arrow.
        spinner->SetRect(JXRect{300, 300, 340, 324});
        EXPECT_TRUE(panel->AddChild(spinner));
        return spinner;
    }

    FieldPanel* panel = nullptr;
};

TEST_F(LineInputTest, EditScriptsOfCharactersAndKeys) {
    cJXLineInputWindow* field = AddField(true);
    // Text and caret are what the step leaves behind, and each step starts from the state of the
    // one before, so a row cannot be moved or removed without working out those after it. The
    // strings are split after a hex escape because the escape would otherwise swallow the
    // following c as another hex digit.
    const struct Step {
        bool key;  // a key-down, else a character
        uint32_t code;
        bool handled;
        const char* text;
        uint32_t caret;
    } steps[] = {
        {false, 'a', true, "a", 1},
        {false, 'b', true, "ab", 2},
        {false, 'c', true, "abc", 3},
        {true, VK_HOME, true, "abc", 0},
        {true, VK_HOME, false, "abc", 0},  // did not move
        {false, 'x', true, "xabc", 1},
        {true, VK_RIGHT, true, "xabc", 2},
        {true, VK_BACK, true, "xbc", 1},
        {true, VK_DELETE, true, "xc", 1},
        {true, VK_END, true, "xc", 2},
        {true, VK_RIGHT, true, "xc", 2},  // at the end: stays, still handled
        {true, VK_DELETE, false, "xc", 2},
        {true, VK_LEFT, true, "xc", 1},
        // Windows-1252's characters from 128 up are taken; its unused bytes and control characters not.
        {false, 0xE4, true,
         "x\xE4"
         "c",
         2},
        {false, 0x80, true,
         "x\xE4\x80"
         "c",
         3},
        {false, 0x81, false,
         "x\xE4\x80"
         "c",
         3},
        {false, 0x7F, false,
         "x\xE4\x80"
         "c",
         3},
        {false, 9, false,
         "x\xE4\x80"
         "c",
         3},
        {false, 0x1B, false,
         "x\xE4\x80"
         "c",
         3},
        {true, VK_BACK, true,
         "x\xE4"
         "c",
         2},
        {true, VK_BACK, true, "xc", 1},
        {true, VK_BACK, true, "c", 0},
        {true, VK_BACK, false, "c", 0},
    };
    for (const Step& s : steps) {
        // The answer tells whether the field used the input, which is not the same as a change:
        // Right at the end of the text is used without moving anything, while Home at the start is
        // not used.
        const bool handled = s.key ? field->OnKeyDown(s.code, 0) : field->OnChar(s.code);
        EXPECT_EQ(handled, s.handled) << s.code;
        EXPECT_EQ(std::string(field->GetTextRef().GetCString()), s.text) << s.code;
        EXPECT_EQ(field->GetCaret(), s.caret) << s.code;
    }
    // Enter tells the owner with 0 as second word; keys the field does not use go to the parent. Each
    // of the eleven edits above told the owner too.
    EXPECT_TRUE(field->OnKeyDown(VK_RETURN, 0));
    // The field answers false for a key it hands on, although the panel that receives it answers
    // true.
    EXPECT_FALSE(field->OnKeyDown(VK_TAB, 0));
    EXPECT_FALSE(field->OnKeyDown(VK_UP, 0));
    // Six characters taken, four Backspaces and one Delete make eleven edits, and Enter is the
    // twelfth notice. Caret moves and refused characters tell the owner nothing.
    ASSERT_EQ(panel->notes.size(), 12u);
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(panel->notes[i].first, kJXNotifyEdited) << i;
    EXPECT_EQ(panel->notes[11], (std::pair<uint32_t, uint32_t>{kJXNotifyEnter, 0}));
    EXPECT_EQ(panel->keys, (std::vector<uint32_t>{VK_TAB, VK_UP}));
    // Any text is taken as it stands, the caret at its start.
    field->SetTextChars("new\ttext");
    EXPECT_EQ(field->GetTextRef(), "new\ttext");
    EXPECT_EQ(field->GetCaret(), 0u);
    cQLString out;
    EXPECT_EQ(field->GetText(&out), 8u);
}

TEST_F(LineInputTest, AFieldThatIsNotEditableTakesNoInput) {
    cJXLineInputWindow* field = AddField(false);
    EXPECT_FALSE(field->OnChar('a'));
    // Enter is silent here as well, though an editable field reports it to its owner.
    EXPECT_FALSE(field->OnKeyDown(VK_RETURN, 0));
    EXPECT_FALSE(field->OnMouseDownL(5, 5, 0));
    EXPECT_FALSE(field->Activate(0));
    EXPECT_TRUE(panel->notes.empty());
    EXPECT_EQ(field->GetTextRef().GetLength(), 0u);
}

TEST_F(LineInputTest, TypingScrollsTheTextSoTheCaretStaysInViewAndBackspaceScrollsBackByTen) {
    // Of the 48 pixels, 4 on each side are inset, which leaves 40 for text.
    cJXLineInputWindow* field = AddField(true, 48);
    cJXFont* font = look->GetFont(kLookFontControl);
    for (int i = 0; i < 30; ++i)
        field->OnChar('m');
    field->ScrollToCaret();
    const uint32_t first = field->GetFirstShown();
    EXPECT_GT(first, 0u);
    // The characters from the first one shown up to the caret at the end must fit, and with one
    // more they must not, so the text is scrolled no further than needed. Were an m 9 pixels wide,
    // four would take 36 and five 45, and the first one shown would be number 26.
    const std::string shown(30 - first, 'm');
    EXPECT_LE(font->MeasureText(shown.c_str(), static_cast<int32_t>(shown.size())), 48 - 8);
    const std::string oneMore(30 - first + 1, 'm');
    EXPECT_GT(font->MeasureText(oneMore.c_str(), static_cast<int32_t>(oneMore.size())), 48 - 8);
    // The caret at the left edge: Backspace shows ten more characters.
    field->SetCaret(first + 1);
    EXPECT_TRUE(field->OnKeyDown(VK_BACK, 0));
    // The Backspace brings the caret to the first character shown, and the view then moves back by
    // ten: from 26 to 16, from 11 to 1. Below 11 the expected value is 0, because the unsigned
    // subtraction could otherwise wrap round to a huge number.
    EXPECT_EQ(field->GetFirstShown(), first < 11 ? 0u : first - 10);
    // Home shows the start again.
    field->OnKeyDown(VK_HOME, 0);
    field->ScrollToCaret();
    EXPECT_EQ(field->GetFirstShown(), 0u);
}

TEST_F(LineInputTest, AClickPutsTheCaretRightOfTheCharacterUnderThePointer) {
    cJXLineInputWindow* field = AddField(true);
    field->SetTextChars("abcdef");
    cJXFont* font = look->GetFont(kLookFontControl);
    const int32_t ab = font->MeasureText("ab", 2);
    // Field edge, inset and text width less one give the last pixel column of the b. The caret
    // goes behind the character hit, so even here it stands at 2 and not at 3.
    Mouse(kJXEventMouseDownL, 100 + 4 + ab - 1, 110);
    EXPECT_EQ(field->GetCaret(), 2u);
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), field);
    Mouse(kJXEventMouseUpL, 100 + 4 + ab - 1, 110);
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
    Mouse(kJXEventMouseDownL, 290, 110);  // past the text: its end
    EXPECT_EQ(field->GetCaret(), 6u);
    Mouse(kJXEventMouseUpL, 290, 110);
}

// Ctrl+A and a double click select the whole text; a character typed, Backspace or Delete replaces the
// selection; the caret keys and a click end it.
TEST_F(LineInputTest, CtrlAOrADoubleClickSelectsAllAndTypingReplacesIt) {
    cJXLineInputWindow* field = AddField(true);
    // The key goes straight to the field with the modifier as its second argument, so neither
    // focus nor a key-down of Ctrl itself is involved.
    const auto selectAll = [&] { EXPECT_TRUE(field->OnKeyDown('A', kJXModControl)); };
    const auto doubleClick = [&] {
        // The pause keeps the first press from being paired with a click made earlier. The two
        // clicks then follow each other with no time between them and at the same point.
        host::headless::AdvanceClock(1000);
        for (int i = 0; i < 2; ++i) {
            Mouse(kJXEventMouseDownL, 110, 110);
            Mouse(kJXEventMouseUpL, 110, 110);
        }
    };
    const auto type = [&](const char* text) {
        // The cast keeps a character above 127 from becoming a huge code where char is signed.
        for (const char* c = text; *c != '\0'; ++c)
            EXPECT_TRUE(field->OnChar(static_cast<uint8_t>(*c)));
    };
    // Each case sets its own text before acting, so unlike the edit script the rows do not depend
    // on one another.
    const struct Case {
        const char* what;
        const char* before;
        std::function<void()> act;
        const char* after;
        uint32_t caret;
    } cases[] = {
        {"Ctrl+A, then 60 over 0", "0",
         [&] {
             selectAll();
             type("60");
         },
         "60", 2},
        {"a double click, then x", "abc",
         [&] {
             doubleClick();
             type("x");
         },
         "x", 1},
        {"Ctrl+A, then Backspace", "abc",
         [&] {
             selectAll();
             EXPECT_TRUE(field->OnKeyDown(VK_BACK, 0));
         },
         "", 0},
        {"Ctrl+A, then Delete", "abc",
         [&] {
             selectAll();
             EXPECT_TRUE(field->OnKeyDown(VK_DELETE, 0));
         },
         "", 0},
        {"Left leaves the caret at the selection's start", "abc",
         [&] {
             selectAll();
             field->OnKeyDown(VK_LEFT, 0);
             type("x");
         },
         "xabc", 1},
        {"End leaves it at the end", "abc",
         [&] {
             selectAll();
             EXPECT_TRUE(field->OnKeyDown(VK_END, 0));
             type("x");
         },
         "abcx", 4},
        {"Shift and Ctrl going down keep the selection", "abc",
         [&] {
             selectAll();
             // A capital letter brings the key-down of Shift before its character. If that ended
             // the selection, Q would be added to abc instead of replacing it.
             field->OnKeyDown(VK_SHIFT, 0);
             type("Q");
         },
         "Q", 1},
        {"one click ends it", "abc",
         [&] {
             selectAll();
             // Without the pause this press could count as the second half of a double click and
             // select the text again.
             host::headless::AdvanceClock(1000);
             // One pixel into the field lies left of the text, so the caret goes to 0 and x lands
             // before abc.
             Mouse(kJXEventMouseDownL, 101, 110);
             Mouse(kJXEventMouseUpL, 101, 110);
             type("x");
         },
         "xabc", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->SetTextChars(c.before);
        c.act();
        EXPECT_EQ(std::string(field->GetTextRef().GetCString()), c.after);
        EXPECT_EQ(field->GetCaret(), c.caret);
        // Every case ends with an edit, and an edit leaves no selection behind, whether it
        // replaced one or came after one had been ended.
        EXPECT_FALSE(field->HasSelection());
    }
    // A field that takes no typing selects nothing.
    cJXLineInputWindow* fixed = AddField(false);
    fixed->SetTextChars("abc");
    EXPECT_FALSE(fixed->OnKeyDown('A', kJXModControl));
    EXPECT_FALSE(fixed->HasSelection());
}

// Takes nothing from its dialog.
class SilentDialogOwner : public cIJXPlainDialogOwner {
public:
    void OnControlNotice(cIJXWin*, uint32_t) override {}
    void OnDialogKey(uint32_t) override {}
    void OnCloseBox() override {}
};

// Tab and Shift+Tab into a dialog's line edit select its whole text, so that typing replaces the value,
// also when the Tab is the dialog's first key; a click into a field places the caret, right after a Tab
// too.
TEST_F(LineInputTest, TabIntoADialogsFieldSelectsItsTextAndAClickPlacesTheCaret) {
    SilentDialogOwner owner;
    auto* dialog = new cJXPlainDialog(&owner);
    dialog->SetRect(JXRect{0, 0, 400, 200});
    ASSERT_TRUE(panel->AddChild(dialog));
    cJXLineInputWindow* fields[2] = {};
    for (int32_t i = 0; i < 2; ++i) {
        fields[i] = new cJXLineInputWindow(true);
        fields[i]->SetFont(look->GetFont(kLookFontControl));
        // The fields lie below each other, at y 40 to 60 and 80 to 100, so a click at (200, 90)
        // hits the second one far to the right of its short text.
        fields[i]->SetRect(JXRect{20, 40 + 40 * i, 220, 60 + 40 * i});
        ASSERT_TRUE(dialog->AddChild(fields[i]));
    }
    dialog->SetInitialFocus(fields[0]);
    // Events go through the window manager and reach the window with the focus, as real keys do.
    // Calling the field directly would bypass the dialog, which is what turns Tab into a change of
    // focus.
    const auto send = [](uint32_t type, uint32_t code, uint32_t modifiers) {
        JXMessage event{type, code, modifiers, 0};
        gWinMgr->DispatchInputEvent(&event);
    };
    const auto tab = [&] { send(kJXEventKeyDown, VK_TAB, 0); };
    const auto shiftTab = [&] { send(kJXEventKeyDown, VK_TAB, kJXModShift); };
    // A click right of the second field's text.
    const auto clickSecond = [] {
        Mouse(kJXEventMouseDownL, 200, 90);
        Mouse(kJXEventMouseUpL, 200, 90);
    };
    // Both fields hold 12 when a case starts, and a 3 is typed at its end. So 3 alone means that
    // the whole text was selected and replaced, 123 that the caret stood at the end with nothing
    // selected, and 12 that the field did not have the focus.
    const struct Case {
        const char* what;
        cIJXWin* focus;
        std::function<void()> act;
        const char* first;
        const char* second;
    } cases[] = {
        {"Tab as the dialog's first key", dialog, tab, "12", "3"},
        {"Tab from the first field", fields[0], tab, "12", "3"},
        {"Tab from the last field comes round to the first", fields[1], tab, "3", "12"},
        {"Shift+Tab from the second field", fields[1], shiftTab, "3", "12"},
        {"a click after Tab", fields[0],
         [&] {
             tab();
             clickSecond();
         },
         "12", "123"},
        {"a click from the other field", fields[0], clickSecond, "12", "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last two cases click the same point. Without the pause the second click could pass
        // for a double click, which selects all and would give 3 instead of 123.
        host::headless::AdvanceClock(1000);
        for (cJXLineInputWindow* field : fields)
            field->SetTextChars("12");
        // Set after the texts are filled in, so that each case begins from a known focus; with the
        // dialog itself focused, Tab has to find its way to the initial field.
        gWinMgr->SetFocusWindow(c.focus);
        c.act();
        send(kJXEventChar, '3', 0);
        EXPECT_EQ(std::string(fields[0]->GetTextRef().GetCString()), c.first);
        EXPECT_EQ(std::string(fields[1]->GetTextRef().GetCString()), c.second);
    }
}

TEST_F(LineInputTest, TheCaretStandsAfterTheLastCharacterTyped) {
    cJXLineInputWindow* field = AddField(true);
    ASSERT_TRUE(field->UseOwnBuffer(true));
    // The user value is the field's background colour. White keeps it apart from the black that is
    // counted below as ink.
    field->SetUserValue(field->MakeColor(255, 255, 255));
    gWinMgr->SetFocusWindow(field);
    cJXFont* font = look->GetFont(kLookFontControl);
    const uint32_t ink = field->MakeColor(0, 0, 0);
    for (const char* typed : {"W", "mm", "A1", "Save"}) {
        SCOPED_TRACE(typed);
        field->SetTextChars("");
        for (const char* c = typed; *c != '\0'; ++c)
            field->OnChar(static_cast<uint8_t>(*c));
        ASSERT_TRUE(field->Paint());
        // The inset of the text, and the boundary after its last character.
        const int32_t caret = 4 + font->MeasureText(typed, static_cast<int32_t>(strlen(typed)));
        cIJXBuffer* buffer = field->GetOwnBuffer();
        ASSERT_TRUE(buffer->LockColor(kJXLockPixels));
        int32_t rightmostText = -1;
        int32_t caretInk = 0;
        // One line height of rows is searched, starting at the text's top and stopping before the
        // bottom frame.
        for (int32_t y = 2; y < 2 + font->GetLineHeight() && y < field->GetHeight() - 1; ++y) {
            for (int32_t x = 1; x < field->GetWidth() - 1; ++x) {  // inside the frame
                if (buffer->GetPixel(x, y) != ink)
                    continue;
                // Ink in the expected column is counted as the caret, and ink anywhere else as
                // text, of which only the column farthest right is kept.
                if (x == caret)
                    ++caretInk;
                else
                    rightmostText = std::max(rightmostText, x);
            }
        }
        buffer->UnlockColor(kJXLockPixels);
        // More than half a line of ink in that one column is asked for, so with a line height of
        // 16 at least 9 pixels; a few stray pixels of a letter would not do.
        EXPECT_GT(caretInk, font->GetLineHeight() / 2);
        EXPECT_LT(rightmostText, caret);
    }
}

TEST_F(LineInputTest, SpinnerStepsTellTheOwnerAndStopAtTheLimitsInTheShowingModes) {
    // Modes 1 and 2 change the value by a step, while mode 0 only reports the press and leaves the
    // value at 2. The notice carries the value after the press, also when a limit kept it from
    // changing.
    const struct Case {
        int32_t mode;
        int32_t start;
        int32_t y;  // 5 up, 17 down
        int32_t value;
        uint32_t code;
    } cases[] = {
        {2, 2, 5, 3, kJXNotifySpinUp},    {2, 3, 5, 3, kJXNotifySpinUp},  // at the maximum: told, unchanged
        {2, 2, 17, 1, kJXNotifySpinDown}, {2, 0, 17, 0, kJXNotifySpinDown},
        {0, 2, 5, 2, kJXNotifySpinUp},    {1, 1, 5, 2, kJXNotifySpinUp},
    };
    for (const Case& c : cases) {
        cJXSpinnerWindow* spinner = AddSpinner(0, 3, c.start, c.mode);
        panel->notes.clear();
        Mouse(kJXEventMouseDownL, 300 + 5, 300 + c.y);
        Mouse(kJXEventMouseUpL, 300 + 5, 300 + c.y);
        EXPECT_EQ(spinner->GetValue(), c.value) << c.mode << " " << c.start;
        // The press sends the notice and the release adds none.
        ASSERT_EQ(panel->notes.size(), 1u);
        EXPECT_EQ(panel->notes[0].first, c.code);
        EXPECT_EQ(panel->notes[0].second, static_cast<uint32_t>(c.value));
        // The next spinner takes the same place, so this one has to go or it could receive the
        // mouse instead.
        gWinMgr->DestroyWindow(spinner);
    }
}

TEST_F(LineInputTest, AHeldSpinnerArrowRepeatsFasterAndFasterDownTo50Ms) {
    cJXSpinnerWindow* spinner = AddSpinner(0, 1000, 0, 2);
    Mouse(kJXEventMouseDownL, 305, 305);
    // The press itself makes the first step; the repeats come on top of it.
    EXPECT_EQ(spinner->GetValue(), 1);
    uint32_t delay = 400;
    for (int repeat = 1; repeat <= 20; ++repeat) {
        host::headless::AdvanceClock(delay);
        // Repeats are made while drawing, by comparing the clock. At exactly the delay nothing
        // happens yet, and one millisecond later the step comes.
        spinner->Draw(false);
        EXPECT_EQ(spinner->GetValue(), repeat) << "not before the delay " << delay;
        host::headless::AdvanceClock(1);
        spinner->Draw(false);
        EXPECT_EQ(spinner->GetValue(), repeat + 1) << "after " << delay;
        // Each repeat shortens the wait by 25, so it falls from 400 to 50 after 14 repeats and
        // stays there for the last six. With the press, 20 repeats bring the value to 21.
        delay = delay > 50 ? delay - 25 : delay;
    }
    EXPECT_EQ(spinner->GetRepeatDelay(), 50u);
    // Off the arrow no repeat; the release restores the first delay.
    Mouse(kJXEventMouseMove, 305, 317);
    // Ten times the current delay passes with the pointer on the other arrow, and the value
    // neither goes on rising nor starts to fall.
    host::headless::AdvanceClock(500);
    spinner->Draw(true);
    EXPECT_EQ(spinner->GetValue(), 21);
    Mouse(kJXEventMouseUpL, 305, 317);
    EXPECT_EQ(spinner->GetRepeatDelay(), 400u);
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
}

TEST_F(LineInputTest, AHeldSpinnerArrowTakesBiggerStepsAfterASecond) {
    // An acceleration is a pair of milliseconds held and the step that applies from then on.
    const struct Case {
        std::vector<cJXSpinnerWindow::Acceleration> accelerations;
        int32_t small;
        int32_t big;
    } cases[] = {{{{0, 1}, {1000, 10}}, 1, 10}, {{{0, 10}, {1000, 1000}}, 10, 1000}};
    for (const Case& c : cases) {
        cJXSpinnerWindow* spinner = AddSpinner(-100000, 100000, 0, 0);
        spinner->SetAccelerations(c.accelerations);
        // Makes the second word of a notice the spinner's own window pointer instead of its value.
        spinner->SetNoticeNamesSpinner(true);
        panel->notes.clear();
        Mouse(kJXEventMouseDownL, 305, 305);
        EXPECT_EQ(spinner->GetLastStep(), c.small);
        // Repeats under a second of holding keep the small step; the first one after it is big.
        int32_t elapsed = 0;
        // Follows the spinner's shrinking delay: repeats come after 401 and 777 milliseconds. The
        // next would come at 1128, past the second, so the loop stops after two.
        for (uint32_t delay = 400; elapsed + static_cast<int32_t>(delay) + 1 < 1000; delay -= 25) {
            host::headless::AdvanceClock(delay + 1);
            elapsed += static_cast<int32_t>(delay) + 1;
            spinner->Draw(false);
            EXPECT_EQ(spinner->GetLastStep(), c.small) << elapsed;
        }
        // The first advance completes the second, 777 + 223 = 1000, and the other 400 exceed the
        // current delay of 350. No draw comes in between, so the next one makes a single repeat,
        // already with the big step.
        host::headless::AdvanceClock(1000 - elapsed);
        host::headless::AdvanceClock(400);
        spinner->Draw(false);
        EXPECT_EQ(spinner->GetLastStep(), c.big);
        Mouse(kJXEventMouseUpL, 305, 305);
        // Down steps are negative; a new press starts small again. Mode 0 keeps its value.
        Mouse(kJXEventMouseDownL, 305, 317);
        EXPECT_EQ(spinner->GetLastStep(), -c.small);
        Mouse(kJXEventMouseUpL, 305, 317);
        EXPECT_EQ(spinner->GetValue(), 0);
        ASSERT_FALSE(panel->notes.empty());
        EXPECT_EQ(panel->notes.back().first, kJXNotifySpinDown);
        // The cast to the interface comes first, because its address may differ from the object's.
        // The result is then cut to 32 bits, as the panel cuts what it stores.
        EXPECT_EQ(panel->notes.back().second,
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(spinner))));
        gWinMgr->DestroyWindow(spinner);
    }
    // A showing spinner moves its value by the step, kept inside its range.
    cJXSpinnerWindow* shown = AddSpinner(0, 5000, 4995, 2);
    // One step of 10 from 4995 would reach 5005, and the maximum holds it at 5000.
    shown->SetAccelerations({{0, 10}});
    Mouse(kJXEventMouseDownL, 305, 305);
    Mouse(kJXEventMouseUpL, 305, 305);
    EXPECT_EQ(shown->GetValue(), 5000);
    // A narrower range pulls the present value in at once, without a press.
    shown->SetRange(0, 100);
    EXPECT_EQ(shown->GetValue(), 100);
}

TEST_F(LineInputTest, TheDialogsFieldAndSpinnerTakeItsFontTheLooksBackgroundAndShowTheValue) {
    // Set before the field is made, because the dialog's factory passes the look's colour on to it
    // as its user value.
    look->SetColor(kLookColorBackground, 0x2222);
    auto* dialog = new cJXWinGenDlg(cJXWinGenDlg::kFramePlain);
    dialog->SetRect(JXRect{0, 0, 300, 200});
    ASSERT_TRUE(root->AddChild(dialog));
    auto* field = static_cast<cJXLineInputWindow*>(dialog->CreateLineInput(JXRect{10, 10, 110, 30}));
    EXPECT_TRUE(field->IsEditable());
    EXPECT_EQ(field->GetFont(), dialog->GetDialogFont());
    EXPECT_EQ(field->GetUserValue(), 0x2222u);
    EXPECT_EQ(field->GetWidth(), 100);
    // The numbers are minimum, maximum and starting value. The dialog chooses display mode 2, in
    // which the spinner shows its value and stops at the limits.
    auto* spinner = static_cast<cJXSpinnerWindow*>(dialog->CreateSpinner(JXRect{10, 40, 60, 64}, 1, 9, 4));
    EXPECT_EQ(spinner->GetDisplayMode(), 2);
    EXPECT_EQ(spinner->GetValue(), 4);
    EXPECT_EQ(spinner->GetFont(), look->GetFont(kLookFontControl));
    EXPECT_NE(spinner->GetID(), 0u);
    ASSERT_TRUE(field->UseOwnBuffer(true));
    EXPECT_TRUE(field->Paint());
    ASSERT_TRUE(spinner->UseOwnBuffer(true));
    EXPECT_TRUE(spinner->Paint());
}

}  // namespace
