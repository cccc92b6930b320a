/*
 * Builds, converts, compares and parses strings whose first byte is their length. C text enters
 * through CopyCStrToPStr, which cuts it to fit, and the append functions convert into a local
 * 256-byte buffer before PStrAppend applies the caller's size. The hex and type code writers take
 * no size, so their destination must have room for the whole result.
 */
#include "resfile/base/PString.h"

#include "resfile/toolbox/ShowAlert.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Stops at 255, the most a length byte can say, so longer text is cut.
size_t CStrLength255(const char* text) {
    size_t n = 0;
    while (n < 255 && text[n] != '\0') {
        ++n;
    }
    return n;
}

// Only a to z fold; accented characters keep their byte and stay case-sensitive.
uint8_t FoldCase(uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

// Folding goes to upper case, which also affects order: '_' (0x5F) sorts before 'a' (0x61)
// unfolded but after it when folded to 'A' (0x41).
int16_t Compare(ConstPStr a, ConstPStr b, bool foldCase) {
    const int common = a[0] < b[0] ? a[0] : b[0];
    for (int i = 1; i <= common; ++i) {
        const uint8_t x = foldCase ? FoldCase(a[i]) : a[i];
        const uint8_t y = foldCase ? FoldCase(b[i]) : b[i];
        if (x != y) {
            return x > y ? 1 : -1;
        }
    }
    if (a[0] != b[0]) {
        return a[0] > b[0] ? 1 : -1;
    }
    return 0;
}

// Adds one to eight digits without leading zeros: 0 gives "0", 31 gives "1F". The length byte must
// already be set, as it tells where the digits go.
void AppendHexDigits(uint32_t value, PStr destination) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%X", value);
    const size_t n = std::strlen(digits);
    std::memcpy(destination + 1 + destination[0], digits, n);
    destination[0] = static_cast<uint8_t>(destination[0] + n);
}

}  // namespace

void PStrClear(PStr s) {
    s[0] = 0;
}

void PStrCopy(ConstPStr source, PStr destination) {
    std::memmove(destination, source, static_cast<size_t>(source[0]) + 1);
}

// Converts in place: 3 a b c becomes a b c 0. The length is saved first because the move
// overwrites it, and the NUL takes the byte freed at the end.
void PToCStr(uint8_t* buffer) {
    const uint8_t n = buffer[0];
    std::memmove(buffer, buffer + 1, n);
    buffer[n] = 0;
}

// The reverse, in the same n + 1 bytes. The characters must move before the length is stored,
// since byte 0 still holds the first of them.
void CToPStr(uint8_t* buffer) {
    const size_t n = CStrLength255(reinterpret_cast<const char*>(buffer));
    std::memmove(buffer + 1, buffer, n);
    buffer[0] = static_cast<uint8_t>(n);
}

// `size` counts the length byte too: "hello" with size 4 is stored as length 3 and "hel". A size
// of 0 or less writes nothing.
void CopyCStrToPStr(const char* text, PStr destination, int16_t size) {
    if (size <= 0) {
        return;
    }
    size_t n = CStrLength255(text);
    if (n > static_cast<size_t>(size - 1)) {
        n = static_cast<size_t>(size - 1);
    }
    std::memmove(destination + 1, text, n);
    destination[0] = static_cast<uint8_t>(n);
}

void CopyCStrToPStr255(const char* text, PStr destination) {
    CopyCStrToPStr(text, destination, 256);
}

void CopyCStrToPStrRaw(const char* text, PStr destination) {
    CopyCStrToPStr(text, destination, 256);
}

// `size` is the whole destination buffer, length byte included. With size 8 the limit is 7
// characters, so 4 added to 5 are cut to 2; a destination already at its limit stays as it is.
void PStrAppend(ConstPStr source, PStr destination, int16_t size) {
    int limit = size - 1;
    if (limit > 255) {
        limit = 255;
    }
    const int have = destination[0];
    if (have >= limit) {
        return;
    }
    int n = source[0];
    if (have + n > limit) {
        n = limit - have;
    }
    std::memmove(destination + 1 + have, source + 1, static_cast<size_t>(n));
    destination[0] = static_cast<uint8_t>(have + n);
}

