// The 16-bit ground renderers: every tile corner is lit from a movable light and tiles are filled with
// shades interpolated between their corners from a dithered ramp. The coloured kind adds the grass
// colour of the world's "grass" layer as a second interpolated quantity and scatters grass blades.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/DepthValues.h"
#include "view/terrain/PlacedBlades.h"
#include "view/terrain/SlopeLightTable.h"
#include "view/terrain/TileCells.h"
#include "view/terrain/TileColumns.h"
#include "view/terrain/TileCornerShades.h"
#include "view/terrain/cTerrainRenderer.h"

class cGouraudSwatch : public cTerrainRenderer {
public:
    int16_t Init() override;
    void Shutdown() override;
    void Rebuild() override;
    void PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners) override;
    void DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;
    void DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;

    // Part of the day 0-3; any other part takes the noon light.
    void SetLatitudeForDayPart(int32_t dayPart);
    void StepLatitude();
    void StepLongitude();
    void StepRampPosition();
    void StepDitherOffset1(int32_t delta);
    void StepDitherOffset3(int32_t delta);
    void StepJitterEnvelope(int32_t delta);
    void CycleNumShades();

    // Cell (x, y): the shades of tile (x, y)'s corners, left in byte 0, top, right, bottom.
    uint32_t GetVertexCell(int32_t x, int32_t y) const;
    // Four pixels of shade i.
    const uint16_t* GetShadeEntry(int32_t i) const { return &shadeTable_[static_cast<size_t>(i) * 4]; }

    int32_t fDitherOffsets[4] = {0, 10, 0, 6};
    int32_t fJitterEnvelope = 0;
    int32_t fJitterRandSeed = 265705;
    int32_t fMinColorIndex = 0;
    int32_t fMaxColorIndex = 255;
    float fLightSourceLongitude = 0.0f;
    float fLightSourceLatitude = 0.39269909f;
    float fRampPosition = 0.0f;
    int32_t fNumShades = 256;
    uint32_t fLightGreen = 96u << 16 | 144u << 8 | 34u;
    uint32_t fDarkGreen = 14u << 16 | 20u << 8 | 5u;
    uint32_t fLightBrown = 137u << 16 | 98u << 8 | 53u;
    uint32_t fDarkBrown = 34u << 16 | 24u << 8 | 13u;
    uint32_t fBlue = 0x0000FFu;
    uint32_t fBlack = 0;

protected:
    // Side-by-side 4-pixel columns of a tile, left to right: each `rows` pixel rows from `top`, shade
    // and colour in 8.8 starting at the top values and stepping per row. `column` counts the tile's
    // columns from its left edge.
    virtual void DrawColumns(const TileColumn* columns, int32_t count, const MacRect& clip);
    // After the ground: all the tile's columns drawn, left to right, whatever their runs.
    virtual void DrawOverGround(const TileColumn*, int32_t, const MacRect&) {}
    // The corner colour indices in 8.8 (none for the plain kind).
    virtual int32_t CornerColour(int32_t) const { return 0; }
    void DrawTileColumns(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom, bool clipped);
    uint16_t TileDepth() const { return tileDepth_; }

    // The tile being drawn: its corners and where it lies (its left corner's column and its centre row).
    uint32_t drawnCorners_ = 0;
    int32_t drawnLeft_ = 0;
    int32_t drawnCentreY_ = 0;
    int32_t drawnZoom_ = 0;

    // The tile being drawn: its columns and their cells inside the clip.
    std::vector<TileColumn> columns_;
    std::vector<TileCellColumn> cells_;
    TileCornerShades cornerShades_;
    uint32_t tileShades_ = 0;
    std::vector<uint16_t> shadeTable_;
    uint16_t tileDepth_ = kEmptyDepth;
    SlopeLightTable light_;

private:
    void BuildShadeTable();
    void BuildVertexShades();
};

// The record exchanged with the editor's grass dialog.
struct SwatchParams {
    uint32_t lightGreen;
    uint32_t darkGreen;
    uint32_t lightBrown;
    uint32_t darkBrown;
    float latitude;
    float longitude;
    uint8_t enableBladeGrass;
    uint8_t enableSpriteGrass;
    int32_t grassZeroDensityValue;
    int32_t grassHighDensityValue;
    int32_t maxGrassBladesPerTile;
    int32_t shadeDispMin;
    int32_t shadeDispMax;
    uint8_t shadeDispInvertible;
    int32_t grassRandSeed;
    uint8_t drawSmallGrass;
    uint8_t overlayEnabled;
};

class SpriteSet;
class cTerrain;

class cColorSwatch : public cGouraudSwatch {
public:
    // The columns a blade can stand in: those of the widest tile.
    static constexpr int32_t kBladeColumns = BladeStands::kColumns;
    // The tallest blade, in pixel rows (the closest zoom's).
    static constexpr int32_t kTallestBlade = PlacedBlades::kTallest;

    struct Blade {
        int32_t column;
        int32_t number;
        int32_t height;
        int32_t xOffset;
        float fraction;
        int32_t displacement;
    };

