/*
 * Paints the street and the highlights laid over it, both from the region table nbhd::kRegions.
 * MakeNeighborhoodPictures draws the street once, then up to two highlights per region, and
 * returns them sorted by id. Both kinds go through DrawLot, which works in picture coordinates and
 * subtracts the image's origin: (0, 0) for the street, the window's placement point for a
 * highlight. Sharing that code is what keeps a highlight's shape, border and label in line with
 * its lot.
 */
#include "tools/bmpmake/NeighborhoodPictures.h"

#include <algorithm>

#include "game/panels/NeighborhoodRegions.h"
#include "tools/common/SampleNeighborhood.h"

namespace bmpmake {

namespace {

const Rgb kGrass{86, 140, 64};
const Rgb kRoad{120, 116, 108};
const Rgb kInk{24, 20, 16};
// Where the window places a highlight, from the region's first point.
constexpr int32_t kHighlightShiftX = 112;
constexpr int32_t kHighlightShiftY = 84;

// The empty lot must be tested before the plain positive number, which would take it too. KindOf
// is asked about positive numbers only. Highlight brightens this same colour, so a change here
// shows in both pictures.
Rgb LotColour(const nbhd::Region& region) {
    if (region.number > 0 && sample::KindOf(region.number) == sample::LotKind::kEmptyLot)
        return Rgb{132, 190, 100};  // an empty lot of the neighbourhood, to build on
    if (region.number > 0)
        return Rgb{206, 186, 140};  // a house's lot
    if (region.number == nbhd::kPictureOnly)
        return Rgb{120, 176, 92};  // an empty lot
    if (region.number == nbhd::kQuitCommand)
        return Rgb{196, 64, 52};  // the way out
    return Rgb{150, 150, 160};
}

struct Box {
    int32_t left, top, right, bottom;  // inclusive
};

// Reads points[0] unconditionally, so a region needs at least one point. The far edges are
// inclusive, hence the <= loops in DrawLot and the + 1 in Highlight.
Box BoundsOf(const nbhd::Region& region) {
    Box box{region.points[0].x, region.points[0].y, region.points[0].x, region.points[0].y};
    for (int32_t i = 1; i < region.pointCount; ++i) {
        box.left = std::min(box.left, region.points[i].x);
        box.top = std::min(box.top, region.points[i].y);
        box.right = std::max(box.right, region.points[i].x);
        box.bottom = std::max(box.bottom, region.points[i].y);
    }
    return box;
}

// Expects (x, y) to be inside the region already. It counts as border when a step of 2 pixels
// left, right, up or down leaves the polygon.
bool OnBorder(const nbhd::Region& region, int32_t x, int32_t y) {
    return !nbhd::PointInConvexPolygon(region, x - 2, y) || !nbhd::PointInConvexPolygon(region, x + 2, y) ||
           !nbhd::PointInConvexPolygon(region, x, y - 2) || !nbhd::PointInConvexPolygon(region, x, y + 2);
}

// The region's lot in `face` with its border and label, drawn into `image` whose top-left corner lies at
// picture point (originX, originY).
void DrawLot(Image& image, const nbhd::Region& region, int32_t originX, int32_t originY, Rgb face, Rgb border) {
    const Box box = BoundsOf(region);
    for (int32_t y = box.top; y <= box.bottom; ++y) {
        for (int32_t x = box.left; x <= box.right; ++x) {
            if (nbhd::PointInConvexPolygon(region, x, y))
                image.Plot(x - originX, y - originY, OnBorder(region, x, y) ? border : face);
        }
    }
    // The middle of the bounding box, not of the polygon, moved into image coordinates so that the
    // label falls on the same picture point in street and highlight.
    const int32_t cx = (box.left + box.right) / 2 - originX;
    const int32_t cy = (box.top + box.bottom) / 2 - originY;
    if (region.number > 0 && sample::KindOf(region.number) == sample::LotKind::kEmptyLot) {
        // An empty lot: its number on a sign on a post.
        image.Fill(cx - 2, cy - 4, cx + 2, cy + 20, Rgb{110, 80, 50});
        image.Fill(cx - 16, cy - 12, cx + 16, cy + 8, Rgb{250, 246, 234});
        DrawNumber(image, cx - NumberWidth(region.number, 3) / 2, cy - 9, region.number, 3, kInk);
    } else if (region.number > 0) {
        // A house: walls, a roof and its number on the door side; a cottage is smaller.
        const int32_t half = sample::KindOf(region.number) == sample::LotKind::kCottage ? 16 : 22;
        image.Fill(cx - half, cy - 10, cx + half, cy + 16, Rgb{236, 226, 204});
        for (int32_t row = 0; row < 14; ++row)
            image.Fill(cx - half - 4 + row * 2, cy - 24 + row, cx + half + 4 - row * 2, cy - 23 + row,
                       Rgb{150, 60, 48});
        DrawNumber(image, cx - NumberWidth(region.number, 3) / 2, cy - 6, region.number, 3, kInk);
    } else if (region.number == nbhd::kQuitCommand) {
        // Two crossing diagonals of 25 rows, each 3 pixels wide through t. A region that matches
        // none of these branches stays without a label.
        for (int32_t i = -12; i <= 12; ++i) {
            for (int32_t t = -1; t <= 1; ++t) {
                image.Plot(cx + i + t, cy + i, Rgb{250, 246, 234});
                image.Plot(cx + i + t, cy - i, Rgb{250, 246, 234});
            }
        }
    }
}

Image Street() {
    Image image(nbhd::kBackgroundWidth, nbhd::kBackgroundHeight, kGrass);
    // A road across the street, below the lots' front corners.
    for (int32_t x = 0; x < nbhd::kBackgroundWidth; ++x) {
        // Climbs one pixel every two columns: 560 at x = 0, 460 at x = 200. The lots are drawn
        // afterwards and cover the road where they meet it.
        const int32_t y = 560 - x / 2;
        image.Fill(x, y, x + 1, y + 18, kRoad);
    }
    for (const nbhd::Region& region : nbhd::kRegions)
        DrawLot(image, region, 0, 0, LotColour(region), Shade(LotColour(region), -70));
    return image;
}

Image Highlight(const nbhd::Region& region, bool second) {
    const Box box = BoundsOf(region);
    // The image spans from the placement point to the lot's far corner. With a first point of
    // (300, 200) and no offset the origin is (188, 116), and a lot whose right edge is 400 gives a
    // width of 213.
    const int32_t originX = region.points[0].x + region.offsetX - kHighlightShiftX;
    const int32_t originY = region.points[0].y + region.offsetY - kHighlightShiftY;
    const int32_t width = std::max(1, box.right - originX + 1);
    const int32_t height = std::max(1, box.bottom - originY + 1);
    Image image(width, height, kKey);
    const Rgb face = second ? Rgb{244, 210, 96} : Shade(LotColour(region), 50);
    DrawLot(image, region, originX, originY, face, Rgb{255, 250, 200});
    return image;
}

}  // namespace

std::vector<PanelBitmap> MakeNeighborhoodPictures() {
    std::vector<PanelBitmap> pictures;
    pictures.push_back(PanelBitmap{nbhd::kBackgroundBitmap, Street()});
    for (const nbhd::Region& region : nbhd::kRegions) {
        // An image id of 0 means that the region has no such highlight.
        if (region.firstImage != 0)
            pictures.push_back(PanelBitmap{region.firstImage, Highlight(region, false)});
        if (region.secondImage != 0)
            pictures.push_back(PanelBitmap{region.secondImage, Highlight(region, true)});
    }
    std::sort(pictures.begin(), pictures.end(), [](const PanelBitmap& a, const PanelBitmap& b) { return a.id < b.id; });
    return pictures;
}

}  // namespace bmpmake
