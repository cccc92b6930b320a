// Windows-1252, the encoding of every string inside the game, meets UTF-8 only at the host's edge:
// SDL, FreeType, file names and paths, the command line, the ini file and the terminal
// (host/SystemText.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/SystemText.h"

namespace host::detail {

std::string Cp1252ToUtf8(std::string_view text);
// Characters outside Windows-1252 (and malformed UTF-8) become '?'.
std::string Utf8ToCp1252(std::string_view text);
// The length of the well-formed UTF-8 sequence at `pos` (its code point in `code`); 0 where none starts.
size_t Utf8SequenceLength(std::string_view text, size_t pos, uint32_t* code);

}  // namespace host::detail
