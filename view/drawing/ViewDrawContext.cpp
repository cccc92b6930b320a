/*
 * Turns a world or scene position into the screen point and depth fields a sprite is drawn with.
 * Both setters store the point and height first and then, if the point is on the lot, end in
 * Place, which writes the screen point to the placement and has the depth lookup fill the context.
 */
#include "view/drawing/ViewDrawContext.h"

#include <cmath>

#include "sim/world/CTilePt.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cRotatableWorld.h"
#include "view/geometry/LotTiles.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/ZBufferLookup.h"

namespace {

// Pixels of a height at a zoom, rounded as the view rounds heights.
int32_t HeightPixels(float units, int32_t zoom) {
    // At zoom 2 a unit is 8 pixels, so 1.5625 units make 12.5, rounded to 13.
    return static_cast<int32_t>(static_cast<float>(2 << zoom) * units + 0.5f);
}

}  // namespace

ViewDrawContext::ViewDrawContext(const HouseViewer& view)
    : viewer(&view),
      rotationEighths(view.GetRotation() * 2),
      zoom(view.GetZoom()),
      camera(&view.GetCamera()),
      depthLookup(&view.GetDepthLookup()) {
    view.GetScrollOrigin(originX, originY);
}

void SpritePlacement::SetTilePosition(ViewDrawContext& context, const WorldPoint& point, int32_t level) {
    v = point.v;
    h = point.h;
    this->level = level == 0 ? 1 : level;
    const cRotatableWorld* world = context.viewer->GetWorld();
    // The height becomes the terrain's own, so nothing is left to lift and Place gets 0.
    height = world != nullptr ? world->GetElevation(point) : 0.0f;
    if (IsWorldPointOnLot(v, h)) {
        Place(context, 0.0f);
    }
}

// The level is not set here; the stored one is used, so it must be right before the call.
void SpritePlacement::SetWorldPosition(ViewDrawContext& context, const float scene[3]) {
    v = static_cast<int32_t>(std::lround(SceneToWorldUnits(scene[0])));
    h = static_cast<int32_t>(std::lround(SceneToWorldUnits(scene[2])));
    height = scene[1] / kSceneUnitsPerTile * kHeightScale;
    if (IsWorldPointOnLot(v, h)) {
        Project(context);
    }
}

void SpritePlacement::Project(ViewDrawContext& context) {
    if (level == 0) {
        level = 1;
    }
    const cRotatableWorld* world = context.viewer->GetWorld();
    WorldPoint point;
    point.v = v;
    point.h = h;
    const float elevation = world != nullptr ? world->GetElevation(point) : 0.0f;
    // The stored height is absolute, while Place starts from the terrain, so the elevation is
    // taken off to avoid counting it twice.
    Place(context, height - elevation);
}

void SpritePlacement::Place(ViewDrawContext& context, float aboveTerrain) {
    const int32_t zoom = context.zoom;
    int32_t x = h;
    int32_t y = v;
    // Rotation is kept in eighths of a turn, and halving it gives the quarter turns this takes.
    RotateTileCoords(&x, &y, context.rotationEighths / 2, kLotTiles * kWorldUnitsPerTile + 1);
    // The point on the terrain, as the view maps world points to the screen.
    context.viewer->WorldPointToScreen(screenX, screenY, y, x);
    screenY -= HeightPixels(aboveTerrain, zoom);
    // Level 1 adds no lift; level 2 adds one level height.
    screenY -= (level - 1) * ZBufferLookup::LevelHeight(zoom);
    // Adds the whole height back to the screen row, since the depth lookup takes the height
    // separately.
    const int32_t row = HeightPixels(height, zoom) + screenY - (4 << zoom);
    context.depthLookup->ComputeSpriteDepth(context, row, height * kHeightTo3D * kSceneUnitsPerTile, level);
}
