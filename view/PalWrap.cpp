/*
 * Reads a RIFF palette file into a table of 256 four-byte entries and packs that table into 16-bit
 * pixels for one chosen layout. Load changes only the entry table, so BuildColorTables has to run
 * after it for the 16-bit colours to follow. Clear returns the object to its unloaded state but
 * leaves the reference count alone.
 */
#include "view/PalWrap.h"

#include <cstring>
#include <vector>

#include "host/Files.h"

namespace {

uint32_t ReadLittle32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// An empty file succeeds with no bytes; a read shorter than the file's size fails.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD size = GetFileSize(file, nullptr);
    bytes.resize(size);
    DWORD read = 0;
    const bool ok = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
    CloseHandle(file);
    return ok;
}

// Bits kept of each component in the four 16-bit layouts: red, green, blue.
struct Layout {
    int32_t red;
    int32_t green;
    int32_t blue;
};
// Slot 0 is a filler, so that pixel formats 1 to 4 index the array directly.
constexpr Layout kLayouts[5] = {{0, 0, 0}, {5, 5, 5}, {5, 6, 5}, {5, 5, 6}, {6, 5, 5}};

}  // namespace

PalWrap::PalWrap() {
    Clear();
}

// The count starts at 0, so each holder must call AddRef first, and the object must come from new.
void PalWrap::Release() {
    if (--references_ <= 0) {
        delete this;
    }
}

bool PalWrap::Load(const char* path, bool keepSystemColors) {
    std::vector<uint8_t> bytes;
    // 24 bytes are the 12-byte RIFF header, one 8-byte chunk header and the 4 bytes of version and
    // count.
    if (path == nullptr || !ReadWholeFile(path, bytes) || bytes.size() < 24) {
        return false;
    }
    if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "PAL ", 4) != 0) {
        return false;
    }
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = ReadLittle32(bytes.data() + at + 4);
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (size < 4 || at + 8 + size > bytes.size()) {
                return false;
            }
            const uint8_t* data = bytes.data() + at + 8;
            const int32_t count = data[2] | data[3] << 8;
            // A full table of 256 entries needs a chunk of at least 4 + 4 * 256 = 1028 bytes.
            if (count <= 0 || count > kEntryCount || 4u + 4u * static_cast<uint32_t>(count) > size) {
                return false;
            }
            for (int32_t i = 0; i < count; ++i) {
                if (keepSystemColors && (i < kSystemColors || i >= kEntryCount - kSystemColors)) {
                    continue;
                }
                std::memcpy(table_[i], data + 4 + 4 * i, 4);
            }
            loaded_ = true;
            return true;
        }
        // RIFF pads odd-sized chunks to an even length: a size of 5 moves on by 8 + 5 + 1 = 14
        // bytes.
        at += 8 + size + (size & 1);
    }
    return false;
}

void PalWrap::BuildColorTables(int32_t pixelFormat) {
    std::memset(colors16_, 0, sizeof(colors16_));
    pixelFormat_ = pixelFormat >= 1 && pixelFormat <= 4 ? pixelFormat : 0;
    if (pixelFormat_ == 0) {
        return;
    }
    const Layout& layout = kLayouts[pixelFormat_];
    for (int32_t i = 0; i < kEntryCount; ++i) {
        // Each component keeps its top bits: in 565, (200, 100, 50) becomes 25, 25 and 6, packed
        // as 25 << 11 | 25 << 5 | 6 = 0xCB26.
        const uint32_t red = table_[i][0] >> (8 - layout.red);
        const uint32_t green = table_[i][1] >> (8 - layout.green);
        const uint32_t blue = table_[i][2] >> (8 - layout.blue);
        colors16_[i] = static_cast<uint16_t>(red << (layout.green + layout.blue) | green << layout.blue | blue);
    }
}

void PalWrap::Clear() {
    std::memset(table_, 0, sizeof(table_));
    std::memset(colors16_, 0, sizeof(colors16_));
    pixelFormat_ = 0;
    loaded_ = false;
}
