/*
 * Walks a draw group from front to back, turning each count into native order just before using it
 * to step on. Data that is already native must not be passed again, since its counts would be
 * reversed and misread.
 */
#include "resfile/swap/DrawGroupSwap.h"

#include "resfile/swap/ByteSwap.h"

#include <cstring>

namespace {

int16_t Native16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

void SwapEntry(uint8_t* entry) {
    ByteSwap16(entry);
    ByteSwap16(entry + 8);
    ByteSwap16(entry + 10);
    // Readable only after the swap above; it decides how bytes 2 to 7 are divided.
    const int16_t kind = Native16(entry);
    if (kind == -3 || kind == -4 || kind == -5) {
        // Kind -5 holds a slot index and a height in the same places as a sprite's id and frame.
        ByteSwap16(entry + 2);
        ByteSwap16(entry + 4);
        ByteSwap16(entry + 6);
    } else if (kind == -2) {
        ByteSwap32(entry + 4);
    }
}

}  // namespace

bool SwapDrawGroupChecked(void* data, int32_t size) {
    if (data == nullptr || size < kDrawGroupHeaderSize) {
        return false;
    }
    uint8_t* bytes = static_cast<uint8_t*>(data);
    ByteSwap16(bytes);
    ByteSwap16(bytes + 2);
    const int16_t count = Native16(bytes + 2);
    if (count < 0) {
        return false;
    }
    int32_t at = kDrawGroupHeaderSize;
    for (int16_t g = 0; g < count; ++g) {
        if (size - at < kDrawGroupGroupHeaderSize) {
            return false;
        }
        ByteSwap16(bytes + at);
        const int32_t n = Native16(bytes + at);
        // Dividing the space left avoids overflow: with 32 bytes and the group at 4, (32 - 4 - 4)
        // / 12 allows two entries.
        if (n < 0 || n > (size - at - kDrawGroupGroupHeaderSize) / kDrawGroupEntrySize) {
            return false;
        }
        at += kDrawGroupGroupHeaderSize;
        for (int32_t e = 0; e < n; ++e, at += kDrawGroupEntrySize) {
            SwapEntry(bytes + at);
        }
    }
    return true;
}

void DrawGroupSwapProc(void* data, int32_t size) {
    SwapDrawGroupChecked(data, size);
}
