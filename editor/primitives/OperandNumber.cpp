/*
 * Turns typed decimal text into a number without ever failing, and narrows numbers by clamping
 * instead of wrapping.
 */
#include "editor/primitives/OperandNumber.h"

#include <algorithm>

int32_t ReadOperandNumber(const std::string& text) {
    size_t i = 0;
    // The blanks isspace knows in the C locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    // The cap at INT32_MAX + 1 keeps long input from overflowing 64 bits and still lets a minus
    // sign reach INT32_MIN: "-99999999999" gives -2147483648, and the same digits without the sign
    // 2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{INT32_MAX} + 1);
    if (negative)
        value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int16_t ClampToWord(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

int32_t ClampNumber(int32_t value, int32_t low, int32_t high) {
    return std::clamp(value, low, high);
}
