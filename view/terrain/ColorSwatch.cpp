// The coloured-grass ground renderer: colour table, blade field, per-tile grass and the parameter
// files for the designers.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/StdioFiles.h"
#include "resfile/base/PString.h"
#include "sim/house/Random.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/CTilePt.h"
#include "sim/world/HouseView.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/geometry/LotTiles.h"
#include "view/palette/ColorTables.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteSet.h"
#include "view/terrain/ColourRamp.h"
#include "view/terrain/GouraudSwatch.h"
#include "view/terrain/cTerrain.h"

namespace {

// 1/4001, so a draw of NextRandom() % 4001 times this runs from 0 to 4000/4001 and stays below 1.
// A column's row count times the fraction, cut to a whole number, therefore stays inside the
// column.
constexpr float kRowFractionScale = 0.00024993751562109475f;

// The grass sprites' file lies in the shell folder beside the floors.
std::string TerrainSpritesPath() {
    // The shell path of the floors ends in the floors' own name. That ending is cut off and
    // "Terrain" put in its place. A path that does not end so gives an empty string, and Init then
    // goes on without grass sprites.
    std::string path = GetShellPaths().ShellPath(-1, kShellFloors);
    const std::string floors = ShellNameCString(kShellFloors);
    // The size is compared first because the subtraction in the second test would wrap round for a
    // path shorter than the name.
    if (path.size() < floors.size() || path.compare(path.size() - floors.size(), floors.size(), floors) != 0)
        return {};
    path.resize(path.size() - floors.size());
    return path + "Terrain";
}

}  // namespace

cColorSwatch::~cColorSwatch() = default;

cColorSwatch::cColorSwatch() {
    fDitherOffsets[1] = 8;
    fJitterEnvelope = 3;
    // Colours are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    fLightGreen = 152u << 16 | 227u << 8 | 54u;
}

// Returns 0 only when the base class fails to start. Without a sprite path it still returns 1:
// sprites_ stays null and DrawSpriteGrass draws nothing.
int16_t cColorSwatch::Init() {
    if (cGouraudSwatch::Init() == 0)
        return 0;
    const std::string path = TerrainSpritesPath();
    if (!path.empty()) {
        // A Pascal string: one length byte and at most 255 characters.
        uint8_t name[256];
        CopyCStrToPStr255(path.c_str(), name);
        sprites_ = std::make_unique<SpriteSet>(name, true);
    }
    return 1;
}

// Drops the colour tables and the sprites but keeps the blade field, which holds places and shade
// shifts rather than colours. Init brings back the sprites and Rebuild the tables, so both must
// run before the next drawing.
void cColorSwatch::Shutdown() {
    cGouraudSwatch::Shutdown();
    colorTable_.clear();
    bladeColours_.clear();
    sprites_.reset();
}

void cColorSwatch::Rebuild() {
    cGouraudSwatch::Rebuild();
    BuildColorTable();
}

// Fills the table by colour, then shade, then eight pixels: a cell is two screen rows of four
// pixels, the even row first. GetCell and the index lambdas in DrawColumns rely on this layout, so
// a change here must be made there too.
void cColorSwatch::BuildColorTable() {
    // At least two colours, so that `last` below is never 0 and the divisions by it hold. GetCell
    // and DrawColumns apply the same minimum.
    const int32_t colours = std::max(fNumColors, 2);
    colorTable_.assign(static_cast<size_t>(colours) * fNumShades * 8, 0);
    const auto shades = static_cast<float>(fNumShades);
    auto fillRow = [&](int32_t row, uint32_t a, uint32_t b, bool offsets) {
        for (int32_t i = 0; i < fNumShades; ++i) {
            uint16_t* cell = &colorTable_[(static_cast<size_t>(row) * fNumShades + i) * 8];
            std::fill_n(cell, 8, ConvertRGBToPixel(ColourRamp(a, b, static_cast<float>(i) / shades)));
            if (!offsets)
                continue;
            // A dither offset makes its pixel take the ramp e shades earlier, and the cell's
            // second row mirrors the first so that the shifted pixels do not line up. With offset
            // 8 at j = 1 and 256 shades, shade 100 puts the colour of 92/256 into pixels 1 and 6.
            for (int32_t j = 0; j < 4; ++j) {
                const int32_t e = fDitherOffsets[j];
                if (e == 0)
                    continue;
                const uint16_t pixel = ConvertRGBToPixel(ColourRamp(a, b, static_cast<float>(i - e) / shades));
                cell[j] = pixel;
                cell[4 + 3 - j] = pixel;
            }
        }
    };
    const auto last = static_cast<float>(colours - 1);
    if (fBrownBackground == 0) {
        for (int32_t c = 0; c < colours; ++c) {
            const float u = static_cast<float>(c) / last;
            fillRow(c, ColourRamp(fLightBrown, fLightGreen, u), ColourRamp(fDarkBrown, fDarkGreen, u), true);
        }
    } else {
        // Colour 0 must be filled before the others, since its cells are the earth copied into
        // theirs below.
        fillRow(0, fLightBrown, fDarkBrown, true);
        for (int32_t c = 1; c < colours; ++c) {
            // Squeezes the range so that even the lowest colours carry some green: c / last from 0
            // to 1 becomes 1/6 to 1.
            const float u = (static_cast<float>(c) / last + 0.2f) * 0.8333333f;
            fillRow(c, ColourRamp(fLightBrown, fLightGreen, u), ColourRamp(fDarkBrown, fDarkGreen, u), false);
            for (int32_t i = 0; i < fNumShades; ++i) {
                uint16_t* cell = &colorTable_[(static_cast<size_t>(c) * fNumShades + i) * 8];
                // Pixel 0 of colour 0 at the same shade. Put at places 1 and 3 of the first row
                // and 0 and 2 of the second, it makes a checkerboard of earth and grass.
                const uint16_t earth = colorTable_[static_cast<size_t>(i) * 8];
                cell[1] = cell[3] = earth;
                cell[4] = cell[6] = earth;
            }
        }
    }
    // A blade takes its cell's first pixel; the blades' own table is an eighth of the size, small enough
    // to stay in the nearest cache while blades land at random shades.
    bladeColours_.resize(colorTable_.size() / 8);
    for (size_t i = 0; i < bladeColours_.size(); ++i)
        bladeColours_[i] = colorTable_[i * 8];
}

