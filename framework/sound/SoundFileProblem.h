// Why a sound file cannot be played, in words the player can act on.
#pragma once

#include <cstdint>
#include <string>

// Empty when the file opens as an uncompressed wave file; else what is wrong with the path or the file.
std::string SoundFileProblem(const char* path);

// A wave file whose data chunk says more bytes than the file holds after it (a cut copy) plays what it
// holds: this says so, naming the file, once a run for each file (a looping stream reopens it often).
void ReportWaveCutShort(const char* path, uint32_t stored, uint32_t held);
