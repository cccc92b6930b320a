/*
 * Turns one room of the tile grid into the list of rectangles that a route must go round.
 * BuildRoomObstacles finds the room's bounding box, puts a frame outside it, then scans the box
 * tile by tile and adds thin walls and blocks of foreign tiles. IsTileInRoom decides whether a
 * tile is open, with door tiles counted as open so that a route can lead onto them. The work is
 * done in tile units and scaled to world units only at the end.
 */
#include "sim/route/RoomObstacles.h"

#include <algorithm>

#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/world/CTilePt.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cFixedWorld.h"

bool IsTileInRoom(int32_t x, int32_t y, int32_t room, const ObjectModule& objects) {
    cFixedWorld* world = objects.GetWorld();
    const int32_t value = world->GetRoomValue(x, y);
    if (value == room) {
        return true;
    }
    if (value == kRoomsSharedTile || !world->IsInGrid(x, y)) {
        return false;
    }
    // The door test does not ask which rooms the door joins: a door tile passes for whatever room
    // is given, and the caller stays near the room by scanning only its box.
    const int16_t id = world->Objects(1).Get<int16_t>(x, y);
    ContainmentIterator walk(id > 0 ? objects.GetObject(id) : nullptr);
    for (const cXObject* object = walk.Next(); object != nullptr; object = walk.Next()) {
        if (object->GetDefinitionField(ObjectDefinitionData::kType) == ObjectDefinitionData::kTypeDoor) {
            return true;
        }
    }
    return false;
}

void BuildRoomObstacles(const ObjectModule& objects, int32_t room, std::vector<RouteRect>* out, int32_t inflation) {
    const cFixedWorld* world = objects.GetWorld();
    const int32_t size = world->GetSize();
    int32_t minX = size;
    int32_t minY = size;
    int32_t maxX = -1;
    int32_t maxY = -1;
    for (int32_t x = 0; x < size; ++x) {
        for (int32_t y = 0; y < size; ++y) {
            if (world->GetRoomValue(x, y) == room) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // A room number that no tile carries leaves `out` as it was.
    if (maxX < 0) {
        return;
    }
    // One more tile on each side takes in the door tiles that border the room. A room in columns 4
    // to 9 gives 3 to 10, and the frame then covers columns 2 and 11.
    minX = std::max(0, minX - 1);
    minY = std::max(0, minY - 1);
    maxX = std::min(size - 1, maxX + 1);
    maxY = std::min(size - 1, maxY + 1);

    std::vector<RouteRect> rects = {
        {minX - 1, minY - 1, minX, maxY + 2},
        {maxX + 1, minY - 1, maxX + 2, maxY + 2},
        {minX - 1, minY - 1, maxX + 2, minY},
        {minX - 1, maxY + 1, maxX + 2, maxY + 2},
    };
    for (int32_t y = minY; y <= maxY; ++y) {
        for (int32_t x = minX; x <= maxX; ++x) {
            if (IsTileInRoom(x, y, room, objects)) {
                const TileWalls walls = world->GetTileWalls(x, y);
                // A wall has no thickness until the inflation at the end widens it. Reading only
                // the two plus sides meets each wall between two tiles once. A wall towards a
                // foreign tile is left out, since that tile becomes an obstacle itself.
                if ((walls.flags & kWallSideYPlus) != 0 && walls.GetPattern(kWallSideYPlus) != kPassableWallPattern &&
                    IsTileInRoom(x, y + 1, room, objects)) {
                    rects.push_back({x, y + 1, x + 1, y + 1});
                }
                if ((walls.flags & kWallSideXPlus) != 0 && walls.GetPattern(kWallSideXPlus) != kPassableWallPattern &&
                    IsTileInRoom(x + 1, y, room, objects)) {
                    rects.push_back({x + 1, y, x + 1, y + 1});
                }
                continue;
            }
            // A run of foreign tiles, covered once: skip past a block that already holds this tile.
            const RouteRect tile{x, y, x + 1, y + 1};
            const auto covering =
                std::find_if(rects.begin(), rects.end(), [&tile](const RouteRect& r) { return r.Overlaps(tile); });
            if (covering != rects.end()) {
                x = covering->right - 1;
                continue;
            }
            int32_t right = x + 1;
            while (right <= maxX && !IsTileInRoom(right, y, room, objects)) {
                ++right;
            }
            // The block grows down only by rows that are foreign over its whole width. Columns 3
            // to 5 foreign in rows 2 and 3, with column 4 open in row 4, give {3, 2, 6, 4}.
            int32_t bottom = y + 1;
            for (; bottom <= maxY; ++bottom) {
                bool reachesRoom = false;
                for (int32_t rx = x; rx < right && !reachesRoom; ++rx) {
                    reachesRoom = IsTileInRoom(rx, bottom, room, objects);
                }
                if (reachesRoom) {
                    break;
                }
            }
            rects.push_back({x, y, right, bottom});
            x = right - 1;
        }
    }
    for (const RouteRect& r : rects) {
        const RouteRect world{r.left * kWorldUnitsPerTile, r.top * kWorldUnitsPerTile, r.right * kWorldUnitsPerTile,
                              r.bottom * kWorldUnitsPerTile};
        out->push_back(world.Inflated(inflation));
    }
}
