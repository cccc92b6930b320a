// The game's sound effects, synthesised: waves made to be told apart by ear (a clock's tick, a bell, a
// cash register with its coins, a refusal buzz, a switch, footsteps, an explosion, a jackhammer).
// Each is rendered in mono 16-bit at 22050 Hz and stored in a format of its own: most as rendered,
// the tick in 8-bit mono at 11025 Hz, the cash register in 16-bit stereo and long enough (over
// 256 KB) that the game streams it. Rendering is deterministic, so every build writes the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr int32_t kSoundSampleRate = 22050;

struct SoundEffect {
    const char* fileName;  // the name the game asks the sound pool for
    const char* what;
    // The format of the file.
    uint32_t sampleRate = kSoundSampleRate;
    uint16_t bitsPerSample = 16;
    uint16_t channels = 1;
};

// Every effect the shell's "Sounds/" folder holds.
const std::vector<SoundEffect>& SoundEffects();
// The samples of one effect by file name; empty for an unknown name. Starts and ends on silence, so
// it never clicks when started or cut.
std::vector<int16_t> RenderSoundEffect(const std::string& fileName);
// Writes the samples as a mono 16-bit PCM wave file through the game's wave routines, replacing the
// file whole or not at all. False, with `error` naming the file and the reason, when it cannot.
bool WriteWaveFile(const std::filesystem::path& path, const std::vector<int16_t>& samples, int32_t sampleRate,
                   std::string* error);
// The effect's rendered samples in its stored format: halved in rate by averaging pairs, narrowed to
// unsigned 8-bit, or spread to stereo by a pan that moves from left to right over the sound.
std::vector<uint8_t> StoredSamples(const SoundEffect& effect, const std::vector<int16_t>& samples);
// Writes the effect, rendered, in its stored format; as WriteWaveFile otherwise.
bool WriteSoundEffectFile(const std::filesystem::path& path, const SoundEffect& effect, std::string* error);
// The interface's three sounds (a button pressed, a button released, an error), which the game loads
// from "Res\Sound\Shared\Sys\", and the samples of one of them by file name (empty for another name).
const std::vector<SoundEffect>& InterfaceSounds();
std::vector<int16_t> RenderInterfaceSound(const std::string& fileName);
