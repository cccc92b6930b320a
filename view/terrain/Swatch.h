// The 8-bit ground renderers, drawn from a 'PICT' swatch of the object file: a picture of ground types
// (columns of 4 pixels) by shades (pairs of rows), whose 4-pixel patterns fill the tiles' columns, the
// pattern row chosen by the parity of the screen row. The flat swatch gives a tile one shade from its
// slope; the smooth swatch shades the tile's corners from the slopes around them and interpolates down
// each column. Neither writes depth.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "view/terrain/TileCornerShades.h"
#include "view/terrain/cTerrainRenderer.h"

class MacPicture;
class SlopeShadeTable;
class iResFile;

class cSwatch : public cTerrainRenderer {
public:
    static constexpr int16_t kPictureId = 148;
    static constexpr int32_t kRows = 8;
    static constexpr int32_t kShades = 27;

    // The swatch picture is read from `objectFile`; the slopes are shaded through `slopeShades`.
    cSwatch(iResFile* objectFile, const SlopeShadeTable* slopeShades)
        : cSwatch(objectFile, slopeShades, kPictureId, kRows, kShades) {}

    // Non-zero when the swatch picture loaded.
    int16_t Init() override;
    void Shutdown() override;
    void PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners) override;
    void DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;
    void DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;

    // Reads the picture into the pattern table; false when the file has no such picture or it is too
    // small for `rows` ground types by `shades` shades.
    bool LoadSwatch(int16_t pictureId, int32_t rows, int32_t shades);
    // The same from a picture at hand.
    bool LoadSwatchFromPicture(MacPicture& picture, int32_t rows, int32_t shades);
    bool IsLoaded() const { return !patterns_.empty(); }
    // The pattern of ground type `row`, shade `shade`, for screen rows of parity `parity`.
    const std::array<uint8_t, 4>& GetPattern(int32_t row, int32_t shade, int32_t parity) const;
    // The prepared tile's ground type (held below the number of rows) and shade.
    int32_t GetTileRow() const { return tileRow_; }
    int32_t GetTileShade() const { return tileShade_; }

protected:
    cSwatch(iResFile* objectFile, const SlopeShadeTable* slopeShades, int16_t pictureId, int32_t rows, int32_t shades);
    int32_t Lookup(int32_t i, int32_t j) const;
    // The pattern at `step` half shades (twice the shade, plus one for a half step) for a screen row of
    // parity `parity`; steps past the swatch's shades are held to its last.
    const std::array<uint8_t, 4>& PatternAt(int32_t row, int32_t step, int32_t parity) const;
    int32_t Rows() const { return rows_; }
    int32_t Shades() const { return shades_; }

private:
    void Draw(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom, bool clipped);

    iResFile* objectFile_;
    const SlopeShadeTable* slopeShades_;
    int16_t pictureId_;
    int32_t rows_;
    int32_t shades_;
    // (row, shade, parity), parity fastest.
    std::vector<std::array<uint8_t, 4>> patterns_;
    int32_t tileRow_ = 0;
    int32_t tileShade_ = 0;
};

class cSmoothSwatch : public cSwatch {
public:
    static constexpr int16_t kPictureId = 146;
    static constexpr int32_t kRows = 5;

    cSmoothSwatch(iResFile* objectFile, const SlopeShadeTable* slopeShades)
        : cSwatch(objectFile, slopeShades, kPictureId, kRows, kShades) {}

    // The swatch picture, then the corner shades of every tile.
    int16_t Init() override;
    void Shutdown() override;
    void Rebuild() override;
    void PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners) override;
    void DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;
    void DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;

    // Cell (x, y): the shades of tile (x, y)'s corners, left in byte 0, top, right, bottom.
    uint32_t GetVertexCell(int32_t x, int32_t y) const;

private:
    void Draw(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom, bool clipped);

    TileCornerShades cornerShades_;
    uint32_t tileShades_ = 0;
};
