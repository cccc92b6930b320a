// The build panel's pictures of the wallpapers and the terrain tools: each shows what its choice does,
// so that the chooser reads without the ids.
#pragma once

#include <cstdint>

#include "tools/bmpmake/BmpImage.h"

namespace bmpmake {

// Draws the picture of choice `id` at `side` pixels square into `out`; false for an id that has none
// (another family of pictures draws it).
bool DrawToolChoicePicture(int32_t id, int32_t side, Image& out);

}  // namespace bmpmake
