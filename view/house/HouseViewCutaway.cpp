// The house view's wall modes and room cutaway: all walls up, all cut down, or cut down around the room
// under the mouse and the selected family member's room. The view keeps the mask of cut tiles, redraws
// the tiles whose state changed, and cuts doors down by the same rule.
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXObject.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/geometry/LotTiles.h"
#include "view/house/HouseViewTimers.h"
#include "view/house/HouseViewer.h"

namespace {

void OrMask(TileBitMask& into, const TileBitMask& other) {
    for (int y = 0; y < TileBitMask::kSide; ++y) {
        for (int x = 0; x < TileBitMask::kSide; ++x) {
            if (other.IsSet(x, y)) {
                into.Set(x, y);
            }
        }
    }
}

// Room ids from 253 on, and negative ones, name no room.
bool NamesRoom(int32_t id) {
    return id >= 0 && id < HouseViewer::kNoRoom;
}

// The tiles whose walls stay standing: every tile not cut. The view keeps the tiles it cuts, the walls
// want the ones left standing, so a wall falls when a tile on either side of it is cut.
TileBitMask StandingTiles(const TileBitMask& cut) {
    TileBitMask standing;
    for (int y = 0; y < TileBitMask::kSide; ++y) {
        for (int x = 0; x < TileBitMask::kSide; ++x) {
            if (!cut.IsSet(x, y)) {
                standing.Set(x, y);
            }
        }
    }
    return standing;
}

}  // namespace

void HouseViewer::SetWallMode(uint8_t mode) {
    if (mode == wallMode_) {
        return;
    }
    wallMode_ = mode;
    if (cutawayMode_ != 0) {
        StopRoomCutaway();
        cutawayMode_ = 0;
    }
    if (WallManager* walls = GetWallManager()) {
        // Wall mode 0 stands the walls, 1 cuts them down.
        walls->SetWallsUp(wallMode_ == 0);
    }
    DamageAll();
}

void HouseViewer::SetCutawayMode(bool on) {
    const uint8_t mode = on ? 1 : 0;
    if (mode == cutawayMode_) {
        return;
    }
    cutawayMode_ = mode;
    wallMode_ = 0;
    DamageAll();
    cutawayFirstRoom_ = 0;
    cutawaySecondRoom_ = 0;
    cutawayMask_.Clear();
    if (WallManager* walls = GetWallManager()) {
        walls->SetWallsUp(true);
    }
    StartRoomCutaway(0, 0);
}

void HouseViewer::StartRoomCutaway(int32_t firstRoom, int32_t secondRoom) {
    if (cutawayMode_ == 0) {
        return;
    }
    HouseViewTiming timing(kTimerStartRoomCutaway);
    const TileBitMask old = cutawayMask_;
    TileBitMask mask;
    if (RoomManager* rooms = GetRoomManager()) {
        int32_t ids[3] = {firstRoom, secondRoom, kNoRoom};
        Family* family = house_ != nullptr ? house_->GetFamily() : nullptr;
        if (const cXObject* member = family != nullptr ? family->GetSelectedMember() : nullptr) {
            ids[2] = member->GetData(kDataRoom);
        }
        for (const int32_t id : ids) {
            if (NamesRoom(id)) {
                if (Room* room = rooms->GetRoom(static_cast<int16_t>(id))) {
                    OrMask(mask, room->GetViewMask());
                }
            }
        }
    }
    // Only the tiles that change between cut and standing are drawn again.
    for (int32_t y = 0; y < TileBitMask::kSide; ++y) {
        for (int32_t x = 0; x < TileBitMask::kSide; ++x) {
            if (old.IsSet(x, y) != mask.IsSet(x, y)) {
                InvalidateTile(CTilePt(x, y, 0));
            }
        }
    }
    cutawayMask_ = mask;
    cutawayFirstRoom_ = firstRoom;
    cutawaySecondRoom_ = secondRoom;
    cutawayActive_ = 1;
    if (WallManager* walls = GetWallManager()) {
        walls->CutAway(StandingTiles(cutawayMask_));
    }
}

void HouseViewer::StopRoomCutaway() {
    if (cutawayActive_ == 0) {
        return;
    }
    HouseViewTiming timing(kTimerStopRoomCutaway);
    for (int32_t y = 0; y < TileBitMask::kSide; ++y) {
        for (int32_t x = 0; x < TileBitMask::kSide; ++x) {
            if (cutawayMask_.IsSet(x, y)) {
                InvalidateTile(CTilePt(x, y, 0));
            }
        }
    }
    cutawayMask_.Clear();
    if (WallManager* walls = GetWallManager()) {
        walls->SetWallsUp(true);
    }
    cutawayActive_ = 0;
}

void HouseViewer::RecutRooms() {
    if (cutawayMode_ == 0) {
        return;
    }
    StopRoomCutaway();
    StartRoomCutaway(cutawayFirstRoom_, cutawaySecondRoom_);
}

bool HouseViewer::ShowWalls(WallManager& walls) {
    const cRotatableWorld* world = GetWorld();
    if (world == nullptr || &walls.GetWorld() != world) {
        return false;
    }
    // The wall mode set cuts every wall down; otherwise they stand, or fall around the cut rooms.
    if (GetWallMode()) {
        walls.SetWallsUp(false);
    } else if (GetCutawayMode()) {
        StartRoomCutaway(cutawayFirstRoom_, cutawaySecondRoom_);
    } else {
        walls.SetWallsUp(true);
    }
    return true;
}

