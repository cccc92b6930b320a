#include "host/TerminalText.h"

#include <cstdint>

#include "host/src/Cp1252.h"

namespace host {

namespace {

void AppendEscaped(std::string* out, uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    *out += "\\x";
    *out += kDigits[byte >> 4];
    *out += kDigits[byte & 0xF];
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        const size_t length = detail::Utf8SequenceLength(text, i, &code);
        // A byte that is not UTF-8 could be taken by a terminal in another encoding as a control (0x9B
        // starts a control sequence in ISO 8859 terminals), so it is shown as its number too.
        const bool control =
            length == 0 || (code < 0x20 && code != '\n' && code != '\t') || (code >= 0x7F && code <= 0x9F);
        if (!control) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        const size_t escaped = length == 0 ? 1 : length;
        for (size_t k = 0; k < escaped; ++k)
            AppendEscaped(&out, static_cast<uint8_t>(text[i + k]));
        i += escaped;
    }
    return out;
}

void WriteTerminalText(std::FILE* stream, std::string_view text) {
    const std::string safe = TerminalText(text);
    std::fwrite(safe.data(), 1, safe.size(), stream);
}

}  // namespace host
