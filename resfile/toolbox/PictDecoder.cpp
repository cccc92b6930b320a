/*
 * Finds the bitmap inside QuickDraw picture data, unpacks its PackBits rows and writes them as
 * palette indices or as 32-bit pixels. SwapPicture must have run on the data first: it turns the
 * frame, the rectangles and the pixel map fields used here into native order, while opcodes, row
 * bytes and row counts stay big-endian. The decoders then check the layout against the data's
 * size, settle the width of the row counts, and expand row by row into a buffer from which a
 * Placement picks the visible part. Matched colours are kept in the picture's own colour table.
 */
#include "resfile/toolbox/PictDecoder.h"

#include "resfile/swap/ByteSwap.h"
#include "resfile/toolbox/MacRect.h"
#include "resfile/toolbox/OffscreenBitmap.h"
#include "resfile/toolbox/ToolboxPalette.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// The row count is a byte below these widths (8-bit: of the source rectangle in pixels; direct
// colour: of the row in bytes) and a big-endian word from them on.
constexpr int32_t kPackedWordCountWidth = 249;
constexpr int32_t kDirectWordCountRowBytes = 252;
// The top bit of a row-bytes word is a flag and is masked off before the rest serves as a length.
constexpr uint16_t kRowBytesFlags = 0x8000;
constexpr int32_t kDirectComponents = 3;
constexpr uint16_t kDirectPixelBits = 32;
constexpr uint16_t kPackedPixelBits = 8;

// Copies the bytes because a field may lie at an address not aligned for a 16-bit read. For fields
// SwapPicture has already turned; others go through ReadBig16.
uint16_t Native16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void PutNative16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, sizeof v);
}

