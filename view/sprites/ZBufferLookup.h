// Depth of the house view's sprites on the people's depth scale: per zoom, tables that turn a screen
// row, a height above the ground and a floor level into 16-bit depth (0 nearest, 0xFFFF empty), built
// from the people's camera so that sprites and people hide each other correctly.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/world/HouseView.h"
#include "sim/world/SceneScale.h"
#include "view/geometry/HeightScale.h"

class HouseViewer;
class ViewDrawContext;
class cAnimDeviceSub;
class CTilePt;

class ZBufferLookup {
public:
    static constexpr int32_t kHeightEntries = 256;
    // The sprite depth fields count rows down to this line of the screen.
    static constexpr int32_t kRowsBase = 480;

    // Floor-to-floor rise on the screen (55, 110, 220) and the amount the wall drawing lifts its
    // depth-sprite pieces by (6, 12, 23), by zoom 1-3.
    static int32_t LevelHeight(int32_t zoom);
    static int32_t LevelCompanion(int32_t zoom);

    explicit ZBufferLookup(const HouseViewer& viewer) : viewer_(viewer) {}
    virtual ~ZBufferLookup() = default;
    ZBufferLookup(const ZBufferLookup&) = delete;
    ZBufferLookup& operator=(const ZBufferLookup&) = delete;

    // Builds the zoom's tables from the camera unless they exist; marks the zoom built either way.
    // 0, or the 3D library's out-of-memory code when a table cannot be had (it is left absent).
    int32_t Build(const cAnimDeviceSub& camera, int32_t zoom);
    // Drops every zoom's tables (the camera's far plane moved).
    void Clear();
    bool IsBuilt(int32_t zoom) const;
    bool HasTables(int32_t zoom) const;

    // Fills the context's depth fields for a sprite whose foot projects onto screen row `row`,
    // `sceneHeight` scene units above the ground on floor `level`.
    void ComputeSpriteDepth(ViewDrawContext& context, int32_t row, float sceneHeight, int32_t level) const;
    // The depth of a view tile's top corner on its terrain at the context's zoom and origin; with
    // clamp, limited to 0..0xFFFF.
    int32_t TileDepth(const ViewDrawContext& context, const CTilePt& tile, bool clamp) const;

    // Table reads, each held inside its table: rows outside the row table read its nearest end.
    int32_t RowDepth(int32_t zoom, int32_t y) const;
    int32_t Rise(int32_t zoom, int32_t index) const;
    int32_t HeightDepth(int32_t zoom, int32_t units) const;
    int32_t GetFirstRow(int32_t zoom) const;
    int32_t GetRowCount(int32_t zoom) const;
    int32_t GetRiseCount(int32_t zoom) const;
    // Depth bytes across a wall face ((16 << zoom) * 2 + 2 of them), its peak, and the flat table of
    // 256 zero bytes of the faces that take no slope.
    const uint8_t* GetWallTable(int32_t zoom) const;
    int32_t GetWallTableSize(int32_t zoom) const;
    int32_t GetWallPeak(int32_t zoom) const;
    static const uint8_t* GetFlatWallTable();
    static constexpr int32_t kFlatWallTableSize = 256;
    int32_t GetLevelDepthStep(int32_t zoom) const;
    float GetSceneWidth(int32_t zoom) const;
    float GetSceneHeight(int32_t zoom) const;

private:
    struct Zoom {
        std::vector<int32_t> rows;
        int32_t firstRow = 0;
        std::vector<int32_t> rise;
        std::vector<int32_t> heights;
        std::vector<uint8_t> wall;
        int32_t wallPeak = 0;
        float sceneWidth = 0.0f;
        float sceneHeight = 0.0f;
        int32_t levelDepthStep = 0;
        bool built = false;
    };

    // The zoom's tables; null unless every one of them exists.
    const Zoom* Tables(int32_t zoom) const;
    // A field of the zoom's tables, empty without them.
    template <typename T>
    const T& Field(int32_t zoom, T Zoom::*field) const {
        static const T kEmpty{};
        const Zoom* tables = Tables(zoom);
        return tables != nullptr ? tables->*field : kEmpty;
    }

    const HouseViewer& viewer_;
    Zoom zooms_[HouseView::kMaxZoom + 1];
    // Rows the row tables reach below the viewport's top: 12 viewport heights.
    int32_t rowExtent_ = 0;
};

// The base depth at screen row `row` of the sprite the context's depth fields were computed for; a
// large value (farther than anything) when the zoom has no tables.
int32_t SpriteBaseDepth(const ZBufferLookup& lookup, const ViewDrawContext& context, int32_t row);
