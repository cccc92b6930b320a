/*
 * Cuts a picture into 4-pixel patterns by ground type, shade and row parity, and fills the columns
 * of terrain tiles with them. A tile is drawn in two steps: preparing it stores its ground type
 * and shading in the object, and drawing then reads them, so each tile must be prepared just
 * before it is drawn. The flat renderer uses one shade a tile, while the smooth one keeps corner
 * shades for the whole map, which stay as they are until the next rebuild.
 */
#include "view/terrain/Swatch.h"

#include <algorithm>

#include "resfile/toolbox/MacPicture.h"
#include "resfile/toolbox/OffscreenBitmap.h"
#include "sim/world/cRotatableWorld.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/terrain/SlopeShadeTable.h"
#include "view/terrain/TileColumns.h"

namespace {

constexpr int32_t kCellWidth = 4;
constexpr int32_t kCellHeight = 2;
const int32_t kNoColours[4] = {0, 0, 0, 0};

// The flat swatch writes palette bytes into the colour buffer.
uint8_t* ByteRow(const SpriteBlitTarget& target, int32_t y) {
    return reinterpret_cast<uint8_t*>(target.ColourRow(y));
}

}  // namespace

// Nothing is read until Init. Both pointers are kept without ownership and used later, the slope
// table at each lookup, so they must outlive the swatch.
cSwatch::cSwatch(iResFile* objectFile, const SlopeShadeTable* slopeShades, int16_t pictureId, int32_t rows,
                 int32_t shades)
    : objectFile_(objectFile), slopeShades_(slopeShades), pictureId_(pictureId), rows_(rows), shades_(shades) {}

bool cSwatch::LoadSwatch(int16_t pictureId, int32_t rows, int32_t shades) {
    // The old patterns go first, so a failed load leaves the swatch unloaded. The stored rows and
    // shades change only on success, and a later Init asks for the same sizes again.
    patterns_.clear();
    if (objectFile_ == nullptr || rows <= 0 || shades <= 0)
        return false;
    MacPicture picture(objectFile_, pictureId);
    return LoadSwatchFromPicture(picture, rows, shades);
}

bool cSwatch::LoadSwatchFromPicture(MacPicture& picture, int32_t rows, int32_t shades) {
    patterns_.clear();
    if (picture.GetHandle() == nullptr || rows <= 0 || shades <= 0)
        return false;
    // An inverted frame is no picture (moved to the origin it would wrap into a vast one).
    MacRect frame;
    picture.GetFrame(&frame);
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return false;
    OffscreenBitmap bitmap;
    if (!bitmap.CreateFromPicture(picture))
        return false;
    MacRect bounds;
    bitmap.GetBounds(&bounds);
    // A picture smaller than the table it should fill is refused rather than read past.
    if (bounds.right - bounds.left < rows * kCellWidth || bounds.bottom - bounds.top < shades * kCellHeight)
        return false;
    // The patterns are copied because the bitmap lasts only until this function returns.
    const uint8_t* top = bitmap.GetBaseAddr();
    const int32_t stride = bitmap.GetStride();
    patterns_.resize(static_cast<size_t>(rows) * shades * 2);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t k = 0; k < shades; ++k) {
            for (int32_t parity = 0; parity < 2; ++parity) {
                // Ground type 2, shade 5, parity 1 is read from picture row 11, starting at byte
                // 8. With 27 shades it goes to entry (2 * 27 + 5) * 2 + 1 = 119.
                const uint8_t* source =
                    top + static_cast<ptrdiff_t>(kCellHeight * k + parity) * stride + kCellWidth * r;
                std::array<uint8_t, 4>& pattern = patterns_[(static_cast<size_t>(r) * shades + k) * 2 + parity];
                std::copy(source, source + 4, pattern.begin());
            }
        }
    }
    rows_ = rows;
    shades_ = shades;
    return true;
}

int16_t cSwatch::Init() {
    return LoadSwatch(pictureId_, rows_, shades_) ? 1 : 0;
}

void cSwatch::Shutdown() {
    patterns_.clear();
}

