// The main game view's pictures: the zoom and rotate icons (4 frames each), the four mode icons
// (6 frames each) and the nine scrolling hands (2 frames of 64 x 64 each: hovering, then held). Each
// is written as UI/View/<name>.bmp and named in the resource tables. Placeholders: plain marks on key
// colour, each telling what it stands for by its shape.
#pragma once

#include <string>
#include <vector>

#include "tools/bmpmake/BmpImage.h"

namespace bmpmake {

struct ViewIcon {
    std::string fileName;  // in UI/View/
    Image image;
};

std::vector<ViewIcon> MakeViewIcons();

}  // namespace bmpmake
