/*
 * Reads and writes WAVE files on top of the RIFF chunk walker. Reading opens the file, checks its
 * format, finds the data chunk and takes samples from it, with the chunk record's size serving as
 * the count of bytes left. Writing has a fixed order: create the file, begin the data, write,
 * finish. The RIFF chunk stays open all that time, and its size and the sample count are filled in
 * last. The load and store functions run a whole sequence in one call. Results are codes from this
 * layer or from the RIFF layer below, 0 being success.
 */
#include "resfile/riff/WaveFile.h"

#include "host/Files.h"
#include "host/Memory.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kDisplayId = TypeCode("DISP");
constexpr uint32_t kPlaylistId = TypeCode("plst");
// Holds the place of the sample count in the fact chunk until FinishWaveFile knows the real one.
constexpr uint32_t kUnknownSampleCount = 0xFFFFFFFF;
constexpr int32_t kExtraSizeBytes = 2;

uint16_t FirstError(uint16_t a, uint16_t b) {
    return a != 0 ? a : b;
}

// Past the form type: where the form's chunks start.
int32_t FirstChunkOf(const RiffChunk& form) {
    return static_cast<int32_t>(form.dataOffset) + kRiffFormTypeBytes;
}

// Fills the caller's record and leaves the file after the format chunk. `formatBytes` is the size
// of the whole buffer behind `format`, which has to hold the record and any extra bytes that
// follow it.
uint16_t ReadFormat(RiffFile* file, WaveFormat* format, int32_t formatBytes, const RiffChunk& riff) {
    if (riff.id != kRiffId || riff.formType != kWaveFormType)
        return kWaveErrorNotWave;
    RiffChunk chunk;
    chunk.id = kWaveFormatId;
    if (const uint16_t error = file->Descend(&chunk, &riff, RiffFile::Find::Chunk))
        return error;
    if (chunk.size < static_cast<uint32_t>(kPcmFormatBytes))
        return kWaveErrorNotWave;
    if (formatBytes < static_cast<int32_t>(sizeof(WaveFormat)))
        return kWaveErrorFormatTooLarge;
    if (file->Read(format, kPcmFormatBytes) != kPcmFormatBytes)
        return kWaveErrorCannotRead;
    // Set here because the read above covers only the PCM part of the record; a PCM format keeps
    // this 0.
    format->extraSize = 0;
    // A format chunk of 16 bytes has no extra size, whatever its tag.
    if (format->formatTag != kWaveFormatPcm && chunk.size >= sizeof(WaveFormat)) {
        uint16_t extra = 0;
        if (file->Read(&extra, kExtraSizeBytes) != kExtraSizeBytes)
            return kWaveErrorCannotRead;
        // The extra bytes go behind the record, into the caller's buffer: never past its end.
        if (static_cast<int64_t>(sizeof(WaveFormat)) + extra > formatBytes)
            return kWaveErrorFormatTooLarge;
        format->extraSize = extra;
        // The extra size is the file's own claim, so it is checked against the chunk's size as
        // well. `format + 1` is the first byte behind the record.
        if (sizeof(WaveFormat) + extra > chunk.size || file->Read(format + 1, extra) != extra)
            return kWaveErrorNotWave;
    }
    return file->Ascend(&chunk);
}

}  // namespace

// Takes codes of both layers; where the two have a code for the same failure, they share one text.
const char* WaveErrorText(uint16_t error) {
    switch (error) {
        case 0:
            return "no error";
        case kWaveErrorOutOfMemory:
            return "not enough memory for the samples";
        case kWaveErrorCannotOpen:
        case kRiffErrorCannotOpen:
            return "the file cannot be opened";
        case kRiffErrorFileNotFound:
            return "the file does not exist";
        case kWaveErrorNotWave:
            return "not a wave file (no RIFF WAVE form, or a short or cut format chunk)";
        case kWaveErrorCannotRead:
        case kRiffErrorCannotRead:
            return "the file cannot be read";
        case kWaveErrorDataEnded:
            return "the samples end before the size their chunk announces";
        case kWaveErrorCannotWrite:
        case kRiffErrorCannotWrite:
            return "the file cannot be written";
        case kWaveErrorFormatTooLarge:
            return "the format is larger than the buffer given for it";
        case kRiffErrorCannotSeek:
            return "the file cannot be positioned";
        case kRiffErrorChunkNotFound:
            return "a chunk the file needs is missing or cut short";
        default:
            return "unknown error";
    }
}

