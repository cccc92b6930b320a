#include "host/TerminalText.h"

#include <cstdint>

#include "host/Files.h"
#include "host/ShownName.h"
#include "host/src/Cp1252.h"
#include "host/src/files/PathResolver.h"

namespace host {

namespace {

void AppendEscaped(std::string* out, uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    *out += "\\x";
    *out += kDigits[byte >> 4];
    *out += kDigits[byte & 0xF];
}

// The one escaping of every message: each control character and each byte that is not UTF-8 as "\xhh";
// line feeds and tabs kept when `keepLines`, as a message's own lines are.
std::string EscapedText(std::string_view text, bool keepLines) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t code = 0;
        const size_t length = detail::Utf8SequenceLength(text, i, &code);
        // A byte that is not UTF-8 could be taken by a terminal in another encoding as a control (0x9B
        // starts a control sequence in ISO 8859 terminals), so it is shown as its number too.
        const bool kept = keepLines && (code == '\n' || code == '\t');
        const bool control = length == 0 || (code < 0x20 && !kept) || (code >= 0x7F && code <= 0x9F);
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

}  // namespace

std::string TerminalText(std::string_view text) {
    return EscapedText(text, true);
}

std::string ShownName(std::string_view gameName) {
    if (gameName.empty())
        return {};
    // The name as given, as the system spells it: the bytes of each part that exists, UTF-8 for the rest.
    // A "./" the user or the game put before it stays, as it tells where the name is looked for.
    return ShownSystemName(files::SpelledPath(std::string(gameName).c_str()));
}

std::string ShownSystemName(std::string_view systemName) {
    const std::string escaped = EscapedText(systemName, false);
    // Back into the game's text: the letters of the code page as its own, and the bytes of any other
    // character escaped, as the game cannot draw it and a '?' would name another file.
    std::string out;
    out.reserve(escaped.size());
    for (size_t i = 0; i < escaped.size();) {
        uint32_t code = 0;
        const size_t length = detail::Utf8SequenceLength(escaped, i, &code);
        const std::string letter = detail::Utf8ToCp1252(std::string_view(escaped).substr(i, length));
        if (length == 1 || letter != "?") {
            out += letter;
        } else {
            for (size_t k = 0; k < length; ++k)
                AppendEscaped(&out, static_cast<uint8_t>(escaped[i + k]));
        }
        i += length;
    }
    return out;
}

void WriteTerminalText(std::FILE* stream, std::string_view text) {
    const std::string safe = TerminalText(text);
    std::fwrite(safe.data(), 1, safe.size(), stream);
}

}  // namespace host
