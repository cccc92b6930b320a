/*
 * Lights the corners of the ground tiles and fills each tile with 16-bit pixels whose shade runs
 * smoothly between them. Rebuild prepares two tables: a ramp of four dithered pixels per shade,
 * and a grid of corner shades worked out from the altitudes and the light. For each tile,
 * PrepareTile must come first, as it leaves the corner shades and depth that the draw calls read.
 * The draw calls walk the tile into columns and hand them on in unbroken runs. The Step and Cycle
 * methods change settings only, so their effect on the tables waits for the next Rebuild.
 */
#include "view/terrain/GouraudSwatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/DepthValues.h"
#include "resfile/base/MathConstants.h"
#include "sim/house/Random.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/ZBufferLookup.h"
#include "view/terrain/ColourRamp.h"
#include "view/terrain/TileColumns.h"
#include "view/terrain/cTerrain.h"

namespace {

// Keeps the generator's sequence untouched across a pass that reseeds it.
class SeedScope {
public:
    explicit SeedScope(uint32_t seed) : saved_(GetRandomSeed()) { SetRandomSeed(seed); }
    ~SeedScope() { SetRandomSeed(saved_); }
    SeedScope(const SeedScope&) = delete;
    SeedScope& operator=(const SeedScope&) = delete;

private:
    uint32_t saved_;
};

}  // namespace

int16_t cGouraudSwatch::Init() {
    if (GetGameColors().GetPixelFormat() == 0)
        return 0;
    // The grid has to exist before Rebuild, because BuildVertexShades returns at once while it is
    // empty.
    cornerShades_.Allocate();
    Rebuild();
    return 1;
}

void cGouraudSwatch::Shutdown() {
    cornerShades_.Clear();
    // An empty shade table also makes DrawTileColumns return without drawing.
    shadeTable_.clear();
}

void cGouraudSwatch::Rebuild() {
    fMinColorIndex = 0;
    // The index range is set first because BuildVertexShades scales and clamps to it; 32 shades
    // give 0..31.
    fMaxColorIndex = fNumShades - 1;
    BuildShadeTable();
    BuildVertexShades();
}

void cGouraudSwatch::BuildShadeTable() {
    // The position runs over two joined ramps: 0 is green, 1 is brown and 2 is blue for the light
    // end or black for the dark end. At 1.5 the default light end is halfway from (137, 98, 53) to
    // (0, 0, 255), which truncates to (68, 49, 154).
    const float r = fRampPosition;
    const uint32_t light =
        r < 1.0f ? ColourRamp(fLightGreen, fLightBrown, r) : ColourRamp(fLightBrown, fBlue, r - 1.0f);
    const uint32_t dark = r < 1.0f ? ColourRamp(fDarkGreen, fDarkBrown, r) : ColourRamp(fDarkBrown, fBlack, r - 1.0f);
    const auto shades = static_cast<float>(fNumShades);
    shadeTable_.assign(static_cast<size_t>(fNumShades) * 4, 0);
    for (int32_t i = 0; i < fNumShades; ++i) {
        uint16_t pixels[4];
        const uint16_t plain = ConvertRGBToPixel(ColourRamp(light, dark, static_cast<float>(i) / shades));
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t e = fDitherOffsets[j];
            // A dithered pixel takes the colour e shades nearer the light end. For i below e the
            // ramp position is negative and runs on beyond the light colour, with ColourRamp
            // holding the channels in range: shade 0 with e = 10 of 256 turns a green channel of
            // 144 into 148.
            pixels[j] = e == 0 ? plain : ConvertRGBToPixel(ColourRamp(light, dark, static_cast<float>(i - e) / shades));
        }
        uint16_t* entry = &shadeTable_[static_cast<size_t>(i) * 4];
        // Each shade's four pixels are rotated by its index, so shade 1 holds pixels 1, 2, 3, 0.
        // This keeps the dithered pixels of neighbouring shades from lining up in the same
        // columns.
        for (int32_t j = 0; j < 4; ++j)
            entry[j] = pixels[(j + i) % 4];
    }
}

