// Reads the sample data of a RIFF WAVE file: opens it, checks that it holds uncompressed PCM, and
// reads its data chunk in pieces, rewinding to the data's start when a streamed sound loops.
#pragma once

#include <cstdint>

#include "host/DirectSound.h"
#include "resfile/riff/RiffFile.h"

// The results of cJXWave::Open.
constexpr int32_t kWaveNoError = 0;
constexpr int32_t kWaveAlreadyOpen = 2;
// Not a RIFF WAVE file, not PCM, or a format chunk shorter than 16 bytes.
constexpr int32_t kWaveNotPcm = 3;
// The file cannot be opened or its format cannot be read in full.
constexpr int32_t kWaveCannotRead = 4;
// A chunk was not found or a seek failed.
constexpr int32_t kWaveChunkMissing = 5;

class cJXWave {
public:
    cJXWave() = default;
    virtual ~cJXWave();
    cJXWave(const cJXWave&) = delete;
    cJXWave& operator=(const cJXWave&) = delete;

    // True when the file is a PCM wave file and its data chunk was found. After a failure the file
    // stays open until Close.
    virtual bool Open(const char* fileName);
    // False when no file was open.
    virtual bool Close();
    virtual int32_t GetError() const { return mError; }

    // Back to the first data byte.
    bool Rewind();
    // At most the data bytes left; fewer only when the file ends before its data chunk does.
    uint32_t Read(void* destination, uint32_t count);
    // The whole data chunk in a new block (delete[] it); null when the file held fewer bytes than the
    // chunk claims. False only when the block cannot be allocated.
    bool ReadAll(uint8_t** data, uint32_t* size = nullptr);

    const WAVEFORMATEX& GetFormat() const { return mFormat; }
    // The data bytes not yet read.
    uint32_t GetDataLeft() const { return mDataChunk.size; }
    // The bytes of the data chunk the file holds: fewer than its stored size when the file was cut.
    uint32_t GetDataHeld() const { return mDataHeld; }
    bool IsOpen() const { return mFile != nullptr; }

private:
    bool Fail(int32_t error);
    // Searches the form for the data chunk from its first chunk on and reads from its first byte.
    bool FindData();
    uint32_t BytesLeftInFile();

    RiffFile* mFile = nullptr;
    RiffChunk mRiffChunk;
    RiffChunk mDataChunk;
    uint32_t mDataSize = 0;  // the data chunk's size as stored
    uint32_t mDataHeld = 0;
    WAVEFORMATEX mFormat{};
    int32_t mError = kWaveNoError;
};
