// One region of the plot that walls separate, with the statistics derived from its tiles.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/world/CTilePt.h"
#include "sim/world/RoomViewProjection.h"
#include "sim/world/TileBitMask.h"

class DebugStringStream;
class RoomManager;
class cXObject;

// A point of the 3D scene: three units to a tile, y up.
struct ScenePoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class Room {
public:
    enum Style { kNatural, kRomantic, kDramatic, kClassical, kEclectic, kTrailer, kStyleCount };

    Room(int16_t id, RoomManager* manager);

    void Reset();
    // A new tile list: the old tiles are redrawn and the room reset, unless the list is the same and the
    // room clean.
    void SetTiles(const std::vector<CTilePt>& tiles);
    // A diagonal-wall tile shared with the rooms around it, found through the side `code`; redrawn.
    void AddTile(const CTilePt& tile, int32_t code);
    // Asks the house view to redraw each of the room's tiles (turned to the view's rotation).
    void InvalidateTiles() const;
    // The definitions whose objects light the people of their room and the tiles around them.
    static constexpr uint32_t kLampGUIDs[2] = {0x98E09EB3, 0x2A1527B3};
    static constexpr int32_t kMaxLights = 6;
    static constexpr int16_t kLightEmitter = 0x400;

    // One object's styles and light; a lamp also takes one of the room's lights and lights its tiles.
    void AddObject(const cXObject& object);
    // The same from the words alone (styles: data words 52-57, flags: 40, light amount: 51).
    void AddObject(const int16_t styles[kStyleCount], int16_t flags, int16_t lightAmount, int32_t definitionType);
    void ComputeLighting();
    // The view tiles whose drawing belongs to the room's (its own, and those in front of them that
    // cover them on the screen) and their screen bounds; nothing without a view.
    void ComputeViewBounds();
    void DumpStatistics(DebugStringStream& text) const;

    int16_t GetId() const { return mId; }
    const std::vector<CTilePt>& GetTiles() const { return mTiles; }
    int32_t GetTileCount() const { return mTileCount; }
    void AddToTileCount() { ++mTileCount; }
    float GetObjectDensity() const {
        return mTileCount == 0 ? 0.0f : static_cast<float>(mObjectCount) / static_cast<float>(mTileCount);
    }
    int32_t GetStyleScore(int32_t style) const { return mStyleScores[style]; }
    float GetScore() const { return mScore; }
    float GetLightingLevel() const { return mLightingLevel; }
    bool IsDirty() const { return mDirty != 0; }
    void SetDirty(bool dirty) { mDirty = dirty ? 1 : 0; }
    const TileBitMask& GetViewMask() const { return mViewMask; }
    // Scrolled screen bounds of the room's drawing (left, top, right, bottom).
    const ScreenRect& GetViewBounds() const { return mViewBounds; }
    int32_t GetObjectCount() const { return mObjectCount; }
    int32_t GetWindowLighting() const { return mWindowLighting; }
    int32_t GetObjectLighting() const { return mObjectLighting; }
    // The manager's lights the room's lamps hold (indices 0-5), with the scene point of each.
    const std::vector<int32_t>& GetLights() const { return mLights; }
    const std::vector<ScenePoint>& GetLightPositions() const { return mLightPositions; }

private:
    int16_t mId;
    std::vector<CTilePt> mTiles;
    std::vector<int32_t> mLights;
    std::vector<ScenePoint> mLightPositions;
    int32_t mTileCount = 0;
    int32_t mObjectCount = 0;
    int32_t mWindowLighting = 0;
    int32_t mObjectLighting = 0;
    int32_t mStyleScores[kStyleCount] = {};
    float mScore = 0.0f;
    float mLightingLevel = 0.0f;
    uint8_t mDirty = 1;
    RoomManager* mManager;
    TileBitMask mViewMask;
    ScreenRect mViewBounds{};
};
