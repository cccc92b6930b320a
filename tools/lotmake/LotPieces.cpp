/*
 * Helpers that furnish a lot: they set walls and grass in a cFixedWorld and create objects and
 * place them on its tiles. Create makes an object from its definition and Put places it;
 * PlaceGroups does both for objects of several tiles, which need their facing and part offsets
 * first. Positions are given in tiles and turned into world points by TileCentre. Failures are
 * printed to the error stream where they occur.
 */
#include "tools/lotmake/LotPieces.h"

#include <iostream>

#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"

namespace lots {

// A straight wall has its flag, pattern and inner paper in tile (x, y) and its outer paper in the
// tile across it. With kWallSideXMinus at (5, 5), the outer paper goes to the opposite side of (4,
// 5). Besides the diagonal, only the x-minus and y-minus sides lead to a neighbour.
void Wall(cFixedWorld& world, int x, int y, uint32_t side, int32_t inner, int32_t outer, int32_t pattern) {
    TileWalls walls = world.GetTileWalls(x, y);
    walls.flags |= side;
    walls.patterns[SideIndex(static_cast<int32_t>(side))] = pattern;
    if (side == kWallDiagonal32) {
        // Face 1 looks into the half beside the tile's x-1 and y+1 neighbours, face 3 into the other.
        walls.SetWallpaper(inner, kWallDiagonal32, 1);
        walls.SetWallpaper(outer, kWallDiagonal32, 3);
        world.SetTileWalls(x, y, walls);
        return;
    }
    walls.SetWallpaper(inner, static_cast<int32_t>(side), 0);
    world.SetTileWalls(x, y, walls);
    const int nx = side == kWallSideXMinus ? x - 1 : x;
    const int ny = side == kWallSideYMinus ? y - 1 : y;
    TileWalls other = world.GetTileWalls(nx, ny);
    other.SetWallpaper(outer, OppositeSide(static_cast<int32_t>(side)), 0);
    world.SetTileWalls(nx, ny, other);
}

void SowGrass(cFixedWorld& world, int left, int top, int right, int bottom) {
    for (int x = 0; x < world.GetSize(); ++x) {
        for (int y = 0; y < world.GetSize(); ++y) {
            const bool nearHouse = x >= left && x < right && y >= top && y < bottom;
            // Tiles near the house get 10; `right` and `bottom` are just outside that area.
            // Elsewhere blocks of 4 by 4 tiles cycle through 60, 120 and 180: tile (9, 5) gives (2
            // + 1) % 3 = 0 and so 60.
            const uint8_t grass = nearHouse ? 10 : static_cast<uint8_t>(((x / 4 + y / 4) % 3) * 60 + 60);
            world.Grass().Cell(x, y)[0] = grass;
            // The target gets the same value, so the two start out equal.
            world.TargetGrass().Cell(x, y)[0] = grass;
        }
    }
}

WorldPoint TileCentre(int x, int y) {
    WorldPoint point;
    // A tile is 16 units wide, so tile (3, 2) has its centre at h 56, v 40.
    point.h = static_cast<int16_t>(x * 16 + 8);
    point.v = static_cast<int16_t>(y * 16 + 8);
    return point;
}

cXObject* Create(ObjectModule& module, const char* name, int16_t type) {
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(type, name);
    if (definition == nullptr) {
        std::cerr << "lotmake: no object definition \"" << name << "\" in the game data\n";
        return nullptr;
    }
    return module.GetObject(module.CreateObject(definition));
}

// `object` must not be null, so the result of Create has to be checked first.
bool Put(cXObject* object, const char* name, int x, int y, cXObject* container) {
    if (object->PlaceAt(TileCentre(x, y), container, 0)) {
        return true;
    }
    std::cerr << "lotmake: the " << name << " cannot be placed at (" << x << ", " << y << ")"
              << (container != nullptr ? " in its container" : "") << "\n";
    return false;
}

int PlaceGroups(ObjectModule& module, std::span<const Group> groups) {
    for (const Group& g : groups) {
        // Null both when the definition is missing and when the object is of another class; in the
        // first case Create has already printed its own message.
        auto* lead = dynamic_cast<cXMTObject*>(Create(module, g.name, g.type));
        if (lead == nullptr) {
            std::cerr << "lotmake: the " << g.name << " is not an object of several tiles\n";
            return 1;
        }
        // The order counts: all parts get the facing, then the offsets are computed, and only then
        // is the group tested and placed.
        lead->SetDataFieldAllParts(kDataFacing, g.facing);
        lead->ComputePartOffsets();
        if (!lead->CanPlaceAt(TileCentre(g.x, g.y), nullptr, 0) || !lead->PlaceAt(TileCentre(g.x, g.y), nullptr, 0)) {
            std::cerr << "lotmake: the " << g.name << " cannot be placed at (" << g.x << ", " << g.y << ")\n";
            // A group that does not fit is deleted again and the next one is tried; this does not
            // change the result.
            module.DeleteObject(lead->GetId());
        }
    }
    return 0;
}

}  // namespace lots
