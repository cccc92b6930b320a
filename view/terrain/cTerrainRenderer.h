// One way of drawing the lot's ground: the terrain hands it each tile of the first floor pass with the
// tile's four corner heights (c0 left, c1 top, c2 right, c3 bottom, c0 in the lowest byte). Renderers
// draw into the blit target and inside its clip rectangle (SpriteBlitters.h), in columns of 4 pixels.
#pragma once

#include <cstdint>

#include "resfile/toolbox/MacRect.h"

class ViewDrawContext;
class cRotatableWorld;

class cTerrainRenderer {
public:
    virtual ~cTerrainRenderer() = default;

    // Non-zero when the renderer can be used.
    virtual int16_t Init() { return 0; }
    virtual void Shutdown() {}
    // Recomputes the renderer's tables from the world.
    virtual void Rebuild() {}
    // Widens a tile's screen rectangle by what the renderer draws beyond the corner diamond.
    virtual void ExtendBounds(int32_t x, int32_t y, int32_t zoom, MacRect& rect);
    virtual void PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners);
    // A tile wholly inside the clip rectangle, from its left edge and centre line.
    virtual void DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom);
    // A tile that the clip rectangle cuts.
    virtual void DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom);

    void SetWorld(cRotatableWorld* world) { world_ = world; }
    cRotatableWorld* GetWorld() const { return world_; }

protected:
    cRotatableWorld* world_ = nullptr;
};

inline int32_t Corner(uint32_t corners, int32_t k) {
    return static_cast<int32_t>((corners >> (8 * k)) & 0xFFu);
}

// Never usable.
class cTileRender : public cTerrainRenderer {};

// Dotted upper edges of the tiles: one dot every `step` pixels. The 16-bit kind sets the pixel to
// black, the others clear its low byte.
class cLineRender : public cTerrainRenderer {
public:
    cLineRender(int32_t step, bool wholePixel) : step_(step), wholePixel_(wholePixel) {}
    int16_t Init() override { return 1; }
    void DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;
    void DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;

private:
    void Draw(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom, bool clipped);

    int32_t step_;
    bool wholePixel_;
};

class cLineSparse : public cLineRender {
public:
    cLineSparse() : cLineRender(2, false) {}
};

class cLineDense : public cLineRender {
public:
    cLineDense() : cLineRender(1, false) {}
};

class cLineRender16 : public cLineRender {
public:
    explicit cLineRender16(int32_t step) : cLineRender(step, true) {}
};

// The grid over tiles without floors: flat tiles dotted every 2 pixels, sloped ones every 4.
class cOverlayRenderer : public cTerrainRenderer {
public:
    int16_t Init() override;
    void Shutdown() override;
    void Rebuild() override;
    void PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners) override;
    void DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;
    void DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) override;

private:
    cLineRender16& For(uint32_t corners);

    cLineRender16 coarse_{4};
    cLineRender16 fine_{2};
};
