// The sample character file "adult.cmx" with its skeleton and skills, and the skills' frame files
// beside it: compressed "cfp" files, and one raw "bin" file.
#pragma once

#include <filesystem>
#include <string>

namespace charmake {

constexpr const char* kSampleCharacterFile = "adult.cmx";
// Steps of the compressed frames land this near every value.
constexpr float kFrameTolerance = 2e-4f;

// Writes into `folder` (made when missing). False with `error` set on failure.
bool WriteSampleCharacters(const std::filesystem::path& folder, std::string* error);

}  // namespace charmake
