/*
 * Gives binary files Mac-style error codes on top of C streams. Every object sits in one linked
 * list, which OpenPath searches so that objects with the same path share a stream, and with it the
 * file position. A serial number identifies each opened stream: sharing objects carry the same
 * one, and 0 means closed. The last object to close a shared stream is the one that really closes
 * it. Neither the list nor the counter is locked.
 */
#include "resfile/FlatFile.h"

#include "host/Files.h"

#include <cstring>

namespace {

FlatFile* gFirstFlatFile = nullptr;
// Raised before use, so the first opened stream gets 1 and 0 stays free to mean closed.
uint32_t gSerialCounter = 0;

}  // namespace

FlatFile::FlatFile() : next_(gFirstFlatFile), serial_(0), flags_(0), stream_(nullptr) {
    path_[0] = 0;
    gFirstFlatFile = this;
}

FlatFile::~FlatFile() {
    if (IsOpen() != 0) {
        FlatFile::Close();
    }
    // Walking the links rather than the objects lets the first entry be removed the same way as a
    // later one.
    for (FlatFile** link = &gFirstFlatFile; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

std::string FlatFile::RealPath(ConstPStr path) {
    if (path[0] == 0) {
        return {};
    }
    char text[256];
    // The length byte is at most 255, so the text and its terminator always fit in 256 bytes.
    std::memcpy(text, path + 1, path[0]);
    text[path[0]] = '\0';
    return host::ResolvePath(text);
}

OSErr FlatFile::OpenPath(ConstPStr path) {
    if (IsOpen() != 0) {
        return kResErrAlreadyOpen;
    }
    // Paths are compared without regard to case. The sharer also takes over the flags, so it is
    // read-write only if the first opener was.
    for (FlatFile* other = gFirstFlatFile; other != nullptr; other = other->next_) {
        if (other != this && other->IsOpen() != 0 && PStrCompareNoCase(other->path_, path) == 0) {
            stream_ = other->stream_;
            serial_ = other->serial_;
            flags_ = other->flags_;
            PStrCopy(path, path_);
            return 0;
        }
    }
    const std::string real = RealPath(path);
    if (real.empty()) {
        return kResErrIO;
    }
    // A file marked read-only is opened for reading even by a user whom the system would let write.
    char text[256];
    std::memcpy(text, path + 1, path[0]);
    text[path[0]] = '\0';
    const DWORD attributes = GetFileAttributesA(text);
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    uint16_t flags = kReadWrite;
    // The r+b mode needs an existing file and neither creates nor empties it. When it fails, the
    // file is tried again for reading only, with the read-write flag cleared.
    std::FILE* stream = readOnly ? nullptr : std::fopen(real.c_str(), "r+b");
    if (stream == nullptr) {
        flags = 0;
        stream = std::fopen(real.c_str(), "rb");
    }
    if (stream == nullptr) {
        return kResErrIO;
    }
    stream_ = stream;
    flags_ = flags;
    serial_ = ++gSerialCounter;
    PStrCopy(path, path_);
    return 0;
}

OSErr FlatFile::Create(ConstPStr path) {
    if (IsOpen() != 0) {
        return kResErrAlreadyOpen;
    }
    const std::string real = RealPath(path);
    if (real.empty()) {
        return kResErrCannotCreate;
    }
    // The probe comes first because w+b would empty a file that is already there.
    if (std::FILE* existing = std::fopen(real.c_str(), "rb")) {
        std::fclose(existing);
        return kResErrExists;
    }
    std::FILE* created = std::fopen(real.c_str(), "w+b");
    if (created == nullptr) {
        return kResErrCannotCreate;
    }
    // The new file is not kept open, so the object stays closed and OpenPath has to follow before
    // any reading or writing.
    std::fclose(created);
    host::ForgetDirectoryListings();
    return 0;
}

OSErr FlatFile::Close() {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    OSErr result = 0;
    // Sharers keep using the stream, so only the last one closes it. A failing fclose can mean
    // that buffered writes were lost; the error is reported, but the object counts as closed
    // either way.
    if (!IsStreamShared() && std::fclose(stream_) != 0) {
        result = kResErrIO;
    }
    stream_ = nullptr;
    serial_ = 0;
    flags_ = 0;
    path_[0] = 0;
    return result;
}

bool FlatFile::IsStreamShared() const {
    for (FlatFile* other = gFirstFlatFile; other != nullptr; other = other->next_) {
        if (other != this && other->serial_ == serial_ && serial_ != 0) {
            return true;
        }
    }
    return false;
}

// The count goes in as the wanted size and comes back as the size read. With 60 bytes left, a
// request for 100 sets it to 60 and returns kResErrShortRead. Zero or a negative count succeeds
// and leaves the buffer alone.
OSErr FlatFile::Read(void* buffer, int32_t* count) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    if (*count <= 0) {
        return 0;
    }
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(*count), stream_);
    if (got != static_cast<size_t>(*count)) {
        // Clears the end-of-file mark, so the short read does not affect later calls on the shared
        // stream.
        std::clearerr(stream_);
        *count = static_cast<int32_t>(got);
        return kResErrShortRead;
    }
    return 0;
}

