/*
 * Walks the chunks of a RIFF file to its PCM format and its data, then hands out the data bytes.
 * Open checks the form and format and ends in FindData, which places the file at the first data
 * byte. From then on the size in mDataChunk serves as the count of bytes left: Read and ReadAll
 * lower it, and Rewind restores it from mDataSize. Failures in Open and Rewind leave a code for
 * GetError.
 */
#include "framework/sound/cJXWave.h"

#include <new>

#include "host/Files.h"
#include "resfile/riff/WaveFile.h"

cJXWave::~cJXWave() {
    Close();
}

bool cJXWave::Fail(int32_t error) {
    mError = error;
    return false;
}

bool cJXWave::Open(const char* fileName) {
    // A second Open leaves the open file, its format and its read position alone; only the error
    // code changes.
    if (mFile != nullptr)
        return Fail(kWaveAlreadyOpen);
    mError = kWaveNoError;
    mRiffChunk = RiffChunk{};
    mDataChunk = RiffChunk{};
    mDataSize = 0;
    mDataHeld = 0;
    uint16_t openError = 0;
    mFile = fileName != nullptr ? RiffFile::Open(fileName, false, &openError) : nullptr;
    if (mFile == nullptr)
        return Fail(kWaveCannotRead);
    if (mFile->Descend(&mRiffChunk, nullptr, RiffFile::Find::Next) != 0)
        return Fail(kWaveChunkMissing);
    if (mRiffChunk.id != kRiffId || mRiffChunk.formType != kWaveFormType)
        return Fail(kWaveNotPcm);
    RiffChunk format;
    format.id = kWaveFormatId;
    if (mFile->Descend(&format, &mRiffChunk, RiffFile::Find::Chunk) != 0)
        return Fail(kWaveChunkMissing);
    // A longer format chunk is accepted; just its first bytes are read.
    if (format.size < kPcmFormatBytes)
        return Fail(kWaveNotPcm);
    uint8_t pcm[kPcmFormatBytes];
    if (mFile->Read(pcm, kPcmFormatBytes) != kPcmFormatBytes)
        return Fail(kWaveCannotRead);
    // RIFF stores numbers low byte first: bytes 0x22 0x56 give 0x5622, a rate of 22050.
    auto word = [&pcm](int at) { return static_cast<uint16_t>(pcm[at] | (pcm[at + 1] << 8)); };
    auto dword = [&word](int at) { return static_cast<uint32_t>(word(at) | (word(at + 2) << 16)); };
    if (word(0) != WAVE_FORMAT_PCM)
        return Fail(kWaveNotPcm);
    mFormat = WAVEFORMATEX{WAVE_FORMAT_PCM, word(2), dword(4), dword(8), word(12), word(14), 0};
    if (mFile->Ascend(&format) != 0)
        return Fail(kWaveChunkMissing);
    return FindData();
}

bool cJXWave::Close() {
    mError = kWaveNoError;
    if (mFile == nullptr)
        return false;
    delete mFile;
    mFile = nullptr;
    return true;
}

bool cJXWave::FindData() {
    // Skips the form type to reach the first chunk, so the data is found wherever it lies in the
    // form, even ahead of the format.
    if (mFile->Seek(static_cast<int32_t>(mRiffChunk.dataOffset + kRiffFormTypeBytes), FILE_BEGIN) < 0)
        return Fail(kWaveChunkMissing);
    mDataChunk = RiffChunk{};
    mDataChunk.id = kWaveDataId;
    if (mFile->Descend(&mDataChunk, &mRiffChunk, RiffFile::Find::Chunk) != 0) {
        // Cleared so that the zero offset makes the next Rewind search again.
        mDataChunk = RiffChunk{};
        return Fail(kWaveChunkMissing);
    }
    mDataSize = mDataChunk.size;
    // Must follow the Descend directly, as it measures from the current position, now the first
    // data byte. A stored size of 1000 with 600 bytes left gives 600 held.
    const uint32_t inFile = BytesLeftInFile();
    mDataHeld = mDataSize < inFile ? mDataSize : inFile;
    return true;
}

bool cJXWave::Rewind() {
    if (mFile == nullptr)
        return Fail(kWaveChunkMissing);
    // The data chunk found by the open is kept: a looping stream rewinds many times a second, and
    // searching the form's chunks again each time would read every chunk header before the data anew.
    if (mDataChunk.dataOffset == 0)
        return FindData();
    if (mFile->Seek(static_cast<int32_t>(mDataChunk.dataOffset), FILE_BEGIN) < 0)
        return Fail(kWaveChunkMissing);
    // Reads have counted this down, so without the reset a looping sound would get no data after
    // the seek.
    mDataChunk.size = mDataSize;
    return true;
}

uint32_t cJXWave::Read(void* destination, uint32_t count) {
    if (mFile == nullptr || mDataChunk.size == 0 || destination == nullptr)
        return 0;
    const uint32_t n = count < mDataChunk.size ? count : mDataChunk.size;
    // Lowered by the amount asked for, not the amount delivered, so a file cut short still runs
    // down to zero.
    mDataChunk.size -= n;
    const int32_t read = mFile->Read(destination, static_cast<int32_t>(n));
    return read > 0 ? static_cast<uint32_t>(read) : 0;
}

// Starts at the current position, so after a Read it yields the remainder. With 1000 bytes claimed
// and 600 in the file, size becomes 600, data becomes null, nothing is left to read and the result
// is true.
bool cJXWave::ReadAll(uint8_t** data, uint32_t* size) {
    const uint32_t wanted = mDataChunk.size;
    // A chunk may claim far more than the file holds: the block is no larger than what can be read,
    // and a short read gives no block anyway.
    const uint32_t held = wanted < BytesLeftInFile() ? wanted : BytesLeftInFile();
    // An empty chunk still gets a one-byte block, which keeps null as the mark of a short file.
    uint8_t* block = new (std::nothrow) uint8_t[held == 0 ? 1 : held];
    if (block == nullptr)
        return false;
    const uint32_t read = Read(block, held);
    mDataChunk.size -= wanted - held;  // the whole chunk counts as read, as one read of it would
    if (size != nullptr)
        *size = read;
    if (read < wanted) {
        delete[] block;
        block = nullptr;
    }
    *data = block;
    return true;
}

// Finds the end by seeking there, then returns to where it was so that reading can go on. A failed
// seek counts as nothing left.
uint32_t cJXWave::BytesLeftInFile() {
    if (mFile == nullptr)
        return 0;
    const int32_t at = mFile->Seek(0, FILE_CURRENT);
    const int32_t end = mFile->Seek(0, FILE_END);
    if (at < 0 || end < 0 || mFile->Seek(at, FILE_BEGIN) < 0)
        return 0;
    return end > at ? static_cast<uint32_t>(end - at) : 0;
}
