// What a sprite is drawn with: where it stands (the placement: world point, height, level and the
// screen point it projects to) and the view's state that the sprite drawing reads (rotation, zoom,
// origin, option flags and the light level it is shaded with).
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class HouseViewer;
class ViewDrawContext;

class SpritePlacement {
public:
    // Places a world point (world orientation, sixteenths of a tile) on the terrain of a floor; level 0
    // counts as 1. Points off the 64 x 64 lot keep the previous screen point.
    void SetTilePosition(ViewDrawContext& context, const WorldPoint& point, int32_t level);

    int32_t v = 0;
    int32_t h = 0;
    float height = 0.0f;
    int32_t level = 1;
    int32_t screenX = 0;
    int32_t screenY = 0;
};

class ViewDrawContext {
public:
    explicit ViewDrawContext(const HouseViewer& viewer);

    SpritePlacement placement;
    const HouseViewer* viewer;
    int32_t rotationEighths;
    int32_t zoom;
    uint8_t fullBrightness = 0;
    uint8_t highlight = 0;
    uint8_t option3 = 0;
    uint8_t dimmed = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    // Light level 0..1 the sprite is shaded with (1.0 full brightness).
    float shade = 0.5f;
};