int32_t cSwatch::Lookup(int32_t i, int32_t j) const {
    return slopeShades_ != nullptr ? slopeShades_->Lookup(i, j) : 0;
}

// Steps run straight through the pairs of rows. Step 6 is shade 3 with both its parities; step 7
// gives even screen rows the second pattern of shade 3 and odd rows the first pattern of shade 4,
// which mixes the two. With 27 shades the step is held to 52, so adding the parity reaches at most
// entry 53, the last of the ground type. The row is not held here: callers must pass one below
// rows_, and the swatch must be loaded.
const std::array<uint8_t, 4>& cSwatch::PatternAt(int32_t row, int32_t step, int32_t parity) const {
    // The slope shades come from the object file: a shade past the swatch takes its last, keeping the
    // row's parity.
    step = std::clamp(step, 0, 2 * (shades_ - 1));
    return patterns_[static_cast<size_t>(row) * shades_ * 2 + static_cast<size_t>(step + (parity & 1))];
}

const std::array<uint8_t, 4>& cSwatch::GetPattern(int32_t row, int32_t shade, int32_t parity) const {
    return PatternAt(row, 2 * shade, parity);
}

void cSwatch::PrepareTile(ViewDrawContext&, int32_t x, int32_t y, uint32_t corners) {
    // The ground type chooses the swatch's row; a type the swatch has no row for takes its last.
    const int32_t ground = world_ != nullptr ? world_->GetGroundAtXY(x, y) : 0;
    tileRow_ = std::clamp(ground, 0, rows_ - 1);
    const int32_t c0 = Corner(corners, 0), c1 = Corner(corners, 1), c2 = Corner(corners, 2), c3 = Corner(corners, 3);
    // The four lookups pair the edges that meet at the top, bottom, left and right corners in
    // turn, and their average is the tile's shade. The division drops the fraction: shades 10, 11,
    // 11 and 11 add up to 43 and give 10.
    tileShade_ =
        (Lookup(c1 - c0, c1 - c2) + Lookup(c2 - c3, c0 - c3) + Lookup(c1 - c0, c0 - c3) + Lookup(c2 - c3, c1 - c2)) / 4;
}

void cSwatch::DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    Draw(left, centreY, corners, zoom, false);
}

void cSwatch::DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    Draw(left, centreY, corners, zoom, true);
}

void cSwatch::Draw(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom, bool clipped) {
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    if (target.colour == nullptr || patterns_.empty())
        return;
    const MacRect clip = ClipInsideTarget(SpriteClipRect(), target.width, target.height);
    // The column walk takes corner shades and colours, but the flat drawing uses only each
    // column's place and rows, so zeros do.
    const int32_t shades[4] = {0, 0, 0, 0};
    // The flat swatch writes palette bytes: it draws only into an 8-bit picture.
    WalkTileColumns(left, centreY, corners, shades, kNoColours, zoom, clipped, clip, [&](const TileColumn& column) {
        // Rows are cut to the clip here: a column with its top at -3 and 8 rows, under a clip
        // starting at 0, draws rows 0 to 4.
        const int32_t first = std::max<int32_t>(column.top, clip.top);
        const int32_t end = std::min<int32_t>(column.top + column.rows, clip.bottom);
        for (int32_t y = first; y < end; ++y) {
            // Doubling the shade gives a whole step, so both parities come from the same shade.
            const std::array<uint8_t, 4>& pattern = PatternAt(tileRow_, 2 * tileShade_, y & 1);
            std::copy(pattern.begin(), pattern.end(), ByteRow(target, y) + column.x);
        }
    });
}

// The corner shades are built only once the picture has loaded, and their storage is allocated
// before Rebuild fills it.
int16_t cSmoothSwatch::Init() {
    if (cSwatch::Init() == 0)
        return 0;
    cornerShades_.Allocate();
    Rebuild();
    return 1;
}

void cSmoothSwatch::Shutdown() {
    cSwatch::Shutdown();
    cornerShades_.Clear();
}

