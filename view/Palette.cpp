/*
 * Keeps 256 colours and maps an RGB colour to the index of the closest one by a linear scan,
 * leaving out the system's slots at both ends when told to.
 */
#include "view/Palette.h"

#include <cstring>

Palette::Palette() : keepSystemColors_(false) {
    std::memset(rgba_, 0, sizeof(rgba_));
}

void Palette::SetEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (index < 0 || index >= kEntryCount) {
        return;
    }
    rgba_[index][0] = red;
    rgba_[index][1] = green;
    rgba_[index][2] = blue;
    rgba_[index][3] = 0;
}

uint8_t Palette::FindNearestColor(uint8_t red, uint8_t green, uint8_t blue) const {
    const int32_t first = keepSystemColors_ ? 10 : 0;
    const int32_t last = keepSystemColors_ ? 245 : kEntryCount - 1;
    int32_t best = first;
    int32_t bestDistance = -1;
    for (int32_t i = first; i <= last; ++i) {
        const int32_t dr = rgba_[i][0] - red;
        const int32_t dg = rgba_[i][1] - green;
        const int32_t db = rgba_[i][2] - blue;
        const int32_t distance = 2 * dr * dr + 4 * dg * dg + db * db;
        if (distance == 0) {
            return static_cast<uint8_t>(i);
        }
        // The strict comparison lets the lowest index win a tie. Being 2 off in green costs 16,
        // more than 3 off in blue at 9.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}
