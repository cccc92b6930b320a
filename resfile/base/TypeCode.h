// Four-character type codes, the first character in the most significant byte.
#pragma once

#include <cstdint>

constexpr uint32_t TypeCode(const char (&text)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) | static_cast<uint8_t>(text[3]);
}

// The plain-text string sets use a three-character code in the low three bytes.
constexpr uint32_t kCStringSetResType = 0x00435354;
