/*
 * Builds depth tables for each zoom from the camera and turns screen rows, tiles and heights into
 * depth values, where smaller means nearer. Build has to fill a zoom first; until then RowDepth,
 * Rise and HeightDepth answer with fixed values, and afterwards they clamp their index into the
 * tables. For a sprite, ComputeSpriteDepth stores rows and depth offsets in the draw context, and
 * SpriteBaseDepth then combines them with the tables for one screen row. TileDepth works from the
 * tile and the context's zoom and origin alone.
 */
#include "view/sprites/ZBufferLookup.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "XRD/diagnostics/XRDResult.h"
#include "host/DepthValues.h"
#include "sim/world/CTilePt.h"
#include "sim/world/SceneScale.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

constexpr float kFlatHeight = 0.000001f;
// Rise entries at zoom 1; doubled per zoom step.
constexpr int32_t kRiseEntries = 202;

}  // namespace

int32_t ZBufferLookup::LevelHeight(int32_t zoom) {
    static constexpr int32_t kLevelHeights[HouseView::kMaxZoom + 1] = {55, 55, 110, 220};
    return kLevelHeights[std::clamp(zoom, HouseView::kMinZoom, HouseView::kMaxZoom)];
}

int32_t ZBufferLookup::LevelCompanion(int32_t zoom) {
    static constexpr int32_t kCompanions[HouseView::kMaxZoom + 1] = {6, 6, 12, 23};
    return kCompanions[std::clamp(zoom, HouseView::kMinZoom, HouseView::kMaxZoom)];
}

const uint8_t* ZBufferLookup::GetFlatWallTable() {
    static const uint8_t kFlat[kFlatWallTableSize] = {};
    return kFlat;
}

// Gives a zoom's tables only when all four are filled, so callers may use size() - 1 as the last
// index without testing for an empty table.
const ZBufferLookup::Zoom* ZBufferLookup::Tables(int32_t zoom) const {
    if (zoom < HouseView::kMinZoom || zoom > HouseView::kMaxZoom || zooms_[zoom].rise.empty() ||
        zooms_[zoom].rows.empty() || zooms_[zoom].heights.empty() || zooms_[zoom].wall.empty()) {
        return nullptr;
    }
    return &zooms_[zoom];
}

// True after an attempt at building, even one that ran out of memory; HasTables tells whether
// there is anything to read.
bool ZBufferLookup::IsBuilt(int32_t zoom) const {
    return zoom >= HouseView::kMinZoom && zoom <= HouseView::kMaxZoom && zooms_[zoom].built;
}

bool ZBufferLookup::HasTables(int32_t zoom) const {
    return Tables(zoom) != nullptr;
}

void ZBufferLookup::Clear() {
    for (Zoom& zoom : zooms_) {
        zoom = Zoom{};
    }
}

