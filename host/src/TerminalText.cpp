#include "host/TerminalText.h"

#include <cstdint>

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
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
            AppendEscaped(&out, byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) >= 0x80 &&
                   static_cast<uint8_t>(text[i + 1]) <= 0x9F) {
            AppendEscaped(&out, byte);
            AppendEscaped(&out, static_cast<uint8_t>(text[++i]));
        } else {
            out += text[i];
        }
    }
    return out;
}

void WriteTerminalText(std::FILE* stream, std::string_view text) {
    const std::string safe = TerminalText(text);
    std::fwrite(safe.data(), 1, safe.size(), stream);
}

}  // namespace host
