// The keys that move the selection of a list, as desktop lists take them: Down and Up a row, Page Down
// and Page Up to the last (first) row in view and from there a page on, Home and End, and a letter or
// digit to the next row whose text begins with it. Shared by the list box and the report list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Not a key that moves a list (or a letter with Ctrl held).
constexpr int32_t kNoKeyTarget = -2;

// A letter or digit: a key that jumps to a row by the first character of its text.
constexpr bool IsListInitialKey(uint32_t key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

struct JXListKeyPlace {
    int32_t current = -1;     // the selected (or caret) row, -1 for none
    int32_t top = 0;          // the first row in view
    int32_t visibleRows = 1;  // how many rows the view shows
    int32_t count = 0;        // how many rows the list holds
};

// The row `key` moves to, kept inside the list (-1 for an empty list). For a letter or digit: the next
// row after the current one, round to the first, whose text (`textOf`, leading blanks skipped) begins
// with it, or `noMatch` when none does. kNoKeyTarget for any other key.
int32_t JXListKeyTarget(uint32_t key, uint32_t modifiers, const JXListKeyPlace& place,
                        const std::function<std::string(int32_t)>& textOf, int32_t noMatch);
