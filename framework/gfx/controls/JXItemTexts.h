// Lookups in the item texts of list and combo boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/cQLString.h"

// The index of the first item whose text equals `text` (same length, same bytes); -1 when none does.
inline int32_t FindItemText(const std::vector<cQLString>& items, const cQLString& text) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (static_cast<const std::string&>(items[i]) == static_cast<const std::string&>(text))
            return static_cast<int32_t>(i);
    }
    return -1;
}