// Points at the four pixels of a cell for one screen row, of which only the parity counts. Colour
// and shade are held inside the table. With 256 shades, colour 2, shade 10 and row 5 give (2 * 256
// + 10) * 8 + 4 = 4180.
const uint16_t* cColorSwatch::GetCell(int32_t colour, int32_t shade, int32_t row) const {
    colour = std::clamp(colour, 0, std::max(fNumColors, 2) - 1);
    shade = std::clamp(shade, 0, fNumShades - 1);
    return &colorTable_[(static_cast<size_t>(colour) * fNumShades + shade) * 8 + static_cast<size_t>(row & 1) * 4];
}

// Raises the top of the tile's rectangle by the tallest blade the zoom can have, since a blade
// standing on the tile's upper edge reaches above its ground. The heights must keep up with those
// BuildBladeField gives out.
void cColorSwatch::ExtendBounds(int32_t x, int32_t y, int32_t zoom, MacRect& rect) {
    cTerrainRenderer::ExtendBounds(x, y, zoom, rect);
    if (fEnableBladeGrass == 0)
        return;
    const int32_t tallest = zoom == 3 ? kTallestBlade : zoom == 2 ? 1 : zoom == 1 && fDrawSmallGrass != 0 ? 1 : 0;
    rect.top = static_cast<int16_t>(rect.top - tallest);
}

// Takes a tile in view coordinates and turns it to the world's before reading. Tiles off the lot
// count as 0, which is the middle of the signed range -128 to 127 and not bare earth.
int32_t cColorSwatch::GrassAt(int32_t x, int32_t y) const {
    if (world_ == nullptr)
        return 0;
    const CTilePt w = world_->ViewToWorld(CTilePt(x, y));
    if (w.x < 0 || w.y < 0 || w.x >= world_->GetSize() || w.y >= world_->GetSize())
        return 0;
    return static_cast<int8_t>(*world_->Grass().Cell(w.x, w.y));
}

// Maps the sum of four signed grass values to a colour index. With 8 colours a sum of 0 gives 8 *
// 128 / 256 = 4, a mean of 127 gives 2040 / 256 = 7, and a mean of -128 gives 0.
int32_t cColorSwatch::VertexColour(int32_t grassSum) const {
    const int32_t mean = grassSum / 4;
    const int32_t index = fNumColors * (mean + 128) / 256;
    return std::clamp(index, 0, fNumColors - 1);
}

