/*
 * Tracks held keys in two structures that must agree: a flag per key for quick lookup and a list
 * in order of pressing. KeyDown and KeyUp change both together, and Reset clears both.
 * IsKeyDownNow and IsToggled bypass them and ask the system.
 */
#include "framework/gfx/cQLKeyboard.h"

#include <algorithm>
#include <cstring>

#include "host/VirtualKeys.h"
#include "host/Windows.h"

cQLKeyboard* gKeyboard = nullptr;

void cQLKeyboard::Reset() {
    std::memset(mDown, 0, sizeof mDown);
    mHeld.clear();
}

bool cQLKeyboard::IsKeyDownWith(uint32_t key, uint32_t modifiers) {
    // The modifiers must match exactly: with shift and control held the mask is 3, so asking for 1
    // fails.
    return IsKeyDown(key) && GetModifiers() == modifiers;
}

bool cQLKeyboard::IsKeyDown(uint32_t key) {
    return key < kVirtualKeyCount && mDown[key] != 0;
}

bool cQLKeyboard::IsKeyDownNow(uint32_t key) {
    // The top bit of the returned short means down, which makes it negative.
    return GetAsyncKeyState(static_cast<int>(key)) < 0;
}

bool cQLKeyboard::IsModifierKey(uint32_t key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

uint32_t cQLKeyboard::GetModifiers() {
    uint32_t mask = 0;
    if (IsKeyDown(VK_SHIFT))
        mask += 1;
    if (IsKeyDown(VK_CONTROL))
        mask += 2;
    if (IsKeyDown(VK_MENU))
        mask += 4;
    return mask;
}

bool cQLKeyboard::IsToggled(uint32_t key) {
    return (GetKeyState(static_cast<int>(key)) & 1) != 0;
}

void cQLKeyboard::KeyDown(uint32_t key) {
    // Auto-repeat reports a held key again; ignoring it keeps one list entry per key.
    if (key >= kVirtualKeyCount || mDown[key] != 0)
        return;
    mDown[key] = 1;
    mHeld.push_back(key);
}

void cQLKeyboard::KeyUp(uint32_t key) {
    if (key >= kVirtualKeyCount || mDown[key] == 0)
        return;
    mDown[key] = 0;
    mHeld.erase(std::remove(mHeld.begin(), mHeld.end(), key), mHeld.end());
}

char cQLKeyboard::TranslateKey(uint32_t key, uint32_t modifiers) {
    static constexpr char kPlain[] = "`-=[]\\;',./";
    static constexpr char kShifted[] = "~_+{}|:\"<>?";
    // Exclusive or: shift with caps lock on gives 'a' (65 + 32 = 97).
    const bool shifted = ((modifiers & 1) != 0) != IsToggled(VK_CAPITAL);
    if (key >= 'A' && key <= 'Z')
        return static_cast<char>(shifted ? key : key + 32);
    if (key >= '0' && key <= '9')
        return shifted ? kShiftedDigits[key - '0'] : static_cast<char>(key);
    for (int i = 0; kPlain[i] != '\0'; ++i) {
        // Both strings are parallel, so '[' at index 3 becomes '{'.
        if (key == static_cast<uint8_t>(kPlain[i]))
            return shifted ? kShifted[i] : kPlain[i];
    }
    if (key == ' ')
        return ' ';
    return 0;
}
