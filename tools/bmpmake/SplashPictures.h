// The splash pictures the game keeps inside the program: a house under a morning sky with the game's
// name (the first), and the same house at dusk with its windows lit (the second, after a second).
// "bmpmake program-bitmaps FILE.cpp" writes them, as 8-bit BMP files, into a source file of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bmpmake/BmpImage.h"

namespace bmpmake {

constexpr int32_t kSplashWidth = 400;
constexpr int32_t kSplashHeight = 240;

Image SplashPicture(bool dusk);
// The source file: each picture's BMP bytes and the table GetProgramBitmaps answers.
std::string ProgramBitmapsSource();

}  // namespace bmpmake
