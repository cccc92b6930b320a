// The tags of a file: the characters between each opening and closing delimiter ('<' and '>' for files).
#pragma once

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

    FlatFile* file_;
    char opening_;
    char closing_;
    bool atEnd_;
    bool inTag_;
};
