// Template expansion: characters other than '$' are copied; a '$' starts a directive that ends at the
// next '$', its parts separated by ':'. The character after '$' selects it:
//   "TEXT      TEXT up to the next ':' or '$' (also after a typographic quote, bytes 210 and 211)
//   #FIELD     the field in decimal
//   =FIELD N   when the field equals N the text that follows, else the text after the next ':'
//   ?FIELD:A:B:...   part number (field) of the parts after the field
//   OFIELD:FIELD     an operand source and its index, as DataSourceText
//   SSET:FIELD (or s)   string (field) of the set, or the field in decimal
#include "sim/object/XObjLang.h"

#include <cstring>

namespace {

bool IsQuote(uint8_t c) {
    return c == '"' || c == 210 || c == 211;
}

// A signed decimal number at `at`; false when there is no digit.
bool ReadNumber(ConstPStr text, int32_t* at, int32_t* value) {
    int32_t i = *at;
    const int32_t end = text[0] + 1;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= end || text[i] < '0' || text[i] > '9') {
        return false;
    }
    int32_t number = 0;
    while (i < end && text[i] >= '0' && text[i] <= '9') {
        // Clamped: a template's numbers are small, and an overflow must not be undefined.
        number = number > 100000000 ? number : number * 10 + (text[i] - '0');
        ++i;
    }
    *value = negative ? -number : number;
    *at = i;
    return true;
}

void SkipSeparator(ConstPStr text, int32_t* at) {
    if (*at <= text[0] && text[*at] == ':') {
        ++*at;
    }
}

// Copies text up to the next ':' or '$' (or the end) and stops on that character.
void CopyPart(ConstPStr text, int32_t* at, PStr out) {
    while (*at <= text[0] && text[*at] != ':' && text[*at] != '$') {
        const uint8_t c[2] = {1, text[*at]};
        PStrAppend(c, out, XObjLang::kTextSize);
        ++*at;
    }
}

void SkipTo(ConstPStr text, int32_t* at, uint8_t stop) {
    while (*at <= text[0] && text[*at] != stop && text[*at] != '$') {
        ++*at;
    }
}

}  // namespace

bool ReadTemplateField(ConstPStr text, int32_t* at, const uint8_t operands[8], int32_t* value) {
    int32_t i = *at;
    int32_t width = 0;
    if (!ReadNumber(text, &i, &width) || (width != 8 && width != 16 && width != 32)) {
        return false;
    }
    const int32_t end = text[0] + 1;
    int32_t index = 0;
    if (i >= end || text[i] != '[') {
        return false;
    }
    ++i;
    if (!ReadNumber(text, &i, &index) || i >= end || text[i] != ']') {
        return false;
    }
    ++i;
    int32_t offset = 0;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        if (!ReadNumber(text, &i, &offset)) {
            return false;
        }
    }
    const int32_t bytes = width / 8;
    int32_t element = 0;
    if (index >= 0 && (index + 1) * bytes <= 8) {
        const uint8_t* at8 = operands + index * bytes;
        if (bytes == 1) {
            element = static_cast<int8_t>(at8[0]);
        } else if (bytes == 2) {
            int16_t word;
            std::memcpy(&word, at8, 2);
            element = word;
        } else {
            std::memcpy(&element, at8, 4);
        }
    }
    *value = element + offset;
    *at = i;
    return true;
}

void XObjLang::ExpandPrimitiveTemplate(Behavior* behavior, ConstPStr text, const uint8_t operands[8], PStr out) {
    int32_t at = 1;
    const int32_t last = text[0];
    while (at <= last) {
        if (text[at] != '$') {
            const uint8_t c[2] = {1, text[at]};
            PStrAppend(c, out, XObjLang::kTextSize);
            ++at;
            continue;
        }
        ++at;
        if (at > last) {
            break;
        }
        const uint8_t kind = text[at++];
        int32_t value = 0;
        if (IsQuote(kind)) {
            CopyPart(text, &at, out);
        } else if (kind == '#') {
            if (ReadTemplateField(text, &at, operands, &value)) {
                PStrAppendInt(value, out, XObjLang::kTextSize);
            }
        } else if (kind == '=') {
            int32_t wanted = 0;
            if (ReadTemplateField(text, &at, operands, &value)) {
                while (at <= last && text[at] == ' ') {
                    ++at;
                }
                if (ReadNumber(text, &at, &wanted)) {
                    if (value == wanted) {
                        CopyPart(text, &at, out);
                    } else {
                        SkipTo(text, &at, ':');
                        SkipSeparator(text, &at);
                        CopyPart(text, &at, out);
                    }
                }
            }
        } else if (kind == '?') {
            if (ReadTemplateField(text, &at, operands, &value)) {
                SkipSeparator(text, &at);
                for (int32_t part = 0; at <= last && text[at] != '$'; ++part) {
                    if (part == value) {
                        CopyPart(text, &at, out);
                        break;
                    }
                    SkipTo(text, &at, ':');
                    SkipSeparator(text, &at);
                }
            }
        } else if (kind == 'O') {
            int32_t index = 0;
            if (ReadTemplateField(text, &at, operands, &value)) {
                SkipSeparator(text, &at);
                if (ReadTemplateField(text, &at, operands, &index)) {
                    DataSourceText(behavior, static_cast<int16_t>(value), static_cast<int16_t>(index), out);
                }
            }
        } else if (kind == 'S' || kind == 's') {
            int32_t set = 0;
            if (ReadNumber(text, &at, &set)) {
                SkipSeparator(text, &at);
                if (ReadTemplateField(text, &at, operands, &value) &&
                    (set < -32768 || set > 32767 ||
                     !AppendSetString(GlobalFile(behavior), static_cast<int16_t>(set), value, out))) {
                    PStrAppendInt(value, out, XObjLang::kTextSize);
                }
            }
        }
        // Whatever the directive left unread runs to its closing '$'.
        while (at <= last && text[at] != '$') {
            ++at;
        }
        ++at;
    }
}
