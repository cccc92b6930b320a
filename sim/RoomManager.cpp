/*
 * Owns the rooms by id and recomputes their statistics lazily. Changes only mark rooms dirty and
 * raise the manager's own flag; the next GetRoom, or the rooms-changed command, runs ComputeRooms,
 * which refreshes the dirty rooms and leaves clean ones alone. A separate map records up to two
 * rooms for a shared tile, filled through Room::AddTile and read by GetTileRooms.
 */
#include "sim/RoomManager.h"

#include "sim/DebugStringStream.h"
#include "sim/cFixedWorld.h"

RoomManager::RoomManager(cFixedWorld* world) : mWorld(world) {}

Room* RoomManager::GetRoom(int16_t id) {
    if (mDirty != 0) {
        ComputeRooms();
    }
    auto it = mRooms.find(id);
    if (it != mRooms.end()) {
        return it->second.get();
    }
    // An unknown id gets a new room without tiles, so the result is never null. The map holds it
    // by pointer, so its address stays valid as more rooms are added.
    auto room = std::make_unique<Room>(id, this);
    Room* result = room.get();
    mRooms.emplace(id, std::move(room));
    return result;
}

void RoomManager::ComputeRooms() {
    for (auto& [id, room] : mRooms) {
        if (!room->IsDirty()) {
            continue;
        }
        room->Reset();
        // Must follow Reset, which sets the room's dirty flag again.
        room->SetDirty(false);
        for (const CTilePt& tile : room->GetTiles()) {
            // Tiles outside the light map's square have no cell to clear, but they still count
            // toward the room's area below.
            if (tile.x >= 0 && tile.y >= 0 && tile.x < TileLightMap::kSide && tile.y < TileLightMap::kSide) {
                mWorld->LightMap().Clear(tile.x, tile.y);
            }
        }
        // The objects standing on the tiles add their styles and light once the object module
        // reports them (Room::AddObject).
        for (size_t i = 0; i < room->GetTiles().size(); ++i) {
            room->AddToTileCount();
        }
        // Comes after the counting loop because the light sums are divided by the tile count.
        room->ComputeLighting();
        room->ComputeViewBounds();
    }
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

void RoomManager::AddTileRoom(const CTilePt& tile, int16_t id, int32_t code) {
    const TileKey key(tile.x, tile.y);
    auto it = mTileRooms.find(key);
    if (it == mTileRooms.end()) {
        // 254 marks the second place as free.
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
    // A tile with just one room returns it as both first and second, with both codes 0, so callers
    // get two usable pointers whenever the result is true.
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

float RoomManager::GetOutdoorLight() const {
    static constexpr float kDayFactor[4] = {1.0f, 0.5f, 0.0f, 0.5f};
    // The mask keeps the index inside the table. Part 1 with an ambient of 0.8 gives 0.4; part 2
    // gives 0 whatever the ambient.
    return kDayFactor[mPartOfDay & 3] * mOutsideAmbient;
}

void RoomManager::DumpStatistics(std::string& text) {
    text += "\n\nRoom Statistics\n";
    for (auto& [id, room] : mRooms) {
        text += "------------ Room #";
        text += std::to_string(id);
        text += "\n";
        room->DumpStatistics(text);
    }
}

int16_t RoomManager::HandleCommand(int16_t code, int32_t argument) {
    switch (code) {
        case kCmdComputeViewBounds:
            ComputeAllViewBounds();
            return 1;
        case kCmdPartOfDayChanged:
            MarkAllDirty();
            // Outdoor light enters every room's level, so all of them go stale together; the new
            // levels are worked out at the next recompute.
            return 1;
        case kCmdRoomsChanged:
            ComputeRooms();
            return 1;
        case kCmdRoomDirty:
            MarkRoomDirty(static_cast<int16_t>(argument));
            return 1;
        case kCmdDumpRoomStatistics: {
            std::string text;
            DumpStatistics(text);
            DebugStringStream stream;
            stream << text;
            stream.Flush();
            return 1;
        }
        default:
            // 0 tells the caller that the command was not handled here.
            return 0;
    }
}
