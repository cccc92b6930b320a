// The interface look's bitmaps: the pictures the game registers with its control manager (button and
// check-box strips, sliders, scroll bar, dialog frame, spinner and combo arrows, list-box frame and
// rows, pie-menu centres). Each is written as UI/Look/<name>.bmp and named in the resource tables.
#pragma once

#include <string>
#include <vector>

#include "tools/bmpmake/BmpImage.h"

namespace bmpmake {

struct LookBitmap {
    std::string fileName;  // in UI/Look/
    Image image;
    bool indexed;  // written as 8-bit with a palette
};

std::vector<LookBitmap> MakeLookBitmaps();

}  // namespace bmpmake
