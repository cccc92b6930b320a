// A mouse event over a view as the game view hands it to the tools: the point in view coordinates,
// packed as a MacPoint (v in the low, h in the high 16 bits), and the modifier word.
#pragma once

#include <cstdint>

struct ToolEvent {
    static constexpr uint16_t kControl = 0x100;
    static constexpr uint16_t kShift = 0x200;
    // The release is not delivered.
    static constexpr uint16_t kNoRelease = 0x800;

    int32_t where = 0;
    uint16_t modifiers = 0;

    static ToolEvent At(int32_t h, int32_t v, uint16_t modifiers = 0) {
        return ToolEvent{static_cast<int32_t>((static_cast<uint32_t>(h) << 16) | (static_cast<uint32_t>(v) & 0xFFFFu)),
                         modifiers};
    }
    int32_t H() const { return static_cast<int16_t>(static_cast<uint32_t>(where) >> 16); }
    int32_t V() const { return static_cast<int16_t>(static_cast<uint32_t>(where) & 0xFFFFu); }
};
