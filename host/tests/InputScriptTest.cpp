// Input scripts: each line read into its event, and every bad line refused with its line number and
// what is wrong.
#include "host/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/VirtualKeys.h"
#include "host/src/KeyCharacters.h"
#include "host/testing/TempFolder.h"

namespace {

using host::InputAction;
using host::InputEvent;
using host::MouseButton;

// What a good line gives; the fields a line does not name keep their defaults.
struct GoodCase {
    const char* line;
    uint64_t frame;
    InputAction action;
    // Both stay 0 for events without a point, such as key, type or close.
    int x, y;
    // Left is the default, so it is expected even from events that have no button, such as move or
    // key.
    MouseButton button;
    // Shift can be set without the word: "key Q" needs Shift to make its capital, so it gives the
    // same key as "key q" with shift true.
    bool shift, control, alt;
    // 0 for events that name no key. A letter's key is its capital, so both "q" and "Q" give 'Q'.
    UINT virtualKey;
    // For type these are Windows-1252 bytes, so the two UTF-8 bytes C3 B6 in a line become the
    // single byte F6 here.
    std::string text;
};

// Parses each case as a script of its own and compares the event field by field. The wheel's
// notches are not in GoodCase; the wheel test below checks them.
TEST(InputScriptTest, EachLineGivesItsEvent) {
    constexpr auto L = MouseButton::Left;
    // Symbols are resolved to a key plus Shift: "key # ctrl" gives the key '3' with shift from the
    // symbol and control from the modifier. Modifiers may come in either order, and a button may
    // follow them, as in "shift middle".
    const GoodCase cases[] = {
        {"0 move 10 20", 0, InputAction::Move, 10, 20, L, false, false, false, 0, ""},
        {"  7\tmove -5 32767  ", 7, InputAction::Move, -5, 32767, L, false, false, false, 0, ""},
        {"7 move 1 2 shift", 7, InputAction::Move, 1, 2, L, true, false, false, 0, ""},
        {"7 move 1 2 ctrl shift", 7, InputAction::Move, 1, 2, L, true, true, false, 0, ""},
        {"3 press 1 2", 3, InputAction::Press, 1, 2, L, false, false, false, 0, ""},
        {"3 release 1 2 right ctrl", 3, InputAction::Release, 1, 2, MouseButton::Right, false, true, false, 0, ""},
        {"4 click 5 6 shift middle", 4, InputAction::Click, 5, 6, MouseButton::Middle, true, false, false, 0, ""},
        {"5 key q", 5, InputAction::Key, 0, 0, L, false, false, false, 'Q', ""},
        {"5 key Q", 5, InputAction::Key, 0, 0, L, true, false, false, 'Q', ""},
        {"5 key +", 5, InputAction::Key, 0, 0, L, true, false, false, VK_OEM_PLUS, ""},
        {"5 key -", 5, InputAction::Key, 0, 0, L, false, false, false, VK_OEM_MINUS, ""},
        {"5 key # ctrl", 5, InputAction::Key, 0, 0, L, true, true, false, '3', ""},
        {"5 key Right shift", 5, InputAction::Key, 0, 0, L, true, false, false, VK_RIGHT, ""},
        {"5 key e alt ctrl shift", 5, InputAction::Key, 0, 0, L, true, true, true, 'E', ""},
        {"5 key PageDown", 5, InputAction::Key, 0, 0, L, false, false, false, VK_NEXT, ""},
        {"5 key F12", 5, InputAction::Key, 0, 0, L, false, false, false, VK_F12, ""},
        {"5 key Space", 5, InputAction::Key, 0, 0, L, false, false, false, VK_SPACE, ""},
        {"5 keydown Left", 5, InputAction::KeyDown, 0, 0, L, false, false, false, VK_LEFT, ""},
        {"5 keyup Up ctrl", 5, InputAction::KeyUp, 0, 0, L, false, true, false, VK_UP, ""},
        // The text is the rest of the line after one blank, blanks included, in Windows-1252.
        {"6 type  Hello, w\xC3\xB6rld! ", 6, InputAction::Type, 0, 0, L, false, false, false, 0, " Hello, w\xF6rld! "},
        {"6 type \xE2\x82\xAC\r", 6, InputAction::Type, 0, 0, L, false, false, false, 0, "\x80"},
        {"8 close", 8, InputAction::Close, 0, 0, L, false, false, false, 0, ""},
        {"9 screenshot  shots/turn 1.png ", 9, InputAction::Screenshot, 0, 0, L, false, false, false, 0,
         "shots/turn 1.png"},
        // The text to wait for is the rest of the line, without the blanks around it.
        {"9 wait  \"Ada\"*at tile 11,15, Lounge ", 9, InputAction::Wait, 0, 0, L, false, false, false, 0,
         "\"Ada\"*at tile 11,15, Lounge"},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<InputEvent> events;
        std::string error;
        // The comment and the empty line in front must give no event yet still count as lines,
        // which is why the event's line is 3 below. The assert ends the test on failure, because
        // events[0] could not be read after it.
        ASSERT_TRUE(host::ParseInputScript(std::string("# a comment\n\n") + c.line + "\n", "s.input", &events, &error))
            << error;
        ASSERT_EQ(events.size(), 1u);
        const InputEvent& e = events[0];
        EXPECT_EQ(e.line, 3);
        EXPECT_EQ(e.frame, c.frame);
        EXPECT_EQ(e.action, c.action);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.button, c.button);
        EXPECT_EQ(e.shift, c.shift);
        EXPECT_EQ(e.control, c.control);
        EXPECT_EQ(e.alt, c.alt);
        EXPECT_EQ(e.virtualKey, c.virtualKey);
        EXPECT_EQ(e.text, c.text);
    }
}