// Scatters the blades that all tiles share at one zoom; each tile later draws a run of their
// numbers. The result depends on the seed, the zoom, the blade settings and the order of the
// random draws, so adding or moving a draw changes the whole field.
void cColorSwatch::BuildBladeField(int32_t zoom) {
    if (fGrassRandSeed == 0)
        fGrassRandSeed = static_cast<int32_t>(GetRandomSeed());
    // The random generator is shared with the rest of the program, so its state is put back at the
    // end and building the field leaves no trace in it.
    const uint32_t saved = GetRandomSeed();
    SetRandomSeed(static_cast<uint32_t>(fGrassRandSeed));
    blades_.clear();
    // n is half the tile's number of four-pixel columns: 4, 8 and 16 at zooms 1 to 3. The weights
    // 8, 24, 40 and so on of the first n columns add up to e = 8 * n * n.
    const int32_t n = (8 << zoom) / 4;
    const int32_t e = 8 * n * n;
    // At least twice a tile's most blades, so that a tile's run covers no more than half the field
    // and neighbouring tiles can show different parts of it.
    bladeCount_ = std::max(2 * fMaxGrassBladesPerTile, 500);
    for (int32_t k = 0; k < bladeCount_; ++k) {
        const uint32_t r = NextRandom() % static_cast<uint32_t>(2 * e);
        auto p = static_cast<int32_t>(r % static_cast<uint32_t>(e));
        int32_t l = 0;
        // Finds the column with a chance in proportion to its weight, so that the longer columns
        // near the middle get more blades. At zoom 1, r = 100 loses 8, 24 and 40 and ends in
        // column 3 with 28 left, below that column's 56.
        while (p > 0 && p >= 16 * l + 8) {
            p -= 16 * l + 8;
            ++l;
        }
        // The upper half of the range mirrors into the right half of the tile: at zoom 1, r = 228
        // leaves the same p = 100 and column 3, which becomes 2 * 4 - 3 - 1 = 4.
        if (r >= static_cast<uint32_t>(e))
            l = 2 * n - l - 1;
        Blade blade{};
        blade.column = l;
        blade.number = k;
        blade.xOffset = static_cast<int32_t>(NextRandom() & 3);
        blade.fraction = static_cast<float>(NextRandom() % 4001) * kRowFractionScale;
        // Kept at 1 or more so that the remainder below never divides by 0 when the maximum lies
        // under the minimum.
        const auto span = static_cast<uint32_t>(std::max(fShadeDispMax - fShadeDispMin + 1, 1));
        const auto amount = static_cast<int32_t>(NextRandom() % span);
        // An inverted displacement is mirrored about the minimum, not about 0: with 10 to 30 and
        // an amount of 20 it is either 30 or -10. The extra random number is drawn only when
        // inversion is on, so that switch also changes every later blade.
        blade.displacement =
            fShadeDispInvertible != 0 && (NextRandom() & 1) != 0 ? fShadeDispMin - amount : fShadeDispMin + amount;
        switch (zoom) {
            case 1:
                blade.height = fDrawSmallGrass != 0 ? 1 : 0;
                break;
            case 2:
                blade.height = 1;
                break;
            case 3:
                blade.height = kTallestBlade - static_cast<int32_t>(NextRandom() & 1);
                break;
            default:
                blade.height = 0;
                break;
        }
        blades_.push_back(blade);
    }
    SetRandomSeed(saved);
    bladeZoom_ = zoom;
    // The kept shapes hold places worked out from the old blades, so they must go whenever the
    // field is rebuilt.
    bladeShapes_.clear();
}

// Returns the places of all the field's blades on a tile with these corner heights, working them
// out on first use and keeping them by corners. They hold for the present field and zoom only. The
// reference lasts until the map is emptied, so it should not be kept beyond the drawing of one
// tile.
cColorSwatch::BladeShape& cColorSwatch::ShapeBlades(uint32_t corners) {
    // Enough for every shape a lot shows at once; a hillier one starts again rather than grow.
    constexpr size_t kMostShapes = 1024;
    const auto found = bladeShapes_.find(corners);
    if (found != bladeShapes_.end())
        return found->second;
    if (bladeShapes_.size() >= kMostShapes)
        bladeShapes_.clear();
    // The tile's columns with its left corner at column 0 and its centre on row 0, nothing clipped.
    const int32_t none[4] = {0, 0, 0, 0};
    const MacRect everywhere{-32768, -32768, 32767, 32767};
    TileColumn stands[kBladeColumns] = {};
    bool standing[kBladeColumns] = {};
    BladeShape shape;
    WalkTileColumns(0, 0, corners, none, none, bladeZoom_, false, everywhere, [&](const TileColumn& column) {
        // Counts every column, also one past the blade columns, because DrawOverGround compares
        // the number with that of the tile it is drawing.
        ++shape.columns;
        if (column.column >= kBladeColumns)
            return;
        stands[column.column] = column;
        standing[column.column] = true;
    });
    shape.blades.Reset(blades_.size());
    for (size_t k = 0; k < blades_.size(); ++k) {
        const Blade& blade = blades_[k];
        if (static_cast<uint32_t>(blade.column) >= static_cast<uint32_t>(kBladeColumns) || !standing[blade.column])
            continue;
        const TileColumn& stand = stands[blade.column];
        // The same product and truncation as in DrawOverGround's own placing. The two must stay
        // alike, or blades would jump when a tile goes from wholly visible to clipped.
        const auto down = static_cast<int32_t>(static_cast<float>(stand.rows) * blade.fraction);
        shape.blades.Place(k, stand.top + down, stand.x + blade.xOffset, down, blade.displacement, blade.column,
                           blade.height);
    }
    shape.blades.Order();
    return bladeShapes_.emplace(corners, std::move(shape)).first->second;
}

