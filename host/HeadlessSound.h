// Controls of the sound mixer for tests and scripted runs: whether an audio device exists, what the
// mixer rendered, the buffers it mixes, and the lost-buffer error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/DirectSound.h"

namespace host::sound {

// Headless only: with false, DirectSoundCreate fails as on a machine without a sound card; with
// refuse, every cooperative level is refused. Both stay until changed (Reset clears them).
void SetDevicePresent(bool present);
void SetRefuseCooperativeLevels(bool refuse);

// Keeps every byte the mixer renders from now on (in the primary format), or stops keeping them.
void RecordMix(bool on);
const std::vector<uint8_t>& MixedBytes();
WAVEFORMATEX MixFormat();
void ClearMix();

// Headless only: renders the mix up to the manual clock's time (the buffers' queries do this too).
void RenderToNow();

// Every secondary buffer reports itself lost until restored.
void LoseBuffers();

// One secondary buffer as the mixer sees it.
struct VoiceState {
    WAVEFORMATEX format;
    DWORD bytes;
    bool playing;
    bool looping;
    LONG volume;
    LONG pan;
    DWORD frequency;
    DWORD playCursor;
    uint64_t plays;   // as PlayCountOf
    uint64_t serial;  // tells buffers apart: never reused within the run
};
std::vector<VoiceState> Voices();
// How often the buffer was heard from a start: its Play calls that succeeded, and rewinds to its
// start while it played.
uint64_t PlayCountOf(const IDirectSoundBuffer* buffer);
// Buffers started since the last clear, counting each Play call of a secondary buffer.
uint64_t PlayCount();
void ClearPlayCount();

// Writes bytes in the given format as a PCM WAVE file; false when the file cannot be written.
bool WriteWaveFile(const std::string& path, const WAVEFORMATEX& format, const std::vector<uint8_t>& bytes);

// Forgets the device flags, the mix kept and the play count (not the open buffers).
void Reset();

}  // namespace host::sound
