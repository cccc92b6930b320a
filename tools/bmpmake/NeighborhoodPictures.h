// The neighbourhood's pictures: the street (800 x 600) with every region of the neighbourhood window
// drawn as a lot, houses numbered (an empty lot its number on a sign, the cottage smaller), the quit sign
// crossed; and each region's highlights, the lot in a brighter colour (a lived-in house's second
// highlight in gold), drawn where the window places them so that a highlight lies over its lot. Magenta
// outside the lot is transparent.
#pragma once

#include <vector>

#include "tools/bmpmake/PanelBitmaps.h"

namespace bmpmake {

std::vector<PanelBitmap> MakeNeighborhoodPictures();

}  // namespace bmpmake
