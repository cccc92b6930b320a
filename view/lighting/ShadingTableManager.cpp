/*
 * Precomputes the brightness images that lamps cast on walls and floors. Build samples one sphere
 * of light per light row, resamples each sphere into column images for the two wall faces, and
 * finishes with the floor falloff; Rebuild repeats all but the spheres. The wall tables refer to
 * their spheres, so spheres are made first and dropped last. The builders rely on AllocateTable
 * for zeroed memory and a null result on failure. Lookups return pointers into the images, which a
 * later Build, Rebuild or Clear can invalidate.
 */
#include "view/lighting/ShadingTableManager.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "sim/world/HouseView.h"
#include "sim/world/SceneScale.h"
#include "view/lighting/LightShading.h"
#include "view/lighting/LightTweaks.h"

namespace {

// Lamps stand this many 3D units above the floor, and as high on the wall plane; a tile is 3 units.
constexpr double kLightHeight = 5.0;
// The spacing of the sphere's samples along the wall and up it, in 3D units.
constexpr double kSampleStepAcross = 0.046875;
constexpr double kSampleStepUp = 0.03827;

size_t gTableByteLimit = ShadingTableManager::kDefaultTableByteLimit;

bool IsZoom(int32_t zoom) {
    return zoom >= HouseView::kMinZoom && zoom <= HouseView::kMaxZoom;
}

}  // namespace

LightSphere::LightSphere(int32_t lightRow)
    : mRow(lightRow), mHalfWidth(GetLightFootprintHalfWidth(lightRow)), mWidth(kSamplesPerTile * mHalfWidth) {}

bool LightSphere::Fill(const Vector3& light, double nearest, double farthest) {
    mSamples = ShadingTableManager::AllocateTable(static_cast<size_t>(mWidth) * kSampleRows);
    if (mSamples == nullptr) {
        return false;
    }
    for (int32_t r = 0; r < kSampleRows; ++r) {
        // The lowest samples at the bottom.
        uint8_t* row = mSamples.get() + static_cast<size_t>(kSampleRows - 1 - r) * mWidth;
        const double dz = light.z - (r + 1) * kSampleStepUp;
        for (int32_t s = 0; s < mWidth; ++s) {
            // Sample 31 lies straight opposite a lamp at x = 1.5, since 32 * 0.046875 = 1.5.
            // Sampling starts at the lamp's own tile and runs one way only; ShadingTable mirrors
            // it for the other side.
            const double dx = light.x - (s + 1) * kSampleStepAcross;
            row[s] = LightValue(std::sqrt(dx * dx + double{light.y} * light.y + dz * dz), nearest, farthest);
        }
    }
    return true;
}

ShadingTable::ShadingTable(const LightSphere& sphere, int32_t halfWidth, int32_t side)
    : mSphere(sphere),
      // The sphere is no wider than this: more columns would read past it.
      mHalfWidth(halfWidth < sphere.GetHalfWidth() - 1 ? halfWidth : sphere.GetHalfWidth() - 1),
      mRow(sphere.GetRow()),
      mSide(side) {}

bool ShadingTable::Build(int32_t zoom) {
    // The old images go before new ones are sought, so after a failure GetColumn returns null, not
    // images of another zoom.
    mColumns.reset();
    mZoom = zoom;
    if (!IsZoom(zoom)) {
        return false;
    }
    if (mHalfWidth < 0) {
        return true;  // a lamp that does not reach the wall lights no column
    }
    // Zoom 3 gives a lead of 8, a width of 64 and 55 * 4 + 8 * 8 = 284 rows; zoom 1 gives 2, 16
    // and 71. The rows beyond the sphere's height leave room for the slant of the wall.
    mLead = 1 << zoom;
    mColumnWidth = 16 << (zoom - 1);
    mColumnRows = 55 * (1 << (zoom - 1)) + 8 * (1 << zoom);
    const size_t image = static_cast<size_t>(mColumnWidth) * mColumnRows;
    mColumns = ShadingTableManager::AllocateTable(image * (2 * mHalfWidth + 1));
    if (mColumns == nullptr) {
        return false;
    }
    const int32_t step = 1 << (3 - zoom);
    const int32_t offset = mSide == 0 ? 4 * (1 << zoom) - 1 : 0;
    for (int32_t i = 0; i <= mHalfWidth; ++i) {
        uint8_t* right = mColumns.get() + image * (mHalfWidth + i);
        uint8_t* left = mColumns.get() + image * (mHalfWidth - i);
        for (int32_t j = 0; j < mColumnRows; ++j) {
            for (int32_t c = 0; c < mColumnWidth; ++c) {
                // Shears the upright sphere along the wall's slant, one row for every two columns.
                // At zoom 3, side 0 meets sphere row 0 at j = 31 in column 0 and at j = 0 in
                // column 63; side 1 meets it at j = 0 and j = 32.
                const int32_t g = mSide == 0 ? (j - offset) * step + (c * step) / 2 : j * step - (c * step + 1) / 2;
                // Samples off the sphere stay zero: no light.
                if (g < 0 || g >= LightSphere::kSampleRows) {
                    continue;
                }
                const size_t at = static_cast<size_t>(j) * mColumnWidth + c;
                right[at] = mSphere.Sample(g, c * step + LightSphere::kSamplesPerTile * i);
                // Mirrors the tile: for i = 1 and c = 0 the right image reads sample 64 and the
                // left one 127. At i = 0 both pointers name the same image, which a second write
                // would flip.
                if (i > 0) {
                    left[at] = mSphere.Sample(g, LightSphere::kSamplesPerTile * i + 63 - c * step);
                }
            }
        }
    }
    return true;
}

