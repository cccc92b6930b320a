/*
 * Works out the row a key leads to without touching the list: the navigation keys compute a raw
 * target that may lie outside the list and is clamped at the end, while letters and digits search
 * the texts and return directly.
 */
#include "framework/gfx/controls/JXListKeys.h"

#include <algorithm>
#include <cctype>

#include "framework/gfx/cIJXMessageTarget.h"
#include "host/VirtualKeys.h"

int32_t JXListKeyTarget(uint32_t key, uint32_t modifiers, const JXListKeyPlace& place,
                        const std::function<std::string(int32_t)>& textOf, int32_t noMatch) {
    const int32_t visible = std::max(1, place.visibleRows);
    // One row less than the view, so a page step keeps a row of the old view: with top 20 and 10
    // rows, Page Down goes from 25 to 29 and from 29 to 38.
    const int32_t page = std::max(1, visible - 1);
    const int32_t bottom = place.top + visible - 1;
    const int32_t current = place.current;
    int32_t target = current;
    switch (key) {
        case VK_DOWN:
            target = current < 0 ? 0 : current + 1;
            break;
        case VK_UP:
            target = current < 0 ? 0 : current - 1;
            break;
        case VK_NEXT:
            target = current < bottom ? bottom : current + page;
            break;
        case VK_PRIOR:
            target = current > place.top ? place.top : current - page;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = place.count - 1;
            break;
        default: {
            if (!IsListInitialKey(key) || (modifiers & kJXModControl) != 0)
                return kNoKeyTarget;
            for (int32_t step = 1; step <= place.count; ++step) {
                // With 5 rows and row 4 current the search starts at row 0; the last step tries
                // the current row itself.
                const int32_t index = (std::max(current, -1) + step) % place.count;
                const std::string text = textOf(index);
                const size_t first = text.find_first_not_of(' ');
                if (first != std::string::npos &&
                    static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(text[first]))) == key)
                    return index;
            }
            return noMatch;
        }
    }
    return place.count == 0 ? -1 : std::clamp(target, 0, place.count - 1);
}
