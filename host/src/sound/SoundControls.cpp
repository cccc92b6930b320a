// The sound mixer's controls for tests and scripted runs.
#include <cstdio>

#include "host/HeadlessSound.h"
#include "host/src/sound/SoundMixer.h"

namespace host::sound {

using detail::SoundMixer;

// Open reads this only when headless and not yet open, so it has no effect on a mixer that is
// already running.
void SetDevicePresent(bool present) {
    SoundMixer::Instance().devicePresent = present;
}

void SetRefuseCooperativeLevels(bool refuse) {
    SoundMixer::Instance().refuseCooperativeLevels = refuse;
}

void RecordMix(bool on) {
    SoundMixer::Instance().Record(on);
}

// Returns the live recording, not a copy: later rendering can grow it, and ClearMix empties it.
const std::vector<uint8_t>& MixedBytes() {
    SoundMixer::Instance().CatchUp();
    return SoundMixer::Instance().Recorded();
}

WAVEFORMATEX MixFormat() {
    return SoundMixer::Instance().OutputFormat();
}

// Catching up first keeps sound from before the call out of the next recording. Clearing leaves
// the capacity, which bounds the recording outside headless runs.
void ClearMix() {
    SoundMixer::Instance().CatchUp();
    SoundMixer::Instance().Recorded().clear();
}

void RenderToNow() {
    SoundMixer::Instance().CatchUp();
}

void LoseBuffers() {
    SoundMixer::Instance().LoseAll();
}

std::vector<VoiceState> Voices() {
    SoundMixer& mixer = SoundMixer::Instance();
    // Done before locking, because rendering takes the mixer's lock itself.
    mixer.CatchUp();
    std::lock_guard lock(mixer.Mutex());
    std::vector<VoiceState> voices;
    for (const auto& v : mixer.VoicesLocked()) {
        const DWORD bytes = static_cast<DWORD>(v->data->size());
        // The upper 32 bits of position count whole frames, so frame 100 at 4 bytes a frame is
        // byte 400. The remainder taken below reports a cursor at the end as 0.
        const DWORD at = static_cast<DWORD>(v->position >> 32) * v->format.nBlockAlign;
        voices.push_back(VoiceState{v->format, bytes, v->playing, v->looping, v->volume, v->pan, v->frequency,
                                    bytes != 0 ? at % bytes : 0, v->plays, v->serial});
    }
    return voices;
}

uint64_t PlayCount() {
    return SoundMixer::Instance().PlayCount();
}

void ClearPlayCount() {
    SoundMixer::Instance().ClearPlayCount();
}

// The header says PCM whatever tag format carries; the other fields are copied unchecked.
bool WriteWaveFile(const std::string& path, const WAVEFORMATEX& format, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    auto put32 = [file](uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        std::fwrite(b, 1, 4, file);
    };
    auto put16 = [file](uint16_t v) {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        std::fwrite(b, 1, 2, file);
    };
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    std::fwrite("RIFF", 1, 4, file);
    // Counts everything after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the data and its padding. Five data bytes give 42, in a file of 50.
    put32(36 + size + (size & 1));
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(16);
    put16(WAVE_FORMAT_PCM);
    put16(format.nChannels);
    put32(format.nSamplesPerSec);
    put32(format.nAvgBytesPerSec);
    put16(format.nBlockAlign);
    put16(format.wBitsPerSample);
    std::fwrite("data", 1, 4, file);
    put32(size);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (size & 1)
        std::fputc(0, file);
    const bool ok = std::ferror(file) == 0;
    // The stream is closed even after a write error, and a failed final flush counts as failure
    // too.
    return std::fclose(file) == 0 && ok;
}

void Reset() {
    SoundMixer& mixer = SoundMixer::Instance();
    mixer.devicePresent = true;
    mixer.refuseCooperativeLevels = false;
    // Must precede the clear, since Record catches up and may still append to the recording.
    // Voices, output format and the open state are left alone.
    mixer.Record(false);
    mixer.Recorded().clear();
    mixer.ClearPlayCount();
}

}  // namespace host::sound