MacRect NativeRect(const uint8_t* p) {
    MacRect r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

// The sum is taken in 64 bits, so a large offset or length from the data cannot wrap round and
// pass the test.
bool Inside(int64_t offset, int64_t bytes, int32_t size) {
    return offset >= 0 && bytes >= 0 && offset + bytes <= size;
}

// Where the parts of an 8-bit packed picture lie, all inside the data.
struct PackedLayout {
    int32_t opcode = 0;
    int32_t entries = 0;
    int32_t table = 0;
    int32_t rows = 0;
    int32_t rowBytes = 0;
    int32_t width = 0;
    int32_t height = 0;
};

bool FitsPicture(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= OffscreenBitmap::kLargestSide && height <= OffscreenBitmap::kLargestSide;
}

// Walks from the opcode over the pixel map, colour table, rectangles and optional region to the
// first row, checking each part before reading it. Only one-component, 8-bit indexed pixels are
// accepted.
bool ReadPackedLayout(const uint8_t* data, int32_t size, PackedLayout* out) {
    const int32_t op = FindPictBitmapOpcode(data, size);
    if (op < 0 || ReadBig16(data + op) == kPictDirectBitsRect || !Inside(op, kColorTableEntries, size))
        return false;
    const uint8_t* p = data + op;
    if (Native16(p + kPixMapPixelType) != 0 || Native16(p + kPixMapPixelSize) != kPackedPixelBits ||
        Native16(p + kPixMapComponentCount) != 1 || Native16(p + kPixMapComponentSize) != kPackedPixelBits)
        return false;
    out->opcode = op;
    // The field holds the number of entries less one: 255 stands for 256 colours.
    out->entries = Native16(p + kColorTableSize) + 1;
    out->table = op + kColorTableEntries;
    const int64_t tableEnd = out->table + static_cast<int64_t>(out->entries) * kColorEntryBytes;
    if (!Inside(tableEnd, kPackedRectsBytes, size))
        return false;
    const MacRect source = NativeRect(data + tableEnd);
    int64_t rows = tableEnd + kPackedRectsBytes;
    if (ReadBig16(p) == kPictPackBitsRgn) {
        if (!Inside(rows, 2, size))
            return false;
        const uint16_t regionBytes = Native16(data + rows);
        // The region's size word counts itself, so less than 2 is malformed; stepping over the
        // region by that size leads to the rows.
        if (regionBytes < 2 || !Inside(rows, regionBytes, size))
            return false;
        rows += regionBytes;
    }
    out->rows = static_cast<int32_t>(rows);
    out->rowBytes = ReadBig16(p + kPixMapRowBytes) & ~kRowBytesFlags;
    out->width = source.right - source.left;
    out->height = source.bottom - source.top;
    return FitsPicture(out->width, out->height);
}

// The bytes PackBits data expands to.
int64_t ExpandedLength(const uint8_t* p, const uint8_t* end) {
    int64_t length = 0;
    while (p < end) {
        const auto n = static_cast<int8_t>(*p++);
        if (n < 0) {
            if (p >= end)
                break;
            length += 1 - n;
            ++p;
        } else {
            const int64_t run = std::min<int64_t>(n + 1, end - p);
            length += run;
            p += run;
        }
    }
    return length;
}

// Whether every row, its count read in `countBytes` bytes, lies in the data and expands to between
// `least` and `most` bytes.
bool RowsFit(const uint8_t* p, const uint8_t* end, int32_t height, int32_t countBytes, int64_t least, int64_t most) {
    for (int32_t y = 0; y < height; ++y) {
        if (end - p < countBytes)
            return false;
        const int32_t count = countBytes == 1 ? *p : ReadBig16(p);
        p += countBytes;
        if (end - p < count)
            return false;
        const int64_t length = ExpandedLength(p, p + count);
        if (length < least || length > most)
            return false;
        p += count;
    }
    return true;
}

// The rule of the format's width threshold decides, unless the rows do not expand to the picture's
// width under it while they do with the other count size: writers differ on the threshold (some
// take word counts from 201 pixels, QuickDraw itself above 250 row bytes).
int32_t CountBytes(const uint8_t* rows, const uint8_t* end, int32_t height, bool wordByRule, int64_t least,
                   int64_t most) {
    const int32_t rule = wordByRule ? 2 : 1;
    // Take a row 220 pixels wide whose packed length is under 256 but stored as a word. By the
    // rule the count is one byte, which reads the word's high byte, 0; the row expands to nothing,
    // less than 220, so words are tried. If neither size fits, the rule stands and the rows are
    // decoded as far as they go.
    if (RowsFit(rows, end, height, rule, least, most))
        return rule;
    const int32_t other = 3 - rule;
    return RowsFit(rows, end, height, other, least, most) ? other : rule;
}

// Expands each row into `rowLength` bytes (zeros where the data ends early) and hands it on.
template <typename Row>
void ForEachRow(const uint8_t* p, const uint8_t* end, int32_t height, int32_t countBytes, int32_t rowLength,
                Row&& row) {
    std::vector<uint8_t> buffer(static_cast<size_t>(rowLength));
    // Stops when not even a count is left, so the remaining destination rows keep what they had.
    for (int32_t y = 0; y < height && end - p >= countBytes; ++y) {
        const int32_t count = countBytes == 1 ? *p : ReadBig16(p);
        p += countBytes;
        const uint8_t* rowEnd = p + std::min<int64_t>(count, end - p);
        // The buffer is reused, and without clearing it a short row would show the end of the row
        // before. The callback may use the pointer only during its call.
        std::fill(buffer.begin(), buffer.end(), 0);
        UnpackBits(p, rowEnd, buffer.data(), rowLength);
        row(y, buffer.data());
        p = rowEnd;
    }
}

// Rows and columns of the picture that land inside the destination.
struct Placement {
    uint8_t* topRow;
    int32_t stride;
    int32_t width;
    int32_t height;
    int32_t columnOffset;
    int32_t rowOffset;

    uint8_t* Row(int32_t y) const {
        const int32_t row = y + rowOffset;
        return row >= 0 && row < height ? topRow + static_cast<std::ptrdiff_t>(row) * stride : nullptr;
    }
    // The picture columns [first, last) that land in the destination.
    int32_t First() const { return std::max(0, -columnOffset); }
    int32_t Last(int32_t pictureWidth) const { return std::min(pictureWidth, width - columnOffset); }
};

// Each row of an 8-bit packed picture with the destination row it lands in (rows outside are skipped).
template <typename Row>
void ForEachPackedRow(const uint8_t* data, int32_t size, const PackedLayout& layout, const Placement& to, Row&& row) {
    const uint8_t* rows = data + layout.rows;
    const uint8_t* end = data + size;
    // Rows may expand to the padded row length plus one byte, not just to the width. Only the
    // first `width` bytes are unpacked, so the padding is dropped.
    const int32_t countBytes = CountBytes(rows, end, layout.height, layout.width >= kPackedWordCountWidth, layout.width,
                                          std::max(layout.width, layout.rowBytes) + 1);
    ForEachRow(rows, end, layout.height, countBytes, layout.width, [&](int32_t y, const uint8_t* pixels) {
        if (uint8_t* out = to.Row(y))
            row(out, pixels);
    });
}

// Maps each pixel through the picture's colour table to the nearest palette entry. The first word
// of a table entry caches the result, so a colour is searched for once, when a pixel first uses
// it, and later draws reuse it. This writes into the picture data.
bool DecodePacked(uint8_t* data, int32_t size, const Placement& to, bool forceReset, const ToolboxPalette& palette) {
    PackedLayout layout;
    if (!ReadPackedLayout(data, size, &layout))
        return false;
    uint8_t* op = data + layout.opcode;
    // A reset copies the table's seed into the reserved field; a difference means the cached words
    // were not set up for this table. A changed palette does not show in the seed, hence the
    // separate flag.
    if (forceReset || std::memcmp(op + kColorTableSeed, op + kPixMapReserved, 4) != 0)
        ResetPictColorCache(data, size);
    uint8_t* table = data + layout.table;
    const auto indexOf = [&](uint8_t pixel) -> uint8_t {
        // A pixel value beyond the table has no entry to read and becomes index 0.
        if (pixel >= layout.entries)
            return 0;
        uint8_t* entry = table + static_cast<std::ptrdiff_t>(pixel) * kColorEntryBytes;
        uint16_t cached = Native16(entry);
        if (cached == kUncachedColor) {
            // Components are 16 bits wide and the high byte is kept: 0x8000 becomes 128.
            cached = palette.FindNearestColor(static_cast<uint8_t>(Native16(entry + 2) >> 8),
                                              static_cast<uint8_t>(Native16(entry + 4) >> 8),
                                              static_cast<uint8_t>(Native16(entry + 6) >> 8));
            PutNative16(entry, cached);
        }
        return static_cast<uint8_t>(cached);
    };
    ForEachPackedRow(data, size, layout, to, [&](uint8_t* out, const uint8_t* pixels) {
        for (int32_t x = to.First(); x < to.Last(layout.width); ++x)
            out[x + to.columnOffset] = indexOf(pixels[x]);
    });
    return true;
}

// Reads a row as three planes one after another: at width 100, pixel 5 takes its components from
// bytes 5, 105 and 205. There is no colour table to cache in, so every visible pixel costs a
// palette search. The header is read big-endian because SwapPicture turns only the source
// rectangle of this kind.
bool DecodeDirect(const uint8_t* data, int32_t size, int32_t op, const Placement& to, const ToolboxPalette& palette) {
    if (!Inside(op, kDirectRows, size))
        return false;
    const uint8_t* p = data + op;
    // Only 32-bit pixels packed as three planes are read as planes.
    if (ReadBig16(p + kDirectPixelSize) != kDirectPixelBits ||
        ReadBig16(p + kDirectComponentCount) != kDirectComponents)
        return false;
    const MacRect source = NativeRect(p + kDirectSourceRect);
    const int32_t width = source.right - source.left;
    const int32_t height = source.bottom - source.top;
    if (!FitsPicture(width, height))
        return false;
    const int32_t rowBytes = ReadBig16(p + kDirectRowBytes) & ~kRowBytesFlags;
    const int32_t planes = kDirectComponents * width;
    const uint8_t* rows = p + kDirectRows;
    const uint8_t* end = data + size;
    const int32_t countBytes =
        CountBytes(rows, end, height, rowBytes >= kDirectWordCountRowBytes, planes, std::max(planes, rowBytes) + 1);
    ForEachRow(rows, end, height, countBytes, planes, [&](int32_t y, const uint8_t* row) {
        uint8_t* out = to.Row(y);
        if (out == nullptr)
            return;
        for (int32_t x = to.First(); x < to.Last(width); ++x)
            out[x + to.columnOffset] = palette.FindNearestColor(row[x], row[width + x], row[2 * width + x]);
    });
    return true;
}

}  // namespace