// Covers both outcomes in one table. The range is checked at its upper end with 273 and just past
// its lower end with -274, and 0 is refused because such a wheel would not turn.
TEST(InputScriptTest, AWheelLineTurnsItsNotchesAtItsPointOrIsRefused) {
    const struct Case {
        const char* line;
        // 0 can serve as the mark for a refused line because no accepted line can have it.
        int notches;  // 0: refused with `error`
        bool shift, control;
        // Compared for accepted lines too, where the error must stay empty.
        const char* error;
    } cases[] = {
        {"2 wheel 10 20 -3", -3, false, false, ""},
        {"2 wheel 10 20 273 ctrl shift", 273, true, true, ""},
        {"2 wheel 10 20", 0, false, false, "s.input:1: wheel needs the notches it turns after X and Y"},
        {"2 wheel 10 20 0", 0, false, false,
         "s.input:1: the notches a wheel turns are a whole number from -273 to 273, not 0 and not \"0\""},
        {"2 wheel 10 20 -274", 0, false, false,
         "s.input:1: the notches a wheel turns are a whole number from -273 to 273, not 0 and not \"-274\""},
        {"2 wheel 10 20 1 right", 0, false, false, "s.input:1: unknown modifier \"right\" for wheel (shift or ctrl)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<InputEvent> events;
        std::string error;
        // The line is passed without a newline, so the last line of a script must be read without
        // one.
        EXPECT_EQ(host::ParseInputScript(c.line, "s.input", &events, &error), c.notches != 0);
        EXPECT_EQ(error, c.error);
        // A refused line leaves no event to index.
        if (c.notches == 0)
            continue;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].action, InputAction::Wheel);
        EXPECT_EQ(events[0].x, 10);
        EXPECT_EQ(events[0].y, 20);
        EXPECT_EQ(events[0].notches, c.notches);
        EXPECT_EQ(events[0].shift, c.shift);
        EXPECT_EQ(events[0].control, c.control);
    }
}