void PStrAppendCStr(const char* text, PStr destination, int16_t size) {
    uint8_t converted[256];
    CopyCStrToPStr255(text, converted);
    PStrAppend(converted, destination, size);
}

void PStrAppendInt(int32_t value, PStr destination, int16_t size) {
    uint8_t converted[256];
    IntToPStr(value, converted);
    PStrAppend(converted, destination, size);
}

// The longest result, -2147483648, takes 11 characters and a NUL, so 16 bytes are enough.
void IntToPStr(int32_t value, PStr destination) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    CopyCStrToPStr255(text, destination);
}

// Accepts leading spaces, one optional sign, digits, then trailing spaces; "12 3" is refused. An
// empty string or a lone sign succeeds with 0. On a refusal `*value` is left untouched.
int16_t PStrToInt(ConstPStr s, int32_t* value) {
    const int n = s[0];
    int i = 1;
    while (i <= n && s[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i <= n && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    uint32_t accumulated = 0;
    while (i <= n && s[i] >= '0' && s[i] <= '9') {
        accumulated = accumulated * 10u + static_cast<uint32_t>(s[i] - '0');
        ++i;
    }
    for (; i <= n; ++i) {
        if (s[i] != ' ') {
            return 0;
        }
    }
    // Accumulated unsigned: overflow wraps as the 32-bit arithmetic it stands for.
    *value = static_cast<int32_t>(negative ? 0u - accumulated : accumulated);
    return 1;
}

// Takes digits and upper-case A to F only, and skips spaces anywhere, so "1 F" gives 31. Past
// eight digits the leading ones shift out. An empty string succeeds with 0; a refusal leaves
// `*value` untouched.
int16_t HexPStrToInt(ConstPStr s, int32_t* value) {
    uint32_t accumulated = 0;
    for (int i = 1; i <= s[0]; ++i) {
        const uint8_t c = s[i];
        if (c == ' ') {
            continue;
        }
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return 0;
        }
        accumulated = accumulated * 16u + digit;
    }
    *value = static_cast<int32_t>(accumulated);
    return 1;
}

void UIntToHexPStr(uint32_t value, PStr destination) {
    destination[0] = 0;
    AppendHexDigits(value, destination);
}

// The leading x is for display: HexPStrToInt refuses it.
void UIntToHexPStrX(uint32_t value, PStr destination) {
    destination[0] = 1;
    destination[1] = 'x';
    AppendHexDigits(value, destination);
}

// Shifts put the high byte first whatever the machine's byte order, so 'Arry' reads in its written
// order.
void TypeCodeToPStr(uint32_t type, PStr destination) {
    destination[0] = 4;
    destination[1] = static_cast<uint8_t>(type >> 24);
    destination[2] = static_cast<uint8_t>(type >> 16);
    destination[3] = static_cast<uint8_t>(type >> 8);
    destination[4] = static_cast<uint8_t>(type);
}

uint32_t PStrToTypeCode(ConstPStr s) {
    if (s[0] == 0) {
        return 0;
    }
    return (static_cast<uint32_t>(s[1]) << 24) | (static_cast<uint32_t>(s[2]) << 16) |
           (static_cast<uint32_t>(s[3]) << 8) | s[4];
}

int16_t PStrCompare(ConstPStr a, ConstPStr b) {
    return Compare(a, b, false);
}

int16_t PStrCompareNoCase(ConstPStr a, ConstPStr b) {
    return Compare(a, b, true);
}

// Uses the same FoldCase as the comparison, which keeps the two in step. The length is passed
// explicitly, so a zero byte inside the string stays part of the key.
std::string PStrKeyNoCase(ConstPStr s) {
    std::string key(reinterpret_cast<const char*>(s + 1), s[0]);
    for (char& c : key) {
        c = static_cast<char>(FoldCase(static_cast<uint8_t>(c)));
    }
    return key;
}

int32_t RoundToNearest(float value) {
    float integer;
    const float fraction = std::modf(value, &integer);
    if (fraction > 0.5f) {
        integer += 1.0f;
    } else if (fraction < -0.5f) {
        integer -= 1.0f;
    }
    return static_cast<int32_t>(integer);
}

// A message is cut at 255 characters.
void ShowAlertCStr(const char* message) {
    uint8_t converted[256];
    CopyCStrToPStr(message, converted, 256);
    ShowAlert(converted);
}