// Compares each word from the opcode area on, in steps of two, and takes the first match; other
// opcodes are stepped over as plain words, not parsed. It works before and after SwapPicture,
// which leaves opcodes as they are. Returns -1 when there is no match.
int32_t FindPictBitmapOpcode(const uint8_t* data, int32_t size) {
    for (int32_t at = kPictOpcodesOffset; at + 2 <= size; at += 2) {
        const uint16_t word = ReadBig16(data + at);
        if (word == kPictPackBitsRect || word == kPictPackBitsRgn || word == kPictDirectBitsRect)
            return at;
    }
    return -1;
}

void ResetPictColorCache(uint8_t* data, int32_t size) {
    const int32_t op = FindPictBitmapOpcode(data, size);
    if (op < 0 || ReadBig16(data + op) == kPictDirectBitsRect || !Inside(op, kColorTableEntries, size))
        return;
    uint8_t* p = data + op;
    const int32_t entries = Native16(p + kColorTableSize) + 1;
    // The table may claim more entries than the data holds, so marking stops at the last whole
    // one.
    for (int32_t i = 0; i < entries; ++i) {
        const int64_t entry = op + kColorTableEntries + static_cast<int64_t>(i) * kColorEntryBytes;
        if (!Inside(entry, kColorEntryBytes, size))
            break;
        PutNative16(data + entry, kUncachedColor);
    }
    std::memcpy(p + kPixMapReserved, p + kColorTableSeed, 4);
}

