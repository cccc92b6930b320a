// Small free functions of the framework: closing the files still open at the end, byte-order swaps,
// reading an integer whose base is guessed from its text, rectangle offsets and path joining.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/cQLString.h"
#include "host/Win32Types.h"

// Closes the handle of every live file object made by cQLFile's default constructor, newest first.
// The objects themselves stay alive: their owners (members, stack frames) still destroy them.
void CloseAllFiles();

// The two low bytes exchanged; the upper 16 bits are returned as passed.
int32_t SwapShortBytes(int32_t value);
uint32_t SwapUShortBytes(uint32_t value);
// The four bytes in reverse order.
int32_t SwapLongBytes(int32_t value);
uint32_t SwapULongBytes(uint32_t value);

// Base 16 when the text starts with "0x"/"0X" or holds any of a-f/A-F anywhere (so "12 sec" reads as
// hexadecimal 0x12), else base 10. Leading white space and a sign are accepted; reading stops at the
// first character that is not a digit of the base; a negative number gives its 32-bit two's
// complement and a value beyond 32 bits gives 0xFFFFFFFF.
uint32_t ParseIntegerAuto(const char* text);

// Adds dx to left and right, dy to top and bottom.
void RectOffsetBy(RECT& rect, int32_t dx, int32_t dy);
RECT RectPlusPoint(const RECT& rect, int32_t x, int32_t y);

// A folder and a name within it, with one separator between them: a `\` is added when the folder
// does not already end in `\` or `/`. An empty folder gives the name alone. Use it wherever a folder
// read from an ini file or the file system is joined to a file name.
cQLString JoinPath(const char* folder, const char* name);

// True for a path that names its place by itself: one starting with a separator of either kind, or a
// drive ("C:").
bool IsAbsolutePath(const char* path);

// A folder written in an ini file: taken as it is when absolute, else as lying inside the ini file's own
// folder, so that a build copied or moved with its ini file reads its own data. Empty stays empty.
cQLString FolderBesideIni(const char* iniFolder, const char* value);

// What a file dialog's path too long for its buffer is told as: the length it has (from the `needed`
// bytes, the end byte counted; "more" when unknown) and the `limit` that `taker` ("the editor") takes.
std::string PathTooLongText(size_t needed, size_t limit, const char* taker);
