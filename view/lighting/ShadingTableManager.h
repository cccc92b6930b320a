// The light images lamps are drawn with on walls and floors, computed once per tweak change or zoom:
// per light row (how many tiles the lamp stands out from the wall) a sphere of light seen on a wall
// plane and, for each of the two lit wall faces, a column image per tile column; and one diamond-shaped
// falloff for floors. Images are zero where no light falls on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "view/lighting/Vector3.h"

// The light of a lamp on a wall plane, 64 samples per tile across and 220 samples up, top row first.
class LightSphere {
public:
    static constexpr int32_t kSamplesPerTile = 64;
    static constexpr int32_t kSampleRows = 220;

    explicit LightSphere(int32_t lightRow);

    // Samples the light at `light` between full light at `nearest` and none at `farthest`; false when
    // the memory cannot be had.
    bool Fill(const Vector3& light, double nearest, double farthest);

    int32_t GetRow() const { return mRow; }
    int32_t GetHalfWidth() const { return mHalfWidth; }
    int32_t GetWidth() const { return mWidth; }
    uint8_t Sample(int32_t row, int32_t column) const { return mSamples[row * mWidth + column]; }

private:
    int32_t mRow;
    int32_t mHalfWidth;
    int32_t mWidth;
    std::unique_ptr<uint8_t[]> mSamples;
};

// One wall face's column images over a sphere, for tile columns -h to h: each as wide as a tile's
// wall piece at the zoom and tall enough for the lead rows a lit wall reads above it.
class ShadingTable {
public:
    ShadingTable(const LightSphere& sphere, int32_t halfWidth, int32_t side);

    // Replaces the images with those for the zoom (1-3); false, with no images, when the memory cannot
    // be had.
    bool Build(int32_t zoom);

    int32_t GetHalfWidth() const { return mHalfWidth; }
    int32_t GetZoom() const { return mZoom; }
    int32_t GetLead() const { return mLead; }
    int32_t GetColumnWidth() const { return mColumnWidth; }
    int32_t GetColumnRows() const { return mColumnRows; }
    // The image of tile column s; null outside -h..h or while there are no images.
    const uint8_t* GetColumn(int32_t s) const;

private:
    const LightSphere& mSphere;
    int32_t mHalfWidth;
    int32_t mRow;
    int32_t mSide;
    int32_t mZoom = 0;
    int32_t mLead = 0;
    int32_t mColumnWidth = 0;
    int32_t mColumnRows = 0;
    std::unique_ptr<uint8_t[]> mColumns;  // tile column -h first
};

// The floor light: a diamond of light around a lamp standing above the floor, tiles of the zoom's
// width across.
class FalloffTable {
public:
    // False, with no image, when the memory cannot be had.
    bool Build(double lightReach, double height, int32_t zoom);

    const uint8_t* GetData() const { return mData.get(); }
    int32_t GetRowLength() const { return mRowLength; }
    int32_t GetRows() const { return mRows; }
    int32_t GetTileWidth() const { return mTileWidth; }
    // Tiles from the lamp to the diamond's edge.
    int32_t GetRadius() const { return mTileWidth > 0 ? (mRowLength / mTileWidth - 1) / 2 : 0; }

private:
    std::unique_ptr<uint8_t[]> mData;
    int32_t mRowLength = 0;
    int32_t mRows = 0;
    int32_t mTileWidth = 0;
};

// A wall column image as a lit wall reads it: rows of `width` bytes, from `lead` rows above its first
// row (those, like any row outside the image, give no light: read it with an ArrayDecompressor from
// row -lead).
struct WallColumn {
    const uint8_t* image = nullptr;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t lead = 0;
};

// Where a floor tile's light starts in the falloff image: successive screen rows read successive
// rows, `rowLength` apart, `rows` of them left.
struct FalloffRow {
    const uint8_t* row = nullptr;
    int32_t rowLength = 0;
    int32_t rows = 0;
};

class ShadingTableManager {
public:
    // No table may take more: only absurd light tweaks ask for one.
    static constexpr size_t kDefaultTableByteLimit = size_t{64} << 20;

    static ShadingTableManager& Get();

    // Spheres, wall tables and falloff for the zoom (1-3) and the light tweaks. True when every table
    // was built; a build that runs out of memory keeps what it made and leaves the manager unbuilt.
    bool Build(int32_t zoom);
    // The wall tables and the falloff for another zoom (the spheres stay); an unbuilt manager is built
    // afresh. True when every table was built.
    bool Rebuild(int32_t zoom);
    void Clear();

    bool IsBuilt() const { return mBuilt; }
    int32_t GetZoom() const { return mZoom; }
    // Whether light row d has images for tile column s on both faces.
    bool HasWallColumn(int32_t s, int32_t d) const;
    // The column for wall side code 1 (`sideOne` false: the side-0 tables) or 2 (true); no image when
    // there is none.
    WallColumn GetWallColumn(int32_t s, int32_t d, bool sideOne) const;
    // No row for an offset beyond the falloff's radius or without a falloff.
    FalloffRow GetFalloffRow(int32_t dx, int32_t dy) const;
    // Tiles the floor light reaches; -1 without a falloff, so that no light is in reach.
    int32_t GetFalloffRadius() const;

    // The most bytes one table may take (tests lower it to run out of memory).
    static void SetTableByteLimit(size_t bytes);
    // A zero-filled block, or null when it would pass the limit or the memory cannot be had.
    static std::unique_ptr<uint8_t[]> AllocateTable(size_t bytes);

private:
    ShadingTableManager() = default;
    // The last step of a build: the falloff for the zoom; the manager counts as built when it is made.
    bool BuildFalloff(int32_t zoom);

    std::vector<std::unique_ptr<LightSphere>> mSpheres;
    std::vector<std::unique_ptr<ShadingTable>> mSideZero;
    std::vector<std::unique_ptr<ShadingTable>> mSideOne;
    std::unique_ptr<FalloffTable> mFalloff;
    int32_t mZoom = 0;
    bool mBuilt = false;
};