uint16_t OpenWaveForReading(const char* fileName, RiffFile** file, WaveFormat* format, int32_t formatBytes,
                            RiffChunk* riff) {
    uint16_t error = 0;
    *file = RiffFile::Open(fileName, false, &error);
    if (*file == nullptr)
        return kWaveErrorCannotOpen;
    // Takes the first chunk whatever it is, so that a file of another kind is reported by
    // ReadFormat as kWaveErrorNotWave and not as a missing chunk.
    error = (*file)->Descend(riff, nullptr, RiffFile::Find::Next);
    if (error == 0)
        error = ReadFormat(*file, format, formatBytes, *riff);
    // On any error the file is closed and *file is null, so the caller has nothing to release.
    if (error != 0)
        CloseWaveReader(file);
    return error;
}

uint16_t FindWaveData(RiffFile* file, RiffChunk* data, const RiffChunk* riff) {
    // Starts again from the form's first chunk, so the search works wherever the position was and
    // can be repeated.
    if (file->Seek(FirstChunkOf(*riff), FILE_BEGIN) < 0)
        return kRiffErrorCannotSeek;
    data->id = kWaveDataId;
    return file->Descend(data, riff, RiffFile::Find::Chunk);
}

uint16_t ReadWaveData(RiffFile* file, uint32_t count, uint8_t* buffer, RiffChunk* data, uint32_t* bytesRead) {
    *bytesRead = 0;
    // data->size is the number of bytes left, lowered by each successful read. With 40 left, a
    // request for 100 reads 40; the next one reads 0 bytes and still succeeds, which marks the
    // end.
    const uint32_t wanted = std::min(count, data->size);
    // Read takes a signed count and refuses a negative one, hence the cap.
    const int32_t got = file->Read(buffer, static_cast<int32_t>(std::min<uint32_t>(wanted, INT32_MAX)));
    if (got < 0)
        return kWaveErrorCannotRead;
    if (static_cast<uint32_t>(got) < wanted)
        return kWaveErrorDataEnded;
    data->size -= wanted;
    *bytesRead = wanted;
    return 0;
}

// Accepts a null *file, and closes files being written as well.
void CloseWaveReader(RiffFile** file) {
    delete *file;
    *file = nullptr;
}

// Writes the RIFF header, the format chunk and a fact chunk, and leaves the position where the
// next chunk goes. `riff` is not ascended here: the caller keeps it for FinishWaveFile. After an
// error past the opening, *file stays open and the caller has to close it.
uint16_t CreateWaveFile(const char* fileName, RiffFile** file, const WaveFormat* format, RiffChunk* data,
                        RiffChunk* riff) {
    uint16_t error = 0;
    *file = RiffFile::Open(fileName, true, &error);
    if (*file == nullptr)
        return kWaveErrorCannotOpen;
    RiffFile* f = *file;
    riff->formType = kWaveFormType;
    if ((error = f->CreateChunk(riff, RiffFile::Form::Riff)) != 0)
        return error;
    RiffChunk chunk;
    chunk.id = kWaveFormatId;
    if ((error = f->CreateChunk(&chunk, RiffFile::Form::Plain)) != 0)
        return error;
    // A PCM format is stored without its extra size field. Any other is written in one piece with
    // its extra bytes, which must therefore lie directly behind the record in memory.
    const int32_t bytes = format->formatTag == kWaveFormatPcm
                              ? kPcmFormatBytes
                              : static_cast<int32_t>(sizeof(WaveFormat)) + format->extraSize;
    if (f->Write(format, bytes) != bytes)
        return kWaveErrorCannotWrite;
    // Ascended before the next chunk is created, or the format's size would take in the fact chunk
    // too.
    if ((error = f->Ascend(&chunk)) != 0)
        return error;
    RiffChunk fact;
    fact.id = kWaveFactId;
    if ((error = f->CreateChunk(&fact, RiffFile::Form::Plain)) != 0)
        return error;
    const uint32_t unknown = kUnknownSampleCount;
    if (f->Write(&unknown, sizeof unknown) != sizeof unknown)
        return kWaveErrorCannotWrite;
    data->id = kWaveDataId;
    return f->Ascend(&fact);
}

