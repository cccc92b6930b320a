// Wave files: a RIFF 'WAVE' form holding a 'fmt ' chunk, a 'fact' chunk with the sample count and a
// 'data' chunk, read and written through RiffFile. Every function returns the first error it met
// (0 on success); the readers leave no open file behind on failure.
#pragma once

#include <cstdint>

#include "resfile/riff/RiffFile.h"

// The format record as stored (little-endian, 18 bytes); a format other than PCM is followed by
// extraSize bytes of its own.
#pragma pack(push, 1)
struct WaveFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};
#pragma pack(pop)

constexpr uint16_t kWaveFormatPcm = 1;
constexpr int32_t kPcmFormatBytes = 16;
constexpr uint32_t kWaveFormType = TypeCode("WAVE");
constexpr uint32_t kWaveFormatId = TypeCode("fmt ");
constexpr uint32_t kWaveFactId = TypeCode("fact");
constexpr uint32_t kWaveDataId = TypeCode("data");

// Errors of the wave routines; the multimedia file results (RiffFile.h) pass through as they come.
constexpr uint16_t kWaveErrorOutOfMemory = 0xE000;
constexpr uint16_t kWaveErrorCannotOpen = 0xE100;
// Also a format chunk shorter than 16 bytes, or fewer extra format bytes than it announces.
constexpr uint16_t kWaveErrorNotWave = 0xE101;
constexpr uint16_t kWaveErrorCannotRead = 0xE102;
constexpr uint16_t kWaveErrorDataEnded = 0xE103;
constexpr uint16_t kWaveErrorCannotWrite = 0xE104;
// The format with its extra bytes does not fit the caller's buffer.
constexpr uint16_t kWaveErrorFormatTooLarge = 0xE105;

// What an error means, for messages that name the file beside it.
const char* WaveErrorText(uint16_t error);

// Opens the file, checks it is a RIFF 'WAVE' form and reads its format into the caller's buffer of
// `formatBytes` bytes (a PCM format gets extraSize 0); the position is left after the format chunk.
uint16_t OpenWaveForReading(const char* fileName, RiffFile** file, WaveFormat* format, int32_t formatBytes,
                            RiffChunk* riff);
uint16_t FindWaveData(RiffFile* file, RiffChunk* data, const RiffChunk* riff);
// At most the bytes left in the data chunk, whose size goes down by those read; 0 read on failure.
uint16_t ReadWaveData(RiffFile* file, uint32_t count, uint8_t* buffer, RiffChunk* data, uint32_t* bytesRead);
void CloseWaveReader(RiffFile** file);

// Creates the file with its form, format and a 'fact' chunk whose count is filled in at the end.
uint16_t CreateWaveFile(const char* fileName, RiffFile** file, const WaveFormat* format, RiffChunk* data,
                        RiffChunk* riff);
uint16_t BeginWaveData(RiffFile* file, RiffChunk* data, RiffIoInfo* info);
uint16_t WriteWaveData(RiffFile* file, uint32_t count, const uint8_t* bytes, RiffChunk* data, uint32_t* written,
                       RiffIoInfo* info);
// Closes the chunks, writes the sample count into the 'fact' chunk and closes the file.
uint16_t FinishWaveFile(RiffFile** file, RiffChunk* data, RiffChunk* riff, RiffIoInfo* info, uint32_t sampleCount);
// Copies the input form's 'DISP' and 'plst' chunks to the output, then returns to the input form's
// start.
uint16_t CopyWaveSideChunks(RiffFile* input, RiffChunk* chunk, const RiffChunk* inputRiff, RiffFile* output);

// The whole data chunk in a block of its own (free it with FreeWaveData); null on failure.
uint16_t LoadWaveFile(const char* fileName, uint32_t* size, WaveFormat* format, int32_t formatBytes, uint8_t** data);
void FreeWaveData(uint8_t* data);
uint16_t StoreWaveFile(const char* fileName, uint32_t byteCount, uint32_t sampleCount, const WaveFormat* format,
                       const uint8_t* data);
