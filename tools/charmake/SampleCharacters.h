// The sample character file "adult.cmx" with its skeleton, suits and skills, beside it the suits'
// meshes and the skills' frame files (compressed "cfp" files, and one raw "bin" file), and the face
// texture in the textures folder.
#pragma once

#include <filesystem>
#include <string>

namespace charmake {

constexpr const char* kSampleCharacterFile = "adult.cmx";
// Steps of the compressed frames land this near every value.
constexpr float kFrameTolerance = 2e-4f;

// Writes into `folder` and `textures` (made when missing). False with `error` set on failure.
bool WriteSampleCharacters(const std::filesystem::path& folder, const std::filesystem::path& textures,
                           std::string* error);

}  // namespace charmake
