/*
 * Turns an object's name into a small picture by painting a list of rectangles and ellipses.
 * DrawCatalogPicture looks the name up in three tables, makes a bordered card, has DrawShape paint
 * the list into a separate square and pastes that square into the middle. Shapes are painted in
 * list order and later ones cover earlier ones, so the order within a drawing matters as much as
 * the coordinates. DefaultCatalogPicture follows the same path with a fixed set of shapes and
 * needs no lookup.
 */
#include "tools/bmpmake/CatalogPictures.h"

#include <map>
#include <vector>

namespace bmpmake {

namespace {

using Shape = CatalogShape;

const Rgb kWood{150, 100, 55};
const Rgb kDarkWood{100, 64, 32};
const Rgb kWhite{245, 245, 240};
const Rgb kSteel{150, 155, 165};
const Rgb kInk{30, 30, 36};

// The table is built on the first call and lives until the program ends, so iterators into it stay
// valid between calls. In each drawing the back shapes come first: the clock's white ellipse lies
// 6 hundredths inside the dark one painted before it, which leaves a dark rim.
const std::map<std::string, std::vector<Shape>>& Drawings() {
    static const std::map<std::string, std::vector<Shape>> drawings = {
        {"Lamp",
         {{'e', 32, 86, 68, 96, kInk},
          {'r', 47, 34, 53, 90, kSteel},
          {'r', 28, 8, 72, 38, Rgb{250, 214, 90}},
          {'r', 34, 12, 66, 34, Rgb{255, 238, 150}}}},
        {"Clock",
         {{'e', 12, 8, 88, 92, kDarkWood},
          {'e', 18, 14, 82, 86, kWhite},
          {'r', 48, 22, 52, 52, kInk},
          {'r', 48, 48, 72, 52, kInk},
          {'e', 46, 46, 54, 54, Rgb{200, 40, 40}}}},
        {"Fridge",
         {{'r', 26, 4, 74, 96, kSteel},
          {'r', 28, 6, 72, 94, kWhite},
          {'r', 28, 36, 72, 39, kSteel},
          {'r', 64, 14, 68, 30, kInk},
          {'r', 64, 46, 68, 70, kInk}}},
        {"Snack",
         {{'e', 10, 40, 90, 80, Rgb{205, 160, 90}},
          {'e', 14, 36, 86, 66, Rgb{90, 170, 70}},
          {'e', 12, 26, 88, 60, Rgb{225, 185, 110}}}},
        {"DiningTable",
         {{'r', 8, 34, 92, 44, kWood},
          {'r', 8, 44, 92, 48, kDarkWood},
          {'r', 14, 48, 20, 92, kDarkWood},
          {'r', 80, 48, 86, 92, kDarkWood}}},
        {"Chair",
         {{'r', 26, 6, 36, 92, kDarkWood},
          {'r', 26, 8, 70, 16, kWood},
          {'r', 26, 52, 76, 60, kWood},
          {'r', 70, 60, 76, 92, kDarkWood},
          {'r', 34, 60, 40, 92, kDarkWood}}},
        {"Plate",
         {{'e', 8, 30, 92, 72, Rgb{200, 200, 205}},
          {'e', 12, 33, 88, 69, kWhite},
          {'e', 30, 42, 70, 60, Rgb{235, 235, 238}}}},
        {"DiceMachine",
         {{'r', 14, 10, 86, 94, Rgb{170, 40, 60}},
          {'r', 20, 16, 80, 50, Rgb{40, 40, 60}},
          {'r', 24, 24, 46, 46, kWhite},
          {'r', 54, 20, 76, 42, kWhite},
          {'e', 32, 32, 38, 38, kInk},
          {'e', 57, 23, 63, 29, kInk},
          {'e', 67, 33, 73, 39, kInk},
          {'e', 30, 62, 42, 74, Rgb{250, 220, 60}},
          {'e', 58, 62, 70, 74, Rgb{60, 200, 90}}}},
        {"RobotButler",
         {{'r', 30, 6, 70, 34, kSteel},
          {'e', 38, 14, 48, 24, Rgb{80, 200, 255}},
          {'e', 52, 14, 62, 24, Rgb{80, 200, 255}},
          {'r', 46, 34, 54, 40, kInk},
          {'r', 22, 40, 78, 80, kSteel},
          {'r', 30, 48, 70, 70, Rgb{110, 115, 125}},
          {'r', 12, 42, 22, 70, kSteel},
          {'r', 78, 42, 88, 70, kSteel},
          {'r', 30, 80, 42, 96, kInk},
          {'r', 58, 80, 70, 96, kInk}}},
        {"Door",
         {{'r', 24, 2, 76, 98, kDarkWood},
          {'r', 28, 6, 72, 98, kWood},
          {'r', 33, 12, 67, 46, kDarkWood},
          {'r', 33, 54, 67, 90, kDarkWood},
          {'e', 60, 48, 68, 56, Rgb{230, 200, 60}}}},
        {"Bench",
         {{'r', 6, 30, 94, 42, kWood},
          {'r', 6, 54, 94, 64, kWood},
          {'r', 6, 64, 94, 68, kDarkWood},
          {'r', 12, 42, 18, 92, kDarkWood},
          {'r', 82, 42, 88, 92, kDarkWood},
          {'r', 14, 68, 20, 92, kDarkWood},
          {'r', 80, 68, 86, 92, kDarkWood}}},
        // The single bed seen from its foot: the headboard behind its pillow.
        {"Bed",
         {{'r', 8, 18, 92, 62, kDarkWood},
          {'r', 10, 22, 90, 58, kWood},
          {'r', 10, 44, 90, 62, kWhite},
          {'r', 28, 38, 72, 50, kWhite},
          {'r', 28, 48, 72, 50, Rgb{215, 215, 210}},
          {'r', 8, 54, 92, 74, Rgb{90, 120, 190}},
          {'r', 6, 70, 94, 84, kDarkWood},
          {'r', 8, 84, 14, 94, kDarkWood},
          {'r', 86, 84, 92, 94, kDarkWood}}},
        {"Plant",
         {{'r', 36, 64, 64, 94, Rgb{180, 90, 50}},
          {'e', 22, 14, 62, 54, Rgb{60, 150, 60}},
          {'e', 40, 8, 80, 50, Rgb{80, 175, 70}},
          {'e', 30, 30, 70, 70, Rgb{50, 130, 55}}}},
        {"Toilet",
         {{'r', 30, 8, 70, 40, kWhite},
          {'r', 44, 10, 56, 14, kSteel},
          {'e', 22, 40, 78, 66, kWhite},
          {'e', 30, 44, 70, 60, Rgb{150, 200, 235}},
          {'r', 38, 62, 62, 94, Rgb{225, 225, 220}}}},
        {"Shower",
         {{'r', 14, 4, 86, 96, kSteel},
          {'r', 18, 8, 82, 90, Rgb{170, 215, 240}},
          {'e', 40, 10, 60, 20, kSteel},
          {'r', 20, 90, 80, 96, kWhite},
          {'e', 70, 48, 76, 56, Rgb{230, 200, 60}}}},
        {"Armchair",
         {{'r', 18, 10, 82, 60, Rgb{120, 70, 150}},
          {'r', 8, 36, 26, 84, Rgb{140, 85, 170}},
          {'r', 74, 36, 92, 84, Rgb{140, 85, 170}},
          {'r', 24, 56, 76, 74, Rgb{160, 105, 190}},
          {'r', 14, 84, 22, 94, kDarkWood},
          {'r', 78, 84, 86, 94, kDarkWood}}},
        {"Television",
         {{'r', 12, 10, 88, 66, kInk},
          {'r', 18, 16, 82, 60, Rgb{110, 180, 240}},
          {'e', 18, 40, 70, 80, Rgb{80, 170, 70}},
          {'r', 12, 60, 88, 66, kInk},
          {'r', 8, 66, 92, 94, kWood}}},
    };
    return drawings;
}

// Scales the box from hundredths to pixels, rounding down, with right and bottom exclusive. In a
// 36 pixel square the clock's hand from 48 to 52 covers 48 * 36 / 100 = 17 up to 18, a single
// column. A thinner shape can round to no pixels at all at small sizes.
void DrawShape(Image& image, const Shape& s) {
    const int32_t left = s.left * image.width / 100;
    const int32_t top = s.top * image.height / 100;
    const int32_t right = s.right * image.width / 100;
    const int32_t bottom = s.bottom * image.height / 100;
    // Any kind other than 'r' falls through to the ellipse.
    if (s.kind == 'r') {
        image.Fill(left, top, right, bottom, s.colour);
        return;
    }
    // Inside the ellipse through the box's edges: (dx / rx)^2 + (dy / ry)^2 <= 1, in integers.
    const int64_t rx = right - left;
    // Here rx and ry are the full width and height, and dx and dy are twice the distance from the
    // pixel's centre to the box's centre, which avoids halves. In a 4 by 4 box dx runs -3, -1, 1,
    // 3: the corner gives 144 + 144 = 288, above 256, and stays out, while its neighbour gives 144
    // + 16 = 160 and is painted. The products grow with the fourth power of the size, hence 64
    // bits.
    const int64_t ry = bottom - top;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const int64_t dx = 2 * (x - left) + 1 - rx;
            const int64_t dy = 2 * (y - top) + 1 - ry;
            if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry)
                image.Plot(x, y, s.colour);
        }
    }
}