uint16_t BeginWaveData(RiffFile* file, RiffChunk* data, RiffIoInfo* info) {
    data->id = kWaveDataId;
    if (const uint16_t error = file->CreateChunk(data, RiffFile::Form::Plain))
        return error;
    // From here on the samples go through the buffer; `info` has to be passed to each
    // WriteWaveData and then to FinishWaveFile.
    file->GetInfo(info);
    return 0;
}

uint16_t WriteWaveData(RiffFile* file, uint32_t count, const uint8_t* bytes, RiffChunk*, uint32_t* written,
                       RiffIoInfo* info) {
    *written = 0;
    // With an empty buffer of 16384 bytes and a count of 20000, the first pass copies 16384, and
    // the second writes the full buffer out and copies the other 3616. Those stay in the buffer
    // until a later call or FinishWaveFile, so *written counts bytes accepted, not bytes in the
    // file.
    while (*written < count) {
        if (info->next == info->end) {
            info->dirty = true;
            if (file->Advance(info) != 0)
                return kWaveErrorCannotWrite;
        }
        const auto room = static_cast<uint32_t>(info->end - info->next);
        const uint32_t n = std::min(room, count - *written);
        std::memcpy(info->next, bytes + *written, n);
        info->next += n;
        // Set after each copy because Advance hands the buffer back with the flag cleared.
        info->dirty = true;
        *written += n;
    }
    return 0;
}

uint16_t FinishWaveFile(RiffFile** file, RiffChunk* data, RiffChunk* riff, RiffIoInfo* info, uint32_t sampleCount) {
    RiffFile* f = *file;
    // Makes SetInfo write whatever is left; an empty buffer writes nothing.
    info->dirty = true;
    // The flush comes first because Ascend takes the data's size from the file position. The data
    // chunk is closed before the RIFF chunk, whose size has to include it and its pad byte.
    uint16_t error = f->SetInfo(info) != 0 ? kWaveErrorCannotWrite : 0;
    if (error == 0)
        error = f->Ascend(data);
    if (error == 0)
        error = f->Ascend(riff);
    if (error == 0 && f->Seek(0, FILE_BEGIN) < 0)
        error = kRiffErrorCannotSeek;
    RiffChunk form;
    // The finished file is walked again from the start to reach the fact chunk. Its placeholder is
    // overwritten by a count of the same length, so nothing else moves.
    form.formType = kWaveFormType;
    if (error == 0)
        error = f->Descend(&form, nullptr, RiffFile::Find::Riff);
    RiffChunk fact;
    fact.id = kWaveFactId;
    if (error == 0)
        error = f->Descend(&fact, &form, RiffFile::Find::Chunk);
    if (error == 0 && f->Write(&sampleCount, sizeof sampleCount) != sizeof sampleCount)
        error = kWaveErrorCannotWrite;
    // Both records came from Descend, so these calls only move the position and their order does
    // not matter.
    if (error == 0)
        error = FirstError(f->Ascend(&fact), f->Ascend(&form));
    // Reached after errors too: the file is closed and *file null whatever the result.
    CloseWaveReader(file);
    return error;
}

