/*
 * Turns the bytes of an uncompressed BMP image into a drawing buffer. The loaders bring the whole
 * image into memory and hand it to LoadParsed, which checks it with ParseBMP, creates the
 * surfaces, locks them and lets DecodeBMPPixels pick a decoder. JXBMPInfo only points into the
 * image's bytes, so these must stay alive and unmoved until decoding ends. The free functions at
 * the end wrap a load in an allocation: the caller owns the result, and a failed load gives null
 * with nothing left behind.
 */
#include "framework/gfx/cJXBMP.h"

#include <algorithm>

#include "framework/gfx/cJXPaletteW95.h"
#include "framework/platform/cJXResStream.h"
#include "framework/platform/cQLFile.h"
#include "resfile/files/iResFile.h"

namespace {

constexpr uint32_t kMaxInfoSize = 124;  // the version 5 header
// Resources and files larger than this are not bitmaps of ours.
constexpr size_t kMaxBMPBytes = size_t{1} << 30;

// Assembled byte by byte, low byte first, because the fields of a BMP lie at offsets that are not
// multiples of four and the result must not depend on the processor's byte order.
uint32_t U32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

// Reads up to byte 19 of the info header, so the caller must have made sure that these bytes
// exist.
bool IsSupportedBMP(const uint8_t* infoHeader) {
    const uint16_t bitCount = U16(infoHeader + 14);
    return U32(infoHeader + 16) == 0 && (bitCount == 8 || bitCount == 24);
}

bool ParseBMP(const uint8_t* data, size_t length, JXBMPInfo* info) {
    // Lengths first: nothing is read that the data does not hold.
    if (data == nullptr || length < kBMPFileHeaderSize + 4 || U16(data) != 0x4D42)
        return false;
    // At least 18 bytes are known to exist here, just enough to read the header's own size field
    // next.
    const uint8_t* header = data + kBMPFileHeaderSize;
    const uint32_t headerSize = U32(header);
    // Once this passes, the whole info header is inside the data, and with 40 bytes or more each
    // field read below exists.
    if (headerSize < kBMPInfoHeaderSize || headerSize > kMaxInfoSize || length < kBMPFileHeaderSize + headerSize)
        return false;
    if (!IsSupportedBMP(header))
        return false;
    // The sides are signed in the format: a negative height marks an image stored from the top
    // down, and the test below refuses it, so the decoders can rely on the bottom row coming
    // first.
    const auto width = static_cast<int32_t>(U32(header + 4));
    const auto height = static_cast<int32_t>(U32(header + 8));
    if (width <= 0 || height <= 0 || width > kMaxBMPSide || height > kMaxBMPSide)
        return false;
    const int32_t bitCount = U16(header + 14);
    // Rounds the row up to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3)
    // & ~3 gives 16.
    const uint64_t rowLength = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount / 8) + 3) & ~uint64_t{3};
    const uint64_t pixelSize = rowLength * static_cast<uint64_t>(height);
    const uint64_t offset = U32(data + 10);
    const uint64_t paletteStart = kBMPFileHeaderSize + headerSize;
    // The sum is made in 64 bits, so a huge offset cannot wrap round and pass. Pixels that start
    // inside the headers are refused too.
    if (offset < paletteStart || offset + pixelSize > length)
        return false;
    info->width = width;
    info->height = height;
    info->bitCount = bitCount;
    info->headerSize = headerSize;
    info->rowLength = static_cast<uint32_t>(rowLength);
    info->pixels = data + offset;
    info->palette = data + paletteStart;
    info->paletteCount = 0;
    if (bitCount == 8) {
        // The colour table lies between the header and the pixels; only the entries present count.
        const uint32_t used = U32(header + 32);
        // Zero stands for the full 256 entries. The room before the pixels then limits it: with a
        // 40-byte header and pixels at offset 118, (118 - 54) / 4 leaves 16 entries.
        uint64_t count = used == 0 || used > 256 ? 256 : used;
        count = std::min<uint64_t>(count, (offset - paletteStart) / 4);
        info->paletteCount = static_cast<uint32_t>(count);
    }
    return true;
}

