// What bounds a walk inside one room: a frame around the room, the tiles of other rooms and the room's
// inner walls, as rectangles in world units.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/route/RouteRect.h"

class ObjectModule;

// Inflation of every obstacle: the walker's half width and a little room.
constexpr int32_t kRouteObstacleInflation = 7;

// A tile of the room, or a door tile next to it (a tile shared by a diagonal never counts as a door).
bool IsTileInRoom(int32_t x, int32_t y, int32_t room, const ObjectModule& objects);
// Appends the obstacles of the room to `out`, each inflated by `inflation` world units.
void BuildRoomObstacles(const ObjectModule& objects, int32_t room, std::vector<RouteRect>* out, int32_t inflation);