// A star matches any run of characters but does not cross a line end, and the pieces between stars
// must follow one another in order. The caller gets back the whole line that matched, not just the
// matching part.
TEST(InputScriptTest, AWaitsTextIsFoundInOneLineOfTheStateWithItsStarsStandingForAnything) {
    // The last line has no newline after it, and the cases that find Bruno prove that it is
    // searched as well.
    const std::string state =
        "game time 15 June 1997 1:04 AM\n"
        "person 16 \"Ada\": 0 meals; at tile 19,16, go here on Floor Spot\n"
        "person 17 \"Bruno\": 0 meals; at tile 22,15, idle";
    // "Ada" and "at tile 22,15," both occur in the state but in different lines, so together they
    // find nothing. "at tile 2" skips Ada's line, which has "at tile 19,16", and stops at Bruno's
    // "at tile 22,15": a piece may end in the middle of a number.
    const struct {
        const char* text;
        const char* line;  // the line found, or null
    } cases[] = {
        {"game time", "game time 15 June 1997 1:04 AM"},
        {"\"Bruno\"*at tile 22,15,", "person 17 \"Bruno\": 0 meals; at tile 22,15, idle"},
        {"\"Ada\"*at tile*go here", "person 16 \"Ada\": 0 meals; at tile 19,16, go here on Floor Spot"},
        // The pieces in their order, in one line.
        {"\"Ada\"*at tile 22,15,", nullptr},
        {"go here*\"Ada\"", nullptr},
        {"1:04 AM*person", nullptr},
        {"at tile 2", "person 17 \"Bruno\": 0 meals; at tile 22,15, idle"},
        {"Lounge", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string line;
        EXPECT_EQ(host::StateHasText(state, c.text, &line), c.line != nullptr);
        // When nothing is found the line must be empty. The null is swapped for "" because a
        // std::string must not be compared with a null pointer.
        EXPECT_EQ(line, c.line != nullptr ? c.line : "");
    }
    // An empty state holds no text to find, and the pointer for the found line may be left out.
    EXPECT_FALSE(host::StateHasText("", "game time"));
}

// The messages are compared whole, as name, line number and reason, so rewording one in the parser
// means changing it here too.
TEST(InputScriptTest, ABadLineIsRefusedWithItsNumberAndWhatIsWrong) {
    struct BadCase {
        // May hold several lines, to show that the number in the error is that of the bad line and
        // not of the first.
        const char* script;
        const char* error;
    };
    const BadCase cases[] = {
        {"1 jump 3 4",
         "s.input:1: unknown event \"jump\" (move, press, release, click, wheel, key, keydown, keyup, type, close, "
         "screenshot, window or wait)"},
        {"1 wait", "s.input:1: wait needs the text to wait for"},
        {"1 wait * *\t", "s.input:1: wait needs the text to wait for"},
        {"1 window", "s.input:1: window names the window the events go to (editor or game), not \"\""},
        {"1 window Editor", "s.input:1: window names the window the events go to (editor or game), not \"Editor\""},
        {"1 window game now", "s.input:1: unexpected \"now\" after window"},
        {"move 3 4", "s.input:1: a line starts with the frame number (a whole number, 0 or more), not \"move\""},
        {"-1 move 3 4", "s.input:1: a line starts with the frame number (a whole number, 0 or more), not \"-1\""},
        {"12", "s.input:1: an event must follow the frame number"},
        {"# two frames\n10 move 1 1\n\n9 move 1 1", "s.input:4: frame 9 comes before frame 10 of an earlier line"},
        {"1 move 3", "s.input:1: move needs X and Y"},
        {"1 click", "s.input:1: click needs X and Y"},
        {"1 move three 4", "s.input:1: X is a whole number from -32768 to 32767, not \"three\""},
        {"1 press 3 4.5", "s.input:1: Y is a whole number from -32768 to 32767, not \"4.5\""},
        {"1 release 3 40000", "s.input:1: Y is a whole number from -32768 to 32767, not \"40000\""},
        {"1 move 3 4 left", "s.input:1: unknown modifier \"left\" for move (shift or ctrl)"},
        {"1 move 3 4 alt", "s.input:1: unknown modifier \"alt\" for move (shift or ctrl)"},
        {"1 move 3 4 ctrl ctrl", "s.input:1: a second \"ctrl\" for move"},
        {"1 click 3 4 double", "s.input:1: unknown modifier \"double\" for click (left, right, middle, shift or ctrl)"},
        {"1 press 3 4 alt", "s.input:1: unknown modifier \"alt\" for press (left, right, middle, shift or ctrl)"},
        {"1 press 3 4 left right", "s.input:1: a second button \"right\" for press"},
        {"1 key q shift shift", "s.input:1: a second \"shift\" for key"},
        {"1 key q Shift", "s.input:1: unknown modifier \"Shift\" for key (shift, ctrl or alt)"},
        {"1 key left",
         "s.input:1: unknown key \"left\" (a printable character, or Left Right Up Down Enter Escape Tab "
         "Space Backspace Delete Home End PageUp PageDown F1 to F12)"},
        {"1 key F13",
         "s.input:1: unknown key \"F13\" (a printable character, or Left Right Up Down Enter Escape Tab "
         "Space Backspace Delete Home End PageUp PageDown F1 to F12)"},
        {"1 key \xC3\xA9",
         "s.input:1: unknown key \"\xC3\xA9\" (a printable character, or Left Right Up Down Enter "
         "Escape Tab Space Backspace Delete Home End PageUp PageDown F1 to F12)"},
        {"1 key", "s.input:1: key needs the name of a key"},
        {"1 keyup", "s.input:1: keyup needs the name of a key"},
        {"1 type", "s.input:1: type needs the text to type"},
        {"1 type \xE6\xBC\xA2", "s.input:1: the text to type is not UTF-8 of characters that Windows-1252 has"},
        {"1 close now", "s.input:1: unexpected \"now\" after close"},
        {"1 screenshot   ", "s.input:1: screenshot needs the name of the file to write"},
        {"0 screenshot a.png", "s.input:1: a screenshot shows a presented frame: its frame is 1 or more"},
        // Only the file's first bytes may be a byte-order mark; one anywhere else is part of its line.
        {"1 move 1 1\n\xEF\xBB\xBF"
         "2 move 1 1",
         "s.input:2: a line starts with the frame number (a whole number, 0 or more), not \"\xEF\xBB\xBF"
         "2\""},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "1 close",
         "s.input:1: a line starts with the frame number (a whole number, 0 or more), not \"\xEF\xBB\xBF"
         "1\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<InputEvent> events;
        std::string error;
        EXPECT_FALSE(host::ParseInputScript(c.script, "s.input", &events, &error));
        EXPECT_EQ(error, c.error);
        // One bad line refuses the whole script: the good "10 move 1 1" ahead of the refused frame
        // 9 must not be handed out either.
        EXPECT_TRUE(events.empty());
    }
}

// Tests the bound from both sides: a line of exactly the longest length passes, and one byte more
// is refused.
TEST(InputScriptTest, ALineLongerThanTheBoundIsRefusedCommentsToo) {
    const std::string typing = "1 type ";
    // Fills the line up to the bound: "1 type " takes 7 bytes, which leaves 4089 of 4096 for the
    // text.
    const std::string longest = typing + std::string(host::kMaxInputScriptLine - typing.size(), 'x');
    std::vector<InputEvent> events;
    std::string error;
    // The newline after the longest line does not count towards its length, or this script would
    // be refused.
    EXPECT_TRUE(host::ParseInputScript(longest + "\n2 close", "s.input", &events, &error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text.size(), host::kMaxInputScriptLine - typing.size());
    // The bound is spelled out here, so this text must change together with kMaxInputScriptLine.
    const std::string tooLong = " bytes long, more than the 4096 a line may have";
    // The first line is 4097 bytes long. The second is a comment of 4098 bytes, refused although a
    // comment gives no event.
    for (const std::string& line : {longest + "x", "# " + std::string(host::kMaxInputScriptLine, '#')}) {
        EXPECT_FALSE(host::ParseInputScript("1 move 1 1\n" + line + "\n2 close", "s.input", &events, &error));
        EXPECT_EQ(error, "s.input:2: the line is " + std::to_string(line.size()) + tooLong);
        // The vector still held the two events of the successful parse before the first refusal,
        // so this also shows that a failed parse empties what it was given.
        EXPECT_TRUE(events.empty());
    }
}

// Checks the mark first in text passed to the parser, then in a file read from disk.
TEST(InputScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
    // The mark before an event, before a comment, and alone; lines keep their numbers.
    const struct {
        const char* script;
        // 0 for the mark alone, which counts as an empty script and not as a bad line.
        size_t events;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "3 move 10 20\r\n4 close\r\n",
         2},
        {"\xEF\xBB\xBF# a comment\n3 move 10 20\n4 close", 2},
        {"\xEF\xBB\xBF", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<InputEvent> events;
        std::string error;
        ASSERT_TRUE(host::ParseInputScript(c.script, "s.input", &events, &error)) << error;
        ASSERT_EQ(events.size(), c.events);
        // With no events expected there is nothing to index.
        if (c.events != 0) {
            EXPECT_EQ(events[0].frame, 3u);
            EXPECT_EQ(events[0].action, InputAction::Move);
            EXPECT_EQ(events[0].x, 10);
            EXPECT_EQ(events[0].y, 20);
            EXPECT_EQ(events[1].action, InputAction::Close);
            EXPECT_EQ(events[1].line, c.script[3] == '#' ? 3 : 2);
        }
    }
    TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before it is read. The literal is in two pieces because a hex escape takes in each hex digit
    // that follows, and the 5 would become part of \xBF.
    std::ofstream(folder.File("bom.input"), std::ios::binary) << "\xEF\xBB\xBF"
                                                                 "5 key a\n";
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(host::ReadInputScript(folder.File("bom.input"), &events, &error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].virtualKey, static_cast<UINT>('A'));
}

// Goes from character to key and back, so the two functions cannot drift apart.
TEST(InputScriptTest, EveryPrintableCharacterHasAKeyThatGivesItBack) {
    // An int, because an 8-bit counter would wrap round before it reached 256 and the loop would
    // not end.
    for (int character = 0; character < 256; ++character) {
        UINT key = 0;
        bool shift = false;
        const bool found = host::detail::KeyForCharacter(character, &key, &shift);
        // Space to '~' are 95 characters; Backspace (8), Tab (9), Enter (13) and Escape (27) are
        // the control characters that have a key. 0x7F and the bytes above it have none.
        const bool expected = (character >= ' ' && character < 0x7F) || character == 8 || character == 9 ||
                              character == 13 || character == 27;
        ASSERT_EQ(found, expected) << character;
        if (found) {
            // Only the Shift that KeyForCharacter asked for is passed on, so a wrong shift gives
            // another character and fails here.
            EXPECT_EQ(host::detail::CharacterForKey(key, host::detail::KeyModifiers{shift, false, false}), character);
        }
    }
}

TEST(InputScriptTest, KeyNamesAreTheTableAndTwelveFunctionKeys) {
    EXPECT_EQ(host::VirtualKeyForName("Enter"), VK_RETURN);
    EXPECT_EQ(host::VirtualKeyForName("Backspace"), VK_BACK);
    EXPECT_EQ(host::VirtualKeyForName("F1"), VK_F1);
    EXPECT_EQ(host::VirtualKeyForName("F10"), VK_F10);
    // A name without a key gives 0. The number after F must be 1 to 12 in plain digits: a leading
    // zero, a sign or no digit at all is refused, and "enter" fails on its case.
    for (const char* name : {"F0", "F01", "F13", "F", "F+1", "enter", ""}) {
        EXPECT_EQ(host::VirtualKeyForName(name), 0u) << name;
    }
}

TEST(InputScriptTest, ReadingAFileNamesItAndAnchorsScreenshotsInTheWorkingFolder) {
    TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The scripts below are written and read by relative names, so the temporary folder has to be
    // the working folder first.
    std::filesystem::current_path(folder.Path());
    // One screenshot has a relative name and the other a path from the folder, which must come
    // back unchanged.
    std::ofstream("good.input") << "1 screenshot shots/one.png\n2 screenshot " << folder.File("two.png") << "\n";
    std::ofstream("bad.input") << "1 move 1 1\n\n1 wait\n";
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ReadInputScript("good.input", &events, &error)) << error;
    ASSERT_EQ(events.size(), 2u);
    // Built from current_path() and not from folder.Path(), since the system may spell the working
    // folder differently, for example with symbolic links resolved.
    EXPECT_EQ(events[0].text, (std::filesystem::current_path() / "shots" / "one.png").string());
    EXPECT_EQ(events[1].text, folder.File("two.png"));

    EXPECT_FALSE(host::ReadInputScript("bad.input", &events, &error));
    // The error starts with the name as the caller gave it, and the empty second line is counted.
    EXPECT_EQ(error, "bad.input:3: wait needs the text to wait for");
    EXPECT_FALSE(host::ReadInputScript("missing.input", &events, &error));
    // No line was read, so there is no line number; the reason in brackets is the system's own
    // text for a missing file.
    EXPECT_EQ(error, "missing.input: cannot be read (No such file or directory)");
    // A folder exists but is no script, so it has a message of its own instead of "cannot be
    // read".
    EXPECT_FALSE(host::ReadInputScript(".", &events, &error));
    EXPECT_EQ(error, ".: is a folder, not a script");
    // The working folder belongs to the whole process; left as it is, later tests would resolve
    // relative names in the temporary folder.
    std::filesystem::current_path(previous);
}

}  // namespace
