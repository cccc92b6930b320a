/*
 * Translates both ways between keys and the characters they type, for a keyboard with the US
 * punctuation. CharacterForKey goes from key and modifiers to a character, with 0 for none.
 * KeyForCharacter goes back through a table that is filled by trying keys with that same forward
 * code, so a change to the forward mapping carries over to the reverse one.
 */
#include "host/src/KeyCharacters.h"

#include <array>
#include <cstddef>
#include <vector>

#include "host/VirtualKeys.h"

namespace host::detail {

namespace {

struct Punctuation {
    UINT key;
    char plain;
    char shifted;
};

constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
};

// The character a key types without Ctrl, or 0. The number pad's keys ignore shift.
int PrintableCharacter(UINT key, KeyModifiers modifiers) {
    if (key == VK_SPACE) {
        return ' ';
    }
    if (key >= 'A' && key <= 'Z') {
        // Caps lock reverses shift for letters only.
        const bool upper = modifiers.shift != modifiers.capsLock;
        // Shift and Caps Lock together cancel out: the key 'C' then gives 'c', 67 - 65 + 97 = 99.
        return static_cast<int>(upper ? key : key - 'A' + 'a');
    }
    if (key >= '0' && key <= '9') {
        return modifiers.shift ? kShiftedDigits[key - '0'] : static_cast<int>(key);
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        return static_cast<int>('0' + (key - VK_NUMPAD0));
    }
    switch (key) {
        case VK_MULTIPLY:
            return '*';
        case VK_ADD:
            return '+';
        case VK_SUBTRACT:
            return '-';
        case VK_DECIMAL:
            return '.';
        case VK_DIVIDE:
            return '/';
        default:
            break;
    }
    for (const Punctuation& p : kPunctuation) {
        if (p.key == key) {
            return modifiers.shift ? p.shifted : p.plain;
        }
    }
    return 0;
}

}  // namespace

// The four keys with fixed codes come first, so Enter gives 13 with Ctrl held too. Then comes
// Ctrl, where Ctrl+C gives 3 whatever `printable` says. With `printable` false, the remaining keys
// give 0.
int CharacterForKey(UINT virtualKey, KeyModifiers modifiers, bool printable) {
    switch (virtualKey) {
        case VK_BACK:
            return 8;
        case VK_TAB:
            return 9;
        case VK_RETURN:
            return 13;
        case VK_ESCAPE:
            return 27;
        default:
            break;
    }
    if (modifiers.control) {
        // Ctrl+A to Ctrl+Z are the control characters 1 to 26; other keys give nothing with Ctrl.
        return virtualKey >= 'A' && virtualKey <= 'Z' ? static_cast<int>(virtualKey - 'A' + 1) : 0;
    }
    return printable ? PrintableCharacter(virtualKey, modifiers) : 0;
}

namespace {

// Searches the keyboard for the key that gives the character.
bool SearchKeyForCharacter(int character, UINT* virtualKey, bool* shift) {
    // These come before the others and need no shift. No key is tried with Ctrl, so of the control
    // characters only 8, 9, 13 and 27 are found.
    constexpr UINT kKeysWithoutLetters[] = {VK_BACK, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE};
    for (const UINT key : kKeysWithoutLetters) {
        if (CharacterForKey(key, KeyModifiers{}) == character) {
            *virtualKey = key;
            *shift = false;
            return true;
        }
    }
    // Letters and digits are their own keys; the punctuation keys are those of the table above.
    std::vector<UINT> keys;
    // The number pad is left out, so '5' is the key of the digit row and '+' is VK_OEM_PLUS with
    // shift, not VK_ADD.
    for (UINT key = '0'; key <= '9'; ++key) {
        keys.push_back(key);
    }
    for (UINT key = 'A'; key <= 'Z'; ++key) {
        keys.push_back(key);
    }
    for (const Punctuation& p : kPunctuation) {
        keys.push_back(p.key);
    }
    for (const UINT key : keys) {
        // Without shift first: 'a' is the key 'A' alone, and 'A' needs shift.
        for (const bool shifted : {false, true}) {
            if (PrintableCharacter(key, KeyModifiers{shifted, false, false}) == character) {
                *virtualKey = key;
                *shift = shifted;
                return true;
            }
        }
    }
    return false;
}

struct CharacterKey {
    bool found = false;
    UINT virtualKey = 0;
    bool shift = false;
};

}  // namespace

// Answers false for a character no key gives or one outside 0 to 255, and then leaves both outputs
// as they were. The table is filled on the first call.
bool KeyForCharacter(int character, UINT* virtualKey, bool* shift) {
    // Each character's key is searched for once: typed text asks for every character it holds.
    static const std::array<CharacterKey, 256> table = [] {
        std::array<CharacterKey, 256> keys{};
        for (int c = 0; c < 256; ++c) {
            CharacterKey& key = keys[static_cast<std::size_t>(c)];
            key.found = SearchKeyForCharacter(c, &key.virtualKey, &key.shift);
        }
        return keys;
    }();
    if (character < 0 || character >= static_cast<int>(table.size()))
        return false;
    const CharacterKey& key = table[static_cast<std::size_t>(character)];
    if (!key.found)
        return false;
    *virtualKey = key.virtualKey;
    *shift = key.shift;
    return true;
}

}  // namespace host::detail