bool HouseViewer::FindRoomsUnderPoint(int32_t h, int32_t v, int32_t& firstRoom, int32_t& secondRoom) const {
    const cRotatableWorld* world = GetWorld();
    WorldPoint point;
    ScreenToWorld(point, h, v, true);
    if (world == nullptr || !IsInnerTile(point.h >> 4, point.v >> 4)) {
        return false;
    }
    firstRoom = world->GetRoomAt(CTilePt(point.h >> 4, point.v >> 4));
    // Probes straight down the screen find the room in front of a wall face the mouse is on.
    int32_t probeRoom = firstRoom;
    for (int32_t offset = halfTileHeight_; offset < GetLevelHeight() / 2; offset += halfTileHeight_) {
        ScreenToWorld(point, h, v + offset, true);
        if (IsInnerTile(point.h >> 4, point.v >> 4)) {
            probeRoom = world->GetRoomAt(CTilePt(point.h >> 4, point.v >> 4));
        }
        if (probeRoom != firstRoom) {
            break;
        }
    }
    secondRoom = probeRoom;
    return true;
}

bool HouseViewer::TrackMouse(const ToolEvent& event, bool buttonDown) {
    // The current tool hears the move first; a drag is the tool's alone.
    const bool toolAnswer = ToolMouseMove(event, buttonDown);
    const int32_t h = event.H();
    const int32_t v = event.V();
    if (buttonDown) {
        return toolAnswer;
    }
    int32_t firstRoom = kNoRoom;
    int32_t secondRoom = kNoRoom;
    if (cutawayMode_ != 0 && FindRoomsUnderPoint(h, v, firstRoom, secondRoom)) {
        StartRoomCutaway(firstRoom, secondRoom);
    } else {
        StopRoomCutaway();
    }
    return toolAnswer;
}

bool HouseViewer::IsDoorCut(const cXObject& object, int32_t level) const {
    if (object.GetDefinitionField(ObjectDefinitionData::kType) != ObjectDefinitionData::kTypeDoor) {
        return false;
    }
    // Floors other than the one shown keep their walls, so their doors stand too.
    const bool shownFloor = viewLevel_ != 0 && level == viewLevel_;
    if (shownFloor && wallMode_ != 0) {
        return true;
    }
    if (cutawayMode_ == 0) {
        return false;
    }
    const CTilePt tile = CTilePt(object.GetPosition().h >> 4, object.GetPosition().v >> 4, 0).Rotate(rotation_);
    const auto* door = dynamic_cast<const cXDoor*>(&object);
    const uint8_t worldSide = door != nullptr ? door->GetWallMask() : 0;
    BuildTileSideTables();
    const CTilePt across = OffsetBySide(kSideRotation[rotation_ & 3][worldSide & 63], tile);
    // The door falls with its wall, which falls when a tile on either side of it is cut (not only when
    // both are): a door standing whole on a fallen wall would be drawn above it.
    return cutawayMask_.IsSet(tile.x, tile.y) || cutawayMask_.IsSet(across.x, across.y);
}

bool HouseViewer::IsHungObjectCut(const cXObject& object, int32_t level) const {
    const int16_t type = object.GetDefinitionField(ObjectDefinitionData::kType);
    ObjectDefinition* definition = object.GetDefinition();
    if (type == ObjectDefinitionData::kTypeDoor || type == ObjectDefinitionData::kTypePerson || definition == nullptr ||
        object.GetDefinitionField(ObjectDefinitionData::kBaseGraphic) == 0)
        return false;
    const auto cutGroup = static_cast<int16_t>(object.GetDefinitionField(ObjectDefinitionData::kBaseGraphic) +
                                               object.GetData(kDataGraphic) +
                                               object.GetDefinitionField(ObjectDefinitionData::kNumGraphics));
    if (definition->drawGroups.Get(definition->GetObjectFile(), cutGroup).state == DrawGroupCache::State::kMissing)
        return false;
    const bool shownFloor = viewLevel_ != 0 && level == viewLevel_;
    if (shownFloor && wallMode_ != 0)
        return true;
    if (cutawayMode_ == 0)
        return false;
    const CTilePt tile = CTilePt(object.GetPosition().h >> 4, object.GetPosition().v >> 4, 0).Rotate(rotation_);
    // Facing 0, the wall it hangs on is on the tile's y + 1 side; it turns with the object.
    BuildTileSideTables();
    const uint8_t worldSide = kSideRotation[(object.GetData(kDataFacing) / 2) & 3][kWallSideYPlus];
    const uint8_t side = kSideRotation[rotation_ & 3][worldSide & 63];
    // It falls with the piece of wall behind it as that piece is drawn: down, or the end of a standing
    // run beside a fallen piece, which is drawn cut down under its cap. The runs are the ground floor's.
    const WallManager* walls = level == 1 ? GetWallManager() : nullptr;
    if (const WallSegment* piece = walls != nullptr ? walls->FindSegment(tile, side) : nullptr)
        return (piece->flags & kSegmentUp) == 0 || (piece->flags & kSegmentCapMarks) != 0;
    // With no piece there, by the tiles that cut walls down: its own, or the one behind.
    const CTilePt behind = OffsetBySide(side, tile);
    return cutawayMask_.IsSet(tile.x, tile.y) || cutawayMask_.IsSet(behind.x, behind.y);
}