// The surfaces go first, since the colour surface may still have been given the palette that is
// deleted here. SetPalette may have put another palette in mPalette; that one is not owned and is
// left alone.
cJXBMP::~cJXBMP() {
    FreeSurfaces();
    if (mOwnedPalette != nullptr) {
        if (mPalette == mOwnedPalette)
            mPalette = nullptr;
        delete mOwnedPalette;
    }
}

// Init refuses a buffer that is already created, so a second load into the same object fails
// unless Destroy is called in between.
bool cJXBMP::LoadParsed(const uint8_t* data, size_t length, int32_t placement, int32_t colorCode) {
    JXBMPInfo info;
    if (!ParseBMP(data, length, &info))
        return false;
    if (!Init(info.width, info.height, JXColorFormat::FromCode(colorCode), nullptr, JXDepthFormat{}, placement, false))
        return false;
    if (!LockColor(kJXLockPixels))
        return false;
    // The result is kept so that the lock is released after a failed decode as well.
    const bool decoded = DecodeBMPPixels(info);
    UnlockColor(kJXLockPixels);
    return decoded;
}

bool cJXBMP::LoadFromMemory(const void* data, size_t length, bool preferVideo, int32_t colorCode) {
    return LoadParsed(static_cast<const uint8_t*>(data), length, preferVideo ? 2 : 1, colorCode);
}

bool cJXBMP::LoadFromStream(cJXResStream* stream, bool preferVideo, int32_t colorCode) {
    if (stream == nullptr || stream->GetSize() <= 0 || static_cast<size_t>(stream->GetSize()) > kMaxBMPBytes ||
        !stream->Seek(0))
        return false;
    std::vector<uint8_t> data(static_cast<size_t>(stream->GetSize()));
    // The count actually read is passed on as the length, so a short read is caught by ParseBMP's
    // length checks instead of being decoded as zeros.
    const uint32_t read = stream->Read(data.data(), static_cast<uint32_t>(data.size()));
    return LoadParsed(data.data(), read, preferVideo ? 2 : 1, colorCode);
}

bool cJXBMP::LoadFromFile(const cIJXString& path, bool preferVideo) {
    std::vector<uint8_t> data;
    const uint8_t* info = nullptr;
    if (!ReadBMPFile(path, &data, &info))
        return false;
    return LoadParsed(data.data(), data.size(), preferVideo ? 2 : 0, kJXColorDisplay);
}

// The buffer's depth decides first and the image's second. A 24-bit image meets the 16-bit test
// and fails in a palettized buffer, as no colours are reduced to a palette here.
bool cJXBMP::DecodeBMPPixels(const JXBMPInfo& info) {
    const int32_t bits = GetBitsPerPixel();
    if (info.bitCount == 8 && (bits == 4 || bits == 8))
        return DecodeIndexed8ToPalette(info);
    if (bits != 16)
        return false;
    if (info.bitCount == 8)
        return DecodeIndexed8To16(info);
    if (info.bitCount == 24)
        return DecodeRGB24To16(info);
    return false;
}

// Converts each palette entry once and then only looks pixels up. The table has 256 entries, so no
// index byte can reach past it, whatever the image holds.
bool cJXBMP::DecodeIndexed8To16(const JXBMPInfo& info) {
    uint16_t table[256] = {};
    for (uint32_t i = 0; i < info.paletteCount; ++i) {
        const uint8_t* entry = info.palette + 4 * i;
        table[i] = MakeColor(entry[2], entry[1], entry[0]);
    }
    // Indices beyond the entries present are black.
    const uint16_t black = MakeColor(0, 0, 0);
    for (uint32_t i = info.paletteCount; i < 256; ++i)
        table[i] = black;
    const uint8_t* row = info.pixels;
    for (int32_t i = 0; i < info.height; ++i, row += info.rowLength) {
        // The image stores its bottom row first: with a height of 3, rows 0, 1, 2 of the data go
        // to y = 2, 1, 0.
        const int32_t y = info.height - 1 - i;
        for (int32_t x = 0; x < info.width; ++x)
            PutPixel(x, y, table[row[x]]);
    }
    return true;
}

