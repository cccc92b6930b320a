/*
 * Walks and builds RIFF files through a single file position that reading, writing, descending and
 * ascending share. Creating a chunk writes a header with a provisional size; ascending measures
 * how far the position has come and goes back to fill the size in. Nested chunks must therefore be
 * ascended innermost first, with the position at the end of their data. Bytes in the write buffer
 * are not part of the file until flushed, so the buffer has to be emptied before a chunk is
 * ascended.
 */
#include "resfile/riff/RiffFile.h"

#include "host/Files.h"

namespace {

constexpr size_t kBufferBytes = 16384;

// Assembled byte by byte, so the result does not depend on the machine's byte order: 01 02 00 00
// gives 0x0201, or 513.
uint32_t Little32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void PutLittle32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Chunk ids are stored first character first.
uint32_t IdOf(const uint8_t* p) {
    // The first character lands in the top byte, so "RIFF" becomes 0x52494646.
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void PutId(uint8_t* p, uint32_t id) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(id >> (24 - 8 * i));
}

}  // namespace

// Takes over the handle, which the destructor closes. The buffer is not resized afterwards, so the
// pointers GetInfo hands out hold as long as the object lives.
RiffFile::RiffFile(HANDLE file) : file_(file), buffer_(kBufferBytes) {}

RiffFile* RiffFile::Open(const char* name, bool create, uint16_t* error) {
    // A new file is opened for reading as well, since Descend may have to read its headers back.
    // CREATE_ALWAYS empties an existing file of that name.
    HANDLE file = CreateFileA(name, create ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, nullptr,
                              create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        *error =
            why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? kRiffErrorFileNotFound : kRiffErrorCannotOpen;
        return nullptr;
    }
    *error = 0;
    // The caller owns the object; deleting it closes the file.
    return new RiffFile(file);
}

RiffFile::~RiffFile() {
    CloseHandle(file_);
}

int32_t RiffFile::Read(void* buffer, int32_t count) {
    DWORD done = 0;
    if (count < 0 || !ReadFile(file_, buffer, static_cast<DWORD>(count), &done, nullptr))
        return -1;
    return static_cast<int32_t>(done);
}

int32_t RiffFile::Write(const void* buffer, int32_t count) {
    DWORD done = 0;
    if (count < 0 || !WriteFile(file_, buffer, static_cast<DWORD>(count), &done, nullptr) ||
        done != static_cast<DWORD>(count))
        return -1;
    return count;
}

int32_t RiffFile::Seek(int32_t offset, DWORD origin) {
    // Without a high half for the offset, a position of 2 GB or more turns negative in the cast
    // below, and callers that test for < 0 take it as a failure.
    const DWORD at = SetFilePointer(file_, offset, nullptr, origin);
    return at == INVALID_SET_FILE_POINTER ? -1 : static_cast<int32_t>(at);
}

uint16_t RiffFile::Descend(RiffChunk* chunk, const RiffChunk* parent, Find find) {
    // Summed in 64 bits, as offset plus size can exceed 32.
    const int64_t limit = parent != nullptr ? static_cast<int64_t>(parent->dataOffset) + parent->size : INT64_MAX;
    const uint32_t wanted = chunk->id;
    const uint32_t wantedForm = chunk->formType;
    for (;;) {
        const int32_t at = Seek(0, FILE_CURRENT);
        if (at < 0)
            return kRiffErrorCannotSeek;
        uint8_t header[kRiffChunkHeaderBytes];
        // The whole header must lie inside the parent. Running into the end of the file gives the
        // same result, so "not found" is also how a walk over all chunks ends.
        if (at + int64_t{kRiffChunkHeaderBytes} > limit || Read(header, kRiffChunkHeaderBytes) != kRiffChunkHeaderBytes)
            return kRiffErrorChunkNotFound;
        RiffChunk found;
        found.id = IdOf(header);
        found.size = Little32(header + 4);
        // The form type counts as data: for a form at position 0, dataOffset is 8, while a match
        // leaves the position at 12.
        found.dataOffset = static_cast<uint32_t>(at + kRiffChunkHeaderBytes);
        const bool form = found.id == kRiffId || found.id == kListId;
        if (form) {
            uint8_t type[kRiffFormTypeBytes];
            if (Read(type, kRiffFormTypeBytes) != kRiffFormTypeBytes)
                return kRiffErrorChunkNotFound;
            found.formType = IdOf(type);
        }
        const bool match = find == Find::Next || (find == Find::Chunk && found.id == wanted) ||
                           (find == Find::Riff && found.id == kRiffId && found.formType == wantedForm) ||
                           (find == Find::List && found.id == kListId && found.formType == wantedForm);
        // The caller's chunk changes on a match alone. A chunk found this way has `written` false,
        // so ascending from it moves the position without touching the stored size.
        if (match) {
            *chunk = found;
            return 0;
        }
        // Past this chunk and its pad byte.
        const int64_t next = static_cast<int64_t>(found.dataOffset) + found.size + (found.size & 1);
        // With data at 20 and a size of 5, `next` is 20 + 5 + 1 = 26.
        if (next > INT32_MAX || Seek(static_cast<int32_t>(next), FILE_BEGIN) < 0)
            return kRiffErrorChunkNotFound;
    }
}

