// Names a message must show as they are on disk, escaped, for the tests of every kind of message that
// names a file or folder: the one table, so that each kind is proven on the same names.
#pragma once

#include <string>

#include "host/SystemText.h"
#include "host/TerminalText.h"

struct OddName {
    const char* what;
    std::string onDisk;  // the name's bytes on disk
    std::string shown;   // how a message shows it, as the terminal prints it
};

inline const OddName kOddNames[] = {
    {"bytes that are no UTF-8", "caf\xE9\x9B\xFF", "caf\\xe9\\x9b\\xff"},
    {"a C1 control in UTF-8", "csi\xC2\x9B", "csi\\xc2\\x9b"},
    {"an escape sequence", "esc\x1B[2J", "esc\\x1b[2J"},
};

// The bytes none of which may reach the terminal raw from these names.
inline constexpr char kOddNameRawBytes[] = "\x1B\x9B\xFF";

// The game's text of a message as the terminal prints it.
inline std::string PrintedMessage(const std::string& gameText) {
    return host::TerminalText(host::SystemText(gameText));
}
