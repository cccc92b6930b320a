// The characters TranslateMessage makes from key-downs (a US keyboard layout).
#pragma once

#include "host/Win32Types.h"

namespace host::detail {

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool capsLock = false;
};

// The Windows-1252 character a key gives with the modifiers, or 0 when it gives none. Control with a
// letter gives 1 to 26. With `printable` false only the control characters are made (Enter 13,
// Backspace 8, Tab 9, Escape 27, Ctrl+letter): the window system sends the others as text.
int CharacterForKey(UINT virtualKey, KeyModifiers modifiers, bool printable = true);

// The other way round: the key of the main keyboard that gives a character, and whether it needs Shift
// (caps lock off). Covers every printable ASCII character, the space, and Backspace 8, Tab 9, Enter 13
// and Escape 27. False for any other character.
bool KeyForCharacter(int character, UINT* virtualKey, bool* shift);

}  // namespace host::detail
