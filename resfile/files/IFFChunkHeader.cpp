/*
 * Converts chunk headers between their stored bytes and the struct, and holds the fixed bytes that
 * start a file.
 */
#include "resfile/files/IFFChunkHeader.h"

#include "resfile/swap/ByteSwap.h"

// Has a zero at index 34, so it must be handled by its size: strlen would stop there.
const uint8_t kIFFFileHeader[kIFFFileHeaderSize] = {
    'I', 'F', 'F', ' ', 'F', 'I', 'L', 'E', ' ', '1', '.', '0', ':', 'T', 'Y', 'P', 'E', ' ', 'F', 'O', 'L', 'L',
    'O', 'W', 'E', 'D', ' ', 'B', 'Y', ' ', 'S', 'I', 'Z', 'E', 0,   ' ', 'K', 'O', 'L', 'B', 'A', 'N', ' ', 'W',
    'E', 'X', 'T', 'R', 'O', ' ', '&', ' ', 'P', 'L', 'O', 'M', 'A', 'R', ' ', '1', '9', '9', '6', 0};

// Reads 16 bytes at the offsets Encode writes; a stored 0xFFFFFFFF becomes nameKey -1.
void IFFChunkHeader::Decode(const uint8_t* bytes) {
    type = ReadBig32(bytes);
    size = ReadBig32(bytes + 4);
    id = static_cast<int16_t>(ReadBig16(bytes + 8));
    flags = ReadBig16(bytes + 10);
    nameKey = static_cast<int32_t>(ReadBig32(bytes + 12));
}

void IFFChunkHeader::Encode(uint8_t* bytes) const {
    WriteBig32(bytes, type);
    WriteBig32(bytes + 4, size);
    WriteBig16(bytes + 8, static_cast<uint16_t>(id));
    WriteBig16(bytes + 10, flags);
    WriteBig32(bytes + 12, static_cast<uint32_t>(nameKey));
}
