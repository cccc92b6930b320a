/*
 * Swaps a reference list in place and reads a swapped one into entries. Both walks share EntryEnd,
 * which finds each next entry from the name's length byte, so the swap must run exactly once
 * before the read. Bytes after the last entry are accepted.
 */
#include "resfile/swap/ReferenceListSwap.h"

#include <cstring>

#include "resfile/swap/ByteSwap.h"

namespace {

constexpr int32_t kCountSize = 2;
constexpr int32_t kValueSize = 2;

int16_t Native16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// The offset just past the entry at `at`, or -1 when the entry does not fit in `size`.
int32_t EntryEnd(const uint8_t* bytes, int32_t at, int32_t size) {
    if (size - at < kValueSize + 1)
        return -1;
    // A 3-character name at offset 2 ends at 2 + 2 + 1 + 3 = 8.
    const int32_t end = at + kValueSize + 1 + bytes[at + kValueSize];
    return end <= size ? end : -1;
}

}  // namespace

bool SwapReferenceListChecked(void* data, int32_t size) {
    // The list's own count is not trusted: every step stays inside the handle's data.
    if (data == nullptr || size < kCountSize)
        return false;
    auto* bytes = static_cast<uint8_t*>(data);
    ByteSwap16(bytes);
    const int16_t count = Native16(bytes);
    if (count < 0)
        return false;
    int32_t at = kCountSize;
    for (int16_t i = 0; i < count; ++i) {
        const int32_t end = EntryEnd(bytes, at, size);
        if (end < 0)
            return false;
        // Swapped only once the whole entry is known to fit, so a cut entry keeps its stored
        // order.
        ByteSwap16(bytes + at);
        at = end;
    }
    return true;
}

void SwapReferenceList(void* data, int32_t size) {
    (void)SwapReferenceListChecked(data, size);
}

bool ReadReferenceList(const uint8_t* data, int32_t size, std::vector<ReferenceEntry>* entries) {
    entries->clear();
    if (data == nullptr || size < kCountSize)
        return false;
    const int16_t count = Native16(data);
    if (count < 0)
        return false;
    int32_t at = kCountSize;
    for (int16_t i = 0; i < count; ++i) {
        const int32_t end = EntryEnd(data, at, size);
        if (end < 0) {
            // Drops the entries read before the cut, so a caller never sees part of a list.
            entries->clear();
            return false;
        }
        const auto* name = reinterpret_cast<const char*>(data + at + kValueSize + 1);
        entries->push_back({std::string(name, data[at + kValueSize]), Native16(data + at)});
        at = end;
    }
    return true;
}
