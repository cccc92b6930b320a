/*
 * Packs float frames into bytes and unpacks them by tracking one running value that starts at 0 on
 * both sides. A byte below 254 adds a table step to it, 255 replaces it with a literal float, and
 * 254 keeps it for a run of items. The encoder follows the value the decoder will hold, not the
 * exact input, so step errors do not add up along the stream.
 */
#include "anim/files/FrameCoder.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

std::array<float, kDeltaTableSize> BuildTable() {
    std::array<float, kDeltaTableSize> table{};
    for (int32_t i = 0; i < kDeltaTableSize; ++i) {
        // Cubing keeps the order of u, so the table ascends, as the halving search in NearestStep
        // needs. The gaps grow from tiny in the middle to about 0.023 at the ends.
        const float u = (2.0f * static_cast<float>(i) / 253.0f) - 1.0f;
        table[static_cast<size_t>(i)] = u * u * u;
    }
    return table;
}

void AppendWord(std::vector<uint8_t>* out, uint32_t word, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out->push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
}

// The table index whose step from `from` lands nearest `to`.
int32_t NearestStep(const float* table, float from, float to) {
    const float wanted = to - from;
    int32_t low = 0;
    int32_t high = kDeltaTableSize - 1;
    // Narrows to two neighbours around the wanted step. Beyond the table's range an outer pair is
    // left: a wanted step of 5 ends at 252 and 253, and 253 is picked.
    while (high - low > 1) {
        const int32_t middle = (low + high) / 2;
        if (table[middle] < wanted) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return std::fabs(from + table[low] - to) <= std::fabs(from + table[high] - to) ? low : high;
}

}  // namespace

const float* DeltaTable() {
    static const std::array<float, kDeltaTableSize> table = BuildTable();
    return table.data();
}

bool DecodeFrames(std::istream& in, int32_t count, int32_t components, float* out) {
    const float* table = DeltaTable();
    float value = 0.0f;
    uint32_t repeat = 0;
    for (int32_t j = 0; j < components; ++j) {
        for (int32_t i = 0; i < count; ++i) {
            if (repeat > 0) {
                --repeat;
            } else {
                const int code = in.get();
                if (code == std::char_traits<char>::eof()) {
                    return false;
                }
                if (code == kDeltaLiteral) {
                    uint8_t raw[4];
                    if (!in.read(reinterpret_cast<char*>(raw), 4)) {
                        return false;
                    }
                    const uint32_t word = static_cast<uint32_t>(raw[0]) | (static_cast<uint32_t>(raw[1]) << 8) |
                                          (static_cast<uint32_t>(raw[2]) << 16) | (static_cast<uint32_t>(raw[3]) << 24);
                    std::memcpy(&value, &word, 4);
                } else if (code == kDeltaRepeat) {
                    uint8_t raw[2];
                    if (!in.read(reinterpret_cast<char*>(raw), 2)) {
                        return false;
                    }
                    // The current item takes the unchanged value too, so a count of 2 covers three
                    // items.
                    repeat = static_cast<uint32_t>(raw[0]) | (static_cast<uint32_t>(raw[1]) << 8);
                } else {
                    // Codes 254 and 255 were taken above, so the index stays within the table.
                    value += table[code];
                }
            }
            out[static_cast<size_t>(i) * static_cast<size_t>(components) + static_cast<size_t>(j)] = value;
        }
    }
    return true;
}

void EncodeFrames(const float* values, int32_t count, int32_t components, float tolerance, std::vector<uint8_t>* out) {
    const float* table = DeltaTable();
    const int64_t total = static_cast<int64_t>(count) * components;
    // The stream in decoding order, component-major.
    auto at = [&](int64_t n) { return values[(n % count) * components + n / count]; };
    float value = 0.0f;
    int64_t n = 0;
    while (n < total) {
        const float wanted = at(n);
        // Comparing bits lets a NaN match itself and keeps -0 apart from 0.
        if (std::memcmp(&wanted, &value, 4) == 0) {
            // This item and up to 65535 more of the same value.
            int64_t run = 1;
            while (n + run < total && run <= 0xFFFF) {
                const float next = at(n + run);
                if (std::memcmp(&next, &value, 4) != 0) {
                    break;
                }
                ++run;
            }
            // A repeat takes three bytes, so a single equal item goes on to the step code, which
            // may need only one.
            if (run > 1) {
                out->push_back(kDeltaRepeat);
                AppendWord(out, static_cast<uint32_t>(run - 1), 2);
                n += run;
                continue;
            }
        }
        const int32_t step = NearestStep(table, value, wanted);
        const float stepped = value + table[step];
        // Infinities and NaN go out as literals. If the running value itself is NaN, the
        // comparison is false and a literal replaces it.
        if (std::isfinite(wanted) && std::fabs(stepped - wanted) <= tolerance) {
            out->push_back(static_cast<uint8_t>(step));
            value = stepped;
        } else {
            out->push_back(kDeltaLiteral);
            uint32_t word = 0;
            std::memcpy(&word, &wanted, 4);
            AppendWord(out, word, 4);
            value = wanted;
        }
        ++n;
    }
}