// Works out what the drawing calls need for one tile: vertex colours, the blade run and the kind
// of grass sprite. It must run before the tile is drawn. The placement context is kept by address,
// so it has to outlive the drawing.
void cColorSwatch::PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners) {
    cGouraudSwatch::PrepareTile(placement, x, y, corners);
    placement_ = &placement;
    const int32_t zoom = placement.zoom;
    if (zoom != bladeZoom_)
        BuildBladeField(zoom);
    tileX16_ = x * kWorldUnitsPerTile;
    tileY16_ = y * kWorldUnitsPerTile;
    // Cleared before the early returns below, so that a tile that leaves early does not inherit
    // the blades or sprite of the one before it.
    tileBlades_ = 0;
    spriteKind_ = 0;
    if (x < kFirstTile || y < kFirstTile || x > kLastTile || y > kLastTile) {
        tileColours_ = {};
        return;
    }
    // The grass of the tile and its eight neighbours, grass[i][j] that of tile (x - 1 + i, y - 1 + j): the
    // vertex at the top corner of tile (u, v) takes the tiles (u, v), (u - 1, v), (u - 1, v - 1), (u, v - 1).
    int32_t grass[3][3];
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j)
            grass[i][j] = GrassAt(x - 1 + i, y - 1 + j);
    }
    // Vertex (i, j) is the top corner of tile (x + i, y + j). Adjoining tiles average the same
    // four grass values for a shared vertex, so their colours meet without a seam.
    auto vertex = [&](int32_t i, int32_t j) {
        return VertexColour(grass[i + 1][j + 1] + grass[i][j + 1] + grass[i][j] + grass[i + 1][j]);
    };
    tileColours_ = {vertex(0, 1), vertex(0, 0), vertex(1, 0), vertex(1, 1)};
    tileGrass_ = grass[1][1];
    const auto g = static_cast<uint32_t>(tileGrass_);
    const auto seed = static_cast<uint32_t>(fGrassRandSeed);
    // A number fixed by the seed, the tile's view coordinates and its grass, so a redraw chooses
    // the same blades and sprite again. The unsigned arithmetic may wrap round.
    const uint32_t h = seed ^ static_cast<uint32_t>(y) ^ ((seed >> 16) - static_cast<uint32_t>(x)) ^ g;
    tileRandom_ = h * h + 1;
    const bool floored = world_ != nullptr && world_->GetFloorAt(CTilePt(x, y)) != 0;
    const bool object = world_ != nullptr && world_->GetObjectIdAtXY(x, y) != 0;
    const int32_t c1 = Corner(corners, 1);
    const int32_t c3 = Corner(corners, 3);
    // Sprites need grass of -97 or more, no floor, no object, and a corner 3 at most 4 above
    // corner 1. The kinds run -97 to -50, -49 to 14, 15 to 46, and 47 up.
    if (fEnableSpriteGrass != 0 && tileGrass_ >= -97 && !floored && !object && c3 - 4 <= c1)
        spriteKind_ = tileGrass_ <= -50 ? 1 : tileGrass_ <= 14 ? 2 : tileGrass_ <= 46 ? 3 : 4;
    if (fEnableBladeGrass == 0 || zoom < HouseView::kMinZoom || zoom > HouseView::kMaxZoom ||
        (zoom == 1 && fDrawSmallGrass == 0))
        return;
    // A floor keeps blades away, but an object does not; only sprites give way to objects.
    if (tileGrass_ < fGrassZeroDensityValue || floored)
        return;
    if (tileGrass_ < fGrassHighDensityValue) {
        const int32_t range = fGrassHighDensityValue - fGrassZeroDensityValue;
        // The number of blades rises in a straight line between the two density values. With 0 and
        // 100 as the limits and 200 blades at most, grass 25 gets 25 * 200 / 100 = 50, and at zoom
        // 1 a quarter of that, 12.
        tileBlades_ = range < 1 ? 0 : (tileGrass_ - fGrassZeroDensityValue) * fMaxGrassBladesPerTile / range;
    } else {
        tileBlades_ = fMaxGrassBladesPerTile;
    }
    if (zoom == 1)
        tileBlades_ /= 4;
    if (tileBlades_ > 0)
        firstBlade_ = static_cast<int32_t>(tileRandom_ % static_cast<uint32_t>(bladeCount_));
}

