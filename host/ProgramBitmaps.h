// Bitmap resources kept inside the program: BMP files by id, which the program installs before it
// runs (they are compiled into it, so that they are there before any data file is read), and the size
// of a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/Cursors.h"
#include "host/Gdi.h"

struct ProgramBitmap {
    WORD id;
    const uint8_t* bytes;
    size_t size;
};

namespace host {
void InstallProgramBitmaps(const ProgramBitmap* bitmaps, size_t count);
}  // namespace host

// The program's bitmap resource `name` (MAKEINTRESOURCEA(id)) of the instance GetModuleHandleA(nullptr)
// gives. Windows makes it a bitmap of the screen's format; here it keeps the file's: 8 bits with a
// colour table, or 16 or 32 bits, uncompressed. Null when there is no such resource or it is malformed.
HBITMAP LoadBitmapA(HINSTANCE instance, const char* name);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};
// The bytes written (sizeof(BITMAP)), 0 for anything but a bitmap or a smaller buffer.
int GetObjectA(HGDIOBJ object, int size, void* out);
