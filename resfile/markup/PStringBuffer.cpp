/*
 * Hands out characters 1 through the length byte, then 0 on further calls.
 */
#include "resfile/markup/PStringBuffer.h"

PStringBuffer::PStringBuffer(ConstPStr text) : next_(1) {
    PStrCopy(text, text_);
}

char PStringBuffer::GetChar() {
    if (next_ > text_[0])
        return 0;
    return static_cast<char>(text_[next_++]);
}
