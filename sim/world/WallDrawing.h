// What the wall runs and corner pieces share when they draw: the house view they draw through, and
// the terrain height, light cell and room light of the view tiles they stand on.
#pragma once

#include <cstdint>

#include "resfile/MacRect.h"
#include "sim/world/CTilePt.h"
#include "sim/world/TileLightMap.h"

class HouseViewer;
class Room;
class SpriteSet;
class ViewDrawContext;
class cFixedWorld;

// Where walls draw: the current house view and its walls sprite set; null when either is missing.
struct WallDrawTarget {
    HouseViewer* viewer = nullptr;
    SpriteSet* sprites = nullptr;

    static WallDrawTarget Current();
    explicit operator bool() const { return viewer != nullptr && sprites != nullptr; }
};

// The height of a view tile's top corner (byte 1 of its altitude cell).
int32_t WallCornerHeight(const cFixedWorld& world, int32_t rotation, const CTilePt& view);
TileLightCell WallLightCell(const cFixedWorld& world, int32_t rotation, const CTilePt& view);
// A room's light level; 1.0 without a room.
float WallRoomLight(const Room* room);
// Places the context's depth position at the centre of a view tile, turned back to the world.
void PlaceAtTileCentre(ViewDrawContext& context, const CTilePt& view, int32_t rotation, int32_t level);
// Both rectangles overlap (bottom and right lie outside).
bool RectsMeet(const MacRect& a, const MacRect& b);
// A wall piece rectangle of the view placed at a screen point.
MacRect PlacedWallPiece(const HouseViewer& viewer, int32_t side, int32_t x, int32_t y);
