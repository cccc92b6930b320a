// A character source over a length-prefixed string: the whole string is one tag.
#pragma once

#include <cstdint>

#include "resfile/base/PString.h"
#include "resfile/markup/CharBuffer.h"

class PStringBuffer : public CharBuffer {
public:
    // The string is copied.
    explicit PStringBuffer(ConstPStr text);

    char GetChar() override;
    bool AtEnd() override { return next_ > text_[0]; }

private:
    uint8_t text_[256];
    int32_t next_;  // index of the next character, 1-based
};
