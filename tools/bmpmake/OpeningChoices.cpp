/*
 * Draws the square pictures for the door and window choices, telling the two apart by id range
 * alone. DrawOpeningChoice checks the id and hands it to OpeningPicture, which turns it into an
 * index from 0 to 7 that tints the wall and the door or glass. Shapes are painted from back to
 * front, so later fills must stay later.
 */
#include "tools/bmpmake/PanelBitmaps.h"

namespace bmpmake {

namespace {

constexpr int32_t kFirstDoorChoice = 240;
constexpr int32_t kFirstWindowChoice = 250;
constexpr int32_t kOpeningChoices = 8;

// A wall of the choice's own shade with a door or a window in it.
Image OpeningPicture(int32_t id, int32_t side, bool window) {
    const int32_t index = id - (window ? kFirstWindowChoice : kFirstDoorChoice);
    // The index gives weights from 0 to 224 in steps of 32, so neighbouring choices differ in
    // shade.
    const Rgb wall = Mix(Rgb{196, 180, 150}, Rgb{150, 160, 190}, index * 32);
    Image image(side, side, wall);
    for (int32_t x = 0; x < side; ++x) {
        image.At(x, 0) = Shade(wall, -70);
        image.At(x, side - 1) = Shade(wall, -70);
    }
    for (int32_t y = 0; y < side; ++y) {
        image.At(0, y) = Shade(wall, -70);
        image.At(side - 1, y) = Shade(wall, -70);
    }
    const Rgb frame{245, 245, 240};
    if (window) {
        const int32_t left = side / 4;
        const int32_t right = side - side / 4;
        const int32_t top = side / 5;
        const int32_t bottom = side - side / 4;
        // The frame is a full rectangle that the glass then covers, leaving a 2 pixel rim. For a
        // side of 60 the glass spans 15 to 45 across and 12 to 45 down. The sill needs a side of
        // at least 20 to fit.
        image.Fill(left - 2, top - 2, right + 2, bottom + 2, frame);
        const Rgb glass = Mix(Rgb{150, 200, 235}, Rgb{120, 170, 220}, index * 32);
        image.Fill(left, top, right, bottom, glass);
        image.Fill((left + right) / 2 - 1, top, (left + right) / 2 + 1, bottom, frame);
        image.Fill(left, (top + bottom) / 2 - 1, right, (top + bottom) / 2 + 1, frame);
        image.Fill(left - 4, bottom + 2, right + 4, bottom + 5, Shade(frame, -30));
    } else {
        const int32_t left = side / 3;
        const int32_t right = side - side / 3;
        const int32_t top = side / 6;
        // Stops short of the last row, so the wall's dark bottom edge stays visible under the
        // door.
        image.Fill(left - 2, top - 2, right + 2, side - 1, frame);
        const Rgb panel = Mix(Rgb{150, 100, 55}, Rgb{235, 235, 228}, index * 36);
        image.Fill(left, top, right, side - 1, panel);
        image.Fill(left + 3, top + 3, right - 3, top + (side - top) / 2 - 2, Shade(panel, -25));
        image.Fill(left + 3, top + (side - top) / 2 + 2, right - 3, side - 5, Shade(panel, -25));
        image.Fill(right - 6, top + (side - top) / 2 - 1, right - 3, top + (side - top) / 2 + 2, Rgb{230, 190, 70});
    }
    return image;
}

}  // namespace

// Accepts 240 to 247 for doors and 250 to 257 for windows. For other ids, 248 and 249 included, it
// returns false and leaves *out untouched.
bool DrawOpeningChoice(int32_t id, int32_t side, Image* out) {
    const bool door = id >= kFirstDoorChoice && id < kFirstDoorChoice + kOpeningChoices;
    const bool window = id >= kFirstWindowChoice && id < kFirstWindowChoice + kOpeningChoices;
    if (!door && !window)
        return false;
    *out = OpeningPicture(id, side, window);
    return true;
}

}  // namespace bmpmake
