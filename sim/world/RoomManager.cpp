/*
 * Owns the rooms and brings their statistics up to date lazily. MarkRoomDirty and MarkAllDirty
 * only set flags, on the rooms and on the manager; the next GetRoom sees the manager's flag and
 * runs ComputeRooms, which recounts the dirty rooms and skips the rest. Beside that it remembers
 * which two rooms share a tile and how many rooms hold each light slot.
 */
#include "sim/world/RoomManager.h"

#include "framework/platform/DebugStringStream.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/cFixedWorld.h"

RoomManager::RoomManager(cFixedWorld* world) : mWorld(world) {}

// An id without a room gets a new one, so the result is not null. The map keeps ownership, and the
// pointer holds as long as the room stays in it.
Room* RoomManager::GetRoom(int16_t id) {
    if (mDirty != 0) {
        ComputeRooms();
    }
    auto it = mRooms.find(id);
    if (it != mRooms.end()) {
        return it->second.get();
    }
    auto room = std::make_unique<Room>(id, this);
    Room* result = room.get();
    mRooms.emplace(id, std::move(room));
    return result;
}

void RoomManager::ComputeRooms() {
    // Has to come before the first room takes a light: CreateLights zeroes the counts, and a later
    // call would lose what the rooms hold.
    if (mLightsCreated == 0) {
        CreateLights();
    }
    for (auto& [id, room] : mRooms) {
        if (!room->IsDirty()) {
            continue;
        }
        room->Reset();
        // Has to follow Reset, which marks the room dirty.
        room->SetDirty(false);
        // A pass of its own: a lamp enters cells up to four tiles away, so clearing tile by tile
        // in the counting loop would wipe lamps already entered. The range is tested because Clear
        // indexes without a check.
        for (const CTilePt& tile : room->GetTiles()) {
            if (tile.x >= 0 && tile.y >= 0 && tile.x < TileLightMap::kSide && tile.y < TileLightMap::kSide) {
                mWorld->LightMap().Clear(tile.x, tile.y);
            }
        }
        for (const CTilePt& tile : room->GetTiles()) {
            room->AddToTileCount();
            if (mObjectModule == nullptr || !mWorld->IsInGrid(tile.x, tile.y)) {
                continue;
            }
            // The object on the tile and everything it holds, depth first.
            ContainmentIterator walk(mObjectModule->GetObject(mWorld->Objects(1).Get<int16_t>(tile.x, tile.y)));
            for (cXObject* object = walk.Next(); object != nullptr; object = walk.Next()) {
                room->AddObject(*object);
            }
        }
        room->ComputeLighting();
        room->ComputeViewBounds();
    }
    // Stays set through the whole pass, so a GetRoom made from inside it would start ComputeRooms
    // again.
    mDirty = 0;
}

void RoomManager::MarkRoomDirty(int16_t id) {
    auto it = mRooms.find(id);
    if (it != mRooms.end()) {
        it->second->SetDirty(true);
        mDirty = 1;
    }
}

void RoomManager::MarkAllDirty() {
    for (auto& [id, room] : mRooms) {
        room->SetDirty(true);
    }
    mDirty = 1;
}

void RoomManager::ResetRooms() {
    for (auto& [id, room] : mRooms) {
        room->Reset();
    }
    mTileRooms.clear();
}

// A second room of 254 means the place is still free. If rooms 3, 3, 5 and 7 report the same tile,
// 3 becomes the first and 5 the second; the repeat and the third room change nothing.
void RoomManager::AddTileRoom(const CTilePt& tile, int16_t id, int32_t code) {
    const TileKey key(tile.x, tile.y);
    auto it = mTileRooms.find(key);
    if (it == mTileRooms.end()) {
        mTileRooms.emplace(key, TileRooms{id, code, 254, 0});
    } else if (id != it->second.first && it->second.second == 254) {
        it->second.second = id;
        it->second.secondCode = code;
    }
}

bool RoomManager::GetTileRooms(const CTilePt& tile, Room** first, Room** second, int32_t* firstCode,
                               int32_t* secondCode) {
    auto it = mTileRooms.find(TileKey(tile.x, tile.y));
    if (it == mTileRooms.end()) {
        return false;
    }
    const TileRooms entry = it->second;
    *first = GetRoom(entry.first);
    // The free mark 254 lies above kMaxRoomId, so a tile with one room reports it twice, with both
    // codes 0.
    if (entry.second > kMaxRoomId) {
        *second = *first;
        *firstCode = 0;
        *secondCode = 0;
    } else {
        *second = GetRoom(entry.second);
        *firstCode = entry.firstCode;
        *secondCode = entry.secondCode;
    }
    return true;
}

void RoomManager::ComputeAllViewBounds() {
    for (auto& [id, room] : mRooms) {
        room->ComputeViewBounds();
    }
}

void RoomManager::CreateLights() {
    // The scene's lights belong to the 3D device; the rooms only share out the six slots.
    for (int32_t& references : mLightReferences) {
        references = 0;
    }
    mLightsCreated = 1;
}

void RoomManager::RetainLight(int32_t index) {
    if (index >= 0 && index < kLightCount) {
        ++mLightReferences[index];
    }
}

void RoomManager::ReleaseLight(int32_t index) {
    if (index >= 0 && index < kLightCount && mLightReferences[index] > 0) {
        --mLightReferences[index];
    }
}

int32_t RoomManager::GetLightReferences(int32_t index) const {
    return index >= 0 && index < kLightCount ? mLightReferences[index] : 0;
}

float RoomManager::GetOutdoorLight() const {
    static constexpr float kDayFactor[4] = {1.0f, 0.5f, 0.0f, 0.5f};
    return kDayFactor[mPartOfDay & 3] * mOutsideAmbient;
}

void RoomManager::DumpStatistics(DebugStringStream& text) {
    text << "\n\nRoom Statistics\n";
    for (auto& [id, room] : mRooms) {
        text << "------------ Room #" << static_cast<int32_t>(id) << "\n";
        room->DumpStatistics(text);
    }
}

int16_t RoomManager::HandleCommand(int16_t code, int32_t argument) {
    switch (code) {
        case kCmdWorldChanged:
            ComputeAllViewBounds();
            return 1;
        case kCmdPartOfDayChanged:
            // Windows let the outdoor light into the level and the score, so the rooms need a
            // recount; it waits for the next GetRoom or ComputeRooms.
            MarkAllDirty();
            return 1;
        case kCmdRoomsChanged:
            // The objects take their rooms' new ids before the rooms count them.
            if (mObjectModule != nullptr) {
                mObjectModule->UpdateRooms();
            }
            ComputeRooms();
            return 1;
        case kCmdRoomDirty:
            MarkRoomDirty(static_cast<int16_t>(argument));
            return 1;
        case kCmdDumpRoomStatistics: {
            DebugStringStream stream;
            DumpStatistics(stream);
            stream.Flush();
            return 1;
        }
        default:
            return 0;
    }
}
