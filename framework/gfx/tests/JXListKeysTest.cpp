// The keys that move a list's selection: a table of where each key goes from where it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/controls/JXListKeys.h"
#include "host/VirtualKeys.h"

namespace {

// The items are chosen for the letter search: three begin with 'a' in different places, one has
// leading blanks and one is empty, which the search for 'Z' has to pass over. Keys come as
// capitals while the texts are lower case, so the comparison ignores case.
TEST(JXListKeysTest, EachKeyGoesWhereADesktopListGoes) {
    const std::vector<std::string> items = {"apple", "  banana", "cherry", "apricot", "date", "", "avocado"};
    const auto textOf = [&items](int32_t index) { return items[static_cast<size_t>(index)]; };
    // Differs from every row and from the -1 of an empty list, so an unmatched letter cannot be
    // mistaken for a move.
    constexpr int32_t kStays = -7;  // what a letter that begins no item answers here
    // A place reads as selected row (-1 for none), first row in view, rows in view and item count.
    // With {1, 0, 4, 7} the last row in view is 0 + 4 - 1 = 3, where page down goes first. A
    // letter search starts after the selection: 'A' from row 0 finds "apricot" at 3, and from row
    // 6 wraps to 0. The empty-list cases pass a count of 0 while the texts remain, so the count
    // must bound the search.
    const struct {
        const char* name;
        uint32_t key;
        uint32_t modifiers;
        JXListKeyPlace place;
        int32_t expected;
    } cases[] = {
        {"down from none", VK_DOWN, 0, {-1, 0, 4, 7}, 0},
        {"up from none", VK_UP, 0, {-1, 0, 4, 7}, 0},
        {"down at the end stays", VK_DOWN, 0, {6, 3, 4, 7}, 6},
        {"up at the top stays", VK_UP, 0, {0, 0, 4, 7}, 0},
        {"page down to the last row in view", VK_NEXT, 0, {1, 0, 4, 7}, 3},
        {"page down from the last row in view", VK_NEXT, 0, {3, 0, 4, 7}, 6},
        {"page up to the first row in view", VK_PRIOR, 0, {5, 3, 4, 7}, 3},
        {"page up from the first row in view", VK_PRIOR, 0, {3, 3, 4, 7}, 0},
        {"page down with one row in view moves", VK_NEXT, 0, {2, 2, 1, 7}, 3},
        {"page up with one row in view moves", VK_PRIOR, 0, {2, 2, 1, 7}, 1},
        {"home", VK_HOME, 0, {4, 2, 4, 7}, 0},
        {"end", VK_END, 0, {1, 0, 4, 7}, 6},
        {"a letter: the next item it begins", 'A', 0, {0, 0, 4, 7}, 3},
        {"a letter goes round", 'A', 0, {6, 0, 4, 7}, 0},
        {"leading blanks are skipped", 'B', 0, {-1, 0, 4, 7}, 1},
        {"a letter that begins nothing", 'Z', 0, {2, 0, 4, 7}, kStays},
        {"a letter with Ctrl is not a list key", 'A', kJXModControl, {0, 0, 4, 7}, kNoKeyTarget},
        {"another key is not a list key", VK_RETURN, 0, {0, 0, 4, 7}, kNoKeyTarget},
        {"an empty list has no row", VK_END, 0, {-1, 0, 4, 0}, -1},
        {"a letter in an empty list", 'A', 0, {-1, 0, 4, 0}, kStays},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JXListKeyTarget(c.key, c.modifiers, c.place, textOf, kStays), c.expected) << c.name;
}

}  // namespace