const uint8_t* ShadingTable::GetColumn(int32_t s) const {
    if (mColumns == nullptr || s < -mHalfWidth || s > mHalfWidth) {
        return nullptr;
    }
    return mColumns.get() + static_cast<size_t>(mColumnWidth) * mColumnRows * (s + mHalfWidth);
}

bool FalloffTable::Build(double lightReach, double height, int32_t zoom) {
    mData.reset();
    mRowLength = mRows = mTileWidth = 0;
    if (!IsZoom(zoom)) {
        return false;
    }
    const int32_t tileWidth = 128 >> (3 - zoom);
    // Pythagoras with the lamp's height turns the reach through the air into one along the floor.
    // Light that stops short of the floor gives 0, and so an image one tile wide.
    const double squared = lightReach * lightReach - height * height;
    const double reach = squared > 0.0 ? std::sqrt(squared) : 0.0;
    // Tiles are counted by their diagonal, which runs across the screen. With 3 units to a tile, a
    // floor reach of 10 gives ceil(10 / 4.24) = 3 tiles, so at zoom 3 a row is 7 * 128 = 896 bytes
    // and there are 448 rows.
    const int32_t tiles = static_cast<int32_t>(std::ceil(reach / (kSceneUnitsPerTile * std::sqrt(2.0))));
    const int32_t rowLength = (2 * tiles + 1) * tileWidth;
    const int32_t rows = rowLength / 2;
    mData = ShadingTableManager::AllocateTable(static_cast<size_t>(rowLength) * rows);
    if (mData == nullptr) {
        return false;
    }
    mRowLength = rowLength;
    mRows = rows;
    mTileWidth = tileWidth;
    // Screen samples to floor distance: a tile's half width spans a tile's diagonal half.
    const double scale = kSceneUnitsPerTile / ((tileWidth / 2) * std::sqrt(2.0));
    auto lamp = [&](int32_t x, int32_t y) {
        const double across = x - rowLength / 2;
        // Doubled because the floor is drawn half as high as it is wide; the lamp sits at row rows
        // / 2.
        const double down = rows - 2 * y;
        const double floor = std::sqrt(across * across + down * down) * scale;
        return std::sqrt(floor * floor + height * height);
    };
    const double nearest = lamp(rows, rows / 2);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < rowLength; ++x) {
            mData[static_cast<size_t>(y) * rowLength + x] = LightValue(lamp(x, y), nearest, reach);
        }
    }
    return true;
}

ShadingTableManager& ShadingTableManager::Get() {
    static ShadingTableManager manager;
    return manager;
}

void ShadingTableManager::SetTableByteLimit(size_t bytes) {
    gTableByteLimit = bytes;
}

std::unique_ptr<uint8_t[]> ShadingTableManager::AllocateTable(size_t bytes) {
    if (bytes > gTableByteLimit) {
        return nullptr;
    }
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]());
}

void ShadingTableManager::Clear() {
    // The tables read their spheres: they go first.
    mSideZero.clear();
    mSideOne.clear();
    mSpheres.clear();
    mFalloff.reset();
    mZoom = 0;
    mBuilt = false;
}

