/*
 * Draws square pictures for two ranges of ids, 230 to 237 for wallpapers and 200 to 202 for
 * terrain tools. DrawToolChoicePicture picks the family from the id: a wallpaper is computed pixel
 * by pixel from its coordinates, a terrain picture is a ground profile with an arrow or bar drawn
 * over it. The border goes on last so that the picture cannot cover it. Pattern sizes and arrow
 * rows are fixed pixel counts and do not scale with the side.
 */
#include "tools/bmpmake/ToolChoicePictures.h"

#include <cstdlib>

namespace bmpmake {

namespace {

// The wallpaper choices start here, one per wallpaper from 1; the terrain tools' three start at 200.
constexpr int32_t kFirstWallpaperChoice = 230;
constexpr int32_t kWallpaperChoices = 8;
constexpr int32_t kFirstTerrainChoice = 200;
constexpr int32_t kTerrainChoices = 3;

const Rgb kPlaster{226, 218, 200};
const Rgb kSand{214, 190, 140};
const Rgb kBrick{168, 72, 52};
const Rgb kTeal{60, 140, 140};
const Rgb kWood{140, 94, 54};
const Rgb kViolet{120, 80, 150};
const Rgb kOrange{224, 130, 50};
const Rgb kHedge{70, 130, 60};
const Rgb kGrass{96, 150, 70};
const Rgb kEarth{120, 86, 52};
const Rgb kSky{200, 220, 236};
const Rgb kArrow{30, 28, 24};

// The colour of wallpaper `paper` at (x, y) of a swatch, as the wall sprites paint it.
Rgb PaperAt(int32_t paper, int32_t x, int32_t y) {
    switch (paper) {
        case 1:
            return (x % 10) < 3 ? kOrange : kSand;
        case 2: {
            const int32_t row = y / 7;
            // Odd brick rows move their upright joints by half a brick: at y = 8 a joint falls at
            // x = 7, since (7 + 7) % 14 is 0, while at y = 1 it falls at x = 0.
            const int32_t shift = (row & 1) != 0 ? 7 : 0;
            return (y % 7 == 0 || (x + shift) % 14 == 0) ? kSand : kBrick;
        }
        case 3:
            return (x % 12) < 6 ? kTeal : kPlaster;
        case 4:
            return (x % 10) == 0 ? Shade(kWood, -40) : kWood;
        case 5: {
            const int32_t dx = x % 10 - 5;
            const int32_t dy = y % 10 - 5;
            // The dot sits in the middle of a 10-pixel tile: offset (2, 1) gives 5 and is inside,
            // (2, 2) gives 8 and is not.
            return dx * dx + dy * dy < 6 ? kViolet : kPlaster;
        }
        case 6:
            return y > 40 ? kWood : kSand;
        case 7:
            return std::abs(x % 12 - 6) + std::abs(y % 12 - 6) < 4 ? kOrange : Shade(kSand, 20);
        case 8:
            return y > 44 ? Shade(kHedge, -20) : ((y / 4) % 2 == 0 ? Shade(kHedge, 40) : kPlaster);
        default:
            return kPlaster;
    }
}

void DrawWallpaper(int32_t paper, Image& out) {
    for (int32_t y = 0; y < out.height; ++y) {
        for (int32_t x = 0; x < out.width; ++x)
            out.At(x, y) = PaperAt(paper, x, y);
    }
}

// Ground whose surface height at column x is `surface(x)`, with an arrow up, down, or a level bar.
template <typename Surface>
void DrawGround(Image& out, const Surface& surface, int32_t arrow) {
    const int32_t side = out.width;
    for (int32_t x = 0; x < side; ++x) {
        // Rows count downwards, so a smaller surface value means higher ground.
        const int32_t top = surface(x);
        for (int32_t y = 0; y < side; ++y)
            out.At(x, y) = y < top ? kSky : (y < top + 3 ? kGrass : kEarth);
    }
    const int32_t cx = side / 2;
    if (arrow == 0) {
        out.Fill(cx - 14, 10, cx + 14, 13, kArrow);
        return;
    }
    // The head has six rows, widening from 1 to 11 pixels away from the tip: downwards from row 4
    // for the up arrow, upwards from row 22 for the down arrow.
    const int32_t tip = arrow > 0 ? 4 : 22;
    out.Fill(cx - 1, 6, cx + 2, 20, kArrow);
    for (int32_t k = 0; k < 6; ++k)
        out.Fill(cx - k, tip + (arrow > 0 ? k : -k), cx + k + 1, tip + (arrow > 0 ? k : -k) + 1, kArrow);
}

// One loop over the width draws all four sides, so the image must be square.
void Frame(Image& out) {
    for (int32_t i = 0; i < out.width; ++i) {
        out.At(i, 0) = out.At(i, out.height - 1) = kArrow;
        out.At(0, i) = out.At(out.width - 1, i) = kArrow;
    }
}

}  // namespace

bool DrawToolChoicePicture(int32_t id, int32_t side, Image& out) {
    // The image is replaced before the id is checked, so a false answer still leaves a blank
    // plaster square in `out`.
    out = Image(side, side, kPlaster);
    if (id >= kFirstWallpaperChoice && id < kFirstWallpaperChoice + kWallpaperChoices) {
        DrawWallpaper(id - kFirstWallpaperChoice + 1, out);
    } else if (id >= kFirstTerrainChoice && id < kFirstTerrainChoice + kTerrainChoices) {
        const int32_t which = id - kFirstTerrainChoice;
        if (which == 0) {
            // Smoothing up: a hill rises.
            DrawGround(
                out, [side](int32_t x) { return 28 + std::abs(x - side / 2) / 2; }, 1);
        } else if (which == 1) {
            // Smoothing down: a hollow sinks.
            DrawGround(
                out, [side](int32_t x) { return 40 - std::abs(x - side / 2) / 3; }, -1);
        } else {
            DrawGround(
                out, [](int32_t) { return 34; }, 0);
        }
    } else {
        return false;
    }
    Frame(out);
    return true;
}

}  // namespace bmpmake
