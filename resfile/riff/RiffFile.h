// RIFF files read and written chunk by chunk, in the manner of the Windows multimedia file functions
// and with their results: descend into a chunk (finding it by id or form type), ascend out of it
// (fixing the size of a chunk written), create chunks, read, write and seek, and a write buffer
// handed to the caller. Files go through the host's file functions.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Handles.h"
#include "resfile/base/TypeCode.h"

// The results of the multimedia file functions; 0 is success.
constexpr uint16_t kRiffErrorFileNotFound = 257;
constexpr uint16_t kRiffErrorCannotOpen = 259;
constexpr uint16_t kRiffErrorCannotRead = 261;
constexpr uint16_t kRiffErrorCannotWrite = 262;
constexpr uint16_t kRiffErrorCannotSeek = 263;
constexpr uint16_t kRiffErrorChunkNotFound = 265;

constexpr uint32_t kRiffId = TypeCode("RIFF");
constexpr uint32_t kListId = TypeCode("LIST");
constexpr int32_t kRiffChunkHeaderBytes = 8;
constexpr int32_t kRiffFormTypeBytes = 4;

// A chunk: its id and size as stored, the form type of a RIFF or LIST chunk, and where its data
// starts in the file.
struct RiffChunk {
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t formType = 0;
    uint32_t dataOffset = 0;
    bool written = false;  // created by this file: its size is written on ascending
};

// The file's write buffer while the caller fills it: bytes go to [next, end).
struct RiffIoInfo {
    uint8_t* next = nullptr;
    uint8_t* end = nullptr;
    bool dirty = false;
};

class RiffFile {
public:
    // How Descend finds its chunk: the next one, the next of an id, or a RIFF or LIST of a form type.
    enum class Find { Next, Chunk, Riff, List };
    enum class Form { Plain, Riff, List };

    // Null with the error on failure (kRiffErrorFileNotFound, kRiffErrorCannotOpen).
    static RiffFile* Open(const char* name, bool create, uint16_t* error);
    ~RiffFile();
    RiffFile(const RiffFile&) = delete;
    RiffFile& operator=(const RiffFile&) = delete;

    // Bytes read or written; -1 on failure.
    int32_t Read(void* buffer, int32_t count);
    int32_t Write(const void* buffer, int32_t count);
    // The new position from the start (origin: FILE_BEGIN, FILE_CURRENT, FILE_END); -1 on failure.
    int32_t Seek(int32_t offset, DWORD origin);

    // Reads chunk headers from the current position within the parent (the whole file without one)
    // until one matches, and leaves the position at its data (after a form type).
    uint16_t Descend(RiffChunk* chunk, const RiffChunk* parent, Find find);
    // Leaves the chunk: a chunk written here gets its size (and a pad byte to an even length); the
    // position moves past the chunk's end.
    uint16_t Ascend(RiffChunk* chunk);
    // Writes the header of a chunk (with the form type of a RIFF or LIST) at the current position.
    uint16_t CreateChunk(RiffChunk* chunk, Form form);

    // The write buffer: GetInfo hands it out empty, Advance writes what was put in and empties it,
    // SetInfo takes it back (writing what is left).
    void GetInfo(RiffIoInfo* info);
    uint16_t Advance(RiffIoInfo* info);
    uint16_t SetInfo(RiffIoInfo* info);

private:
    explicit RiffFile(HANDLE file);

    HANDLE file_;
    std::vector<uint8_t> buffer_;
};