// Works in place and must run once on freshly loaded data, since a second run would turn the
// fields back. Data too short for a frame is left untouched, and without a bitmap opcode only the
// leading word and the frame are swapped.
void SwapPicture(void* bytes, int32_t size) {
    auto* data = static_cast<uint8_t*>(bytes);
    if (size < kPictOpcodesOffset)
        return;
    ByteSwap16(data);
    for (int32_t i = 0; i < 4; ++i)
        ByteSwap16(data + kPictFrameOffset + 2 * i);
    const int32_t op = FindPictBitmapOpcode(data, size);
    if (op < 0)
        return;
    const auto swapRect = [&](int64_t at) {
        if (Inside(at, sizeof(MacRect), size)) {
            for (int32_t i = 0; i < 4; ++i)
                ByteSwap16(data + at + 2 * i);
        }
    };
    if (ReadBig16(data + op) == kPictDirectBitsRect) {
        swapRect(op + kDirectSourceRect);
        return;
    }
    if (!Inside(op, kColorTableEntries, size))
        return;
    uint8_t* p = data + op;
    // The table size is swapped here because the entry count below is read in native order.
    for (int32_t field :
         {kPixMapPixelType, kPixMapPixelSize, kPixMapComponentCount, kPixMapComponentSize, kColorTableSize})
        ByteSwap16(p + field);
    // Only the entries that lie inside the data, whatever the table's size claims.
    const int32_t entries = Native16(p + kColorTableSize) + 1;
    for (int32_t i = 0; i < entries; ++i) {
        const int64_t entry = op + kColorTableEntries + static_cast<int64_t>(i) * kColorEntryBytes;
        if (!Inside(entry, kColorEntryBytes, size))
            break;
        // Starts at 2 because an entry's first word is the cache slot, which the reset at the end
        // overwrites anyway.
        for (int32_t c = 2; c < kColorEntryBytes; c += 2)
            ByteSwap16(data + entry + c);
    }
    const int64_t tableEnd = op + kColorTableEntries + static_cast<int64_t>(entries) * kColorEntryBytes;
    // Of the rectangles after the table, the first is swapped, the one ReadPackedLayout takes the
    // picture's size from.
    swapRect(tableEnd);
    if (ReadBig16(p) == kPictPackBitsRgn && Inside(tableEnd + kPackedRectsBytes, 2, size))
        ByteSwap16(data + tableEnd + kPackedRectsBytes);
    ResetPictColorCache(data, size);
}