// The ground goes first, so that the grass sprite lies over it.
void cColorSwatch::DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    cGouraudSwatch::DrawTile(left, centreY, corners, zoom);
    DrawSpriteGrass(zoom);
}

void cColorSwatch::DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    cGouraudSwatch::DrawTileClipped(left, centreY, corners, zoom);
    DrawSpriteGrass(zoom);
}

// Chooses the tile's sprite from its kind and fixed random number; 0 means none. For a number of
// 10, kind 1 gives nothing, kinds 2 and 3 a small sprite and kind 4 a large one, since 10 % 13 is
// not below 8. The variant added at the end comes from the same number.
int32_t cColorSwatch::GetTileSpriteId() const {
    const uint32_t d = tileRandom_;
    int32_t id = 0;
    switch (spriteKind_) {
        case 1:
            if (d % 19 == 0)
                id = d % 13 != 0 ? kTerrainSmallSprites : kTerrainLargeSprites;
            break;
        case 2:
            if (d % 13 >= 8)
                id = kTerrainSmallSprites;
            break;
        case 3:
            if (d % 13 >= 4)
                id = kTerrainSmallSprites;
            break;
        case 4:
            id = d % 13 < 8 ? kTerrainSmallSprites : kTerrainLargeSprites;
            break;
        default:
            break;
    }
    return id == 0 ? 0 : id + static_cast<int32_t>(d % kTerrainSpriteVariants);
}

void cColorSwatch::DrawSpriteGrass(int32_t zoom) {
    const int32_t id = GetTileSpriteId();
    if (id == 0 || sprites_ == nullptr || placement_ == nullptr)
        return;
    const auto sprite = static_cast<int16_t>(id);
    const SpriteFrame* frame = sprites_->GetFrame(sprite, TerrainFrame(zoom));
    if (frame == nullptr)
        return;
    const uint32_t d = tileRandom_;
    // The low four bits are cleared and then filled with a place inside the tile, 2 to 11 across
    // and 3 to 13 down. Both stay below 16, so the sprite's foot never slips into the next tile.
    int x = (tileX16_ & ~15) | static_cast<int32_t>(d % 10 + 2);
    int y = (tileY16_ & ~15) | static_cast<int32_t>(d % 11 + 3);
    if (world_ != nullptr)
        RotateTileCoords(&x, &y, (4 - world_->GetRotation()) & 3, kLotTiles * kWorldUnitsPerTile);
    WorldPoint point;
    point.h = x;
    point.v = y;
    ViewDrawContext& context = *placement_;
    context.placement.SetTilePosition(context, point, 1);
    // Centres the frame on the point and sets its bottom edge there.
    const int32_t sx = context.placement.screenX - (frame->bounds.left + frame->bounds.right) / 2;
    const int32_t sy = context.placement.screenY - frame->bounds.bottom;
    sprites_->DrawSprite(sprite, TerrainFrame(zoom), sx, sy, (d & 1) != 0 ? kSpriteFlagMirrored : 0, context);
}

void cColorSwatch::DrawColumns(const TileColumn* columns, int32_t count, const MacRect& clip) {
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    const int32_t shades = fNumShades;
    const int32_t colours = std::max(fNumColors, 2);
    // Both quantities move in straight lines: inside the table at both ends of every column, inside all
    // along, and the cells need no clamping.
    bool inside = true;
    // Written in place: a column built aside and copied in is read back whole from the stores of its
    // parts, which the processor cannot forward.
    cells_.resize(static_cast<size_t>(count));
    for (int32_t c = 0; c < count; ++c) {
        TileCellColumn& cells = cells_[static_cast<size_t>(c)];
        cells = CellColumn(columns[c], clip);
        if (cells.end > cells.first) {
            // The number of steps from the first visible row to the last, where the end values are
            // tested. A shade starting at 250 in 8.8 (64000) with step 128 reaches 255 after 10
            // steps and passes, but reaches 256 after 12 and fails. One failing column sends the
            // whole tile through the clamping look-up.
            const int32_t rows = cells.end - cells.first - 1;
            const int32_t shadeEnd = (cells.shade + rows * cells.shadeStep) >> 8;
            const int32_t colourEnd = (cells.colour + rows * cells.colourStep) >> 8;
            inside = inside && std::min(cells.shade >> 8, shadeEnd) >= 0 &&
                     std::max(cells.shade >> 8, shadeEnd) < shades && std::min(cells.colour >> 8, colourEnd) >= 0 &&
                     std::max(cells.colour >> 8, colourEnd) < colours;
        }
    }
    const uint16_t* table = colorTable_.data();
    if (inside && shades == 256) {
        // A colour's cells begin 256 apart, so its whole part in 8.8 is the place of its first cell.
        DrawTileCells<true>(cells_.data(), count, target, tileDepth_, table,
                            [](int32_t shade, int32_t colour, int32_t parity) {
                                return ((colour & ~0xFF) + (shade >> 8)) * 8 + parity * 4;
                            });
    } else if (inside) {
        DrawTileCells<true>(cells_.data(), count, target, tileDepth_, table,
                            [shades](int32_t shade, int32_t colour, int32_t parity) {
                                return ((colour >> 8) * shades + (shade >> 8)) * 8 + parity * 4;
                            });
    } else {
        DrawTileCells<true>(cells_.data(), count, target, tileDepth_, table,
                            [this, table](int32_t shade, int32_t colour, int32_t parity) {
                                return GetCell(colour >> 8, shade >> 8, parity) - table;
                            });
    }
}

