// What a sprite is drawn with: where it stands (the placement: world point, height, level and the
// screen point it projects to), the depth fields the depth lookup fills for it, and the view's state
// that the sprite drawing reads (rotation, zoom, origin, option flags and the light level it is shaded
// with).
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class HouseViewer;
class ViewDrawContext;
class ZBufferLookup;
class cAnimDeviceSub;

class SpritePlacement {
public:
    // Places a world point (world orientation, sixteenths of a tile) on the terrain of a floor; level 0
    // counts as 1. Points off the 64 x 64 lot keep the previous screen point and depth.
    void SetTilePosition(ViewDrawContext& context, const WorldPoint& point, int32_t level);
    // Places a scene position (three units to a tile; y up) as the people's figures stand: the point
    // under it, raised by its height above the terrain.
    void SetWorldPosition(ViewDrawContext& context, const float scene[3]);
    // Projects the stored point, height and level with the object rule.
    void Project(ViewDrawContext& context);

    int32_t v = 0;
    int32_t h = 0;
    float height = 0.0f;  // height units
    int32_t level = 1;
    int32_t screenX = 0;
    int32_t screenY = 0;

private:
    // The screen point on the terrain and the depth fields; `aboveTerrain` lifts it further.
    void Place(ViewDrawContext& context, float aboveTerrain);
};

class ViewDrawContext {
public:
    explicit ViewDrawContext(const HouseViewer& viewer);

    SpritePlacement placement;
    const HouseViewer* viewer;
    int32_t rotationEighths;
    int32_t zoom;
    // Depth fields of the placed sprite (see ZBufferLookup::ComputeSpriteDepth).
    int32_t depthRow = 0;       // row its depth is looked up at
    int32_t baseRow = 0;        // row of its foot on flat ground
    int32_t rowsRemaining = 0;  // rows from the depth row down to the base line
    int32_t heightDepth = 0;    // depth offset of its height above the ground
    int32_t levelDepth = 0;     // depth offset of its floor
    const cAnimDeviceSub* camera;
    uint8_t fullBrightness = 0;
    uint8_t highlight = 0;
    uint8_t option3 = 0;
    uint8_t dimmed = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    const ZBufferLookup* depthLookup;
    // Light level 0..1 the sprite is shaded with (1.0 full brightness).
    float shade = 0.5f;
};