// A negative control byte n repeats the next byte 1 - n times; otherwise n + 1 literal bytes
// follow. So FE 07 writes 07 three times. Runs are cut to the room left and literals also to the
// source left, so neither buffer is overrun; a repeat without its byte ends the row. Returns the
// bytes written, which may be fewer than asked.
int32_t UnpackBits(const uint8_t* source, const uint8_t* sourceEnd, uint8_t* destination, int32_t destinationLength) {
    int32_t written = 0;
    while (source < sourceEnd && written < destinationLength) {
        const auto n = static_cast<int8_t>(*source++);
        if (n < 0) {
            if (source >= sourceEnd)
                break;
            const int32_t run = std::min(1 - n, destinationLength - written);
            std::memset(destination + written, *source++, static_cast<size_t>(run));
            written += run;
        } else {
            const int32_t run =
                static_cast<int32_t>(std::min<int64_t>({n + 1, sourceEnd - source, destinationLength - written}));
            std::memcpy(destination + written, source, static_cast<size_t>(run));
            source += std::min<int64_t>(n + 1, sourceEnd - source);
            written += run;
        }
    }
    return written;
}

bool DecodePictBits(uint8_t* data, int32_t size, uint8_t* topRow, int32_t stride, int32_t width, int32_t height,
                    int32_t columnOffset, int32_t rowOffset, bool forceReset) {
    const ToolboxPalette* palette = GetGamePalette();
    // The opcode chooses the decoder. A false result makes MacPicture draw its placeholder, so a
    // missing palette or missing data ends there too.
    const int32_t op = data != nullptr ? FindPictBitmapOpcode(data, size) : -1;
    if (palette == nullptr || op < 0 || topRow == nullptr)
        return false;
    const Placement to{topRow, stride, width, height, columnOffset, rowOffset};
    if (ReadBig16(data + op) == kPictDirectBitsRect)
        return DecodeDirect(data, size, op, to, *palette);
    return DecodePacked(data, size, to, forceReset, *palette);
}

// Takes colours straight from the picture's table, so it needs no game palette and leaves the data
// and its cached indices alone. Direct-colour pictures are refused by ReadPackedLayout.
bool DecodePictBits32(const uint8_t* data, int32_t size, uint8_t* topRow, int32_t stride, int32_t width, int32_t height,
                      int32_t columnOffset, int32_t rowOffset) {
    PackedLayout layout;
    if (data == nullptr || topRow == nullptr || !ReadPackedLayout(data, size, &layout))
        return false;
    const Placement to{topRow, stride, width, height, columnOffset, rowOffset};
    ForEachPackedRow(data, size, layout, to, [&](uint8_t* out, const uint8_t* pixels) {
        for (int32_t x = to.First(); x < to.Last(layout.width); ++x) {
            const uint8_t k = pixels[x] < layout.entries ? pixels[x] : 0;
            const uint8_t* entry = data + layout.table + static_cast<std::ptrdiff_t>(k) * kColorEntryBytes;
            // Four bytes per pixel: destination column 5 starts at byte 20, its components go to
            // bytes 21 to 23, and byte 20 keeps its value.
            uint8_t* pixel = out + 4 * static_cast<std::ptrdiff_t>(x + to.columnOffset);
            for (int32_t c = 0; c < 3; ++c)
                pixel[1 + c] = static_cast<uint8_t>(Native16(entry + 2 + 2 * c) >> 8);
        }
    });
    return true;
}