// Copies the DISP and plst chunks, in their order in the input, to the output's current position.
// That must lie between chunks, as it does after CreateWaveFile and before BeginWaveData. `chunk`
// is working space and ends up holding the last chunk found.
uint16_t CopyWaveSideChunks(RiffFile* input, RiffChunk* chunk, const RiffChunk* inputRiff, RiffFile* output) {
    if (input->Seek(FirstChunkOf(*inputRiff), FILE_BEGIN) < 0)
        return kRiffErrorCannotSeek;
    uint16_t error = 0;
    // A Descend that finds no further chunk ends the loop without an error.
    while (error == 0 && input->Descend(chunk, inputRiff, RiffFile::Find::Next) == 0) {
        if (chunk->id == kDisplayId || chunk->id == kPlaylistId) {
            std::vector<uint8_t> bytes(chunk->size, 0);
            RiffChunk copy;
            copy.id = chunk->id;
            copy.size = chunk->size;
            if (input->Read(bytes.data(), static_cast<int32_t>(bytes.size())) != static_cast<int32_t>(bytes.size()))
                error = kWaveErrorCannotRead;
            else if ((error = output->CreateChunk(&copy, RiffFile::Form::Plain)) == 0 &&
                     output->Write(bytes.data(), static_cast<int32_t>(bytes.size())) !=
                         static_cast<int32_t>(bytes.size()))
                error = kWaveErrorCannotWrite;
            // Stores the size and, for an odd one, the pad byte, so the output is ready for its
            // next chunk.
            if (error == 0)
                error = output->Ascend(&copy);
        }
        // Ascend counts from the chunk's start, so it skips correctly whether or not the data was
        // read.
        if (error == 0)
            error = input->Ascend(chunk);
    }
    // The input goes back to its first chunk after a failure as well; an earlier error is kept
    // over a failing seek.
    if (input->Seek(FirstChunkOf(*inputRiff), FILE_BEGIN) < 0 && error == 0)
        error = kRiffErrorCannotSeek;
    return error;
}

// On success the caller owns *data and releases it with FreeWaveData. On failure *data is null and
// *size 0, though `format` may already be filled.
uint16_t LoadWaveFile(const char* fileName, uint32_t* size, WaveFormat* format, int32_t formatBytes, uint8_t** data) {
    *data = nullptr;
    *size = 0;
    RiffFile* file = nullptr;
    RiffChunk riff;
    uint16_t error = OpenWaveForReading(fileName, &file, format, formatBytes, &riff);
    if (error != 0)
        return error;
    RiffChunk chunk;
    error = FindWaveData(file, &chunk, &riff);
    if (error == 0) {
        // At least 1 byte is asked for, so a file with an empty data chunk still gives a non-null
        // pointer with size 0.
        HGLOBAL block = GlobalAlloc(GMEM_FIXED, std::max<uint32_t>(chunk.size, 1));
        *data = block != nullptr ? static_cast<uint8_t*>(GlobalLock(block)) : nullptr;
        if (*data == nullptr)
            error = kWaveErrorOutOfMemory;
    }
    if (error == 0) {
        const uint32_t total = chunk.size;
        uint32_t got = 0;
        error = ReadWaveData(file, total, *data, &chunk, &got);
        *size = got;
    }
    if (error != 0) {
        // Also reached with a null *data, when the chunk was not found or the memory not granted;
        // FreeWaveData ignores it.
        FreeWaveData(*data);
        *data = nullptr;
        *size = 0;
    }
    CloseWaveReader(&file);
    return error;
}

void FreeWaveData(uint8_t* data) {
    // The block is known to callers by its address alone, so its handle is looked up again here.
    if (data != nullptr)
        GlobalFree(GlobalHandle(data));
}

// `sampleCount` is stored as given and not checked against `byteCount`. A failure after the file
// was created leaves it on disk incomplete.
uint16_t StoreWaveFile(const char* fileName, uint32_t byteCount, uint32_t sampleCount, const WaveFormat* format,
                       const uint8_t* data) {
    RiffFile* file = nullptr;
    RiffChunk riff;
    RiffChunk chunk;
    uint16_t error = CreateWaveFile(fileName, &file, format, &chunk, &riff);
    RiffIoInfo info;
    if (error == 0)
        error = BeginWaveData(file, &chunk, &info);
    uint32_t written = 0;
    if (error == 0)
        error = WriteWaveData(file, byteCount, data, &chunk, &written, &info);
    // FinishWaveFile closes the file itself, on failure too, so the close below serves only the
    // earlier errors.
    if (error == 0)
        return FinishWaveFile(&file, &chunk, &riff, &info, sampleCount);
    CloseWaveReader(&file);
    return error;
}
