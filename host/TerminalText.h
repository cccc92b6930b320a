// Text on its way to the terminal (standard output and error): the program's messages carry names
// from files (paths, ini values, names typed), and a control character among them would reach the
// terminal as a command (an escape sequence that moves the cursor, clears the screen or sets the
// title). Every line the program writes there goes through TerminalText.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

// `text` with its control characters written as "\xHH" (line feeds and tabs kept): the bytes below
// 0x20, 0x7F, and the C1 controls that UTF-8 writes as 0xC2 0x80-0x9F.
std::string TerminalText(std::string_view text);
// Writes TerminalText(text) to `stream`.
void WriteTerminalText(std::FILE* stream, std::string_view text);

}  // namespace host