void cColorSwatch::DrawOverGround(const TileColumn* columns, int32_t count, const MacRect& clip) {
    if (tileBlades_ <= 0)
        return;
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    const int32_t clipLeft = clip.left;
    const int32_t clipRight = clip.right;
    const int32_t clipTop = clip.top;
    const int32_t clipBottom = clip.bottom;
    // The target's pitches are in bytes; the pointers here step in 16-bit pixels.
    const ptrdiff_t pitch = target.colourPitch / 2;
    // Where each blade column of the field stands in the tile, if it does.
    struct Stand {
        float rows;
        int32_t top;
        int32_t x;
        // 1 when the column and the blades on it lie wholly inside the clip, 0 when not, -1 when the tile
        // has no such column.
        int32_t open;
    };
    Stand stands[kBladeColumns];
    for (Stand& stand : stands)
        stand.open = -1;
    // Their shades and colours; nought for columns the tile does not have, whose blades are not drawn.
    BladeStands shading{};
    int32_t cutColumns = 0;
    for (int32_t c = 0; c < count; ++c) {
        const TileColumn& column = columns[c];
        if (column.column >= kBladeColumns)
            continue;
        Stand& stand = stands[column.column];
        stand.rows = static_cast<float>(column.rows);
        stand.top = column.top;
        stand.x = column.x;
        // A column is four pixels wide, and a blade at its top reaches kTallestBlade - 1 rows
        // higher. Only a column with room for both may skip the clip tests for each blade.
        const bool open = column.x >= clipLeft && column.x + 4 <= clipRight &&
                          column.top - (kTallestBlade - 1) >= clipTop && column.top + column.rows <= clipBottom;
        stand.open = open ? 1 : 0;
        cutColumns += open ? 0 : 1;
        shading.shade[column.column] = column.shade;
        shading.shadeStep[column.column] = column.shadeStep;
        shading.colour[column.column] = column.colour;
        shading.colourStep[column.column] = column.colourStep;
    }
    const uint16_t depth = tileDepth_;
    const ptrdiff_t depthPitch = target.depthPitch / 2;
    const BladeCanvas canvas{target.colour,
                             target.depth,
                             pitch,
                             depthPitch,
                             drawnCentreY_ * pitch + drawnLeft_,
                             drawnCentreY_ * depthPitch + drawnLeft_,
                             depth,
                             bladeColours_.data(),
                             fNumShades,
                             fNumShades - 1,
                             std::max(fNumColors - 1, 0)};
    const Blade* blades = blades_.data();
    // The colour of a blade `down` rows into its column, its shade moved by `displacement`.
    auto bladePixel = [&](int32_t column, int32_t down, int32_t displacement) {
        return canvas.table[BladeColourIndex(shading, canvas, column, down, displacement)];
    };
    auto place = [&](int32_t from, int32_t to) {
        for (int32_t k = from; k < to; ++k) {
            const Blade& blade = blades[k];
            if (static_cast<uint32_t>(blade.column) >= static_cast<uint32_t>(kBladeColumns))
                continue;
            const Stand& stand = stands[blade.column];
            if (stand.open < 0)
                continue;
            // The fraction is below 1, so the foot stays on one of the column's rows.
            const auto down = static_cast<int32_t>(stand.rows * blade.fraction);
            const uint16_t pixel = bladePixel(blade.column, down, blade.displacement);
            const int32_t height = blade.height;
            if (stand.open != 0 && height >= kTallestBlade - 1 && height <= kTallestBlade) {
                // Three rows up whatever the height, and the fourth the blade's top, repeating the third
                // for a shorter blade: no branch on the blades' random heights.
                uint16_t* bottom = target.ColourRow(stand.top + down) + stand.x + blade.xOffset;
                bottom[0] = pixel;
                bottom[-pitch] = pixel;
                bottom[-2 * pitch] = pixel;
                bottom[-(height - 1) * pitch] = pixel;
                // The column's ground has given its own rows the tile's depth already.
                if (down < height - 1) {
                    const int32_t x = stand.x + blade.xOffset;
                    for (int32_t row = stand.top + down - height + 1; row < stand.top; ++row)
                        target.DepthRow(row)[x] = depth;
                }
                continue;
            }
            const int32_t x = stand.x + blade.xOffset;
            const int32_t y = stand.top + down;
            // The horizontal test is made for each blade because the offset of 0 to 3 can carry it
            // across the clip's edge within one column. A foot below the clip is let through,
            // since the blade's upper rows may still show.
            if (x < clipLeft || x >= clipRight || y < clipTop)
                continue;
            const int32_t first = std::max(y - height + 1, clipTop);
            const int32_t end = std::min(y + 1, clipBottom);
            for (int32_t row = first; row < end; ++row)
                target.ColourRow(row)[x] = pixel;
            for (int32_t row = first; row < std::min(end, stand.top); ++row)
                target.DepthRow(row)[x] = depth;
        }
    };
    // The tile's blades are those numbered from firstBlade_ on, tileBlades_ of them round the field, walked
    // in the order of their numbers; blades in different columns never share a pixel, and those in one
    // column are drawn in the order of their numbers, the low ones first when the run wraps round.
    auto walk = [this](auto&& draw) {
        const int32_t start = firstBlade_;
        // With 500 blades, a start of 450 and a run of 100, stop is 550: numbers 0 to 49 are drawn
        // first, then 450 to 499.
        const int32_t stop = firstBlade_ + tileBlades_;
        if (tileBlades_ >= bladeCount_) {
            draw(0, bladeCount_);
        } else if (stop > bladeCount_) {
            draw(0, stop - bladeCount_);
            draw(start, bladeCount_);
        } else {
            draw(start, stop);
        }
    };
    // A tile whose every column and blade lies inside the clip takes its blades' places from those of its
    // shape: no placing, and no clipping.
    const bool whole = keepBladeShapes_ && drawnZoom_ == bladeZoom_ && cutColumns == 0;
    BladeShape* shape = whole ? &ShapeBlades(drawnCorners_) : nullptr;
    if (shape != nullptr && shape->columns == count) {
        shape->blades.ForPitch(pitch);
        placed_blades::Draw(shape->blades, shading, canvas, firstBlade_, tileBlades_, tile_cells::WideRowsAvailable(),
                            bladeAt_);
        return;
    }
    walk(place);
}

