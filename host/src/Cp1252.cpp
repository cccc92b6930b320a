#include "host/src/Cp1252.h"

#include <cstdint>

namespace host::detail {

namespace {

// 0x80-0x9F. The five unassigned bytes map to the C1 controls of the same number, as Windows'
// own conversion does, so that every byte survives the round trip.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte >= 0x80 && byte < 0xA0) {
            AppendUtf8(out, kHighControls[byte - 0x80]);
        } else {
            AppendUtf8(out, byte);
        }
    }
    return out;
}

namespace {

// Reads one well-formed UTF-8 sequence at `pos` into `code` and moves past it; false (and `pos` kept)
// where none starts: a stray continuation byte, a cut sequence, an overlong form, a surrogate or a
// code point past U+10FFFF.
bool NextCodePoint(std::string_view text, size_t& pos, uint32_t& code) {
    const auto lead = static_cast<uint8_t>(text[pos]);
    if (lead < 0x80) {
        code = lead;
        ++pos;
        return true;
    }
    int extra = 0;
    uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    if (text.size() - pos <= static_cast<size_t>(extra))
        return false;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<uint8_t>(text[pos + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    pos += static_cast<size_t>(extra) + 1;
    return true;
}

// The Windows-1252 byte of a code point; '?' (what Windows' conversion puts) where the code page has none.
char Cp1252Byte(uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        uint32_t code = 0;
        if (NextCodePoint(text, pos, code)) {
            out.push_back(Cp1252Byte(code));
        } else {
            out.push_back('?');
            ++pos;
        }
    }
    return out;
}

size_t Utf8SequenceLength(std::string_view text, size_t pos, uint32_t* code) {
    uint32_t read = 0;
    const size_t start = pos;
    if (pos >= text.size() || !NextCodePoint(text, pos, read))
        return 0;
    if (code != nullptr)
        *code = read;
    return pos - start;
}

}  // namespace host::detail

namespace host {

std::string SystemText(std::string_view gameText) {
    return detail::Cp1252ToUtf8(gameText);
}

std::string GameText(std::string_view systemText) {
    std::string out;
    out.reserve(systemText.size());
    size_t pos = 0;
    while (pos < systemText.size()) {
        uint32_t code = 0;
        if (detail::NextCodePoint(systemText, pos, code)) {
            out.push_back(detail::Cp1252Byte(code));
        } else {
            // Not UTF-8: a byte of a name or line written in the code page itself, kept as it is.
            out.push_back(systemText[pos++]);
        }
    }
    return out;
}

}  // namespace host
