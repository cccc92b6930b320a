#include "game/tools/PointedWallFace.h"

#include "game/tools/TerrainCorners.h"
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

WallFace PointedWallFace(const cRotatableWorld& world, const ToolEvent& event) {
    WallFace face;
    const HouseViewer* viewer = HouseViewer::GetCurrent();
    if (viewer == nullptr)
        return face;
    WorldPoint drawn;
    viewer->ScreenToWorld(drawn, event.H(), event.V(), false);
    const CTilePt under(drawn.h >> 4, drawn.v >> 4);
    if (!IsPlayableTile(under.x, under.y))
        return face;
    face.side = NearestWallFace(world.GetViewTileWalls(under).flags, drawn.v, drawn.h);
    face.tile = under;
    // A point within the wall's thickness lies on the wall itself, and the depth it is read from may
    // put it a little behind the face seen. A standing wall shows the view only its face toward the
    // viewer, the side of the tile lower on the screen (larger x + y): that face is the one meant.
    const int32_t fh = drawn.h & 15;
    const int32_t fv = drawn.v & 15;
    if (face.side == kWallSideXPlus && 15 - fh <= kOnWallDistance) {
        face.tile = CTilePt(under.x + 1, under.y);
        face.side = kWallSideXMinus;
    } else if (face.side == kWallSideYPlus && 15 - fv <= kOnWallDistance) {
        face.tile = CTilePt(under.x, under.y + 1);
        face.side = kWallSideYMinus;
    }
    return face;
}
