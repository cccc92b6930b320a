// A name of the game's in a message: the one way every message shows a file or folder, so that the name
// shown is the name on disk.
#pragma once

#include <string>
#include <string_view>

namespace host {

// A name or path of the game's as a message shows it, in the game's text: as given, each part that exists
// spelled as it stands on disk (separators '/'; a "./" or a separator at the end kept as given), with every control
// character and every byte that is not UTF-8 written "\xhh", as the terminal shows them (host/TerminalText.h), and so
// is each byte of a letter the code page lacks. So a name whose bytes e9 9b ff are no UTF-8 shows as "\xe9\x9b\xff",
// not as "é›ÿ" (the name of another file), and U+009B written in UTF-8 as "\xc2\x9b", not as '?'.
std::string ShownName(std::string_view gameName);
// The same for a name in the system's own bytes, as it stands on disk or as written in a file (an ini value,
// a tool's command line): each byte that is not UTF-8 and each control character as "\xhh", the rest in the
// game's text. ShownName is this of the name spelled as on disk.
std::string ShownSystemName(std::string_view systemName);

}  // namespace host