OSErr FlatFile::Write(const void* buffer, int32_t* count) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    if (*count <= 0) {
        return 0;
    }
    const size_t put = std::fwrite(buffer, 1, static_cast<size_t>(*count), stream_);
    if (put != static_cast<size_t>(*count)) {
        std::clearerr(stream_);
        *count = static_cast<int32_t>(put);
        return kResErrShortWrite;
    }
    return 0;
}

OSErr FlatFile::SetFPos(int32_t position) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    if (position < 0 || std::fseek(stream_, position, SEEK_SET) != 0) {
        return kResErrIO;
    }
    return 0;
}

// Measures by seeking, so the position is left at the end for every sharer; call SetFPos before
// reading on.
OSErr FlatFile::GetEOF(int32_t* length) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    if (std::fseek(stream_, 0, SEEK_END) != 0) {
        return kResErrIO;
    }
    const long end = std::ftell(stream_);
    if (end < 0 || end > INT32_MAX) {
        return kResErrIO;
    }
    *length = static_cast<int32_t>(end);
    return 0;
}

OSErr FlatFile::SetEOF(int32_t length) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    // Buffered writes must reach the file before the cut; flushed later, they could make it grow
    // past the new end.
    if (length < 0 || std::fflush(stream_) != 0) {
        return kResErrIO;
    }
    // The C library cannot cut a stream; the host's end-of-file call does it on the same file.
    char text[256];
    std::memcpy(text, path_ + 1, path_[0]);
    text[path_[0]] = '\0';
    HANDLE file = CreateFileA(text, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return kResErrIO;
    }
    // The length is not negative, so a valid new position can never equal
    // INVALID_SET_FILE_POINTER.
    const bool cut =
        SetFilePointer(file, length, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(file) != FALSE;
    CloseHandle(file);
    // Moves the stream to the new end, as its old position may lie beyond it.
    if (!cut || std::fseek(stream_, length, SEEK_SET) != 0) {
        return kResErrIO;
    }
    return 0;
}

OSErr FlatFile::ReadByte(uint8_t* value) {
    int32_t count = 1;
    return Read(value, &count);
}

OSErr FlatFile::Flush() {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    return std::fflush(stream_) == 0 ? 0 : kResErrIO;
}

int16_t FlatFile::IsSameOpenFile(const FlatFile& other) const {
    // Two closed objects both have serial 0, so the open checks keep them from counting as the
    // same file.
    return IsOpen() != 0 && other.IsOpen() != 0 && serial_ == other.serial_ ? 1 : 0;
}

OSErr FlatFile::GetName(PStr path) const {
    PStrCopy(path_, path);
    return 0;
}

// Counts the living objects, closed ones included, not the open streams.
int32_t FlatFile::CountFlatFiles() {
    int32_t count = 0;
    for (FlatFile* file = gFirstFlatFile; file != nullptr; file = file->next_) {
        ++count;
    }
    return count;
}
