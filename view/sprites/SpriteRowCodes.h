// The run-length codes of a sprite frame's rows. Every code starts with an operation byte and a count
// byte (0-255); the encoder writes them and the decompressors and blitters read them.
#pragma once

#include <cstdint>

enum SpriteRowCode : uint8_t {
    kSpriteSkip = 1,       // count places left uncovered
    kSpriteFill = 2,       // count places of one value; two value bytes follow
    kSpriteLiteral = 3,    // count value bytes follow, then a pad byte when count is odd
    kSpriteRowStart = 4,   // a row record of count bytes, counted from this code's first byte
    kSpriteFrameEnd = 5,   // the frame ends; count is not read
    kSpriteEmptyRows = 9,  // count rows with nothing in them
};

// A row record longer than 255 bytes starts kSpriteRowStart, kSpriteLongRowCount, kSpriteFrameEnd,
// kSpriteLongRowMark, then its length big-endian. A reader of the short form sees an end code there.
constexpr uint8_t kSpriteLongRowCount = 2;
constexpr uint8_t kSpriteLongRowMark = 255;
constexpr int32_t kSpriteShortRowHeaderBytes = 2;
constexpr int32_t kSpriteLongRowHeaderBytes = 6;
constexpr int32_t kSpriteMaxRowRecordBytes = 65535;

// A frame is its bounds (four 16-bit values), two reserved bytes, then its stream.
constexpr int32_t kSpriteFrameStreamOffset = 10;

// A place of a decoded row that no code covers; a covered place never holds it.
constexpr uint8_t kSpriteUncovered = 255;
