/*
 * Copies the view's rotation, zoom and scroll origin into a drawing context, and turns a world
 * point into the screen position of a sprite. The copies do not follow later scrolling or turning
 * of the view. The context also keeps a pointer to the viewer, which must outlive it.
 */
#include "view/ViewDrawContext.h"

#include "sim/house/House.h"
#include "sim/world/cRotatableWorld.h"
#include "view/HouseViewer.h"

ViewDrawContext::ViewDrawContext(const HouseViewer& view)
    : viewer(&view), rotationEighths(view.GetRotation() * 2), zoom(view.GetZoom()) {
    view.GetScrollOrigin(originX, originY);
}

void SpritePlacement::SetTilePosition(ViewDrawContext& context, const WorldPoint& point, int32_t level) {
    v = point.v;
    h = point.h;
    this->level = level;
    const cRotatableWorld* world = context.viewer->GetWorld();
    height = world != nullptr ? world->GetElevation(point) : 0.0f;
    // Shifting rounds down, so -1 gives tile -1 and is caught below, where -1 / 16 would give 0.
    // World point, level and height are already stored by now, even for a point off the lot.
    const int32_t tileX = point.h >> 4;
    const int32_t tileY = point.v >> 4;
    if (tileX < 0 || tileY < 0 || tileX >= 64 || tileY >= 64) {
        return;
    }
    // Stand-in: the point turned into the view and projected onto flat ground; the depth lookup with the
    // terrain and depth fields replaces it.
    int32_t x = point.h;
    int32_t y = point.v;
    RotateTileCoords(&x, &y, context.rotationEighths / 2, 64 * 16 + 1);
    const int32_t halfWidth = context.viewer->GetHalfTileWidth();
    const int32_t halfHeight = context.viewer->GetHalfTileHeight();
    // Dividing last keeps positions within a tile: x 32, y 16 with half sizes 32 and 16 lands 32
    // right of and 48 below the origin.
    screenX = context.originX + halfWidth * (x - y) / 16;
    screenY = context.originY + halfHeight * (x + y) / 16;
    const int32_t floor = level == 0 ? 1 : level;
    screenY -= (floor - 1) * context.viewer->GetLevelHeight();
}
