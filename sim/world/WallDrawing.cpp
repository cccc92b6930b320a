/*
 * Gathers what walls need for drawing: the current view and its sprites, terrain height, light and
 * screen rectangles. Callers pass view tiles; where the world is not a cRotatableWorld, the
 * helpers turn the tile back to world coordinates, read there, and turn the result into the view.
 */
#include "sim/world/WallDrawing.h"

#include "sim/world/Room.h"
#include "sim/world/cRotatableWorld.h"
#include "view/HouseViewer.h"
#include "view/ViewDrawContext.h"

WallDrawTarget WallDrawTarget::Current() {
    WallDrawTarget target;
    target.viewer = HouseViewer::GetCurrent();
    if (target.viewer != nullptr) {
        target.sprites = target.viewer->GetWallsSpriteSet();
    }
    return target;
}

int32_t WallCornerHeight(const cFixedWorld& world, int32_t rotation, const CTilePt& view) {
    if (const auto* rotatable = dynamic_cast<const cRotatableWorld*>(&world)) {
        return static_cast<int32_t>((rotatable->GetAltitude(view) >> 8) & 0xFF);
    }
    // Undoes the view's turn: rotation 1 needs 3 more turns, and rotation 0 gives 4 & 3 = 0.
    const CTilePt w = view.Rotate((4 - rotation) & 3);
    if (!world.IsInGrid(w.x, w.y)) {
        return 0;
    }
    // The cell must be turned before byte 1 is taken, because the turn decides which corner lies
    // at the top.
    return static_cast<int32_t>((RotateAltitudeCell(world.GetCornerHeights(w.x, w.y), rotation) >> 8) & 0xFF);
}

TileLightCell WallLightCell(const cFixedWorld& world, int32_t rotation, const CTilePt& view) {
    if (const auto* rotatable = dynamic_cast<const cRotatableWorld*>(&world)) {
        return rotatable->GetTileLightCell(view);
    }
    const CTilePt w = view.Rotate((4 - rotation) & 3);
    if (w.x < 0 || w.y < 0 || w.x >= TileLightMap::kSide || w.y >= TileLightMap::kSide) {
        return TileLightCell{};
    }
    TileLightCell cell = world.LightMap().At(w.x, w.y);
    // This turns a local copy; the light map keeps its world orientation.
    cell.Rotate(rotation);
    return cell;
}

float WallRoomLight(const Room* room) {
    return room != nullptr ? room->GetLightingLevel() : 1.0f;
}

void PlaceAtTileCentre(ViewDrawContext& context, const CTilePt& view, int32_t rotation, int32_t level) {
    const CTilePt w = view.Rotate((4 - rotation) & 3);
    WorldPoint point;
    // Tiles are 16 units wide here, so tile 3 has its centre at 3 * 16 + 8 = 56.
    point.v = w.y * 16 + 8;
    point.h = w.x * 16 + 8;
    context.placement.SetTilePosition(context, point, level);
}

bool RectsMeet(const MacRect& a, const MacRect& b) {
    // Strict comparisons keep touching rectangles apart: a right edge of 10 and a left edge of 10
    // do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

MacRect PlacedWallPiece(const HouseViewer& viewer, int32_t side, int32_t x, int32_t y) {
    MacRect rect;
    viewer.GetWallPieceBounds(rect, side);
    rect.left = static_cast<int16_t>(rect.left + x);
    rect.right = static_cast<int16_t>(rect.right + x);
    rect.top = static_cast<int16_t>(rect.top + y);
    rect.bottom = static_cast<int16_t>(rect.bottom + y);
    return rect;
}
