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

}  // namespace

int32_t NearestWallFace(uint32_t sides, int32_t v, int32_t h) {
    const int32_t fh = h & 15;
    const int32_t fv = v & 15;
    const struct {
        int32_t side, distance;
    } edges[] = {{kWallSideXMinus, fh}, {kWallSideYMinus, fv}, {kWallSideXPlus, 15 - fh}, {kWallSideYPlus, 15 - fv}};
    int32_t best = 0;
    int32_t nearest = 16;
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
    const CTilePt under(drawn.h >> 4, drawn.v >> 4);
    if (world == nullptr || !IsPlayableTile(under.x, under.y))
        return drawn;
    // A point within a wall's thickness lies on the wall itself, and the depth it is read from may put
    // it a little behind the face seen. A standing wall shows the view only its face toward the viewer,
    // on the side of the tile lower on the screen (larger x + y): the point goes onto that side.
    const uint32_t sides = world->GetViewTileWalls(under).flags;
    if ((sides & kWallSideXPlus) != 0 && 15 - (drawn.h & 15) <= kOnWallDistance)
        drawn.h = (under.x + 1) * 16;
    if ((sides & kWallSideYPlus) != 0 && 15 - (drawn.v & 15) <= kOnWallDistance)
        drawn.v = (under.y + 1) * 16;
    return drawn;
}

WallFace PointedWallFace(const cRotatableWorld& world, const ToolEvent& event) {
    WallFace face;
    if (HouseViewer::GetCurrent() == nullptr)
        return face;
    const WorldPoint shown = ShownPointUnder(&world, 0, 0, event);
    face.tile = CTilePt(shown.h >> 4, shown.v >> 4);
    if (IsPlayableTile(face.tile.x, face.tile.y))
        face.side = NearestWallFace(world.GetViewTileWalls(face.tile).flags, shown.v, shown.h);
    return face;
}
