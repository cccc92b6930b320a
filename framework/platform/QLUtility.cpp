/*
 * The signed byte swaps hand over to the unsigned ones, so no shift meets a sign bit. Integer
 * parsing settles the base from the whole text and then runs one digit loop for either base. The
 * path helpers build on each other: a relative folder from an ini file fails the absolute test,
 * loses its leading "./" and is joined to the ini file's folder.
 */
#include "framework/platform/QLUtility.h"

#include <cstring>

#include "framework/platform/cQLFile.h"

void CloseAllFiles() {
    cQLFile::CloseEveryListedFile();
}

int32_t SwapShortBytes(int32_t value) {
    return static_cast<int32_t>(SwapUShortBytes(static_cast<uint32_t>(value)));
}

uint32_t SwapUShortBytes(uint32_t value) {
    // 0x12345678 gives 0x12347856.
    return (value & 0xFFFF0000u) | ((value & 0xFFu) << 8) | ((value >> 8) & 0xFFu);
}

int32_t SwapLongBytes(int32_t value) {
    return static_cast<int32_t>(SwapULongBytes(static_cast<uint32_t>(value)));
}

uint32_t SwapULongBytes(uint32_t value) {
    return (value << 24) | ((value & 0xFF00u) << 8) | ((value >> 8) & 0xFF00u) | (value >> 24);
}

namespace {

bool IsHexLetter(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

uint32_t DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (IsHexLetter(c))
        return static_cast<uint32_t>((c | 0x20) - 'a' + 10);
    // Larger than either base, so the digit loop ends here, at the end byte too.
    return 99;
}

// The unsigned conversion of the 32-bit run-time library: white space, sign, optional "0x" in base
// 16, digits; out of range gives the largest value.
uint32_t ConvertUnsigned(const char* text, uint32_t base) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    // The prefix is skipped only when a hexadecimal digit follows; "0xg" reads as the digit 0 and
    // stops at the x.
    if (base == 16 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && DigitValue(text[2]) < 16)
        text += 2;
    uint64_t value = 0;
    bool overflow = false;
    for (; DigitValue(*text) < base; ++text) {
        value = value * base + DigitValue(*text);
        // Clamping keeps the next product within 64 bits however many digits follow; the flag
        // remembers the overflow, which also overrides a minus sign.
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (overflow)
        return 0xFFFFFFFFu;
    return negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

}  // namespace

uint32_t ParseIntegerAuto(const char* text) {
    // "0x10" holds no letter from a to f, so the scan below would read it in base 10 and stop at
    // 0.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ConvertUnsigned(text, 16);
    for (const char* c = text; *c != '\0'; ++c) {
        if (IsHexLetter(*c))
            return ConvertUnsigned(text, 16);
    }
    return ConvertUnsigned(text, 10);
}

void RectOffsetBy(RECT& rect, int32_t dx, int32_t dy) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

RECT RectPlusPoint(const RECT& rect, int32_t x, int32_t y) {
    return RECT{rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
}

cQLString JoinPath(const char* folder, const char* name) {
    cQLString path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path.push_back('\\');
    path.Append(name);
    return path;
}

bool IsAbsolutePath(const char* path) {
    if (path == nullptr || path[0] == '\0')
        return false;
    if (path[0] == '/' || path[0] == '\\')
        return true;
    // A one-character path reads its end byte here, which is why the empty text had to leave
    // first.
    return path[1] == ':';
}

std::string PathTooLongText(size_t needed, size_t limit, const char* taker) {
    // 261 needed bytes are told as 260 characters; 0 and 1 count as unknown.
    const std::string length = needed > 1 ? std::to_string(needed - 1) : std::string("more");
    return "The path chosen is too long: it has " + length + " characters, and " + taker + " takes at most " +
           std::to_string(limit) + ".";
}

cQLString FolderBesideIni(const char* iniFolder, const char* value) {
    if (value == nullptr || value[0] == '\0' || IsAbsolutePath(value))
        return cQLString(value != nullptr ? value : "");
    // "./data/" and "data/" alike.
    while (value[0] == '.' && (value[1] == '/' || value[1] == '\\'))
        value += 2;
    // Repeated steps are gone by now, "././data" being "data", while "../data" keeps its dots
    // because its second character is no separator.
    return JoinPath(iniFolder, value);
}
