// Why a sound file cannot be played, in words the player can act on.
#pragma once

#include <string>

// Empty when the file opens as an uncompressed wave file; else what is wrong with the path or the file.
std::string SoundFileProblem(const char* path);