    cColorSwatch();
    ~cColorSwatch() override;
    cColorSwatch(const cColorSwatch&) = delete;
    cColorSwatch& operator=(const cColorSwatch&) = delete;

    int16_t Init() override;
    void Shutdown() override;
    void Rebuild() override;
    void ExtendBounds(int32_t x, int32_t y, int32_t zoom, MacRect& rect) override;
    void PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners) override;
    void DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;
    void DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;

    // The grass sprite of the prepared tile: its id (0 for none) and whether it is mirrored.
    int32_t GetTileSpriteId() const;
    bool HasSprites() const { return sprites_ != nullptr; }

    void SetTerrain(cTerrain* terrain) { terrain_ = terrain; }
    void GetParams(SwatchParams& params) const;
    void SetParams(const SwatchParams& params);
    // "AdvSwatchParams.txt"; 0 when it cannot be written.
    int32_t WriteParams() const;
    // "AdvSwatchColorTable"; nothing when it cannot be written.
    void WriteColorTable() const;
    void StepNumColors(int32_t delta);
    void ToggleBrownBackground();
    void ToggleBladeGrass() { fEnableBladeGrass = fEnableBladeGrass != 0 ? 0 : 1; }

    // The pixels of row r (0, 1) of cell (colour, shade).
    const uint16_t* GetCell(int32_t colour, int32_t shade, int32_t row) const;
    // The blade field's zoom, -1 before it is built.
    int32_t GetBladeZoom() const { return bladeZoom_; }
    int32_t GetBladeCount() const { return bladeCount_; }
    // The field's blades in the order of their numbers.
    const std::vector<Blade>& GetBlades() const { return blades_; }
    // Whether the blades of unclipped tiles take their places from those kept per tile shape (the default)
    // or place each blade anew; both draw the same pixels.
    void SetBladeShapesKept(bool kept) { keepBladeShapes_ = kept; }
    // The current tile's blade count and sprite-grass kind (0 none).
    int32_t GetTileBlades() const { return tileBlades_; }
    // The number of the current tile's first blade; its blades run on round the field.
    int32_t GetTileFirstBlade() const { return firstBlade_; }
    int32_t GetTileSpriteKind() const { return spriteKind_; }

    int32_t fNumColors = 32;
    uint8_t fEnableBladeGrass = 1;
    uint8_t fEnableSpriteGrass = 0;
    uint8_t fBrownBackground = 0;
    uint8_t fDrawSmallGrass = 1;
    int32_t fColorRandSeed = 1056181737;
    int32_t fGrassRandSeed = 586023625;
    int32_t fShadeDispMin = 10;
    int32_t fShadeDispMax = 90;
    int32_t fShadeDispInvertible = 1;
    int32_t fGrassZeroDensityValue = -50;
    int32_t fGrassHighDensityValue = 100;
    int32_t fMaxGrassBladesPerTile = 400;

protected:
    void DrawColumns(const TileColumn* columns, int32_t count, const MacRect& clip) override;
    void DrawOverGround(const TileColumn* columns, int32_t count, const MacRect& clip) override;
    int32_t CornerColour(int32_t corner) const override { return tileColours_[static_cast<size_t>(corner)] << 8; }

private:
    void BuildColorTable();
    void BuildBladeField(int32_t zoom);
    int32_t GrassAt(int32_t x, int32_t y) const;
    // The colour index of a vertex from the sum of the grass of the four tiles around it.
    int32_t VertexColour(int32_t grassSum) const;
    void DrawSpriteGrass(int32_t zoom);

    struct BladeShape {
        PlacedBlades blades;
        // The columns the walk hands on when nothing is clipped.
        int32_t columns = 0;
    };
    // The places of the field's blades in tiles of the given corners at the field's zoom.
    BladeShape& ShapeBlades(uint32_t corners);

    std::vector<uint16_t> colorTable_;
    // The first pixel of every cell of the colour table.
    std::vector<uint16_t> bladeColours_;
    cTerrain* terrain_ = nullptr;
    std::unique_ptr<SpriteSet> sprites_;
    // The tile's placement, kept from its preparation for its sprite.
    ViewDrawContext* placement_ = nullptr;
    int32_t bladeZoom_ = -1;
    int32_t bladeCount_ = 0;
    std::vector<Blade> blades_;
    // By tile corners, for the field's zoom; emptied with every new field.
    std::unordered_map<uint32_t, BladeShape> bladeShapes_;
    // The placed blades' colours' places while a tile is drawn.
    std::vector<int32_t> bladeAt_;
    bool keepBladeShapes_ = true;
    std::array<int32_t, 4> tileColours_ = {};
    uint32_t tileRandom_ = 0;
    int32_t tileGrass_ = 0;
    int32_t spriteKind_ = 0;
    int32_t tileBlades_ = 0;
    int32_t firstBlade_ = 0;
    int32_t tileX16_ = 0;
    int32_t tileY16_ = 0;
};
