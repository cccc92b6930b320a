/*
 * Puts stored menus and menu bars into native byte order and unpacks them into C++ values. The
 * swap routines must run first, in place on the raw bytes; the readers then copy words out with
 * memcpy, which needs no alignment, and compare each length with the resource's size before using
 * it. A failed read gives its reason in words for the caller to report.
 */
#include "resfile/menus/MenuResource.h"

#include <cstring>

#include "resfile/swap/ByteSwap.h"

void MenuSwapProc(void* data, int32_t size) {
    auto* bytes = static_cast<uint8_t*>(data);
    if (size >= 2)
        ByteSwap16(bytes);
    // The word occupies bytes 6 and 7, so both must exist.
    if (size >= 8)
        ByteSwap16(bytes + 6);
}

void MenuBarSwapProc(void* data, int32_t size) {
    auto* bytes = static_cast<uint8_t*>(data);
    if (size < 2)
        return;
    // The count is turned first because the loop below needs it in native order.
    ByteSwap16(bytes);
    int16_t count = 0;
    std::memcpy(&count, bytes, 2);
    // The count is only believed as far as the resource reaches.
    for (int32_t i = 0; i < count && 2 + 2 * i + 2 <= size; ++i)
        ByteSwap16(bytes + 2 + 2 * i);
}

// Neither a zero length byte nor the count is trusted alone: every read is bounded by the resource's
// size, and a resource that ends early is refused whole.
bool ReadMenuResource(const uint8_t* data, int32_t size, MenuResource* out, std::string* reason) {
    // The extra byte is the title's length, so even an untitled menu has at least 15 bytes.
    if (size < kMenuHeaderSize + 1) {
        *reason = "shorter than its header";
        return false;
    }
    std::memcpy(&out->id, data, 2);
    int32_t at = kMenuHeaderSize;
    const int32_t titleLength = data[at];
    if (at + 1 + titleLength > size) {
        *reason = "the title runs past the end";
        return false;
    }
    out->title.assign(reinterpret_cast<const char*>(data + at + 1), static_cast<size_t>(titleLength));
    at += 1 + titleLength;
    out->items.clear();
    for (;;) {
        if (at >= size) {
            *reason = "the items are not ended by a zero length";
            return false;
        }
        const int32_t length = data[at];
        if (length == 0)
            return true;
        // Four bytes follow the text, so an item with a 4-character text takes 1 + 4 + 4 = 9
        // bytes.
        if (at + 1 + length + 4 > size) {
            *reason = "item " + std::to_string(out->items.size() + 1) + " runs past the end";
            return false;
        }
        const uint8_t* item = data + at + 1;
        out->items.push_back({std::string(reinterpret_cast<const char*>(item), static_cast<size_t>(length)),
                              item[length], item[length + 1], item[length + 2], item[length + 3]});
        at += 1 + length + 4;
    }
}

bool ReadMenuBarResource(const uint8_t* data, int32_t size, std::vector<int16_t>* ids, std::string* reason) {
    if (size < 2) {
        *reason = "shorter than its count";
        return false;
    }
    int16_t count = 0;
    std::memcpy(&count, data, 2);
    // Three ids need 2 + 2 * 3 = 8 bytes. When this test fails, the caller's list is left as it
    // was.
    if (count < 0 || 2 + 2 * static_cast<int32_t>(count) > size) {
        *reason = "its count of " + std::to_string(count) + " menus runs past the end";
        return false;
    }
    ids->clear();
    for (int32_t i = 0; i < count; ++i) {
        int16_t id = 0;
        std::memcpy(&id, data + 2 + 2 * i, 2);
        ids->push_back(id);
    }
    return true;
}