// Must run again after the heights or the slope table change, since drawing reads the stored
// shades and not the slopes. Without a world all heights count as 0.
void cSmoothSwatch::Rebuild() {
    auto altitude = [this](int32_t x, int32_t y) { return world_ != nullptr ? world_->GetAltitudeAtXY(x, y) : 0u; };
    cornerShades_.Build([&](int32_t x, int32_t y) {
        const uint32_t a = altitude(x, y);
        // h is the height of the tile's top corner, and the differences are taken around it: to
        // the tile's left and right corners and to the top corners of the tiles at x - 1 and y -
        // 1.
        const int32_t a0 = Corner(a, 0), h = Corner(a, 1), a2 = Corner(a, 2);
        const int32_t b1 = Corner(altitude(x - 1, y), 1);
        const int32_t c1 = Corner(altitude(x, y - 1), 1);
        const int32_t sum =
            Lookup(h - a0, h - a2) + Lookup(b1 - h, h - a0) + Lookup(a2 - h, c1 - h) + Lookup(h - a2, c1 - h);
        // The remainder is taken before the division by 4, so a cell's shade lies within 0 to 63:
        // a sum of 100 gives 25, while 300 leaves 44 and gives 11.
        return static_cast<uint32_t>((sum % 256) >> 2);
    });
}

uint32_t cSmoothSwatch::GetVertexCell(int32_t x, int32_t y) const {
    return cornerShades_.Cell(x, y);
}

// The base call sets the ground type that Draw reads; the corner shades come from the stored cell,
// not from `corners`.
void cSmoothSwatch::PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners) {
    cSwatch::PrepareTile(placement, x, y, corners);
    tileShades_ = GetVertexCell(x, y);
}

void cSmoothSwatch::DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    Draw(left, centreY, corners, zoom, false);
}

void cSmoothSwatch::DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    Draw(left, centreY, corners, zoom, true);
}

void cSmoothSwatch::Draw(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom, bool clipped) {
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    if (target.colour == nullptr || !IsLoaded())
        return;
    const MacRect clip = ClipInsideTarget(SpriteClipRect(), target.width, target.height);
    // Each corner's byte becomes 8.8 fixed point, so that steps down a column can be fractions of
    // a shade: 25 becomes 6400.
    const int32_t shades[4] = {Corner(tileShades_, 0) << 8, Corner(tileShades_, 1) << 8, Corner(tileShades_, 2) << 8,
                               Corner(tileShades_, 3) << 8};
    // In a 16-bit game the palette indices go through the game palette's colours.
    const PalWrap* palette = GetGameColors().GetDefaultPalette();
    // A null table stands for an 8-bit picture, or for no palette, and the loop below then writes
    // the palette indices themselves.
    const uint16_t* colours =
        GetGameColors().GetPixelFormat() != 0 && palette != nullptr ? palette->GetPlainTable() : nullptr;
    const int32_t row = GetTileRow();
    WalkTileColumns(left, centreY, corners, shades, kNoColours, zoom, clipped, clip, [&](const TileColumn& column) {
        const int32_t first = std::max<int32_t>(column.top, clip.top);
        const int32_t end = std::min<int32_t>(column.top + column.rows, clip.bottom);
        // Rows cut off above the clip still count towards the shade; with two of them skipped, it
        // starts two steps further on.
        int32_t shade = column.shade + (first - column.top) * column.shadeStep;
        // A shade of 3.5 is 896 in 8.8 form, and shifting it right by 7 gives step 7, halfway
        // between shades 3 and 4.
        for (int32_t y = first; y < end; ++y, shade += column.shadeStep) {
            // The half step of the shade picks between neighbouring patterns.
            const std::array<uint8_t, 4>& pattern = PatternAt(row, shade >> 7, y & 1);
            if (colours != nullptr) {
                uint16_t* pixels = target.ColourRow(y) + column.x;
                for (int32_t i = 0; i < 4; ++i)
                    pixels[i] = colours[pattern[static_cast<size_t>(i)]];
            } else {
                // Here column.x counts bytes, one a pixel; in the branch above it counts 16-bit
                // pixels.
                std::copy(pattern.begin(), pattern.end(), ByteRow(target, y) + column.x);
            }
        }
    });
}
