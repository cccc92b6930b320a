// The mouse wheel: its event as a framework message, and the rows a window scrolls for the distance
// turned. A notch scrolls kJXWheelRows rows, as a desktop's lists do; a wheel that turns in finer steps
// than a notch scrolls a row for each third of a notch, keeping what is left over for the next turn.
#pragma once

#include <cstdint>

#include "framework/gfx/cIJXMessageTarget.h"

// The rows a notch scrolls.
constexpr int32_t kJXWheelRows = 3;

// A wheel event at local (x, y) for `delta` (kJXWheelNotch a notch, positive away from the user) with the
// mouse flags (kJXMod*).
inline JXMessage JXMakeWheelMessage(int32_t x, int32_t y, int32_t delta, uint32_t flags) {
    const auto distance = static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(delta)));
    return JXMessage{kJXEventMouseWheel, static_cast<uint16_t>(static_cast<int16_t>(x)),
                     static_cast<uint16_t>(static_cast<int16_t>(y)), (distance << 16) | (flags & 0xFFFF)};
}

// The distance turned, in rows to scroll: positive towards the top (the wheel turned away from the user).
class JXWheelRows {
public:
    int32_t Take(int32_t delta) {
        mLeft += delta * kJXWheelRows;
        const int32_t rows = mLeft / kJXWheelNotch;
        mLeft -= rows * kJXWheelNotch;
        return rows;
    }

private:
    int32_t mLeft = 0;
};
