// The pixel data of QuickDraw pictures: the bitmap opcodes PackBitsRect, PackBitsRgn and
// DirectBitsRect turned into 8-bit pixels of the game palette. The picture is found by searching the
// data for the first bitmap opcode word, not by walking the opcodes. Every table, rectangle and row
// is read only where it lies inside the data.
#pragma once

#include <cstdint>

// Bitmap opcodes.
constexpr uint16_t kPictPackBitsRect = 0x0098;
constexpr uint16_t kPictPackBitsRgn = 0x0099;
constexpr uint16_t kPictDirectBitsRect = 0x009A;

// The stored picture: its size word, then its frame (top, left, bottom, right).
constexpr int32_t kPictFrameOffset = 2;
constexpr int32_t kPictOpcodesOffset = 10;

// Offsets from the opcode word of PackBitsRect and PackBitsRgn.
constexpr int32_t kPixMapRowBytes = 2;
constexpr int32_t kPixMapPixelType = 28;
constexpr int32_t kPixMapPixelSize = 30;
constexpr int32_t kPixMapComponentCount = 32;
constexpr int32_t kPixMapComponentSize = 34;
constexpr int32_t kPixMapReserved = 44;  // holds a copy of the seed while the colour cache is valid
constexpr int32_t kColorTableSeed = 48;
constexpr int32_t kColorTableSize = 54;  // entries - 1
constexpr int32_t kColorTableEntries = 56;
constexpr int32_t kColorEntryBytes = 8;    // value (the cached palette index), red, green, blue
constexpr int32_t kPackedRectsBytes = 18;  // source and destination rectangles and the transfer mode
// Offsets from the opcode word of DirectBitsRect.
constexpr int32_t kDirectRowBytes = 6;
constexpr int32_t kDirectPixelSize = 34;
constexpr int32_t kDirectComponentCount = 36;
constexpr int32_t kDirectSourceRect = 52;
constexpr int32_t kDirectRows = 70;

// A colour entry's value before its palette index has been found.
constexpr uint16_t kUncachedColor = 0xFFFF;

// The offset of the first bitmap opcode word at an even offset from kPictOpcodesOffset, or -1.
int32_t FindPictBitmapOpcode(const uint8_t* data, int32_t size);

// The 'PICT' swap: the size, the frame, and of the first bitmap opcode the fields the decoder reads
// (DirectBitsRect: its source rectangle; the others: pixel type, size and components, the colour
// table's size, its entries' colours, the source rectangle and a region's size), within the data.
// Then the colour cache is reset.
void SwapPicture(void* data, int32_t size);

// Marks every colour entry uncached and the cache as made for the table's seed.
void ResetPictColorCache(uint8_t* data, int32_t size);

// PackBits: a flag byte n below 0 repeats the next byte 1 - n times (-128 included: 129 times),
// otherwise the next n + 1 bytes are copied. Stops at the end of either side; the bytes written.
int32_t UnpackBits(const uint8_t* source, const uint8_t* sourceEnd, uint8_t* destination, int32_t destinationLength);

// Decodes a swapped picture into 8-bit pixels of the game palette: its first row lands in
// destination row `rowOffset`, its first column in column `columnOffset`, and nothing is written
// outside the destination. Pixels beyond an 8-bit picture's colour table take index 0. False when
// there is no game palette, no supported bitmap opcode, another depth than 8 bits or 32-bit direct
// colour, or a table or rectangle that the data does not hold.
bool DecodePictBits(uint8_t* data, int32_t size, uint8_t* topRow, int32_t stride, int32_t width, int32_t height,
                    int32_t columnOffset, int32_t rowOffset, bool forceReset);
// An 8-bit packed picture as 32-bit pixels: red, green and blue of the colour entry in bytes 1-3 of
// each pixel, byte 0 untouched.
bool DecodePictBits32(const uint8_t* data, int32_t size, uint8_t* topRow, int32_t stride, int32_t width, int32_t height,
                      int32_t columnOffset, int32_t rowOffset);
