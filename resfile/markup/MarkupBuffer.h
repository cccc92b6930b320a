// The tags of a file: the characters between each opening and closing delimiter ('<' and '>' for files).
#pragma once

#include <cstdint>

#include "resfile/markup/CharBuffer.h"

class FlatFile;

class MarkupBuffer : public AttribFileBuffer {
public:
    // The file must be open; an empty or unreadable file is at its end at once.
    MarkupBuffer(FlatFile* file, char opening, char closing);

    char GetChar() override;
    bool AtEnd() override;

private:
    // Skips to just after the next opening delimiter; false (and at the end) when the input ends first.
    bool EnterTag();
    // The file's next byte; false (the end flag set) when the file has no more or cannot be read.
    bool NextByte(uint8_t* byte);

    // The file is read a block at a time: one system call per byte made a long file slow to read.
    static constexpr int32_t kBlockSize = 4096;

    FlatFile* file_;
    char opening_;
    char closing_;
    bool atEnd_;
    bool inTag_;
    uint8_t block_[kBlockSize];
    int32_t blockLength_ = 0;  // the bytes of the last block read
    int32_t blockAt_ = 0;      // the next of them
};
