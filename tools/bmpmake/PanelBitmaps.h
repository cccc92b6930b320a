// The control panel's placeholder bitmaps: every id the panels load, at the size and with the frames
// the panels expect (game/panels/PanelBitmapIds.h), each frame a bevelled block in its family's colour
// with the resource id written on it, magenta corners transparent. Written as UI/Panels/<id>.bmp and
// named by the resource table ResTables/Panels.rt, which bmpmake writes beside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bmpmake/BmpImage.h"

namespace bmpmake {

struct PanelBitmap {
    int32_t id;
    Image image;
};

std::vector<PanelBitmap> MakePanelBitmaps();
// The resource table of the bitmaps, their paths relative to the data folder.
std::string PanelResourceTable(const std::vector<PanelBitmap>& bitmaps);
// Draws a number in the 3 x 5 digit font, scaled, with its top-left corner at (x, y).
void DrawNumber(Image& image, int32_t x, int32_t y, int32_t number, int32_t scale, Rgb ink);
// The width the number takes at the scale.
int32_t NumberWidth(int32_t number, int32_t scale);
// The door tab's choices (240-247) and the window tab's (250-257): a wall with a door or a window in it
// (OpeningChoices.cpp). False for other ids.
bool DrawOpeningChoice(int32_t id, int32_t side, Image* out);

}  // namespace bmpmake