void cGouraudSwatch::BuildVertexShades() {
    if (cornerShades_.IsEmpty())
        return;
    const float lat = fLightSourceLatitude;
    const float lon = fLightSourceLongitude;
    // Latitude is the angle away from the z axis, so 0 points the light vector straight along z;
    // longitude turns it around that axis.
    light_.SetLightDirection(Vector3{std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)});
    // The fixed seed starts the jitter from the same point on each rebuild.
    const SeedScope seed(static_cast<uint32_t>(fJitterRandSeed));
    auto altitude = [this](int32_t x, int32_t y) { return world_ != nullptr ? world_->GetAltitudeAtXY(x, y) : 0u; };
    cornerShades_.Build([&](int32_t x, int32_t y) {
        const uint32_t t0 = altitude(x, y);
        const uint32_t t1 = altitude(x - 1, y);
        const uint32_t t2 = altitude(x - 1, y - 1);
        const uint32_t t3 = altitude(x, y - 1);
        // Six triangles meet at a vertex: both halves of tiles t0 and t2, and one half each of t1
        // and t3.
        const float sum = light_.LeftTriangleShade(t0) + light_.RightTriangleShade(t0) + light_.RightTriangleShade(t1) +
                          light_.RightTriangleShade(t2) + light_.LeftTriangleShade(t3) + light_.LeftTriangleShade(t2);
        // The average light moves the shade down from the dark end of the range. With a range of
        // 0..255 and a sum of 3, the offset -127.5 truncates to -127 and the shade is 128.
        int32_t shade = fMaxColorIndex +
                        static_cast<int32_t>(static_cast<float>(fMinColorIndex - fMaxColorIndex) * sum * (1.0f / 6.0f));
        if (fJitterEnvelope != 0)
            shade += RandomSignedLowBiased(static_cast<uint32_t>(fJitterEnvelope));
        // Jitter can push the shade out of the range, so the clamp comes after it. With at most
        // 256 shades the result fits its byte.
        shade = std::clamp(shade, fMinColorIndex, fMaxColorIndex);
        return static_cast<uint32_t>(shade & 0xFF);
    });
}

uint32_t cGouraudSwatch::GetVertexCell(int32_t x, int32_t y) const {
    return cornerShades_.Cell(x, y);
}

void cGouraudSwatch::PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t) {
    tileShades_ = GetVertexCell(x, y);
    tileDepth_ = placement.depthLookup != nullptr
                     ? static_cast<uint16_t>(placement.depthLookup->TileDepth(placement, CTilePt(x, y, 0), true))
                     : kEmptyDepth;
}

void cGouraudSwatch::DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    DrawTileColumns(left, centreY, corners, zoom, false);
}

void cGouraudSwatch::DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    DrawTileColumns(left, centreY, corners, zoom, true);
}

void cGouraudSwatch::DrawTileColumns(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom, bool clipped) {
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    if (target.colour == nullptr || target.depth == nullptr || shadeTable_.empty())
        return;
    // Even an unclipped tile is held to the target, whose bounds the clip may not know.
    const MacRect clip = ClipInsideTarget(SpriteClipRect(), target.width, target.height);
    // Kept before any column is drawn, so that overrides of DrawColumns and DrawOverGround can
    // read them.
    drawnCorners_ = corners;
    drawnLeft_ = left;
    drawnCentreY_ = centreY;
    drawnZoom_ = zoom;
    // Shades gain eight fraction bits for the interpolation, so shade 200 becomes 51200.
    const int32_t shades[4] = {Corner(tileShades_, 0) << 8, Corner(tileShades_, 1) << 8, Corner(tileShades_, 2) << 8,
                               Corner(tileShades_, 3) << 8};
    const int32_t colours[4] = {CornerColour(0), CornerColour(1), CornerColour(2), CornerColour(3)};
    // Room for every column, each written in place (see cColorSwatch::DrawColumns).
    columns_.resize(static_cast<size_t>(4) << zoom);
    size_t walked = 0;
    WalkTileColumns(left, centreY, corners, shades, colours, zoom, clipped, clip,
                    [&](const TileColumn& column) { columns_[walked++] = column; });
    columns_.resize(walked);
    // The walk hands on the right half from the right; the runs between columns without rows go on.
    const int32_t halfColumns = 2 << zoom;
    const auto right = std::find_if(columns_.begin(), columns_.end(),
                                    [halfColumns](const TileColumn& column) { return column.column >= halfColumns; });
    // Turning the right half round puts the whole list in ascending order: at zoom 1, 0 1 2 3 7 6
    // 5 4 becomes 0 to 7. The search for runs below depends on that order.
    std::reverse(right, columns_.end());
    const auto count = static_cast<int32_t>(columns_.size());
    // Columns 0, 1, 2, 5, 6 go on as a run of three and a run of two; an empty list draws no run.
    for (int32_t from = 0; from < count;) {
        int32_t to = from + 1;
        while (to < count &&
               columns_[static_cast<size_t>(to)].column == columns_[static_cast<size_t>(to - 1)].column + 1)
            ++to;
        DrawColumns(&columns_[static_cast<size_t>(from)], to - from, clip);
        from = to;
    }
    // This waits for the last run, so that no ground column is painted over what it draws.
    DrawOverGround(columns_.data(), count, clip);
}

