// Writes sprite frames in the run-length codes that RLEDecompressor reads, for the sprite maker and for
// tests. Pixels of 255 (kSpriteUncovered) are places the frame does not cover.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "resfile/toolbox/MacRect.h"

// `height` rows of `width` bytes, `pitch` apart. Each row is a row record (the long header when it
// passes 255 bytes) of fills for runs of two or more equal bytes, skips for the uncovered places and
// literals for the rest; uncovered places at a row's end are left out. Rows with nothing covered become
// empty-row codes, except at the frame's end, where the end code says as much. False, with `stream`
// empty, when a row's record would pass 65535 bytes.
bool EncodeSpriteRows(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                      std::vector<uint8_t>& stream);

// A whole frame: the bounds (native order), two reserved zero bytes, then the rows, whose size the
// bounds give.
bool EncodeSpriteFrame(const MacRect& bounds, const uint8_t* pixels, int32_t pitch, std::vector<uint8_t>& frame);

// Decodes a frame and writes it again, keeping its first 10 bytes. False, with `out` empty, when the
// frame is shorter than its header or its stream is not well formed for its bounds.
bool ReencodeSpriteFrame(const uint8_t* frame, size_t bytes, std::vector<uint8_t>& out);