uint16_t RiffFile::Ascend(RiffChunk* chunk) {
    if (chunk->written) {
        const int32_t end = Seek(0, FILE_CURRENT);
        if (end < 0)
            return kRiffErrorCannotSeek;
        // The current position is taken as the chunk's end. With data at 20 and the position at 25
        // the size is 5; a pad byte goes to 25 but is not counted, the size is stored at 16, and
        // the position ends at 26.
        chunk->size = static_cast<uint32_t>(end) - chunk->dataOffset;
        if ((chunk->size & 1) != 0) {
            const uint8_t pad = 0;
            if (Write(&pad, 1) != 1)
                return kRiffErrorCannotWrite;
        }
        uint8_t size[4];
        PutLittle32(size, chunk->size);
        // The size field is the last 4 bytes of the header, directly before the data.
        if (Seek(static_cast<int32_t>(chunk->dataOffset) - 4, FILE_BEGIN) < 0)
            return kRiffErrorCannotSeek;
        if (Write(size, 4) != 4)
            return kRiffErrorCannotWrite;
        // A second Ascend must not measure again from wherever the position is by then.
        chunk->written = false;
    }
    // Also brings the position back from the header after the size was stored, so that an
    // enclosing chunk can be measured next.
    const int64_t next = static_cast<int64_t>(chunk->dataOffset) + chunk->size + (chunk->size & 1);
    if (next > INT32_MAX || Seek(static_cast<int32_t>(next), FILE_BEGIN) < 0)
        return kRiffErrorCannotSeek;
    return 0;
}

uint16_t RiffFile::CreateChunk(RiffChunk* chunk, Form form) {
    const int32_t at = Seek(0, FILE_CURRENT);
    if (at < 0)
        return kRiffErrorCannotSeek;
    uint8_t header[kRiffChunkHeaderBytes + kRiffFormTypeBytes];
    int32_t bytes = kRiffChunkHeaderBytes;
    if (form == Form::Riff)
        chunk->id = kRiffId;
    else if (form == Form::List)
        chunk->id = kListId;
    PutId(header, chunk->id);
    // Provisional: Ascend replaces it with the measured size.
    PutLittle32(header + 4, chunk->size);
    if (form != Form::Plain) {
        PutId(header + kRiffChunkHeaderBytes, chunk->formType);
        bytes += kRiffFormTypeBytes;
    }
    if (Write(header, bytes) != bytes)
        return kRiffErrorCannotWrite;
    chunk->dataOffset = static_cast<uint32_t>(at + kRiffChunkHeaderBytes);
    chunk->written = true;
    return 0;
}

void RiffFile::GetInfo(RiffIoInfo* info) {
    info->next = buffer_.data();
    info->end = buffer_.data() + buffer_.size();
    info->dirty = false;
}

uint16_t RiffFile::Advance(RiffIoInfo* info) {
    // The fill level is the distance of `next` from the buffer's start, so `next` must still point
    // into this file's buffer.
    const int32_t pending = static_cast<int32_t>(info->next - buffer_.data());
    if (pending > 0 && Write(buffer_.data(), pending) != pending)
        return kRiffErrorCannotWrite;
    GetInfo(info);
    return 0;
}

uint16_t RiffFile::SetInfo(RiffIoInfo* info) {
    // The flag decides, not the pointer: whoever puts bytes in must set `dirty`, or they are
    // dropped here. The pointers are cleared even when the write fails.
    const uint16_t result = info->dirty ? Advance(info) : 0;
    info->next = info->end = nullptr;
    return result;
}
