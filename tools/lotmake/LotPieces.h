// What the sample lots are laid out with: papered walls, objects made from the game data's definitions
// and placed on tiles, and groups of several tiles placed whole.
#pragma once

#include <cstdint>
#include <span>

#include "sim/world/TileWalls.h"
#include "sim/world/cFixedWorld.h"

class ObjectModule;
class cXObject;
struct WorldPoint;

namespace lots {

// A wall on side 1 or 2 of a tile (or its diagonal), papered `inner` on the tile's own face and
// `outer` on the neighbour's, of a plain pattern unless another is given.
void Wall(cFixedWorld& world, int x, int y, uint32_t side, int32_t inner, int32_t outer,
          int32_t pattern = kPlainWallPattern);

// Grass thick in stripes over the lot, thin on the tiles from (left, top) up to (right, bottom), where
// the house stands.
void SowGrass(cFixedWorld& world, int left, int top, int right, int bottom);

WorldPoint TileCentre(int x, int y);

// Creates an object of the named definition; 0 (with the reason on standard error) when it cannot.
cXObject* Create(ObjectModule& module, const char* name, int16_t type = 4);

// Puts the object on a tile, or into a container's slot 0; false (with the reason on standard error)
// when the object cannot go there.
bool Put(cXObject* object, const char* name, int x, int y, cXObject* container);

// An object made of several tiles: made part by part from its lead definition and placed whole, its first
// part on the tile given, turned to the facing given (0 north, 2 east, 4 south, 6 west).
struct Group {
    const char* name;
    int16_t type;
    int x;
    int y;
    int16_t facing;
};

// 0, or 1 when a definition is not one of several tiles. A group that does not fit is left off the lot
// and reported.
int PlaceGroups(ObjectModule& module, std::span<const Group> groups);

}  // namespace lots
