/*
 * Opens one SDL playback device whose callback renders the mixer's output, and closes it again. A
 * zero device id means closed: opening twice succeeds but ignores the second format, and closing
 * twice does nothing.
 */
#include "host/src/sdl/SdlAudio.h"

#include <SDL.h>

#include "host/src/sound/SoundMixer.h"

namespace host::detail {

namespace {

SDL_AudioDeviceID gDevice = 0;
uint32_t gBlockAlign = 4;

// SDL's audio thread: the mixer copies its voices out under a short lock and mixes without it.
void PullMix(void* /*user*/, Uint8* stream, int length) {
    SoundMixer::Instance().Render(stream, static_cast<uint32_t>(length) / gBlockAlign);
}

}  // namespace

bool OpenSdlAudio(const WAVEFORMATEX& format) {
    if (gDevice != 0)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(format.nSamplesPerSec);
    wanted.format = format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(format.nChannels);
    wanted.samples = 1024;
    wanted.callback = PullMix;
    // Set before the device opens, as the callback divides by it: 4096 bytes at 4 a frame ask the
    // mixer for 1024 frames.
    gBlockAlign = format.nBlockAlign != 0 ? format.nBlockAlign : 4;
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (gDevice == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback gets its first request for sound only after this.
    SDL_PauseAudioDevice(gDevice, 0);
    return true;
}

void CloseSdlAudio() {
    if (gDevice == 0)
        return;
    SDL_CloseAudioDevice(gDevice);
    gDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace host::detail
