// Mouse cursors: the stock cursors of the window system and cursors read from ".cur" files of our own,
// shown with SetCursor. SDL shows them as the pointer; headless records which one is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Win32Types.h"

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// A resource id in place of a name.
inline const char* MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}

// The stock cursors.
inline const char* const IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const char* const IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline const char* const IDC_WAIT = MAKEINTRESOURCEA(32514);
inline const char* const IDC_CROSS = MAKEINTRESOURCEA(32515);
inline const char* const IDC_UPARROW = MAKEINTRESOURCEA(32516);
inline const char* const IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline const char* const IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline const char* const IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline const char* const IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline const char* const IDC_SIZEALL = MAKEINTRESOURCEA(32646);
inline const char* const IDC_NO = MAKEINTRESOURCEA(32648);

// A stock cursor (null instance and one of the IDC_ ids); null for anything else: the program has no
// cursor resources of its own. Stock cursors are shared and never destroyed.
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
// The first image of a ".cur" file; null when the file cannot be read or is not a cursor file, with the
// reason in host::LastCursorError().
HCURSOR LoadCursorFromFileA(const char* fileName);
// Shows the cursor (null: no pointer) and answers the one shown before.
HCURSOR SetCursor(HCURSOR cursor);
// FALSE for a stock cursor or a handle that names no cursor.
BOOL DestroyCursor(HCURSOR cursor);

namespace host {

// A cursor's picture: ARGB pixels, top row first, alpha 0 where the pointer is transparent.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> argb;
};

// Reads the first image of a ".cur" file (1, 4, 8, 24 or 32 bits per pixel with its mask). False,
// with the reason, for anything malformed or unsupported.
bool ParseCursorFile(const std::vector<uint8_t>& bytes, CursorImage* image, std::string* error);
// Why the last LoadCursorFromFileA failed: the file and the reason.
std::string LastCursorError();

// What a cursor handle stands for.
struct CursorDescription {
    WORD stockId = 0;  // 0 for a cursor from a file
    std::string fileName;
    CursorImage image;
};
bool DescribeCursor(HCURSOR cursor, CursorDescription* description);
// The cursor SetCursor showed last (null: none).
HCURSOR CurrentCursor();

}  // namespace host
