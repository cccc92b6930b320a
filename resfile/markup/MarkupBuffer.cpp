#include "resfile/markup/MarkupBuffer.h"

#include "resfile/files/FlatFile.h"
#include "resfile/files/ResErrors.h"

MarkupBuffer::MarkupBuffer(FlatFile* file, char opening, char closing)
    : file_(file), opening_(opening), closing_(closing), atEnd_(false), inTag_(false) {
    int32_t length = 0;
    if (file_->GetEOF(&length) != 0 || length <= 0 || file_->SetFPos(0) != 0)
        atEnd_ = true;
}

// The bytes come a block at a time, the same bytes in the same order as reading each on its own, and
// the end (or a failed read) is met where byte-wise reads would meet it.
bool MarkupBuffer::NextByte(uint8_t* byte) {
    if (blockAt_ == blockLength_) {
        int32_t count = kBlockSize;
        const OSErr error = file_->Read(block_, &count);
        // A short read is the file's end, and the bytes it gave still count; any other failure ends here.
        if (error != 0 && error != kResErrShortRead)
            count = 0;
        blockLength_ = count > 0 ? count : 0;
        blockAt_ = 0;
        if (blockLength_ == 0) {
            atEnd_ = true;
            return false;
        }
    }
    *byte = block_[blockAt_++];
    return true;
}

bool MarkupBuffer::EnterTag() {
    while (!atEnd_) {
        uint8_t byte = 0;
        if (!NextByte(&byte))
            break;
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
    if (!NextByte(&byte))
        return 0;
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
