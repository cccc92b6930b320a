/*
 * Builds a whole picture in memory as a byte vector, in big-endian order on any host. EncodePict8
 * sends each field through a Writer in the fixed order of the format: header, clip region, pixel
 * map, colour table, rectangles, then the rows. Each row goes through PackBits and is preceded by
 * its packed length. The size word at the front is only known at the end, so it starts as zero and
 * is patched last.
 */
#include "resfile/toolbox/PictEncoder.h"

#include "resfile/toolbox/PictDecoder.h"

#include <algorithm>
#include <cstddef>

namespace {

// At 128 the flag is -127 for a repeat and 127 for a literal, so both fit a signed byte and -128
// is never written.
constexpr int32_t kLongestRun = 128;
// In pixels. A row of 248 literal bytes packs to 250 with its two flag bytes, which still fits a
// byte count.
constexpr int32_t kWordCountWidth = 249;
constexpr uint16_t kVersionOpcode = 0x0011;
constexpr uint16_t kVersion2 = 0x02FF;
constexpr uint16_t kHeaderOpcode = 0x0C00;
constexpr uint16_t kExtendedHeaderVersion = 0xFFFE;
constexpr uint16_t kClipOpcode = 0x0001;
constexpr uint16_t kRectRegionBytes = 10;
constexpr uint16_t kEndOpcode = 0x00FF;
constexpr uint32_t kSeventyTwoDpi = 0x00480000;
constexpr uint16_t kPixMapFlag = 0x8000;
constexpr uint16_t kPixelBits = 8;

class Writer {
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v >> 8));
        U8(static_cast<uint8_t>(v));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v >> 16));
        U16(static_cast<uint16_t>(v));
    }
    // Top and left are zero; height comes before width because the stored order is top, left,
    // bottom, right.
    void Rect(int32_t width, int32_t height) {
        U16(0);
        U16(0);
        U16(static_cast<uint16_t>(height));
        U16(static_cast<uint16_t>(width));
    }
    std::vector<uint8_t> bytes;
};

}  // namespace

// Example: 5 5 5 7 8 becomes FE 05 (flag 1 - 3 = -2) and then 01 07 08 (flag 2 - 1 = 1).
std::vector<uint8_t> PackBits(const uint8_t* bytes, int32_t count) {
    std::vector<uint8_t> out;
    int32_t i = 0;
    while (i < count) {
        int32_t run = 1;
        while (i + run < count && run < kLongestRun && bytes[i + run] == bytes[i])
            ++run;
        // A pair stays in the literal, since a repeat also takes two bytes and would save nothing.
        if (run >= 3) {
            out.push_back(static_cast<uint8_t>(1 - run));
            out.push_back(bytes[i]);
            i += run;
            continue;
        }
        // A literal up to the next run of three.
        int32_t length = 0;
        // No run of three starts at i here, so the literal takes at least one byte: the flag
        // cannot fall below 0 and i always advances.
        while (i + length < count && length < kLongestRun) {
            if (i + length + 2 < count && bytes[i + length] == bytes[i + length + 1] &&
                bytes[i + length] == bytes[i + length + 2])
                break;
            ++length;
        }
        out.push_back(static_cast<uint8_t>(length - 1));
        out.insert(out.end(), bytes + i, bytes + i + length);
        i += length;
    }
    return out;
}

// Needs at least one colour, because the table stores its size minus one, and width * height bytes
// in `pixels`.
std::vector<uint8_t> EncodePict8(int32_t width, int32_t height, const std::vector<PictColor>& colors,
                                 const std::vector<uint8_t>& pixels) {
    Writer w;
    w.U16(0);  // the size, filled in below
    w.Rect(width, height);
    w.U16(kVersionOpcode);
    w.U16(kVersion2);
    w.U16(kHeaderOpcode);
    w.U16(kExtendedHeaderVersion);
    w.U16(0);
    w.U32(kSeventyTwoDpi);
    w.U32(kSeventyTwoDpi);
    w.Rect(width, height);
    w.U32(0);
    w.U16(kClipOpcode);
    w.U16(kRectRegionBytes);
    w.Rect(width, height);

    w.U16(kPictPackBitsRect);
    // Rows have an even length: width 5 gives 6. The flag bit set below marks a pixel map, so 6 is
    // stored as 0x8006.
    const int32_t rowBytes = (width + 1) & ~1;
    w.U16(static_cast<uint16_t>(rowBytes | kPixMapFlag));
    w.Rect(width, height);
    w.U16(0);  // version
    w.U16(0);  // pack type: the default, PackBits
    w.U32(0);  // pack size
    w.U32(kSeventyTwoDpi);
    w.U32(kSeventyTwoDpi);
    w.U16(0);  // pixel type: indexed
    w.U16(kPixelBits);
    w.U16(1);
    w.U16(kPixelBits);
    w.U32(0);  // plane bytes
    w.U32(0);  // table handle
    w.U32(0);  // reserved
    w.U32(0);  // seed
    w.U16(0);  // flags
    w.U16(static_cast<uint16_t>(colors.size() - 1));
    for (size_t i = 0; i < colors.size(); ++i) {
        w.U16(static_cast<uint16_t>(i));
        w.U16(colors[i].red);
        w.U16(colors[i].green);
        w.U16(colors[i].blue);
    }
    w.Rect(width, height);
    w.Rect(width, height);
    w.U16(0);  // transfer mode: copy
    // Reused for every row. The copy writes only `width` bytes, so the padding byte of an odd
    // width stays 0.
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
    for (int32_t y = 0; y < height; ++y) {
        std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width, row.begin());
        const std::vector<uint8_t> packed = PackBits(row.data(), rowBytes);
        if (width >= kWordCountWidth)
            w.U16(static_cast<uint16_t>(packed.size()));
        else
            w.U8(static_cast<uint8_t>(packed.size()));
        w.bytes.insert(w.bytes.end(), packed.begin(), packed.end());
    }
    // Opcodes lie at even offsets, so an odd amount of row data is padded before the end opcode.
    if (w.bytes.size() % 2 != 0)
        w.U8(0);
    w.U16(kEndOpcode);
    // The low 16 bits of the full length, the size word itself included.
    w.bytes[0] = static_cast<uint8_t>(w.bytes.size() >> 8);
    w.bytes[1] = static_cast<uint8_t>(w.bytes.size());
    return w.bytes;
}
