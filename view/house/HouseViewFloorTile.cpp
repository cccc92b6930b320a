// One tile's floor in the house view's floor passes. A tile split by a diagonal wall keeps a floor for
// each half in its walls record; each half is drawn inside its own part of the clip and lit by the room
// on its side of the wall.
#include <algorithm>

#include "sim/world/CTilePt.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteSet.h"

namespace {

constexpr float kNoRoomLight = 0.5f;

float RoomLight(const Room* room) {
    return room != nullptr ? room->GetLightingLevel() : kNoRoomLight;
}

}  // namespace

void HouseViewer::DrawFloorTile(const CTilePt& tile, uint8_t floor, int32_t x, int32_t y, int32_t level) {
    cRotatableWorld* world = GetWorld();
    SpriteSet* floors = floorsSprites_.get();
    if (world == nullptr || floors == nullptr) {
        return;
    }
    ViewDrawContext context(*this);
    context.shade = GetTileLight(tile.x, tile.y);
    const CTilePt worldTile = world->ViewToWorld(tile);
    const WorldPoint centre = TileCenterToWorld(worldTile);
    context.placement.SetTilePosition(context, centre, level);
    const int32_t raise = GetTopCornerHeight(tile.x, tile.y) << (zoom_ + 1);
    const TileLightCell lightCell = world->GetTileLightCell(tile);
    const auto draw = [&](int32_t id, float shade) {
        context.shade = shade;
        floors->DrawLitFloorTile(tile, static_cast<int16_t>(FloorSpriteId(zoom_, id)), 0, x - halfTileWidth_, y - raise,
                                 0, context, lightCell);
    };

    const TileWalls walls = floor == kSplitTileFloor ? world->GetViewTileWalls(tile) : TileWalls{};
    const bool across = (walls.flags & kWallDiagonal16) != 0;            // upper and lower halves
    const bool along = !across && (walls.flags & kWallDiagonal32) != 0;  // left and right halves
    // The record's side-1 slots hold the halves' floors: the upper or left half first.
    const int32_t firstFloor = walls.patterns[0];
    const int32_t secondFloor = walls.wallpapers[0];
    if ((!across && !along) || (firstFloor == 0 && secondFloor == 0)) {
        draw(floor, context.shade);
        return;
    }

    // The first room's side, turned to the view, tells which half it lights.
    float firstShade = context.shade;
    float secondShade = context.shade;
    Room* firstRoom = nullptr;
    Room* secondRoom = nullptr;
    int32_t side = 0;
    int32_t secondSide = 0;
    RoomManager* rooms = GetRoomManager();
    bool firstLeadsSecondHalf = false;
    if (rooms != nullptr && rooms->GetTileRooms(worldTile, &firstRoom, &secondRoom, &side, &secondSide)) {
        const int32_t s = ((side - rotation_ - 1) & 3) + 1;
        firstLeadsSecondHalf = across ? (s == 2 || s == 3) : (s == 4 || s == 3);
        firstShade = RoomLight(firstRoom);
        secondShade = RoomLight(secondRoom);
    }
    const float upperOrLeftShade = firstLeadsSecondHalf ? secondShade : firstShade;
    const float lowerOrRightShade = firstLeadsSecondHalf ? firstShade : secondShade;

    MacRect& clip = SpriteClipRect();
    const MacRect saved = clip;
    const int32_t middle = across ? y + halfTileHeight_ - raise : x;
    for (const bool lowerOrRight : {false, true}) {
        const int32_t id = lowerOrRight ? secondFloor : firstFloor;
        if (id == 0) {
            continue;
        }
        // The clip is narrowed to this half at the tile's middle row or column.
        int16_t& edge = across ? (lowerOrRight ? clip.top : clip.bottom) : (lowerOrRight ? clip.left : clip.right);
        edge = static_cast<int16_t>(lowerOrRight ? std::max<int32_t>(edge, middle) : std::min<int32_t>(edge, middle));
        draw(id, lowerOrRight ? lowerOrRightShade : upperOrLeftShade);
        clip = saved;
    }
}
