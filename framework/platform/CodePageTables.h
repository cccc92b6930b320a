// Character classes and case of the single-byte code pages the game's texts are written in. Our own
// tables, never the C library's: its classes follow a process-wide locale that may be UTF-8, and its
// locale names are not the Windows ones.
#pragma once

#include <cstdint>

// Class bits of a byte.
constexpr uint8_t kCharUpper = 0x01;
constexpr uint8_t kCharLower = 0x02;
constexpr uint8_t kCharDigit = 0x04;
constexpr uint8_t kCharPunct = 0x08;
constexpr uint8_t kCharPrint = 0x10;
constexpr uint8_t kCharAlpha = 0x20;

struct CodePageTable {
    uint32_t codePage;
    const uint8_t* classes;  // 256 class masks
    const uint8_t* lower;    // 256 bytes: the lower-case form, or the byte itself
    const uint8_t* upper;    // 256 bytes: the upper-case form, or the byte itself
};

// Windows-1252, 1251 and 1255 have their own tables. Any other code page (932's lead and trail
// bytes mean nothing alone) gets the ASCII half only: bytes from 0x80 up have no class and no case.
const CodePageTable& GetCodePageTable(uint32_t codePage);

// The code page of the game's own text: its strings, the names and texts typed into it.
constexpr uint32_t kGameCodePage = 1252;
// Whether the game's code page prints `c`: not a control character nor a byte the code page leaves unused.
bool IsPrintableGameChar(uint8_t c);
