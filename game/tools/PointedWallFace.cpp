#include "game/tools/PointedWallFace.h"

#include "game/tools/TerrainCorners.h"
#include "game/tools/ToolOperations.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/tools/ToolEvent.h"

namespace {

// How near to a wall's edge (sixteenths of a tile) a drawn point lies on the wall itself.
constexpr int32_t kOnWallDistance = 1;
// The last world unit within a tile along either axis: a point's offset into its tile is `p & this`.
constexpr int32_t kLastUnitInTile = kWorldUnitsPerTile - 1;

}  // namespace

int32_t NearestWallFace(uint32_t sides, int32_t v, int32_t h) {
    const int32_t fh = h & kLastUnitInTile;
    const int32_t fv = v & kLastUnitInTile;
    const struct {
        int32_t side, distance;
    } edges[] = {{kWallSideXMinus, fh},
                 {kWallSideYMinus, fv},
                 {kWallSideXPlus, kLastUnitInTile - fh},
                 {kWallSideYPlus, kLastUnitInTile - fv}};
    int32_t best = 0;
    int32_t nearest = kWorldUnitsPerTile;
    for (const auto& edge : edges) {
        if ((sides & static_cast<uint32_t>(edge.side)) != 0 && edge.distance < nearest) {
            best = edge.side;
            nearest = edge.distance;
        }
    }
    if (best == 0 && (sides & kWallDiagonal16) != 0)
        best = kWallDiagonal16;
    return best;
}

WorldPoint ShownPointUnder(const cRotatableWorld* world, int32_t v, int32_t h, const ToolEvent& event) {
    WorldPoint drawn = DrawnPointUnder(v, h, event);
    const CTilePt under = drawn.Tile();
    if (world == nullptr || !IsPlayableTile(under.x, under.y))
        return drawn;
    // A point within a wall's thickness lies on the wall itself, and the depth it is read from may put
    // it a little behind the face seen. A standing wall shows the view only its face toward the viewer,
    // on the side of the tile lower on the screen (larger x + y): the point goes onto that side.
    const uint32_t sides = world->GetViewTileWalls(under).flags;
    if ((sides & kWallSideXPlus) != 0 && kLastUnitInTile - (drawn.h & kLastUnitInTile) <= kOnWallDistance)
        drawn.h = (under.x + 1) * kWorldUnitsPerTile;
    if ((sides & kWallSideYPlus) != 0 && kLastUnitInTile - (drawn.v & kLastUnitInTile) <= kOnWallDistance)
        drawn.v = (under.y + 1) * kWorldUnitsPerTile;
    return drawn;
}

WallFace PointedWallFace(const cRotatableWorld& world, const ToolEvent& event) {
    WallFace face;
    if (HouseViewer::GetCurrent() == nullptr)
        return face;
    const WorldPoint shown = ShownPointUnder(&world, 0, 0, event);
    face.tile = shown.Tile();
    if (IsPlayableTile(face.tile.x, face.tile.y))
        face.side = NearestWallFace(world.GetViewTileWalls(face.tile).flags, shown.v, shown.h);
    return face;
}
