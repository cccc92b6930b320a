// Tells the presses on a row of a list that make a double click: a second press on the same row within
// the double-click time and within kDistance pixels of the first. A third press begins a new pair.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "host/Time.h"
#include "host/Windows.h"

class JXDoubleClick {
public:
    static constexpr int32_t kDistance = 4;

    // A press on `row` (-1: on no row) at (x, y); true when it makes a double click.
    bool Press(int32_t row, int32_t x, int32_t y) {
        const uint32_t now = timeGetTime();
        const bool twice = row >= 0 && row == mRow && now - mTime <= GetDoubleClickTime() &&
                           std::abs(x - mX) <= kDistance && std::abs(y - mY) <= kDistance;
        mRow = twice ? -1 : row;
        mX = x;
        mY = y;
        mTime = now;
        return twice;
    }
    // The next press begins a new pair.
    void Forget() { mRow = -1; }

private:
    int32_t mRow = -1;
    int32_t mX = 0;
    int32_t mY = 0;
    uint32_t mTime = 0;
};
