// The multimedia system's one-call sound: a wave file played through the host's mixer by name. The
// behaviour editor's animation browser plays the sounds its preview people's skills ask for this way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/DirectSound.h"
#include "host/Win32Types.h"

// The flags used here; the others are accepted and ignored.
constexpr DWORD SND_SYNC = 0x00000000;       // returns once the sound has played
constexpr DWORD SND_ASYNC = 0x00000001;      // returns at once, the sound playing on
constexpr DWORD SND_NODEFAULT = 0x00000002;  // no default sound in place of a missing one (never played here)
constexpr DWORD SND_LOOP = 0x00000008;       // repeats until the next call; with SND_ASYNC
constexpr DWORD SND_FILENAME = 0x00020000;   // the sound is a file's path

// Plays the PCM wave file (8 or 16 bits, 1 or 2 channels) at the game path `sound`, replacing the sound
// this call played before; null stops it. FALSE, with nothing playing, for a sound that is not a file
// name, a missing file or one that is not such a wave. Without an audio device the call succeeds in
// silence.
BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);

namespace host::sound {

// The wave data of a file as PlaySoundA reads it: its format and sample bytes. False, naming the file
// and the reason in `error`, when it is missing, truncated or not a playable PCM wave.
bool ReadWaveFile(const char* path, WAVEFORMATEX* format, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace host::sound