bool ShadingTableManager::Build(int32_t zoom) {
    Clear();
    if (!IsZoom(zoom)) {
        return false;
    }
    mZoom = zoom;
    const double nearest = LightTweakValue(kWallScaleMin);
    const double farthest = LightTweakValue(kWallScaleMax);
    const int32_t rows = GetLightRadiusInTiles() + 1;
    for (int32_t i = 0; i < rows; ++i) {
        auto sphere = std::make_unique<LightSphere>(i);
        // The lamp stands half a tile along the wall and i and a half tiles out from it.
        const Vector3 light{1.5f, -(3.0f * static_cast<float>(i) + 1.5f), static_cast<float>(kLightHeight)};
        if (!sphere->Fill(light, nearest, farthest)) {
            return false;
        }
        const int32_t halfWidth = GetLightFootprintHalfWidth(i) - 1;
        auto sideZero = std::make_unique<ShadingTable>(*sphere, halfWidth, 0);
        auto sideOne = std::make_unique<ShadingTable>(*sphere, halfWidth, 1);
        // The sphere is stored before its tables are built. It lives on the heap and stays put
        // when the vector grows, so the tables' references hold.
        mSpheres.push_back(std::move(sphere));
        if (!sideZero->Build(zoom) || !sideOne->Build(zoom)) {
            return false;
        }
        // Both faces are added together, so the two vectors keep equal lengths and HasWallColumn
        // need check only one.
        mSideZero.push_back(std::move(sideZero));
        mSideOne.push_back(std::move(sideOne));
    }
    return BuildFalloff(zoom);
}

// Does not read the wall tweaks again, so a change to them needs Build. A failure part way leaves
// mBuilt false, which makes the next call build everything afresh.
bool ShadingTableManager::Rebuild(int32_t zoom) {
    if (!mBuilt) {
        return Build(zoom);
    }
    if (!IsZoom(zoom)) {
        return false;
    }
    mZoom = zoom;
    mBuilt = false;
    for (auto* tables : {&mSideZero, &mSideOne}) {
        for (auto& table : *tables) {
            if (!table->Build(zoom)) {
                return false;
            }
        }
    }
    return BuildFalloff(zoom);
}

bool ShadingTableManager::BuildFalloff(int32_t zoom) {
    if (mFalloff == nullptr) {
        mFalloff = std::make_unique<FalloffTable>();
    }
    if (!mFalloff->Build(LightTweakValue(kLightSourceMax), kLightHeight, zoom)) {
        mFalloff.reset();
        return false;
    }
    mBuilt = true;
    return true;
}

bool ShadingTableManager::HasWallColumn(int32_t s, int32_t d) const {
    if (d < 0 || d >= static_cast<int32_t>(mSideZero.size())) {
        return false;
    }
    // A table left at another zoom by a rebuild that ran out of memory does not fit the walls drawn.
    for (const ShadingTable* table :
         {mSideZero[static_cast<size_t>(d)].get(), mSideOne[static_cast<size_t>(d)].get()}) {
        if (table->GetZoom() != mZoom || table->GetColumn(s) == nullptr) {
            return false;
        }
    }
    return true;
}

WallColumn ShadingTableManager::GetWallColumn(int32_t s, int32_t d, bool sideOne) const {
    if (!HasWallColumn(s, d)) {
        return WallColumn{};
    }
    const ShadingTable& table = *(sideOne ? mSideOne : mSideZero)[static_cast<size_t>(d)];
    return WallColumn{table.GetColumn(s), table.GetColumnWidth(), table.GetColumnRows(), table.GetLead()};
}

FalloffRow ShadingTableManager::GetFalloffRow(int32_t dx, int32_t dy) const {
    const int32_t radius = GetFalloffRadius();
    if (radius < 0 || std::abs(dx) > radius || std::abs(dy) > radius) {
        return FalloffRow{};
    }
    const int32_t tile = mFalloff->GetTileWidth();
    // Adding 2 * radius keeps both sums between 0 and 4 * radius, so the whole tile lies inside
    // the image. With radius 3 and tiles 128 wide, the lamp's own tile starts at row 192, column
    // 384; dx = 1 moves the start 32 rows down and 64 columns right.
    const int32_t a = dx + 2 * radius;
    const int32_t row = (dy + a) * tile / 4;
    const int32_t column = (a - dy) * tile / 2;
    return FalloffRow{mFalloff->GetData() + static_cast<size_t>(row) * mFalloff->GetRowLength() + column,
                      mFalloff->GetRowLength(), mFalloff->GetRows() - row};
}

int32_t ShadingTableManager::GetFalloffRadius() const {
    return mFalloff != nullptr && mFalloff->GetData() != nullptr ? mFalloff->GetRadius() : -1;
}
