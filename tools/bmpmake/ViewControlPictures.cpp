// The view control's pictures: the mode buttons (a person for live, a shopping bag for buy, a house for
// build, a gear for options), the turn and zoom buttons, the three wall buttons, the name plate and the
// plain fields the funds, the time and the family name are written on.
#include "tools/bmpmake/ButtonCells.h"
#include "tools/bmpmake/PanelBitmaps.h"
#include "tools/bmpmake/Shapes.h"

#include <cmath>

#include "resfile/base/MathConstants.h"

namespace bmpmake {

namespace {

const Rgb kWoodFace{204, 176, 118};
const Rgb kInk{48, 36, 20};
const Rgb kSkin{236, 196, 150};
const Rgb kShirt{70, 130, 190};
const Rgb kRoof{170, 60, 48};
const Rgb kWall{236, 226, 204};
const Rgb kBrick{176, 84, 60};
const Rgb kMortar{226, 210, 180};
const Rgb kField{246, 238, 214};

// The head's radius is a fifth of the height, and the body is a trapezium starting just below it.
// At height 30 the radius is 6 and the head is centred at top + 7; the shoulders are 12 wide at
// top + 15 and the hem 24 wide at top + 30.
void Person(Image& image, int32_t cx, int32_t top, int32_t height) {
    const int32_t head = height / 5;
    Disc(image, cx, top + head + 1, head, kSkin);
    Ring(image, cx, top + head + 1, head, head - 1, kInk);
    Polygon(image,
            {{cx - head * 2, top + height},
             {cx - head, top + 2 * head + 3},
             {cx + head, top + 2 * head + 3},
             {cx + head * 2, top + height}},
            kShirt);
}

// The handle is a ring centred on the bag's upper edge. The body must be drawn after it, to hide
// the lower half and leave a loop. At height 30 the body is 20 wide at its upper edge and 24 at
// the bottom, with the ring's radius at 6.
void Bag(Image& image, int32_t cx, int32_t top, int32_t height) {
    const int32_t w = height * 2 / 3;
    Ring(image, cx, top + height / 4, height / 5, height / 5 - 2, kInk);
    Polygon(image,
            {{cx - w / 2, top + height / 4},
             {cx + w / 2, top + height / 4},
             {cx + w / 2 + 2, top + height},
             {cx - w / 2 - 2, top + height}},
            Rgb{90, 160, 90});
    Text(image, cx, top + height / 4 + 1, "$", TextStyle{height * 2 / 3, true, Rgb{250, 246, 220}}, true);
}

// The roof takes the upper half and overhangs the walls by 3 pixels on either side. The outline
// comes last because the wall and door fills would paint over it.
void House(Image& image, int32_t cx, int32_t top, int32_t height) {
    const int32_t w = height * 3 / 4;
    Polygon(image, {{cx - w / 2 - 3, top + height / 2}, {cx, top}, {cx + w / 2 + 3, top + height / 2}}, kRoof);
    image.Fill(cx - w / 2, top + height / 2, cx + w / 2, top + height, kWall);
    image.Fill(cx - 3, top + height * 2 / 3, cx + 3, top + height, Rgb{120, 80, 40});
    Outline(image, cx - w / 2, top + height / 2, cx + w / 2, top + height, kInk);
}

void Gear(Image& image, int32_t cx, int32_t cy, int32_t radius) {
    const Rgb steel{120, 126, 140};
    for (int32_t tooth = 0; tooth < 8; ++tooth) {
        // The teeth are eight thick spokes, 45 degrees apart, drawn from the centre. The disc over
        // them hides their inner parts: with radius 12 it has radius 9, so about 3 pixels of tooth
        // stick out.
        const double a = tooth * kPi / 4;
        Line(image, cx, cy, cx + static_cast<int32_t>(std::lround(radius * std::cos(a))),
             cy + static_cast<int32_t>(std::lround(radius * std::sin(a))), 5, steel);
    }
    Disc(image, cx, cy, radius * 3 / 4, steel);
    // The hub is painted in the button's face colour to look like a hole, so it has to change
    // together with the colour Grid passes on.
    Disc(image, cx, cy, radius / 3, kWoodFace);
}

// An arc round (cx, cy) with an arrow head at its end; `clockwise` gives the way it turns.
void TurnArrow(Image& image, int32_t cx, int32_t cy, int32_t radius, bool clockwise) {
    const int dir = clockwise ? 1 : -1;
    // With y growing downwards, angles from 200 to 360 degrees run from the left over the top
    // (270) to the right, which is clockwise on the screen; `dir` = -1 mirrors x for the other
    // way. Small discs at 3-degree steps merge into one stroke: at radius 12 a step is only about
    // 0.6 pixels.
    for (int a = 200; a <= 360; a += 3) {
        const double r = a * kPi / 180.0;
        Disc(image, cx + dir * static_cast<int32_t>(std::lround(radius * std::cos(r))),
             cy + static_cast<int32_t>(std::lround(radius * std::sin(r))), 1, kInk);
    }
    // The arc ends level with the centre, on the right or, mirrored, on the left. It is heading
    // downwards there in both cases, so the same downward triangle serves both.
    const int32_t tipX = cx + dir * radius;
    Polygon(image, {{tipX - 5, cy - 1}, {tipX + 5, cy - 1}, {tipX, cy + 6}}, kInk);
    Disc(image, cx, cy + 3, 3, Rgb{170, 60, 48});
}

void Magnifier(Image& image, int32_t cx, int32_t cy, int32_t radius, bool plus) {
    Line(image, cx + radius - 1, cy + radius - 1, cx + radius + 6, cy + radius + 6, 4, Rgb{90, 60, 30});
    Disc(image, cx, cy, radius, Rgb{210, 230, 245});
    Ring(image, cx, cy, radius, radius - 2, kInk);
    // The horizontal bar alone is the minus sign; the upright one added below turns it into a
    // plus.
    Line(image, cx - radius / 2, cy, cx + radius / 2, cy, 2, kInk);
    if (plus)
        Line(image, cx, cy - radius / 2, cx, cy + radius / 2, 2, kInk);
}

// A piece of brick wall `rows` courses high standing on the ground line at `bottom`.
void Bricks(Image& image, int32_t left, int32_t right, int32_t bottom, int32_t rows) {
    const int32_t course = 5;
    // Mortar fills the whole piece first, and the bricks then leave a one-pixel line of it above
    // and to the left of themselves.
    image.Fill(left, bottom - rows * course, right, bottom, kMortar);
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t y = bottom - (row + 1) * course;
        // Odd courses start 4 pixels early to stagger the joints, and the clamps cut their bricks
        // to the piece. With left = 7 the second course starts at x = 3, and its first brick is
        // cut from 4..12 to 7..12.
        for (int32_t x = left + (row % 2 == 0 ? 0 : -4); x < right; x += 9)
            image.Fill(std::max(x + 1, left), y + 1, std::min(x + 9, right), y + course, kBrick);
    }
    image.Fill(left - 3, bottom, right + 3, bottom + 2, Rgb{90, 130, 60});
}

// The wall buttons: walls standing, walls cut away in front, walls down to a low course.
void WallIcon(Image& image, int32_t width, int32_t height, int32_t kind) {
    // Kind 0 is a full wall, 1 a wall of two courses, and any other value a full left half beside
    // a low right half. The count (bottom - 5) / 5 rounds down, which keeps at least five rows
    // clear at the top: height 38 gives bottom 32, 5 courses and a wall starting at row 7.
    const int32_t bottom = height - 6;
    const int32_t left = 7;
    const int32_t right = width - 7;
    if (kind == 0) {
        Bricks(image, left, right, bottom, (bottom - 5) / 5);
    } else if (kind == 1) {
        Bricks(image, left, right, bottom, 2);
    } else {
        Bricks(image, left, (left + right) / 2, bottom, (bottom - 5) / 5);
        Bricks(image, (left + right) / 2, right, bottom, 2);
    }
}

Image Grid(const panelbmp::Size& size, const IconDrawer& icon) {
    return ButtonStrip(size.width, size.height, GridButtonCells(size.columns), kWoodFace, icon);
}

// A plain recessed field for a text the panel writes on it.
Image Field(const panelbmp::Size& size) {
    Image image(size.width, size.height, kKey);
    BevelBox(image, 0, 0, size.width, size.height, kField, false);
    return image;
}

}  // namespace

