// The ".cur" reader: the cursor directory, then the first image as a Windows bitmap of the colour
// pixels followed by its one-bit mask, both bottom row first.
#include <cstring>
#include <string>

#include "host/Cursors.h"

namespace host {

namespace {

// Builds a little-endian number from its highest byte down, so 0x28 0x00 gives 40. There is no
// bounds check here: the caller must already know that at + bytes lies inside the vector. More
// than 4 bytes would not fit the result.
uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | b[at + static_cast<size_t>(i)];
    return value;
}

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 256;

}  // namespace

// The order of the checks matters, since each one makes the reads after it legal: the directory
// before its first entry, the entry's offset and size before the bitmap header, the header before
// the palette and pixels. A failure sets *error, which must not be null. *image stays untouched
// until the header checks have passed, but a bad palette index can still fail with it partly
// filled.
bool ParseCursorFile(const std::vector<uint8_t>& bytes, CursorImage* image, std::string* error) {
    auto fail = [error](const std::string& why) {
        *error = why;
        return false;
    };
    if (bytes.size() < kDirectorySize)
        return fail("too short for a cursor directory");
    const uint32_t type = Little(bytes, 2, 2);
    if (Little(bytes, 0, 2) != 0 || (type != 1 && type != 2))
        return fail("not a cursor file");
    if (type == 1)
        return fail("an icon file, not a cursor");
    const uint32_t count = Little(bytes, 4, 2);
    if (count == 0)
        return fail("the file holds no image");
    if (bytes.size() < kDirectorySize + kEntrySize * count)
        return fail("the image directory is cut short");
    const uint32_t hotX = Little(bytes, 10, 2);
    const uint32_t hotY = Little(bytes, 12, 2);
    const uint32_t size = Little(bytes, 14, 4);
    const uint32_t offset = Little(bytes, 18, 4);
    // Subtracting only after offset is known to fit avoids the 32-bit wrap that offset + size
    // could have. The 40-byte minimum covers the signature test and the header fields read below,
    // which end at offset + 36.
    if (offset > bytes.size() || size > bytes.size() - offset || size < kInfoHeaderSize)
        return fail("the image lies outside the file");
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    if (std::memcmp(bytes.data() + offset, kPng, sizeof kPng) == 0)
        return fail("PNG images are not supported");
    const uint32_t headerSize = Little(bytes, offset, 4);
    if (headerSize < kInfoHeaderSize || headerSize > size)
        return fail("the image header is not a bitmap header");
    const auto width = static_cast<int32_t>(Little(bytes, offset + 4, 4));
    const auto doubleHeight = static_cast<int32_t>(Little(bytes, offset + 8, 4));
    const uint32_t bits = Little(bytes, offset + 14, 2);
    const uint32_t compression = Little(bytes, offset + 16, 4);
    uint32_t colours = Little(bytes, offset + 32, 4);
    if (width <= 0 || width > kMaxSide)
        return fail("the image width " + std::to_string(width) + " is out of range");
    // The header counts the colour rows and the mask rows together.
    if (doubleHeight <= 0 || doubleHeight % 2 != 0 || doubleHeight / 2 > kMaxSide)
        return fail("the image height " + std::to_string(doubleHeight) + " is not twice a height of 1 to 256");
    if (compression != 0)
        return fail("compressed images are not supported");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return fail(std::to_string(bits) + " bits per pixel are not supported");
    // A count of zero stands for the full palette, so 4 bits give 16 colours. Above 8 bits the
    // pixels hold their colours themselves, and the zero count makes them start right after the
    // header.
    if (bits <= 8) {
        if (colours == 0)
            colours = 1u << bits;
        if (colours > (1u << bits))
            return fail("the palette has more colours than the pixels can name");
    } else {
        colours = 0;
    }
    const int32_t height = doubleHeight / 2;
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, which take 8 words
    // or 32 bytes.
    const size_t colourRow = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    const size_t maskRow = ((static_cast<size_t>(width) + 31) / 32) * 4;
    const size_t palette = offset + headerSize;
    const size_t pixels = palette + 4 * static_cast<size_t>(colours);
    const size_t mask = pixels + colourRow * static_cast<size_t>(height);
    // The mask comes last, so this one bound covers the palette, pixel and mask reads in the loop
    // below.
    if (mask + maskRow * static_cast<size_t>(height) > static_cast<size_t>(offset) + size)
        return fail("the pixels or the mask are cut short");
    if (hotX >= static_cast<uint32_t>(width) || hotY >= static_cast<uint32_t>(height))
        return fail("the hot spot lies outside the image");

    image->width = width;
    image->height = height;
    image->hotX = static_cast<int>(hotX);
    image->hotY = static_cast<int>(hotY);
    image->argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Kept apart from the colours because an opaque black pixel and a transparent one can both be
    // 0 until the alpha is settled after the loop.
    std::vector<bool> opaque(image->argb.size());
    bool anyAlpha = false;
    for (int32_t y = 0; y < height; ++y) {
        // The output is top row first: with a height of 32, y = 0 reads file row 31.
        const size_t row = pixels + colourRow * static_cast<size_t>(height - 1 - y);
        const size_t maskAt = mask + maskRow * static_cast<size_t>(height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            const auto ux = static_cast<size_t>(x);
            uint32_t argb = 0;
            if (bits == 32) {
                argb = Little(bytes, row + 4 * ux, 4);
                // One non-zero alpha anywhere, even under the mask, makes the whole image keep its
                // own alpha values.
                anyAlpha = anyAlpha || (argb >> 24) != 0;
            } else if (bits == 24) {
                argb = Little(bytes, row + 3 * ux, 3);
            } else {
                const size_t bit = ux * bits;
                // The leftmost pixel sits in the high bits. At 4 bits, x = 3 gives bit 12: byte 1,
                // shifted by 8 - 4 - 4 = 0, so its low half.
                const uint32_t index = (bytes[row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= colours)
                    return fail("a pixel names a colour the palette does not have");
                // Only three of the entry's four bytes are read, so the last one cannot pass for
                // alpha.
                argb = Little(bytes, palette + 4 * index, 3);
            }
            const bool transparent = ((bytes[maskAt + ux / 8] >> (7 - ux % 8)) & 1) != 0;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + ux;
            image->argb[at] = transparent ? 0 : argb;
            opaque[at] = !transparent;
        }
    }
    // Without an alpha channel every pixel the mask keeps is opaque.
    if (!anyAlpha) {
        for (size_t i = 0; i < image->argb.size(); ++i) {
            if (opaque[i])
                image->argb[i] |= 0xFF000000u;
        }
    }
    return true;
}

}  // namespace host
