// One region of the plot that walls separate, with the statistics derived from its tiles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resfile/MacRect.h"
#include "sim/CTilePt.h"
#include "sim/TileBitMask.h"

class RoomManager;

class Room {
public:
    enum Style { kNatural, kRomantic, kDramatic, kClassical, kEclectic, kTrailer, kStyleCount };

    Room(int16_t id, RoomManager* manager);

    void Reset();
    // A new tile list: the room is reset unless the list is the same and the room clean.
    void SetTiles(const std::vector<CTilePt>& tiles);
    // A diagonal-wall tile shared with the rooms around it, found through the side `code`.
    void AddTile(const CTilePt& tile, int32_t code);
    // One object's styles and light (the object's data words 52-57, 40 and 51; its definition type).
    void AddObject(const int16_t styles[kStyleCount], int16_t flags, int16_t lightAmount, int32_t definitionType);
    void ComputeLighting();
    void ComputeViewBounds();
    void DumpStatistics(std::string& text) const;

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

private:
    int16_t mId;
    std::vector<CTilePt> mTiles;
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
    MacRect mViewBounds{};
};
