// What every tool asks of the house it edits, through the running game's tool set: its objects, its
// family, the objects standing near a tile, the point drawn under the mouse, and the tiles to redraw in
// every house view.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class Family;
class ObjectModule;
class cXObject;
struct ToolEvent;

// Null without a tool set.
ObjectModule* GetToolObjectModule();
// Null for 0 or an id that names no object.
cXObject* GetObjectById(int16_t id);
Family* GetToolFamily();

// The first object standing on the tile (x, y) (view orientation) or one of its neighbours, in the
// order (x, y), (x+1, y), (x, y+1), (x+1, y+1), (x-1, y+1), (x-1, y), (x-1, y-1), (x, y-1); tiles off
// the lot count as empty; 0 when there is none. With `flag` 0 the answer is the last object of the found
// object's containment tree (the object itself when it holds nothing).
int16_t FindObjectNearTile(int32_t x, int32_t y, int32_t flag);

// The world point (view orientation) drawn under the event's mouse in the first house view: on a wall,
// an object or the floor, where the player sees it, not the ground hidden behind what stands there;
// the point (v, h) without a view.
WorldPoint DrawnPointUnder(int32_t v, int32_t h, const ToolEvent& event);

// Marks the tile for redraw in every house view; the XY form is for level 0.
void InvalidateTile(const CTilePt& tile);
void InvalidateTileXY(uint8_t x, uint8_t y);
