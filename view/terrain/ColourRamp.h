// Colours 0x00RRGGBB along a straight ramp, as the ground renderers build their shade tables.
#pragma once

#include <algorithm>
#include <cstdint>

inline int32_t ColourChannel(uint32_t colour, int32_t shift) {
    return static_cast<int32_t>((colour >> shift) & 0xFFu);
}

// The colour at t on the ramp from a to b, each channel truncated and held to 0..255.
inline uint32_t ColourRamp(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int32_t shift : {16, 8, 0}) {
        const auto from = static_cast<float>(ColourChannel(a, shift));
        const auto to = static_cast<float>(ColourChannel(b, shift));
        const auto value = static_cast<int32_t>((to - from) * t + from);
        out |= static_cast<uint32_t>(std::clamp(value, 0, 255)) << shift;
    }
    return out;
}
