// The build panel's pictures: undo and redo, the twelve tabs (each a picture of its tool: terrain,
// garden pieces, floors, walls, doors, windows, wallpaper and the hand that moves and sells; the tabs
// that offer no tool are left plain), the chooser's arrows, caption strip and cell frames, and the
// choices of the tabs not drawn elsewhere (the garden pieces; plain swatches for the tabs without a tool).
#include <algorithm>
#include <cstdlib>

#include "tools/bmpmake/ButtonCells.h"
#include "tools/bmpmake/CatalogPictures.h"
#include "tools/bmpmake/PanelBitmaps.h"
#include "tools/bmpmake/Shapes.h"

namespace bmpmake {

namespace {

// Also used by UndoPicture to wipe out part of a ring, so it must stay the face colour of the undo
// and redo buttons.
const Rgb kTabFace{150, 172, 210};
const Rgb kInk{30, 30, 40};
const Rgb kGrass{96, 150, 70};
const Rgb kEarth{130, 92, 56};
const Rgb kBrick{176, 84, 60};
const Rgb kMortar{226, 210, 180};
const Rgb kWood{150, 100, 55};
const Rgb kGlass{170, 210, 240};
const Rgb kSkin{236, 196, 150};

// The tabs' pictures in tab order; kNone leaves a tab that offers no tool plain.
enum class TabIcon { kTerrain, kGarden, kNone, kFloor, kWall, kDoor, kWindow, kWallpaper, kHand };
// Indexed by the picture's id less kFirstTab, so the order here is the order of the tabs. The same
// table decides at the end of DrawBuildPanelPicture which tabs get plain choices.
constexpr TabIcon kTabIcons[12] = {TabIcon::kTerrain, TabIcon::kGarden, TabIcon::kNone,   TabIcon::kFloor,
                                   TabIcon::kWall,    TabIcon::kDoor,   TabIcon::kWindow, TabIcon::kWallpaper,
                                   TabIcon::kNone,    TabIcon::kNone,   TabIcon::kNone,   TabIcon::kHand};

// The garden pieces of the second tab, by the catalogue drawings' names.
const char* const kGardenPieces[4] = {"GardenHedge", "PicketFence", "SteppingStone", "FlowerBed"};

// Draws each finger, the thumb and the palm twice, first larger in the outline colour and then
// smaller in skin, which leaves a dark rim.
void Hand(Image& image, int32_t cx, int32_t cy, int32_t size) {
    const Rgb outline{110, 70, 40};
    // The four fingers are spread over the width `size`; with size 14 they stand at cx - 7, cx -
    // 3, cx + 2 and cx + 7. The first and last are 4 pixels shorter.
    for (int32_t finger = 0; finger < 4; ++finger) {
        const int32_t x = cx - size / 2 + finger * size / 3;
        Line(image, x, cy - size + (finger == 0 || finger == 3 ? 4 : 0), x, cy, size / 4 + 2, outline);
        Line(image, x, cy - size + 1 + (finger == 0 || finger == 3 ? 4 : 0), x, cy, size / 4, kSkin);
    }
    Line(image, cx - size, cy - 2, cx - size / 2, cy + size / 3, size / 4 + 2, outline);
    Line(image, cx - size + 1, cy - 2, cx - size / 2, cy + size / 3, size / 4, kSkin);
    // Drawn last, so that the palm covers the lower ends of the fingers and their outlines.
    Disc(image, cx, cy + size / 3, size * 2 / 3 + 1, outline);
    Disc(image, cx, cy + size / 3, size * 2 / 3, kSkin);
}

// Draws one tab's picture on a cell of w by h. Many of the heights are fixed pixel values, so a
// different cell size needs these numbers looked at again. Within each case later shapes cover
// earlier ones, so the order of the calls matters.
void TabPicture(Image& i, int32_t w, int32_t h, TabIcon icon) {
    const int32_t cx = w / 2;
    switch (icon) {
        case TabIcon::kTerrain:
            // Draws the hill one column at a time. Its top is at 18 in the middle and drops one
            // pixel for every two sideways, for example 23 at 10 pixels from the middle, until it
            // is level at 30 from 24 pixels out. Each column is 3 pixels of grass over earth.
            for (int32_t x = 5; x < w - 5; ++x) {
                const int32_t top = 30 - std::max(0, 12 - std::abs(x - cx) / 2);
                i.Fill(x, top, x + 1, top + 3, kGrass);
                i.Fill(x, top + 3, x + 1, h - 7, kEarth);
            }
            // An arrow pointing up from the hilltop: the head first, then its stem.
            Polygon(i, {{cx - 5, 12}, {cx + 5, 12}, {cx, 5}}, kInk);
            i.Fill(cx - 1, 12, cx + 1, 18, kInk);
            break;
        case TabIcon::kGarden:
            i.Fill(cx - 2, 24, cx + 2, 40, kWood);
            Disc(i, cx, 19, 11, Rgb{70, 140, 60});
            Disc(i, cx - 4, 16, 4, Rgb{100, 170, 80});
            i.Fill(8, 40, w - 8, 43, kGrass);
            break;
        case TabIcon::kFloor:
            // Sixteen tiles seen at an angle. A step in col moves right and down, a step in row
            // left and down, each by 5 pixels across and about 3.5 down. The division comes after
            // the multiplication, so sums of 1 and 2 give 3 and 7 and the halves do not add up to
            // a drift.
            for (int32_t row = 0; row < 4; ++row) {
                for (int32_t col = 0; col < 4; ++col) {
                    const int32_t x = cx + (col - row) * 5;
                    const int32_t y = 12 + (col + row) * 7 / 2;
                    Polygon(i, {{x, y}, {x + 5, y + 3}, {x, y + 7}, {x - 5, y + 3}},
                            (row + col) % 2 == 0 ? Rgb{60, 140, 140} : Rgb{236, 226, 204});
                }
            }
            break;
        case TabIcon::kWall:
            // The mortar is laid over the whole wall first; what the bricks leave uncovered shows
            // as the joints.
            i.Fill(8, 10, w - 8, h - 10, kMortar);
            for (int32_t row = 0; row * 6 + 10 < h - 10; ++row) {
                // Odd rows start 5 pixels, half a brick, further left. The max and min in the fill
                // cut the bricks at the wall's sides. Each brick is 9 pixels wide in a step of 10
                // and 5 high in a row of 6.
                for (int32_t x = 8 + (row % 2 == 0 ? 0 : -5); x < w - 8; x += 10)
                    i.Fill(std::max(x + 1, 8), 10 + row * 6 + 1, std::min(x + 10, w - 8), 10 + row * 6 + 6, kBrick);
            }
            break;
        case TabIcon::kDoor:
            // The leaf is drawn 2 pixels inside the frame at the sides and top, but both end at h
            // - 6, so there is no frame along the floor.
            i.Fill(cx - 11, 7, cx + 11, h - 6, Rgb{245, 245, 240});
            i.Fill(cx - 9, 9, cx + 9, h - 6, kWood);
            Outline(i, cx - 7, 12, cx + 7, 24, Rgb{110, 70, 36});
            Outline(i, cx - 7, 27, cx + 7, h - 9, Rgb{110, 70, 36});
            Disc(i, cx + 5, 26, 2, Rgb{230, 190, 70});
            break;
        case TabIcon::kWindow:
            // The frame, then the glass inside it, then the two bars across the glass, and last a
            // sill 2 pixels wider than the frame on each side.
            i.Fill(cx - 14, 10, cx + 14, 36, Rgb{245, 245, 240});
            i.Fill(cx - 12, 12, cx + 12, 34, kGlass);
            i.Fill(cx - 1, 12, cx + 1, 34, Rgb{245, 245, 240});
            i.Fill(cx - 12, 22, cx + 12, 24, Rgb{245, 245, 240});
            i.Fill(cx - 16, 36, cx + 16, 39, Rgb{200, 200, 196});
            break;
        case TabIcon::kWallpaper:
            // Dividing by 4 before adding gives checks of 4 by 4 pixels.
            for (int32_t y = 8; y < h - 8; ++y) {
                for (int32_t x = cx - 12; x < cx + 8; ++x)
                    i.Plot(x, y, (x / 4 + y / 4) % 2 == 0 ? Rgb{200, 90, 120} : Rgb{246, 226, 200});
            }
            // The rolled-up end: a disc with a ring for the top of the roll, then a strip that
            // covers the lower half of both and the last three columns of the pattern.
            Disc(i, cx + 10, 11, 5, Rgb{246, 226, 200});
            Ring(i, cx + 10, 11, 5, 4, kInk);
            i.Fill(cx + 5, 11, cx + 15, h - 8, Rgb{246, 226, 200});
            Outline(i, cx + 5, 11, cx + 15, h - 8, kInk);
            break;
        case TabIcon::kHand:
            Hand(i, cx + 2, h / 2 + 2, 14);
            break;
        // Nothing is drawn, so the button keeps its bare face.
        case TabIcon::kNone:
            break;
    }
}

// Undo turns back to the left, redo forward to the right: a hooked arrow over the word.
void UndoPicture(Image& i, int32_t w, int32_t h, bool redo) {
    const int32_t cx = w / 2;
    // Mirrors the arrowhead: its base stands 1 pixel from the middle and its tip 8, to the right
    // for redo and to the left for undo.
    const int32_t dir = redo ? 1 : -1;
    Ring(i, cx, 16, 7, 4, kInk);
    // Wipes the upper quarter of the ring on the side away from the arrowhead, which turns the
    // ring into a hook. It paints with kTabFace, the face colour given to ButtonStrip for these
    // buttons; another colour would show as a patch.
    i.Fill(redo ? cx - 8 : cx, 8, redo ? cx : cx + 8, 17, kTabFace);
    Polygon(i, {{cx + dir * 1, 5}, {cx + dir * 1, 17}, {cx + dir * 8, 11}}, kInk);
    UpwardText(i, cx, h / 2 + 14, redo ? "Redo" : "Undo", TextStyle{11, true, kInk});
}

Image Arrow(const panelbmp::Size& size, bool forward) {
    return ButtonStrip(size.width, size.height, PushCells(), Rgb{200, 200, 190},
                       [forward](Image& i, int32_t, int32_t, int32_t w, int32_t h) {
                           // The sign d mirrors the triangle about the middle. With w = 20 the
                           // forward arrow has its base at 6 and its tip at 15, the backward one
                           // its base at 14 and its tip at 5.
                           const int32_t cx = w / 2;
                           const int32_t d = forward ? 1 : -1;
                           Polygon(i, {{cx - d * 4, h / 2 - 6}, {cx - d * 4, h / 2 + 6}, {cx + d * 5, h / 2}}, kInk);
                       });
}

// A plain swatch: a tab without a tool has nothing to choose.
Image PlainChoice(int32_t side) {
    Image image(side, side, Rgb{214, 214, 206});
    Outline(image, 0, 0, side, side, Rgb{150, 150, 144});
    return image;
}

}  // namespace

// Picks the drawing by the id of the picture and returns true once `out` is filled. An id that
// belongs to none of the groups returns false and leaves `out` as it was, so the caller can tell
// that the picture is not one of these.
bool DrawBuildPanelPicture(const panelbmp::Size& size, Image* out) {
    const int32_t id = size.id;
    if (id == panelbmp::kUndo || id == panelbmp::kRedo) {
        const bool redo = id == panelbmp::kRedo;
        *out = ButtonStrip(size.width, size.height, PushCells(), kTabFace,
                           [redo](Image& i, int32_t, int32_t, int32_t w, int32_t h) { UndoPicture(i, w, h, redo); });
        return true;
    }
    // The range check also guards the lookup in kTabIcons, which has exactly 12 entries.
    if (id >= panelbmp::kFirstTab && id < panelbmp::kFirstTab + 12) {
        const TabIcon icon = kTabIcons[id - panelbmp::kFirstTab];
        *out = ButtonStrip(size.width, size.height, ToggleCells(), kTabFace,
                           [icon](Image& i, int32_t, int32_t, int32_t w, int32_t h) { TabPicture(i, w, h, icon); });
        return true;
    }
    if (id == panelbmp::kChooserBack || id == panelbmp::kChooserForward) {
        *out = Arrow(size, id == panelbmp::kChooserForward);
        return true;
    }
    // The drawing function is empty, so the strip holds nothing but the button cells themselves.
    if (id == panelbmp::kChooserCaption) {
        *out = ButtonStrip(size.width, size.height, PushCells(), Rgb{226, 222, 206},
                           [](Image&, int32_t, int32_t, int32_t, int32_t) {});
        return true;
    }
    if (id == panelbmp::kChooserCell) {
        // Drawn without a key colour: the corners take the panel's shade.
        Image cells = ButtonStrip(size.width, size.height, ToggleCells(), Rgb{196, 196, 188},
                                  [](Image&, int32_t, int32_t, int32_t, int32_t) {});
        // Without this step the key-coloured pixels would show as magenta. It goes over the whole
        // strip, so it changes each pixel that equals kKey, wherever it lies.
        for (Rgb& p : cells.pixels) {
            if (p == kKey)
                p = Rgb{52, 60, 84};
        }
        *out = cells;
        return true;
    }
    // Tab 1 is the garden tab, as in kTabIcons. Its count must not exceed the four names in
    // kGardenPieces, which the id indexes below.
    const panelbmp::TabChoices& garden = panelbmp::kTabChoices[1];
    if (id >= garden.first && id < garden.first + garden.count) {
        // The result is passed on, so a failure to draw the named piece also comes back as false.
        return DrawCatalogPicture(kGardenPieces[id - garden.first], size.width, size.height, out);
    }
    for (int32_t tab = 0; tab < 12; ++tab) {
        const panelbmp::TabChoices& choices = panelbmp::kTabChoices[tab];
        // Only the tabs marked kNone, which are 2, 8, 9 and 10, get swatches here. A choice of a
        // tab that has a tool, other than the garden, falls through to false. The swatch is square
        // and takes its side from the width alone.
        if (kTabIcons[tab] == TabIcon::kNone && id >= choices.first && id < choices.first + choices.count) {
            *out = PlainChoice(size.width);
            return true;
        }
    }
    return false;
}

}  // namespace bmpmake
