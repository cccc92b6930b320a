/*
 * Changes a tile's ground value by one shared step on the press and again on each drag event,
 * skipping tiles that may not be edited.
 */
#include "game/tools/cGroundTool.h"

#include "game/tools/EditedWorld.h"
#include "game/tools/TerrainCorners.h"
#include "sim/world/cRotatableWorld.h"

int32_t cGroundTool::sStep = 0;

void cGroundTool::MouseDown(int32_t v, int32_t h, int16_t, const ToolEvent&) {
    gToolDragStart = WorldPoint{v, h};
    gToolDragLast = WorldPoint{v, h};
    cRotatableWorld* world = GetEditedWorld();
    const int32_t x = h >> 4;
    const int32_t y = v >> 4;
    // Off the plot there is no tile to change; under floors, walls and rooms the ground stays as it is.
    if (world == nullptr || !IsPlayableTile(x, y) || !CanEditCorner(*world, x, y))
        return;
    const int32_t ground = world->GetGroundAtXY(x, y) + sStep;
    // A result out of range is refused, not clamped: 4 with step 1 gives 5, so the tile stays 4.
    // The test precedes the cast, where -1 would become 255.
    if (ground < 0 || ground > kMaxGround)
        return;
    world->SetGroundAtXY(x, y, static_cast<uint8_t>(ground));
    InvalidateGridTile(x, y);
    InvalidateGridTile(x - 1, y);
    InvalidateGridTile(x - 1, y - 1);
    InvalidateGridTile(x, y - 1);
}

void cGroundTool::MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {
    MouseDown(v, h, object, event);
}

bool cGroundTool::CommandKey(uint32_t, int16_t) {
    sStep = 1;
    return true;
}
