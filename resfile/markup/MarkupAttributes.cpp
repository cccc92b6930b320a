/*
 * Splits one tag's characters into attributes and looks them up by name. Parse runs a small state
 * machine over a CharBuffer and appends each character to the attribute at the cursor, which
 * AtCursor makes on demand; the look-ups then walk the stored list. The cursor is shared: Parse
 * starts it after the attributes already held, so a second call adds instead of overwriting, and
 * leaves it on the last one begun, which GetValue then returns.
 */
#include "resfile/markup/MarkupAttributes.h"

#include <cstring>

#include "resfile/markup/CharBuffer.h"

namespace {

// kAfterWord covers the gap after a name or a value: an '=' there leads to a value, any other
// character except white space starts the next attribute. So a = B c gives a with the value b,
// then c with none.
enum ParseState { kStart = 0, kInName = 1, kAfterWord = 2, kAfterEquals = 3, kInValue = 4 };

// The straight quote and the two curly quotes of the Mac character set.
bool IsQuote(uint8_t c) {
    return c == '"' || c == 0xD2 || c == 0xD3;
}

bool IsSpace(uint8_t c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

}  // namespace

MarkupAttributes::Attribute* MarkupAttributes::AtCursor() {
    // The limit keeps the size within the 16 bits that Count returns.
    if (cursor_ < 0 || cursor_ >= kMaxAttributes)
        return nullptr;
    while (cursor_ >= Count())
        attributes_.push_back({});
    return &attributes_[static_cast<size_t>(cursor_)];
}

int16_t MarkupAttributes::Parse(CharBuffer* source) {
    int state = kStart;
    bool quoted = false;
    cursor_ = Count();
    for (char ch = source->GetChar(); ch != 0; ch = source->GetChar()) {
        auto c = static_cast<uint8_t>(ch);
        if (!quoted) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<uint8_t>(c - 'A' + 'a');
            if (IsSpace(c)) {
                if (state == kInName || state == kInValue)
                    state = kAfterWord;
                continue;
            }
            if (c == '=') {
                if (state == kInName || state == kAfterWord)
                    state = kAfterEquals;
                continue;
            }
        } else if (IsQuote(c)) {
            quoted = false;
            continue;
        }
        if (!quoted) {
            if (state == kAfterWord) {
                // The cursor moves only when the next word begins, so trailing white space adds no
                // attribute.
                ++cursor_;
                state = kInName;
            } else if (state == kStart) {
                state = kInName;
            } else if (state == kAfterEquals) {
                state = kInValue;
            }
            // The state has already moved on, so a="" counts as a finished, empty value and a
            // later word starts a new attribute.
            if (IsQuote(c)) {
                quoted = true;
                continue;
            }
        }
        if (state != kInName && state != kInValue)
            continue;
        Attribute* attribute = AtCursor();
        if (attribute == nullptr)
            continue;
        (state == kInName ? attribute->name : attribute->value).push_back(static_cast<char>(c));
    }
    return 1;
}

const char* MarkupAttributes::FindValue(const char* name) const {
    for (const Attribute& attribute : attributes_) {
        if (attribute.name == name)
            return attribute.value.c_str();
    }
    return nullptr;
}

bool MarkupAttributes::GetIntValue(const char* name, int32_t* out) const {
    const char* value = FindValue(name);
    if (value == nullptr)
        return false;
    // As "%d" reads: leading white space, a sign, then at least one digit; what follows is ignored.
    const char* p = value;
    while (IsSpace(static_cast<uint8_t>(*p)) || *p == '\v' || *p == '\f')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return false;
    // The sum passes 32 bits by one digit at most: 99999999999 stops growing at 9999999999 and is
    // then clamped to 2147483647.
    int64_t number = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Kept within 32 bits instead of overflowing.
        if (number < 0x80000000LL)
            number = number * 10 + (*p - '0');
    }
    if (negative)
        number = -number;
    if (number > INT32_MAX)
        number = INT32_MAX;
    if (number < INT32_MIN)
        number = INT32_MIN;
    *out = static_cast<int32_t>(number);
    return true;
}

const char* MarkupAttributes::GetName(int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return attributes_[static_cast<size_t>(index)].name.c_str();
}

const char* MarkupAttributes::GetValue() const {
    if (cursor_ < 0 || cursor_ >= Count())
        return nullptr;
    return attributes_[static_cast<size_t>(cursor_)].value.c_str();
}

void MarkupAttributes::Clear() {
    attributes_.clear();
    cursor_ = 0;
}