void cGouraudSwatch::DrawColumns(const TileColumn* columns, int32_t count, const MacRect& clip) {
    cells_.resize(static_cast<size_t>(count));
    for (int32_t c = 0; c < count; ++c)
        cells_[static_cast<size_t>(c)] = CellColumn(columns[c], clip);
    const uint16_t* table = shadeTable_.data();
    const int32_t last = fNumShades - 1;
    // Dropping the fraction and multiplying by 4 gives the start of a shade's entry: 51300 becomes
    // shade 200, at 800. The clamp holds interpolated values that step past either end to the
    // first or last entry.
    DrawTileCells<false>(cells_.data(), count, GetSpriteBlitTarget(), tileDepth_, table,
                         [last](int32_t shade, int32_t, int32_t) { return std::clamp(shade >> 8, 0, last) * 4; });
}

// Parts 1 and 3 share one angle, and part 2 takes the default. Unlike the Step methods, this
// rebuilds the tables itself.
void cGouraudSwatch::SetLatitudeForDayPart(int32_t dayPart) {
    switch (dayPart) {
        case 0:
            fLightSourceLatitude = 0.1f * kPiFloat;
            break;
        case 1:
        case 3:
            fLightSourceLatitude = 0.2f * kPiFloat;
            break;
        default:
            fLightSourceLatitude = 0.3f * kPiFloat;
            break;
    }
    Rebuild();
}

void cGouraudSwatch::StepLatitude() {
    fLightSourceLatitude += 0.1f;
    if (fLightSourceLatitude > kTwoPiFloat)
        fLightSourceLatitude -= kTwoPiFloat;
}

void cGouraudSwatch::StepLongitude() {
    fLightSourceLongitude += 0.1f;
    if (fLightSourceLongitude > kTwoPiFloat)
        fLightSourceLongitude -= kTwoPiFloat;
}

void cGouraudSwatch::StepRampPosition() {
    fRampPosition += 0.04f;
    // The ramp has two distinct ends, so passing 2 starts again at green instead of carrying the
    // remainder over as the angles do.
    if (fRampPosition > 2.0f)
        fRampPosition = 0.0f;
}

void cGouraudSwatch::StepDitherOffset1(int32_t delta) {
    // An offset held at 0 or more never takes a dithered pixel nearer the dark end than its own
    // shade.
    fDitherOffsets[1] = std::max(0, fDitherOffsets[1] + delta);
    fMinColorIndex = std::min(fDitherOffsets[1], fDitherOffsets[3]);
}

void cGouraudSwatch::StepDitherOffset3(int32_t delta) {
    fDitherOffsets[3] = std::max(0, fDitherOffsets[3] + delta);
    fMinColorIndex = std::min(fDitherOffsets[1], fDitherOffsets[3]);
}

void cGouraudSwatch::StepJitterEnvelope(int32_t delta) {
    // BuildVertexShades casts the envelope to unsigned, so it must not go negative; 0 turns the
    // jitter off.
    fJitterEnvelope = std::max(0, fJitterEnvelope + delta);
}

// Steps through 32, 64, 128, 256 and back to 32. Call Rebuild before drawing again, since
// DrawColumns clamps to this count while the shade table keeps its old length.
void cGouraudSwatch::CycleNumShades() {
    switch (fNumShades) {
        case 32:
            fNumShades = 64;
            break;
        case 64:
            fNumShades = 128;
            break;
        case 128:
            fNumShades = 256;
            break;
        default:
            fNumShades = 32;
            break;
    }
}
