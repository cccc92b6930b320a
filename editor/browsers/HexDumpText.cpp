/*
 * Builds the dump in one string, eight bytes to a row, padding a short last row in both columns so
 * that its closing bar lines up with the rows above. Null data or a size of zero or less gives an
 * empty string.
 */
#include "editor/browsers/HexDumpText.h"

namespace {

constexpr int32_t kBytesPerRow = 8;
constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string HexDumpText(const uint8_t* data, int32_t size) {
    std::string text;
    if (data == nullptr || size <= 0)
        return text;
    // Written by hand rather than with printf: a megabyte dump is 130,000 rows.
    constexpr size_t kRowChars = 4 + 5 + kBytesPerRow * 3 + 5 + kBytesPerRow * 2 + 5;
    // Rounds up to whole rows: 10 bytes give (10 + 7) / 8 = 2 rows of 59 characters.
    text.reserve(static_cast<size_t>((size + kBytesPerRow - 1) / kBytesPerRow) * kRowChars);
    for (int32_t row = 0; row < size; row += kBytesPerRow) {
        // The offset as "%04X": at least four digits.
        char offset[9];
        int32_t digits = 0;
        // Digits come out lowest first, so 0x1A8 is stored as 8, A, 1, 0 and the loop below reads
        // it backwards as 01A8.
        for (uint32_t v = static_cast<uint32_t>(row); v != 0 || digits < 4; v >>= 4)
            offset[digits++] = kHexDigits[v & 15];
        while (digits > 0)
            text += offset[--digits];
        text += "  |  ";
        for (int32_t i = row; i < row + kBytesPerRow; ++i) {
            if (i < size) {
                text += ' ';
                text += kHexDigits[data[i] >> 4];
                text += kHexDigits[data[i] & 15];
            } else {
                text += "   ";
            }
        }
        text += "  |  ";
        for (int32_t i = row; i < row + kBytesPerRow; ++i) {
            if (i >= size) {
                text += "  ";
            } else if (data[i] > 31) {
                text += ' ';
                text += static_cast<char>(data[i]);
            } else {
                // Byte 13 shows as ^M (13 + 64 = 77) and zero as ^@.
                text += '^';
                text += static_cast<char>(data[i] + 64);
            }
        }
        text += "  |\r\n";
    }
    return text;
}
