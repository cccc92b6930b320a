// The control panel's bitmaps: every id the panels load, at the size and with the frames the panels
// expect (game/panels/PanelBitmapIds.h), each a picture of what its control does, drawn by one family
// of pictures per panel; magenta is transparent. Written as UI/Panels/<id>.bmp and named by the
// resource table ResTables/Panels.rt, which bmpmake writes beside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/panels/PanelBitmapIds.h"
#include "tools/bmpmake/BmpImage.h"

namespace bmpmake {

struct PanelBitmap {
    int32_t id;
    Image image;
};

// Every id the panels load, in order.
std::vector<int32_t> PanelBitmapIds();
// Their pictures; a missing one ends the program with a message naming it.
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

// The families of panel pictures: each draws the ids it knows at their size and answers false for others.
// The view control's buttons and fields (ViewControlPictures.cpp).
bool DrawViewControlPicture(const panelbmp::Size& size, Image* out);
// The build panel's buttons, tabs, chooser and the choices not drawn with the tools (BuildPanelPictures.cpp).
bool DrawBuildPanelPicture(const panelbmp::Size& size, Image* out);
// The buy catalogue's buttons (CatalogPanelPictures.cpp).
bool DrawCatalogPanelPicture(const panelbmp::Size& size, Image* out);
// The roster's portraits, plates and faces, the slots and the person-panel chooser (PeoplePictures.cpp).
bool DrawPeoplePicture(const panelbmp::Size& size, Image* out);
// The panels' backgrounds, the person panels' with their bars named (PanelBackgrounds.cpp).
bool DrawPanelBackground(const panelbmp::Size& size, Image* out);

}  // namespace bmpmake
