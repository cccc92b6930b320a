/*
 * Plays one WAV file at a time through the shared mixer. PlaySoundA first removes the voice of the
 * previous call, then parses the new file into memory, checks that it is plain PCM and hands the
 * mixer a voice that owns the samples. That voice is the only state kept between calls, so a
 * finished sound stays in the mixer's list, not playing, until the next call removes it. A call
 * without SND_ASYNC sleeps for the length of the sound.
 */
#include "host/PlaySound.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "host/Files.h"
#include "host/Time.h"
#include "host/src/sound/SoundMixer.h"

namespace {

using host::detail::MixVoice;
using host::detail::SoundMixer;

// The voice of the last PlaySoundA call; replaced by the next.
std::shared_ptr<MixVoice>& CurrentVoice() {
    static std::shared_ptr<MixVoice> voice;
    return voice;
}

// Little-endian. Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24
// would not fit a signed int.
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool Fail(std::string* error, const char* path, const char* reason) {
    if (error != nullptr)
        *error = std::string(path) + ": " + reason;
    return false;
}

// Harmless when nothing was played or the mixer has already dropped the voice, as removal only
// compares pointers.
void StopCurrent() {
    std::shared_ptr<MixVoice>& voice = CurrentVoice();
    if (voice != nullptr)
        SoundMixer::Instance().RemoveVoice(voice.get());
    voice.reset();
}

}  // namespace

namespace host::sound {

// Fills bytes only on success, but format may already be overwritten when a later check fails. The
// first data chunk ends the search.
bool ReadWaveFile(const char* path, WAVEFORMATEX* format, std::vector<uint8_t>* bytes, std::string* error) {
    std::ifstream in(host::ResolvePath(path), std::ios::binary);
    if (!in)
        return Fail(error, path, "the file could not be opened");
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return Fail(error, path, "not a RIFF WAVE file");
    bool haveFormat = false;
    size_t at = 12;
    // Chunks are walked inside the file's bytes only, whatever their sizes claim.
    while (file.size() - at >= 8) {
        const uint8_t* chunk = file.data() + at;
        const uint32_t size = Read32(chunk + 4);
        const size_t body = at + 8;
        // Compared by subtraction, because adding a huge size to body could wrap where size_t has
        // 32 bits.
        if (size > file.size() - body)
            return Fail(error, path, "a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                return Fail(error, path, "the format chunk is too short");
            const uint8_t* f = file.data() + body;
            *format =
                WAVEFORMATEX{Read16(f), Read16(f + 2), Read32(f + 4), Read32(f + 8), Read16(f + 12), Read16(f + 14), 0};
            // The block align test also rules out zero, which the divisions by nBlockAlign here
            // and in PlaySoundA rely on.
            if (format->wFormatTag != WAVE_FORMAT_PCM ||
                (format->wBitsPerSample != 8 && format->wBitsPerSample != 16) ||
                (format->nChannels != 1 && format->nChannels != 2) || format->nSamplesPerSec < DSBFREQUENCY_MIN ||
                format->nSamplesPerSec > DSBFREQUENCY_MAX ||
                format->nBlockAlign != format->nChannels * format->wBitsPerSample / 8)
                return Fail(error, path, "not 8- or 16-bit PCM in one or two channels");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return Fail(error, path, "the data comes before the format");
            // Drops a trailing partial frame: 1003 bytes of 16-bit stereo, 4 bytes a frame, become
            // 1000.
            const size_t whole = size - size % format->nBlockAlign;
            bytes->assign(file.begin() + static_cast<std::ptrdiff_t>(body),
                          file.begin() + static_cast<std::ptrdiff_t>(body + whole));
            return true;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte. If the file ends
        // without that byte, at lands one past the end, and the unsigned subtraction in the loop
        // condition would wrap without the check below.
        at = body + size + (size & 1);
        if (at > file.size())
            break;
    }
    return Fail(error, path, haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace host::sound

BOOL PlaySoundA(const char* sound, HMODULE /*module*/, DWORD flags) {
    // Comes before any check, so the old sound stops even if this call then fails; a null name
    // does nothing more.
    StopCurrent();
    if (sound == nullptr)
        return TRUE;
    if ((flags & SND_FILENAME) == 0)
        return FALSE;
    WAVEFORMATEX format{};
    auto data = std::make_shared<std::vector<uint8_t>>();
    if (!host::sound::ReadWaveFile(sound, &format, data.get(), nullptr) || data->empty())
        return FALSE;
    SoundMixer& mixer = SoundMixer::Instance();
    // No audio device: silence, not failure.
    if (!mixer.Open())
        return TRUE;
    // Time that has already passed is rendered before the voice joins, or the sound would start in
    // the past.
    mixer.CatchUp();
    auto voice = std::make_shared<MixVoice>();
    voice->data = std::move(data);
    voice->format = format;
    voice->frequency = format.nSamplesPerSec;
    voice->playing = true;
    // A loop needs SND_ASYNC too; a waiting call plays once, matching the single length slept
    // below.
    voice->looping = (flags & SND_ASYNC) != 0 && (flags & SND_LOOP) != 0;
    voice->plays = 1;
    mixer.AddVoice(voice);
    mixer.CountPlay();
    CurrentVoice() = voice;
    if ((flags & SND_ASYNC) == 0) {
        const uint64_t frames = voice->data->size() / format.nBlockAlign;
        // Rounds up to whole milliseconds: 1000 frames at 22050 Hz last 45.4 ms and sleep 46.
        Sleep(static_cast<DWORD>((frames * 1000 + format.nSamplesPerSec - 1) / format.nSamplesPerSec));
    }
    return TRUE;
}
