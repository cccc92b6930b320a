// The radio's settings record: what the application applies at start-up and reads back.
#pragma once

#include <cstdint>

struct RadioSettings {
    int32_t volume = 1024;
    int32_t on = 1;
    int32_t station = 0;
    int32_t djEnabled = 1;
    int32_t commercialsEnabled = 1;
    // The jingles have a flag of their own here; without it a station would never play one.
    int32_t jinglesEnabled = 1;
    int32_t englishFallback = 1;
};