// A zoom that has its tables keeps them whatever camera is passed, so a changed camera needs Clear
// first. After a failed attempt the rise table is empty and the next call tries again.
int32_t ZBufferLookup::Build(const cAnimDeviceSub& camera, int32_t zoom) {
    if (zoom < HouseView::kMinZoom || zoom > HouseView::kMaxZoom) {
        return 0;
    }
    Zoom& tables = zooms_[zoom];
    tables.built = true;
    if (!tables.rise.empty()) {
        return 0;
    }
    const double far = camera.GetFarDistance();
    const double width = camera.GetViewportWidth();
    const double height = camera.GetViewportHeight();
    const double aspect = width / height;
    const int32_t c = 8 << zoom;
    // 16 << zoom pixels across span a tile's diagonal, sqrt(2) tile sides: 32 pixels at zoom 1.
    tables.sceneWidth = static_cast<float>(std::sqrt(2.0) / (16 << zoom) * width * kSceneUnitsPerTile);
    tables.sceneHeight = static_cast<float>(tables.sceneWidth / aspect);
    try {
        // Rise: the depth change of a point k rows above a sprite's foot, a ramp through 0 at entry c.
        const int32_t n = kRiseEntries << (zoom - 1);
        const int32_t g = n - c - 1;
        // The factor g is divided out again in the loop, leaving a constant change per row:
        // positive before entry c, negative after it, so higher points come out nearer. At zoom 1,
        // n is 202, c is 16 and g is 185.
        const double slope = 2.0 * tables.sceneHeight / std::sqrt(3.0) / height * 0.5 * kDepthScale / far * g;
        tables.rise.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            tables.rise[static_cast<size_t>(i)] = static_cast<int32_t>(-slope * (i - c) / g);
        }

        // Rows: flat ground seen down the screen, lower rows nearer.
        rowExtent_ = 12 * camera.GetViewportHeight();
        // The table starts above the viewport and runs far below it, so rows off the screen have
        // entries too. At zoom 1 with top 0 and height 600 it holds 1025 + 7200 rows, and screen
        // row 0 is entry 1025.
        const int32_t extent = 64 * c + 1;
        tables.firstRow = camera.GetViewportTop() - extent;
        const double k = 3.0 * std::sqrt(2.0) / c * std::sqrt(3.0) * 0.5;
        tables.rows.resize(static_cast<size_t>(extent + rowExtent_));
        for (size_t i = 0; i < tables.rows.size(); ++i) {
            const double y = tables.firstRow + static_cast<double>(i);
            tables.rows[i] = static_cast<int32_t>((far - k * y) * kDepthScale / far);
        }

        // Wall faces: a tent across the tile, repeated for the second half of a piece.
        const double peak = std::sqrt(6.0) / far * kDepthScale;
        // Keeps the peak unclamped, while the table's bytes stop at 255.
        tables.wallPeak = static_cast<int32_t>(std::lround(peak));
        const int32_t m = 8 << zoom;
        tables.wall.assign(static_cast<size_t>((16 << zoom) * 2 + 2), 0);
        auto byte = [](double value) { return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0)); };
        // At zoom 1, m is 16: entries 0 to 16 climb to the peak, 17 to 31 fall to a sixteenth of
        // it, and 32 to 63 repeat the first 32.
        for (int32_t x = 0; x <= m; ++x) {
            tables.wall[static_cast<size_t>(x)] = byte(peak * x / m);
        }
        for (int32_t j = 0; j < m; ++j) {
            tables.wall[static_cast<size_t>(m + j)] = byte(peak * (m - j) / m);
        }
        std::copy_n(tables.wall.begin(), 2 * m, tables.wall.begin() + 2 * m);
        // The two entries past the last column repeat it, so a read just beyond the piece gets the
        // edge value.
        tables.wall[static_cast<size_t>(4 * m)] = tables.wall[static_cast<size_t>(4 * m - 1)];
        tables.wall[static_cast<size_t>(4 * m + 1)] = tables.wall[static_cast<size_t>(4 * m - 1)];

        // Heights: the depth change of a point raised i height units, through the camera.
        tables.heights.resize(kHeightEntries);
        const float ground[3] = {0.0f, 0.0f, 0.0f};
        float groundScreen[3];
        camera.SceneToScreen(ground, groundScreen);
        // Subtracting the ground point's depth leaves only the change, so entry 0 is 0.
        for (int32_t i = 0; i < kHeightEntries; ++i) {
            const float raised[3] = {0.0f, static_cast<float>(i) * kHeightTo3D * kSceneUnitsPerTile, 0.0f};
            float raisedScreen[3];
            camera.SceneToScreen(raised, raisedScreen);
            tables.heights[static_cast<size_t>(i)] =
                static_cast<int32_t>(std::lround(raisedScreen[2] - groundScreen[2]));
        }
    } catch (const std::bad_alloc&) {
        // Drops whatever was already filled, then marks the zoom as built again because the reset
        // replaced that flag too.
        tables = Zoom{};
        tables.built = true;
        return XRD_ERR_OUT_OF_MEMORY;
    }
    const int32_t level = LevelHeight(zoom);
    // One storey up is nearer by the rise over its height and 3 more: at zoom 1, entry 55 less
    // entry 0, less 3.
    tables.levelDepthStep = tables.rise[static_cast<size_t>(level)] - tables.rise[0] - 3;
    return 0;
}

// Rows above the table read as its first, farthest entry and rows below it as its last, nearest
// one.
int32_t ZBufferLookup::RowDepth(int32_t zoom, int32_t y) const {
    const Zoom* tables = Tables(zoom);
    if (tables == nullptr) {
        return kEmptyDepth;  // without tables a sprite lies behind everything
    }
    const int32_t last = static_cast<int32_t>(tables->rows.size()) - 1;
    return tables->rows[static_cast<size_t>(std::clamp(y - tables->firstRow, 0, last))];
}

int32_t ZBufferLookup::Rise(int32_t zoom, int32_t index) const {
    const Zoom* tables = Tables(zoom);
    if (tables == nullptr) {
        return 0;
    }
    const int32_t last = static_cast<int32_t>(tables->rise.size()) - 1;
    return tables->rise[static_cast<size_t>(std::clamp(index, 0, last))];
}

int32_t ZBufferLookup::HeightDepth(int32_t zoom, int32_t units) const {
    const Zoom* tables = Tables(zoom);
    return tables != nullptr ? tables->heights[static_cast<size_t>(std::clamp(units, 0, kHeightEntries - 1))] : 0;
}

int32_t ZBufferLookup::GetFirstRow(int32_t zoom) const {
    return Field(zoom, &Zoom::firstRow);
}

int32_t ZBufferLookup::GetRowCount(int32_t zoom) const {
    return static_cast<int32_t>(Field(zoom, &Zoom::rows).size());
}

int32_t ZBufferLookup::GetRiseCount(int32_t zoom) const {
    return static_cast<int32_t>(Field(zoom, &Zoom::rise).size());
}

const uint8_t* ZBufferLookup::GetWallTable(int32_t zoom) const {
    const Zoom* tables = Tables(zoom);
    return tables != nullptr ? tables->wall.data() : nullptr;
}

