// The placement searches of an object: a free tile near a point, a move that shortens until it fits,
// the objects met on a line, and the seat-faces flag of tiles next to seats; with them the editor's
// helpers that place a new object in the middle of the view and scroll the views to an object.
#include <algorithm>
#include <cstdlib>

#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/world/CTilePt.h"
#include "sim/world/HouseView.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cFixedWorld.h"

namespace {

bool TileInPlot(int32_t x, int32_t y) {
    return x >= kFirstTile && x <= kLastTile && y >= kFirstTile && y <= kLastTile;
}

// One tile in the compass direction: 0 north (decreasing v) clockwise to 7 north-west.
const CTilePt kFacingSteps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

int32_t Sign(int32_t value) {
    return (value > 0) - (value < 0);
}

}  // namespace

CTilePt cXObject::GetFrontTile() const {
    return CTilePt(position_.h >> 4, position_.v >> 4).Offset(kFacingSteps[data_[kDataFacing] & 7]);
}

bool cXObject::FindFreeTileNear(const WorldPoint& point, bool sameRoom, WorldPoint* found) {
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (world == nullptr) {
        return false;
    }
    const int32_t size = world->GetSize();
    int32_t x = std::max(1, std::min(point.h >> 4, size - 2));
    int32_t y = std::max(1, std::min(point.v >> 4, size - 2));
    const int32_t room = world->GetRoomValue(x, y);
    auto accepts = [&](int32_t tx, int32_t ty) {
        if (world->Objects(1).Get<int16_t>(tx, ty) != 0) {
            return false;
        }
        // A diagonal wall splits the tile: nothing stands on it.
        if ((world->GetTileWalls(tx, ty).flags & (kWallDiagonal16 | kWallDiagonal32)) != 0) {
            return false;
        }
        if (sameRoom && world->GetRoomValue(tx, ty) != room) {
            return false;
        }
        const WorldPoint centre = TileCenterToWorld(CTilePt(tx, ty));
        if (!CanPlaceAt(centre, nullptr, 0)) {
            return false;
        }
        *found = centre;
        return true;
    };
    // Square spiral: legs of 1, 1, 2, 2, 3, 3, ... tiles turning right, down, left, up.
    static const CTilePt kLegs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int32_t outside = 0;
    int32_t leg = 0;
    int32_t length = 1;
    for (;;) {
        if (TileInPlot(x, y)) {
            outside = 0;
            if (accepts(x, y)) {
                return true;
            }
        } else if (++outside >= 8 * size) {
            return false;
        }
        // Walk one tile; after every two legs the legs grow by one.
        x += kLegs[leg & 3].x;
        y += kLegs[leg & 3].y;
        if (--length == 0) {
            ++leg;
            length = (leg / 2) + 1;
        }
    }
}

bool cXObject::MoveByNearest(int32_t dv, int32_t dh) {
    if (dv == 0 && dh == 0) {
        return true;
    }
    while (dv != 0 || dh != 0) {
        WorldPoint target;
        target.v = position_.v + dv;
        target.h = position_.h + dh;
        if (CanPlaceAt(target, nullptr, 0) && MoveTo(target, nullptr, 0)) {
            return true;
        }
        dv /= 2;
        dh /= 2;
    }
    return false;
}

int16_t cXObject::FindObjectOnLine(int16_t type, int16_t steps, int16_t targetId) const {
    const cXObject* target = module_ != nullptr ? module_->GetObject(targetId) : nullptr;
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (target == nullptr || world == nullptr) {
        return 0;
    }
    int32_t x = position_.h >> 4;
    int32_t y = position_.v >> 4;
    const int32_t tx = target->GetPosition().h >> 4;
    const int32_t ty = target->GetPosition().v >> 4;
    for (int16_t step = 0; step < steps && (x != tx || y != ty); ++step) {
        x += Sign(tx - x);
        y += Sign(ty - y);
        if (!world->IsInGrid(x, y)) {
            break;
        }
        ContainmentIterator walk(module_->GetObject(world->Objects(1).Get<int16_t>(x, y)));
        for (cXObject* object = walk.Next(); object != nullptr; object = walk.Next()) {
            if (object != this && (type == -1 || object->GetDefinitionField(ObjectDefinitionData::kType) == type)) {
                return object->GetId();
            }
        }
    }
    return 0;
}

void cXObject::UpdateAdjacencyFlag(const CTilePt& tile) const {
    cFixedWorld* world = module_ != nullptr ? module_->GetWorld() : nullptr;
    if (world == nullptr || !TileInPlot(tile.x, tile.y)) {
        return;
    }
    bool faced = false;
    for (int direction = 0; direction < 8 && !faced; direction += 2) {
        const CTilePt next = tile.Offset(kFacingSteps[direction]);
        if (!world->IsInGrid(next.x, next.y)) {
            continue;
        }
        ContainmentIterator walk(module_->GetObject(world->Objects(1).Get<int16_t>(next.x, next.y)));
        for (cXObject* object = walk.Next(); object != nullptr && !faced; object = walk.Next()) {
            faced = object->IsSeat() && next.Offset(kFacingSteps[object->GetData(kDataFacing) & 7]) == tile;
        }
    }
    ContainmentIterator walk(module_->GetObject(world->Objects(1).Get<int16_t>(tile.x, tile.y)));
    for (cXObject* object = walk.Next(); object != nullptr; object = walk.Next()) {
        const int16_t flags = object->GetData(kDataFlags);
        object->SetData(kDataFlags, static_cast<int16_t>(faced ? flags | kSeatFacesFlag : flags & ~kSeatFacesFlag));
    }
}

void cXObject::ScrollViewsTo() const {
    // One house view exists at a time.
    GetHouseView().ScrollToWorldPoint(position_.v, position_.h);
}

int16_t CreateObjectAtViewCenter(ObjectDefinition* definition) {
    ObjectModule* module = gCurrentObjectModule;
    if (module == nullptr || definition == nullptr) {
        return 0;
    }
    const int16_t id = module->CreateObject(definition);
    cXObject* object = module->GetObject(id);
    // Objects of type 11 are made without a place on the plot.
    constexpr int16_t kTypeNotPlaced = 11;
    if (object == nullptr || definition->GetData().GetType() == kTypeNotPlaced) {
        return id;
    }
    int32_t v = 0;
    int32_t h = 0;
    GetHouseView().GetViewCentreInWorld(v, h);
    const WorldPoint centre{v, h};
    WorldPoint found;
    if (object->FindFreeTileNear(centre, true, &found) || object->FindFreeTileNear(centre, false, &found)) {
        object->PlaceAt(found, nullptr, 0);
        return id;
    }
    module->DeleteObject(id);
    return 0;
}