// A pale card with a darker edge.
Image Card(int32_t width, int32_t height, Rgb paper) {
    Image image(width, height, paper);
    // The edge shade is taken from the paper colour and not from the pixel, so the corners,
    // written by both loops, do not darken twice. Width and height must be at least 1.
    for (int32_t x = 0; x < width; ++x) {
        image.At(x, 0) = Shade(paper, -60);
        image.At(x, height - 1) = Shade(paper, -60);
    }
    for (int32_t y = 0; y < height; ++y) {
        image.At(0, y) = Shade(paper, -60);
        image.At(width - 1, y) = Shade(paper, -60);
    }
    return image;
}

}  // namespace

// Searches this file's table first, then the ornaments, then the build pieces, so a name present
// in two tables gets the earlier drawing. Each iterator is compared with the end of the table it
// came from. On failure `out` is left untouched; on success the whole image is replaced, whatever
// size it had.
bool DrawCatalogPicture(const std::string& object, int32_t width, int32_t height, Image* out) {
    auto found = Drawings().find(object);
    if (found == Drawings().end()) {
        found = OrnamentDrawings().find(object);
        if (found == OrnamentDrawings().end()) {
            found = BuildPieceDrawings().find(object);
            if (found == BuildPieceDrawings().end())
                return false;
        }
    }
    *out = Card(width, height, Rgb{236, 240, 226});
    // The shapes keep their proportions: drawn in a square in the middle of the card.
    const int32_t side = (width < height ? width : height) - 4;
    // The 4 pixels taken off leave room for the card's edge, so both dimensions must exceed 4. A
    // 70 by 64 card gets a square of 60, pasted at (5, 2).
    Image square(side, side, kKey);
    for (const Shape& shape : found->second)
        DrawShape(square, shape);
    out->Paste(square, (width - side) / 2, (height - side) / 2);
    return true;
}

// Builds the ring by painting a full ellipse and then painting kKey over parts of it, which
// returns those pixels to the square's blank ground.
Image DefaultCatalogPicture(int32_t width, int32_t height) {
    Image image = Card(width, height, Rgb{200, 200, 200});
    // A question mark: a ring open at the lower left, a stem and a dot.
    const int32_t side = (width < height ? width : height) - 4;
    Image square(side, side, kKey);
    const Rgb ink{90, 90, 100};
    DrawShape(square, {'e', 28, 10, 72, 52, ink});
    DrawShape(square, {'e', 38, 20, 62, 42, kKey});
    // The gap must be cut before the stem is drawn: the two boxes overlap from 46 to 50 across and
    // 48 to 52 down, and cutting later would bite a corner out of the stem.
    DrawShape(square, {'r', 28, 31, 50, 52, kKey});
    DrawShape(square, {'r', 46, 48, 56, 70, ink});
    DrawShape(square, {'e', 44, 78, 58, 92, ink});
    image.Paste(square, (width - side) / 2, (height - side) / 2);
    return image;
}

}  // namespace bmpmake