void cColorSwatch::GetParams(SwatchParams& params) const {
    params.lightGreen = fLightGreen;
    params.darkGreen = fDarkGreen;
    params.lightBrown = fLightBrown;
    params.darkBrown = fDarkBrown;
    params.latitude = fLightSourceLatitude;
    params.longitude = fLightSourceLongitude;
    params.enableBladeGrass = fEnableBladeGrass;
    params.enableSpriteGrass = fEnableSpriteGrass;
    params.grassZeroDensityValue = fGrassZeroDensityValue;
    params.grassHighDensityValue = fGrassHighDensityValue;
    params.maxGrassBladesPerTile = fMaxGrassBladesPerTile;
    params.shadeDispMin = fShadeDispMin;
    params.shadeDispMax = fShadeDispMax;
    params.shadeDispInvertible = static_cast<uint8_t>(fShadeDispInvertible);
    params.grassRandSeed = fGrassRandSeed;
    params.drawSmallGrass = fDrawSmallGrass;
    params.overlayEnabled = terrain_ != nullptr && terrain_->IsOverlayEnabled() ? 1 : 0;
}

// Takes over all the settings and makes them show. A random seed of 0 asks for a new one:
// BuildBladeField picks it, and GetParams reports the picked value from then on.
void cColorSwatch::SetParams(const SwatchParams& params) {
    fLightGreen = params.lightGreen;
    fDarkGreen = params.darkGreen;
    fLightBrown = params.lightBrown;
    fDarkBrown = params.darkBrown;
    fLightSourceLatitude = params.latitude;
    fLightSourceLongitude = params.longitude;
    fEnableBladeGrass = params.enableBladeGrass;
    fEnableSpriteGrass = params.enableSpriteGrass;
    fGrassZeroDensityValue = params.grassZeroDensityValue;
    fGrassHighDensityValue = params.grassHighDensityValue;
    fMaxGrassBladesPerTile = params.maxGrassBladesPerTile;
    fShadeDispMin = params.shadeDispMin;
    fShadeDispMax = params.shadeDispMax;
    fShadeDispInvertible = params.shadeDispInvertible;
    fGrassRandSeed = params.grassRandSeed;
    fDrawSmallGrass = params.drawSmallGrass;
    if (terrain_ != nullptr)
        terrain_->SetOverlayEnabled(params.overlayEnabled != 0);
    // No zoom matches -1, so the next PrepareTile rebuilds the blade field with the new settings.
    // Rebuild alone renews the colours but not the blades.
    bladeZoom_ = -1;
    Rebuild();
    Commander::Broadcast(kCmdViewLookChanged, 0);
}

