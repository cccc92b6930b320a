// Draw groups ('DGRP') built in memory, native order, for tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "resfile/base/MacHandle.h"
#include "sim/object/DrawGroup.h"

struct DrawGroupLayout {
    // A bit mask: bit n set means the group serves direction n, so 0xFF covers directions 0 to 7.
    uint8_t directions = 0xFF;
    uint8_t zoom = 1;
    std::vector<DrawGroupEntry> entries;
};

// A negative storedCount writes the real number of groups. Zero or more is written as given, which
// lets a test make a header that disagrees with the groups that follow.
inline std::vector<uint8_t> DrawGroupBytes(const std::vector<DrawGroupLayout>& groups, int16_t version = 20000,
                                           int32_t storedCount = -1) {
    std::vector<uint8_t> b;
    auto put = [&b](int16_t v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        b.insert(b.end(), p, p + 2);
    };
    put(version);
    put(static_cast<int16_t>(storedCount >= 0 ? storedCount : static_cast<int32_t>(groups.size())));
    for (const DrawGroupLayout& g : groups) {
        // A group starts with four bytes: the entry count as a word, then directions and zoom.
        put(static_cast<int16_t>(g.entries.size()));
        b.push_back(g.directions);
        b.push_back(g.zoom);
        for (const DrawGroupEntry& e : g.entries) {
            // The order of this list is the stored order of the six words, twelve bytes per entry.
            for (int16_t v : {e.kind, e.a, e.b, e.c, e.x, e.y}) {
                put(v);
            }
        }
    }
    return b;
}

// The caller owns the new handle and has to dispose of it.
inline MacHandle* HandleOf(const std::vector<uint8_t>& bytes) {
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    std::memcpy(handle->data, bytes.data(), bytes.size());
    return handle;
}

inline DrawGroupEntry SpriteDrawEntry(int16_t id, int16_t frame, int16_t x = 0, int16_t y = 0, int16_t flags = 0) {
    return DrawGroupEntry{DrawGroupEntry::kSprite, id, frame, flags, x, y};
}

inline DrawGroupEntry Entry(int16_t kind, int16_t x = 0, int16_t y = 0) {
    return DrawGroupEntry{kind, 0, 0, 0, x, y};
}
