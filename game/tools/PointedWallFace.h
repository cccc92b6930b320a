// The wall face the player points at. Walls stand up, so a face rises above the floor behind it: the
// floor point under the mouse may lie tiles away from the wall the player sees there. The point the
// house view draws under the mouse lies on the face itself, and names it.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class cRotatableWorld;
struct ToolEvent;

// A face of a wall: the tile it looks into and the side of that tile the wall stands on (view
// orientation; 1, 2, 4 or 8 for the edges, 16 for a diagonal); side 0 for none.
struct WallFace {
    CTilePt tile;
    int32_t side = 0;
};

// The face drawn at a point (view orientation) that lies on a wall: of the edges of the point's tile
// that carry a wall (`sides`, the tile's walls flags), the one the point lies nearest to (its face
// toward the tile); a diagonal when the tile has no edge wall; 0 for none.
int32_t NearestWallFace(uint32_t sides, int32_t v, int32_t h);

// The point (view orientation) drawn under the event's mouse, as DrawnPointUnder gives it, moved onto
// the side of a wall that the view shows when it lies on the wall itself; (v, h) without a view.
WorldPoint ShownPointUnder(const cRotatableWorld* world, int32_t v, int32_t h, const ToolEvent& event);

// The face drawn under the mouse of the event in the current house view; side 0 when the view draws no
// wall of a playable tile there (or there is no view). On a wall itself it is the face the view shows,
// toward the viewer; on the floor, the face of the nearest wall of the tile toward that tile.
WallFace PointedWallFace(const cRotatableWorld& world, const ToolEvent& event);