bool cJXBMP::DecodeRGB24To16(const JXBMPInfo& info) {
    const uint8_t* row = info.pixels;
    for (int32_t i = 0; i < info.height; ++i, row += info.rowLength) {
        const int32_t y = info.height - 1 - i;
        for (int32_t x = 0; x < info.width; ++x) {
            // Pixels are 3 bytes apart in the order blue, green, red, while rows advance by the
            // padded length.
            const uint8_t* p = row + 3 * x;
            PutPixel(x, y, MakeColor(p[2], p[1], p[0]));
        }
    }
    return true;
}

// Keeps the indices as they are and builds a palette from the image's entries; entries the image
// lacks stay as Create left them.
bool cJXBMP::DecodeIndexed8ToPalette(const JXBMPInfo& info) {
    auto* palette = new cJXPaletteW95();
    palette->Create(256);
    for (uint32_t i = 0; i < info.paletteCount; ++i) {
        const uint8_t* entry = info.palette + 4 * i;
        const uint8_t color[3] = {entry[2], entry[1], entry[0]};
        palette->SetEntry(i, color);
    }
    // mOwnedPalette records what this object must delete, independently of mPalette, which
    // SetPalette can change.
    delete mOwnedPalette;
    mOwnedPalette = palette;
    // The buffer's palette only; ApplyPalette hands it to the surface when wanted.
    mPalette = palette;
    const uint8_t* row = info.pixels;
    for (int32_t i = 0; i < info.height; ++i, row += info.rowLength) {
        const int32_t y = info.height - 1 - i;
        for (int32_t x = 0; x < info.width; ++x)
            PutPixel(x, y, row[x]);
    }
    return true;
}

cJXBMP* CreateBMPFromStream(cJXResStream* stream, bool preferVideo, int32_t colorCode) {
    auto* bmp = new cJXBMP();
    if (!bmp->LoadFromStream(stream, preferVideo, colorCode)) {
        delete bmp;
        return nullptr;
    }
    return bmp;
}

cJXBMP* CreateBMPFromResFile(iResFile* file, int32_t id, bool preferVideo, int32_t colorCode) {
    // Resource ids have 16 bits; without this test the cast below would turn 65537 into 1 and
    // fetch the wrong resource.
    if (file == nullptr || id < INT16_MIN || id > INT16_MAX)
        return nullptr;
    MacHandle* handle = file->GetResource(kBMPResType, static_cast<int16_t>(id), nullptr);
    if (handle == nullptr)
        return nullptr;
    auto* bmp = new cJXBMP();
    // The handle stays locked while its bytes are read, because the block may otherwise move, and
    // it is freed only after the pixels have been copied.
    const int32_t size = GetHandleSize(handle);
    const bool loaded =
        size > 0 && bmp->LoadFromMemory(HLock(handle), static_cast<size_t>(size), preferVideo, colorCode);
    HUnlock(handle);
    (void)file->FreeResource(handle);  // the picture is copied out
    if (!loaded) {
        delete bmp;
        return nullptr;
    }
    return bmp;
}

cJXBMP* NewBMPFromFile(const cIJXString& path, bool preferVideo) {
    auto* bmp = new cJXBMP();
    if (!bmp->LoadFromFile(path, preferVideo)) {
        delete bmp;
        return nullptr;
    }
    return bmp;
}

// On success the info pointer leads into the vector's storage, so it holds only until the vector
// is resized, cleared or destroyed. On failure the vector is emptied and the pointer is not set.
bool ReadBMPFile(const cIJXString& path, std::vector<uint8_t>* data, const uint8_t** info) {
    cQLFile file{cQLString(path)};
    if (!file.Open(1, 2, 1))
        return false;
    const uint32_t size = file.GetSize();
    bool ok = size != 0xFFFFFFFF && size >= kBMPFileHeaderSize + kBMPInfoHeaderSize && size <= kMaxBMPBytes;
    if (ok) {
        data->resize(size);
        ok = file.ReadExact(data->data(), size) && (*data)[0] == 'B';
    }
    file.Close();
    if (!ok) {
        data->clear();
        return false;
    }
    *info = data->data() + kBMPFileHeaderSize;
    return true;
}