// Returns true once `*out` holds the picture for size.id. For an id not handled here it returns
// false and leaves `*out` as it was.
bool DrawViewControlPicture(const panelbmp::Size& size, Image* out) {
    const int32_t id = size.id;
    switch (id) {
        case panelbmp::kLiveMode:
            *out = Grid(
                size, [](Image& i, int32_t l, int32_t t, int32_t w, int32_t h) { Person(i, l + w / 2, t + 3, h - 6); });
            return true;
        case panelbmp::kBuyMode:
            *out = Grid(size,
                        [](Image& i, int32_t l, int32_t t, int32_t w, int32_t h) { Bag(i, l + w / 2, t + 3, h - 6); });
            return true;
        case panelbmp::kBuildMode:
            *out = Grid(
                size, [](Image& i, int32_t l, int32_t t, int32_t w, int32_t h) { House(i, l + w / 2, t + 4, h - 8); });
            return true;
        case panelbmp::kOptionsMode:
            *out = Grid(size, [](Image& i, int32_t l, int32_t t, int32_t w, int32_t h) {
                Gear(i, l + w / 2, t + h / 2, h / 2 - 4);
            });
            return true;
        case panelbmp::kRotateUp:
        case panelbmp::kRotateDown: {
            // The left one turns the view one way, the right one the other.
            const bool clockwise = id == panelbmp::kRotateDown;
            *out = Grid(size, [clockwise](Image& i, int32_t l, int32_t t, int32_t w, int32_t h) {
                TurnArrow(i, l + w / 2, t + h / 2, h / 2 - 5, clockwise);
            });
            return true;
        }
        case panelbmp::kZoomIn:
        case panelbmp::kZoomOut: {
            const bool plus = id == panelbmp::kZoomIn;
            *out = Grid(size, [plus](Image& i, int32_t l, int32_t t, int32_t w, int32_t h) {
                // The handle reaches 6 pixels past the lens to the lower right, so the centre of
                // the whole figure lies 3 pixels from the lens centre. Moving the lens 3 pixels
                // left and up puts the figure in the middle.
                Magnifier(i, l + w / 2 - 3, t + h / 2 - 3, h / 2 - 5, plus);
            });
            return true;
        }
        case panelbmp::kWallsUp:
        case panelbmp::kWallsDown:
        case panelbmp::kCutaway: {
            // These numbers are the kinds WallIcon tells apart, so the two must change together.
            const int32_t kind = id == panelbmp::kWallsUp ? 0 : id == panelbmp::kWallsDown ? 1 : 2;
            *out = Grid(size, [kind](Image& i, int32_t, int32_t, int32_t w, int32_t h) { WallIcon(i, w, h, kind); });
            return true;
        }
        case panelbmp::kDecoration: {
            Image image(size.width, size.height, kKey);
            BevelBox(image, 0, 0, size.width, size.height, Rgb{120, 70, 40}, true);
            // The house's place is fixed but its width follows the plate's height, so a taller
            // plate brings the roof closer to the text at x = 25. A plate 34 high gives a house 20
            // high with its roof from x = 3 to 23.
            House(image, 13, 7, size.height - 14);
            Text(image, 25, (size.height - 16) / 2, "Tovis", TextStyle{16, true, Rgb{250, 232, 170}});
            *out = image;
            return true;
        }
        case panelbmp::kFundsLabel:
        case panelbmp::kTimeLabel:
        case panelbmp::kFamilyLabel:
            *out = Field(size);
            return true;
        default:
            return false;
    }
}

}  // namespace bmpmake
