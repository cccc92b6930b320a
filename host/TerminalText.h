// Text on its way to the terminal (standard output and error): the program's messages carry names
// from files (paths, ini values, names typed), and a control character among them would reach the
// terminal as a command (an escape sequence that moves the cursor, clears the screen or sets the
// title). Every line the program writes there goes through TerminalText.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

// `text`, UTF-8, with its control characters written as "\xHH" (line feeds and tabs kept): C0 (below
// 0x20), DEL and the C1 controls U+0080-U+009F (each byte of their UTF-8 form), and every byte that is
// not part of well-formed UTF-8. The program's own text (Windows-1252) becomes UTF-8 first
// (host::SystemText), so that its letters show and its C1 controls are found.
std::string TerminalText(std::string_view text);
// Writes TerminalText(text) to `stream`.
void WriteTerminalText(std::FILE* stream, std::string_view text);

}  // namespace host
