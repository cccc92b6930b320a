// The bitmap resources compiled into the program, read from their BMP files when loaded.
#include <cstring>
#include <mutex>
#include <vector>

#include "host/Cursors.h"
#include "host/Gdi.h"
#include "host/ProgramBitmaps.h"
#include "host/Windows.h"

namespace {

// The entries point to the bytes of their BMP files and do not own them, so those bytes must
// outlive every LoadBitmapA call.
struct Installed {
    std::mutex mutex;
    std::vector<ProgramBitmap> bitmaps;
};

Installed& Bitmaps() {
    static auto* installed = new Installed();
    return *installed;
}

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

// Put together byte by byte, so neither the alignment of `p` nor the host's byte order matters: 36
// 04 00 00 gives 0x436, or 1078.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// A bitmap from a BMP file's bytes; null when they are not a whole, uncompressed 8-, 16- or 32-bit one.
HBITMAP DecodeBmp(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return nullptr;
    const uint8_t* info = bytes + kFileHeaderSize;
    const uint32_t headerSize = Le32(info);
    const auto width = static_cast<int32_t>(Le32(info + 4));
    const auto height = static_cast<int32_t>(Le32(info + 8));
    const uint16_t bits = Le16(info + 14);
    const uint32_t compression = Le32(info + 16);
    const uint32_t used = Le32(info + 32);
    const uint32_t offset = Le32(bytes + 10);
    // A negative height means rows stored from the top down. The limits also keep sizes small:
    // 0x4000 pixels square at 32 bits is 2^30 bytes.
    if (headerSize < kInfoHeaderSize || width <= 0 || height == 0 || height == INT32_MIN || compression != BI_RGB ||
        (bits != 8 && bits != 16 && bits != 32) || width > 0x4000 || height > 0x4000 || height < -0x4000)
        return nullptr;
    // For 8-bit images a count of zero stands for the full table of 256 colours.
    const uint32_t colors = bits == 8 ? (used != 0 ? used : 256u) : 0u;
    const size_t tableEnd = kFileHeaderSize + headerSize + static_cast<size_t>(colors) * 4;
    const size_t rows = static_cast<size_t>(height < 0 ? -height : height);
    // Rows are padded to 32 bits: 5 pixels of 8 bits give 71 / 32 = 2 words, so 8 bytes.
    const size_t pitch = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // The order counts: `offset` is compared with `size` before the unsigned subtraction, which
    // would otherwise wrap round.
    if (colors > 256 || tableEnd > size || offset < tableEnd || offset > size || size - offset < pitch * rows)
        return nullptr;
    // The file's header may be longer than 40 bytes, so a plain one is built and the colours are
    // copied right behind it, where CreateDIBSection looks for them.
    std::vector<uint8_t> header(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(colors) * sizeof(RGBQUAD));
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biCompression = BI_RGB;
    h.biClrUsed = colors;
    std::memcpy(header.data(), &h, sizeof h);
    std::memcpy(header.data() + sizeof h, bytes + kFileHeaderSize + headerSize, static_cast<size_t>(colors) * 4);
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS,
                                      &pixels, nullptr, 0);
    if (bitmap == nullptr || pixels == nullptr)
        return nullptr;
    // The new bitmap has the same height sign and row padding as the file, so the rows are copied
    // in one piece without flipping.
    std::memcpy(pixels, bytes + offset, pitch * rows);
    return bitmap;
}

}  // namespace

namespace host {

void InstallProgramBitmaps(const ProgramBitmap* bitmaps, size_t count) {
    auto& installed = Bitmaps();
    std::lock_guard lock(installed.mutex);
    // Replaces the earlier list; a null pointer empties it, whatever the count.
    installed.bitmaps.assign(bitmaps, bitmaps + (bitmaps != nullptr ? count : 0));
}

}  // namespace host

HBITMAP LoadBitmapA(HINSTANCE instance, const char* name) {
    // The name must be a numeric resource id carried in the pointer's value; anything above 0xFFFF
    // would be a real string and gives null.
    const auto id = reinterpret_cast<uintptr_t>(name);
    if (instance == nullptr || instance != GetModuleHandleA(nullptr) || id == 0 || id > 0xFFFF)
        return nullptr;
    ProgramBitmap found{};
    {
        auto& installed = Bitmaps();
        std::lock_guard lock(installed.mutex);
        // The search does not stop at a match, so the last of several entries with one id wins.
        // The entry is copied out, and decoding runs without the lock.
        for (const ProgramBitmap& bitmap : installed.bitmaps) {
            if (bitmap.id == id)
                found = bitmap;
        }
    }
    return found.bytes != nullptr ? DecodeBmp(found.bytes, found.size) : nullptr;
}
