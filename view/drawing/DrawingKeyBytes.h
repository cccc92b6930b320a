// A drawing's key: the bytes of everything it is drawn with, side by side, compared whole with the key
// of the same drawing last frame to tell whether it would draw the same pixels again.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

template <typename T>
void AppendKeyBytes(std::vector<uint8_t>& key, const T& value) {
    const size_t at = key.size();
    key.resize(at + sizeof(T));
    std::memcpy(key.data() + at, &value, sizeof(T));
}
