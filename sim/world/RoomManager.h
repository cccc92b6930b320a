// The rooms of the house: one Room per id of the world's rooms layer, the rooms of the tiles that a
// diagonal wall shares, and the statistics kept up to date on demand.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "sim/world/CTilePt.h"
#include "sim/world/Room.h"

class DebugStringStream;
class ObjectModule;
class cFixedWorld;

// Rooms-layer markers: ids run from 0 to kMaxRoomId.
constexpr int32_t kMaxRoomId = 252;
constexpr uint8_t kRoomsSharedTile = 253;
constexpr uint8_t kRoomsQueued = 254;
constexpr uint8_t kRoomsUnreached = 255;

struct TileRooms {
    int16_t first = 0;
    int32_t firstCode = 0;
    int16_t second = 254;
    int32_t secondCode = 0;
};

class RoomManager {
public:
    explicit RoomManager(cFixedWorld* world);

    // Where the objects standing on the rooms' tiles are found; without it rooms count no objects.
    void SetObjectModule(ObjectModule* objects) { mObjectModule = objects; }
    ObjectModule* GetObjectModule() const { return mObjectModule; }
    cFixedWorld* GetWorld() const { return mWorld; }
    // The house view the rooms find their part of the screen through (null: no view, empty masks).
    void SetViewProjection(const RoomViewProjection* view) { mView = view; }
    const RoomViewProjection* GetViewProjection() const { return mView; }

    Room* GetRoom(int16_t id);
    // Statistics of every dirty room.
    void ComputeRooms();
    void MarkRoomDirty(int16_t id);
    void MarkAllDirty();
    void ResetRooms();
    void ClearTileRooms() { mTileRooms.clear(); }
    void AddTileRoom(const CTilePt& tile, int16_t id, int32_t code);
    bool GetTileRooms(const CTilePt& tile, Room** first, Room** second, int32_t* firstCode, int32_t* secondCode);
    void ComputeAllViewBounds();
    // 1.0 by day, 0.5 at dusk and dawn, 0 at night, times the outdoor ambient light.
    float GetOutdoorLight() const;
    void SetPartOfDay(int32_t part) { mPartOfDay = part; }
    void SetOutsideAmbient(float ambient) { mOutsideAmbient = ambient; }
    void DumpStatistics(DebugStringStream& text);

    // The lights that rooms hand to the people near their lamps: six shared slots, each counting the
    // rooms that hold it.
    static constexpr int32_t kLightCount = 6;
    void CreateLights();
    bool LightsCreated() const { return mLightsCreated != 0; }
    void RetainLight(int32_t index);
    void ReleaseLight(int32_t index);
    int32_t GetLightReferences(int32_t index) const;

    // The room commands; 1 when handled.
    int16_t HandleCommand(int16_t code, int32_t argument);

    bool IsDirty() const { return mDirty != 0; }
    const std::map<int16_t, std::unique_ptr<Room>>& GetRooms() const { return mRooms; }

private:
    using TileKey = std::pair<int8_t, int8_t>;

    cFixedWorld* mWorld;
    ObjectModule* mObjectModule = nullptr;
    const RoomViewProjection* mView = nullptr;
    std::map<int16_t, std::unique_ptr<Room>> mRooms;
    std::map<TileKey, TileRooms> mTileRooms;
    int32_t mPartOfDay = 0;
    float mOutsideAmbient = 1.0f;
    int32_t mLightReferences[kLightCount] = {};
    uint8_t mDirty = 0;
    uint8_t mLightsCreated = 0;
};
