/*
 * Checks the keyboard's own record of held keys against the state the system keeps, on the
 * headless host. KeyDown and KeyUp change only the keyboard's table, from which the held keys and
 * modifier bits are read. IsToggled and IsKeyDownNow ask the system instead, whose state the tests
 * change by queueing input and then taking it with PeekMessageA. That state is shared by the whole
 * process, so the fixture resets it around every test.
 */
#include "framework/gfx/cQLKeyboard.h"

#include <gtest/gtest.h>

#include "host/Headless.h"
#include "host/VirtualKeys.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { host::headless::Reset(); }
    void TearDown() override { host::headless::Reset(); }

    // Caps lock as the system sees it: toggled by a key press taken from the queue.
    static void PressCapsLock() {
        host::headless::QueueKeyPress(nullptr, VK_CAPITAL);
        MSG msg;
        // The loop empties the queue, taking the release as well as the press, so no message is
        // left for a later step.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    cQLKeyboard keyboard;
};

TEST_F(KeyboardTest, HeldKeysFollowDownAndUpWithOneEntryPerKey) {
    keyboard.KeyDown('A');
    keyboard.KeyDown('A');  // auto-repeat
    keyboard.KeyDown(VK_SHIFT);
    // The list is in the order the keys went down, not by code: 'A' is 65 and VK_SHIFT is 16.
    EXPECT_EQ(keyboard.GetHeldKeys(), (std::vector<uint32_t>{'A', VK_SHIFT}));
    EXPECT_TRUE(keyboard.IsKeyDown('A'));
    EXPECT_TRUE(keyboard.IsKeyDownWith('A', 1));
    // The modifiers must match exactly: with Shift held, asking for none fails.
    EXPECT_FALSE(keyboard.IsKeyDownWith('A', 0));
    keyboard.KeyUp('B');  // never went down: nothing changes
    keyboard.KeyUp('A');
    EXPECT_EQ(keyboard.GetHeldKeys(), (std::vector<uint32_t>{VK_SHIFT}));
    EXPECT_FALSE(keyboard.IsKeyDown('A'));
    keyboard.KeyDown(VK_CONTROL);
    keyboard.KeyDown(VK_MENU);
    // Shift is still held from above, so the bits are 1 for Shift, 2 for Control and 4 for Alt.
    EXPECT_EQ(keyboard.GetModifiers(), 7u);
    keyboard.Reset();
    EXPECT_EQ(keyboard.GetModifiers(), 0u);
    EXPECT_TRUE(keyboard.GetHeldKeys().empty());
}

TEST_F(KeyboardTest, CodesBeyondTheTableAreIgnored) {
    // 256 is the first code past the table, and the largest value would index far outside it.
    for (uint32_t key : {256u, 300u, 0xFFFFu, 0xFFFFFFFFu}) {
        keyboard.KeyDown(key);
        EXPECT_FALSE(keyboard.IsKeyDown(key)) << key;
        keyboard.KeyUp(key);
    }
    EXPECT_TRUE(keyboard.GetHeldKeys().empty());
    // Cut to its low byte, 256 would be key 0, so this shows the codes were dropped and not
    // wrapped.
    EXPECT_FALSE(keyboard.IsKeyDown(0));
}

TEST_F(KeyboardTest, ModifierKeysAreShiftControlAndAlt) {
    for (uint32_t key = 0; key < 256; ++key)
        EXPECT_EQ(keyboard.IsModifierKey(key), key == 16 || key == 17 || key == 18) << key;
}

TEST_F(KeyboardTest, TranslateKeyShiftsWithShiftOrCapsLockButNotBoth) {
    struct Case {
        uint32_t key;
        uint32_t modifiers;
        bool capsLock;
        char expected;
    };
    // Caps lock inverts Shift for digits and signs too, not just letters: '5' gives '%' with caps
    // lock alone and '5' with both. Keys without a character give 0.
    const Case cases[] = {
        {'A', 0, false, 'a'},  {'A', 1, false, 'A'}, {'A', 0, true, 'A'},  {'A', 1, true, 'a'},
        {'1', 1, false, '!'},  {'0', 1, false, ')'}, {'5', 1, true, '5'},  {'5', 0, true, '%'},
        {'`', 1, false, '~'},  {'-', 1, false, '_'}, {'=', 0, false, '='}, {'/', 1, false, '?'},
        {'\'', 1, false, '"'}, {' ', 1, false, ' '}, {VK_F1, 0, false, 0}, {VK_RETURN, 0, false, 0},
        {'A', 2, false, 'a'},  // control alone does not shift
    };
    for (const Case& c : cases) {
        // Caps lock stays as the previous case left it, so it is pressed only when this case needs
        // the other state.
        if (keyboard.IsToggled(VK_CAPITAL) != c.capsLock)
            PressCapsLock();
        // Stops the test if the toggle did not take, as the translations after it would be judged
        // against the wrong state.
        ASSERT_EQ(keyboard.IsToggled(VK_CAPITAL), c.capsLock);
        EXPECT_EQ(keyboard.TranslateKey(c.key, c.modifiers), c.expected)
            << c.key << " mods " << c.modifiers << " caps " << c.capsLock;
    }
}

TEST_F(KeyboardTest, KeyDownNowAsksTheSystem) {
    keyboard.KeyDown('Q');
    EXPECT_FALSE(keyboard.IsKeyDownNow('Q'));  // only the table saw it
    // The system counts the key as down only once this message has been taken from the queue,
    // hence the PeekMessageA before the second check.
    host::headless::QueueInput(MSG{nullptr, WM_KEYDOWN, 'Q', 1, 0});
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(keyboard.IsKeyDownNow('Q'));
}

}  // namespace