// The colour count fixes the size of the tables, so everything is taken down and built again in
// this order. The count never falls below 2.
void cColorSwatch::StepNumColors(int32_t delta) {
    fNumColors = std::max(2, fNumColors + delta);
    Shutdown();
    Init();
    Rebuild();
}

// Flips the flag only; the colour table keeps its present cells until the next Rebuild.
void cColorSwatch::ToggleBrownBackground() {
    fBrownBackground = fBrownBackground != 0 ? 0 : 1;
}

// Writes the settings as C assignments, to be pasted into source: the constructor's light green
// comes out as RGB_MAKE(152, 227, 54). Returns 0 when the file cannot be opened, otherwise 1.
int32_t cColorSwatch::WriteParams() const {
    FILE* file = host::OpenStdioFile("AdvSwatchParams.txt", "w");
    if (file == nullptr)
        return 0;
    auto integer = [file](const char* key, int32_t value) { std::fprintf(file, "%s = %d;\n", key, value); };
    auto real = [file](const char* key, float value) {
        std::fprintf(file, "%s = %f;\n", key, static_cast<double>(value));
    };
    auto colour = [file](const char* key, uint32_t value) {
        std::fprintf(file, "%s = RGB_MAKE(%d, %d, %d);\n", key, ColourChannel(value, 16), ColourChannel(value, 8),
                     ColourChannel(value, 0));
    };
    auto flag = [file](const char* key, int32_t value) {
        std::fprintf(file, "%s = %s;\n", key, value != 0 ? "true" : "false");
    };
    auto gap = [file] { std::fputs("\n", file); };
    integer("fDitherOffsets[0]", fDitherOffsets[0]);
    integer("fDitherOffsets[1]", fDitherOffsets[1]);
    integer("fDitherOffsets[2]", fDitherOffsets[2]);
    integer("fDitherOffsets[3]", fDitherOffsets[3]);
    gap();
    integer("fJitterEnvelope", fJitterEnvelope);
    integer("fJitterRandSeed", fJitterRandSeed);
    gap();
    integer("fNumShades", fNumShades);
    integer("fMinColorIndex", fMinColorIndex);
    integer("fMaxColorIndex", fMaxColorIndex);
    gap();
    real("fLightSourceLongitude", fLightSourceLongitude);
    real("fLightSourceLatitude", fLightSourceLatitude);
    gap();
    colour("fLightGreen", fLightGreen);
    colour("fDarkGreen", fDarkGreen);
    colour("fLightBrown", fLightBrown);
    colour("fDarkBrown", fDarkBrown);
    integer("fNumColors", fNumColors);
    gap();
    flag("fEnableBladeGrass", fEnableBladeGrass);
    flag("fEnableSpriteGrass", fEnableSpriteGrass);
    flag("fBrownBackground", fBrownBackground);
    flag("fDrawSmallGrass", fDrawSmallGrass);
    gap();
    integer("fColorRandSeed", fColorRandSeed);
    integer("fGrassRandSeed", fGrassRandSeed);
    gap();
    integer("fShadeDispMin", fShadeDispMin);
    integer("fShadeDispMax", fShadeDispMax);
    flag("fShadeDispInvertible", fShadeDispInvertible);
    gap();
    integer("fGrassZeroDensityValue", fGrassZeroDensityValue);
    integer("fGrassHighDensityValue", fGrassHighDensityValue);
    integer("fMaxGrassBladesPerTile", fMaxGrassBladesPerTile);
    std::fclose(file);
    return 1;
}

// Writes the table as a bare picture without a header, three bytes to a pixel with red first. It
// is 4 * fNumColors pixels wide and 2 * fNumShades high, so 8 colours and 256 shades give 32 by
// 512 pixels, or 49152 bytes. A reader has to know these sizes.
void cColorSwatch::WriteColorTable() const {
    FILE* file = host::OpenStdioFile("AdvSwatchColorTable", "wb");
    if (file == nullptr)
        return;
    for (int32_t s = 0; s < fNumShades; ++s) {
        for (int32_t r = 0; r < 2; ++r) {
            for (int32_t c = 0; c < fNumColors; ++c) {
                const uint16_t* pixels = GetCell(c, s, r);
                for (int32_t p = 0; p < 4; ++p) {
                    const uint32_t rgb = ConvertPixelToRGB(pixels[p]);
                    const uint8_t bytes[3] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                              static_cast<uint8_t>(rgb)};
                    std::fwrite(bytes, 1, 3, file);
                }
            }
        }
    }
    std::fclose(file);
}
