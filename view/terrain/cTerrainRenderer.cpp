/*
 * Draws the upper edges of ground tiles as dotted lines straight into the sprite blit target,
 * working from packed corner heights. The base renderer's tile methods do nothing. The line
 * renderer sends both of its tile calls to one routine, which differs only in whether the clip
 * rectangle applies. The overlay renderer owns two line renderers, passes set-up calls on to both
 * and picks one per tile by comparing the corners.
 */
#include "view/terrain/cTerrainRenderer.h"

#include "view/sprites/SpriteBlitters.h"

void cTerrainRenderer::ExtendBounds(int32_t, int32_t, int32_t, MacRect& rect) {
    rect.top = static_cast<int16_t>(rect.top - 2);
    rect.bottom = static_cast<int16_t>(rect.bottom + 2);
}

void cTerrainRenderer::PrepareTile(ViewDrawContext&, int32_t, int32_t, uint32_t) {}

void cTerrainRenderer::DrawTile(int32_t, int32_t, uint32_t, int32_t) {}

void cTerrainRenderer::DrawTileClipped(int32_t, int32_t, uint32_t, int32_t) {}

void cLineRender::DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    Draw(left, centreY, corners, zoom, false);
}

void cLineRender::DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    Draw(left, centreY, corners, zoom, true);
}

void cLineRender::Draw(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom, bool clipped) {
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    if (target.colour == nullptr)
        return;
    const MacRect& clip = SpriteClipRect();
    // One height unit is 2 pixels at zoom 0 and doubles with each zoom level, as does half, the
    // width in columns of one edge.
    const int32_t s = zoom + 1;
    const int32_t half = 8 << zoom;
    // The two upper edges in 16.16: left corner to top corner, then on to the right corner.
    const int32_t start = centreY - (Corner(corners, 0) << s);
    // The extra 2 raises the top corner by half / 2 pixels. At zoom 0 with all corners 0 and
    // centreY 100, start and right are 100 and top is 96, so the slopes are -32768 and 32768, half
    // a row per column.
    const int32_t top = centreY - ((Corner(corners, 1) + 2) << s);
    const int32_t right = centreY - (Corner(corners, 2) << s);
    const int32_t slopes[2] = {((top - start) << 16) / half, ((right - top) << 16) / half};
    int32_t y = start << 16;
    for (int32_t dx = 0; dx < 2 * half; ++dx) {
        // Skipped columns still advance y below, so the spacing of the dots does not alter the
        // line's path. step_ must not be 0.
        if (dx % step_ == 0) {
            const int32_t px = left + dx;
            const int32_t py = y >> 16;
            const bool inside = px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom && px >= 0 &&
                                py >= 0 && px < target.width && py < target.height;
            // An unclipped tile ignores the clip rectangle but must still land within the target's
            // own pixels.
            if (inside || (!clipped && px >= 0 && py >= 0 && px < target.width && py < target.height)) {
                auto* row = reinterpret_cast<uint8_t*>(target.colour) + static_cast<ptrdiff_t>(py) * target.colourPitch;
                if (wholePixel_)
                    reinterpret_cast<uint16_t*>(row)[px] = 0;
                else
                    row[2 * px] = 0;
            }
        }
        y += slopes[dx < half ? 0 : 1];
    }
}

int16_t cOverlayRenderer::Init() {
    return coarse_.Init() != 0 && fine_.Init() != 0 ? 1 : 0;
}

void cOverlayRenderer::Shutdown() {
    coarse_.Shutdown();
    fine_.Shutdown();
}

void cOverlayRenderer::Rebuild() {
    coarse_.Rebuild();
    fine_.Rebuild();
}

void cOverlayRenderer::PrepareTile(ViewDrawContext& placement, int32_t x, int32_t y, uint32_t corners) {
    coarse_.PrepareTile(placement, x, y, corners);
    fine_.PrepareTile(placement, x, y, corners);
}

cLineRender16& cOverlayRenderer::For(uint32_t corners) {
    // The bottom corner counts here although Draw does not read it: 0x03020202 is sloped and goes
    // to coarse_.
    const bool flat = Corner(corners, 0) == Corner(corners, 1) && Corner(corners, 1) == Corner(corners, 2) &&
                      Corner(corners, 2) == Corner(corners, 3);
    return flat ? fine_ : coarse_;
}

void cOverlayRenderer::DrawTile(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    For(corners).DrawTile(left, centreY, corners, zoom);
}

void cOverlayRenderer::DrawTileClipped(int32_t left, int32_t centreY, uint32_t corners, int32_t zoom) {
    For(corners).DrawTileClipped(left, centreY, corners, zoom);
}