int32_t ZBufferLookup::GetWallTableSize(int32_t zoom) const {
    return static_cast<int32_t>(Field(zoom, &Zoom::wall).size());
}

int32_t ZBufferLookup::GetWallPeak(int32_t zoom) const {
    return Field(zoom, &Zoom::wallPeak);
}

int32_t ZBufferLookup::GetLevelDepthStep(int32_t zoom) const {
    return Field(zoom, &Zoom::levelDepthStep);
}

float ZBufferLookup::GetSceneWidth(int32_t zoom) const {
    return Field(zoom, &Zoom::sceneWidth);
}

float ZBufferLookup::GetSceneHeight(int32_t zoom) const {
    return Field(zoom, &Zoom::sceneHeight);
}

// Sets the context fields that SpriteBaseDepth reads, so it has to run before it. Without tables
// the context keeps its former values.
void ZBufferLookup::ComputeSpriteDepth(ViewDrawContext& context, int32_t row, float sceneHeight, int32_t level) const {
    const int32_t zoom = context.zoom;
    const Zoom* tables = Tables(zoom);
    if (tables == nullptr) {
        return;
    }
    const int32_t floor = std::max(level, 1);
    const int32_t lift = (floor - 1) * LevelHeight(zoom);
    // The row the point would have on the ground floor. At zoom 1, row 300 on level 2 gives 8 + 55
    // + 300 = 363, and baseRow takes the 55 off again: 308.
    const int32_t depthRow = (4 << zoom) + lift + row;
    const int32_t first = tables->firstRow;
    // A row outside the table falls back to the first, farthest one, without any height or level
    // part.
    if (depthRow < first || depthRow >= first + static_cast<int32_t>(tables->rows.size())) {
        context.depthRow = first;
        context.baseRow = first;
        context.rowsRemaining = kRowsBase - first;
        context.heightDepth = 0;
        context.levelDepth = 0;
        return;
    }
    context.depthRow = depthRow;
    context.baseRow = depthRow - lift;
    context.rowsRemaining = kRowsBase - depthRow;
    context.levelDepth = tables->levelDepthStep * (floor - 1);
    context.heightDepth = 0;
    if (std::fabs(sceneHeight) > kFlatHeight) {
        const float units = sceneHeight / kSceneUnitsPerTile * kHeightScale;
        // Heights beyond the table are read at its ends.
        const float held = std::clamp(units, 0.0f, static_cast<float>(kHeightEntries - 1));
        // Stops one short of the last entry so that whole + 1 exists; at the very top the fraction
        // becomes 1 and the last entry is still reached.
        const int32_t whole = std::min(static_cast<int32_t>(std::floor(held)), kHeightEntries - 2);
        const int32_t low = tables->heights[static_cast<size_t>(whole)];
        const int32_t high = tables->heights[static_cast<size_t>(whole + 1)];
        context.heightDepth = low + static_cast<int32_t>(static_cast<float>(high - low) * (held - whole) + 0.5f);
        // Uses the unclamped height, so a sprite above the table's range still moves up the screen
        // while its depth stays at the last entry. At zoom 1, 3 units are 12 rows.
        context.baseRow -= static_cast<int32_t>(static_cast<float>(2 << zoom) * units + 0.5f);
    }
}

int32_t ZBufferLookup::TileDepth(const ViewDrawContext& context, const CTilePt& tile, bool clamp) const {
    const int32_t zoom = context.zoom;
    // Each step in x or y moves 4 << zoom rows down: at zoom 1, tile (3, 5) lies 64 rows below the
    // origin.
    int32_t y = context.originY + (tile.x + tile.y) * (4 << zoom);
    // Level 0 counts as the ground floor; without the test it would land one storey too low.
    if (tile.level != 0) {
        y -= (tile.level - 1) * LevelHeight(zoom);
    }
    const int32_t depth = RowDepth(zoom, y) + HeightDepth(zoom, viewer_.GetTopCornerHeight(tile.x, tile.y));
    return clamp ? std::clamp(depth, 0, 0xFFFF) : depth;
}

int32_t SpriteBaseDepth(const ZBufferLookup& lookup, const ViewDrawContext& context, int32_t row) {
    const int32_t zoom = context.zoom;
    if (!lookup.HasTables(zoom)) {
        return kEmptyDepth;
    }
    // Rows above the sprite's base, which index the rise from its zero entry at 8 << zoom.
    const int32_t k = context.baseRow - row;
    const int32_t t = context.rowsRemaining;
    // The row depths are linear, so apart from truncation and clamping the t and k parts cancel
    // and the three lookups come to the depth of depthRow. Only the rise then varies with the row.
    return lookup.Rise(zoom, (8 << zoom) + k) - lookup.RowDepth(zoom, t + k) +
           lookup.RowDepth(zoom, context.depthRow + t) + lookup.RowDepth(zoom, k) + context.heightDepth +
           context.levelDepth;
}
