#include "resfile/markup/MarkupBuffer.h"

#include "resfile/files/FlatFile.h"

MarkupBuffer::MarkupBuffer(FlatFile* file, char opening, char closing)
    : file_(file), opening_(opening), closing_(closing), atEnd_(false), inTag_(false) {
    int32_t length = 0;
    if (file_->GetEOF(&length) != 0 || length <= 0 || file_->SetFPos(0) != 0)
        atEnd_ = true;
}

bool MarkupBuffer::EnterTag() {
    while (!atEnd_) {
        uint8_t byte = 0;
        if (file_->ReadByte(&byte) != 0) {
            atEnd_ = true;
            break;
        }
        if (static_cast<char>(byte) == opening_) {
            inTag_ = true;
            return true;
        }
    }
    return false;
}

char MarkupBuffer::GetChar() {
    if (atEnd_)
        return 0;
    if (!inTag_ && !EnterTag())
        return 0;
    uint8_t byte = 0;
    if (file_->ReadByte(&byte) != 0) {
        atEnd_ = true;
        return 0;
    }
    if (static_cast<char>(byte) == closing_) {
        inTag_ = false;
        return 0;
    }
    return static_cast<char>(byte);
}

bool MarkupBuffer::AtEnd() {
    if (!atEnd_ && !inTag_)
        EnterTag();
    return atEnd_;
}
