// Windows-1252, the encoding of every string inside the game, meets UTF-8 only at the SDL and
// FreeType boundary.
#pragma once

#include <string>
#include <string_view>

namespace host::detail {

std::string Cp1252ToUtf8(std::string_view text);
// Characters outside Windows-1252 (and malformed UTF-8) become '?'.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace host::detail
