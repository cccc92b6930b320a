/*
 * Sums what the objects in a room contribute and turns the light sums into a lighting level and a
 * score. ComputeLighting combines those sums with the tile count and the manager's outdoor light,
 * so both must be current when it runs. Reset zeroes the sums but keeps the tile list, and leaves
 * the room dirty until a caller clears the flag.
 */
#include "sim/Room.h"

#include <algorithm>
#include <cmath>

#include "sim/RoomManager.h"

Room::Room(int16_t id, RoomManager* manager) : mId(id), mManager(manager) {
    Reset();
}

void Room::Reset() {
    mTileCount = 0;
    mObjectCount = 0;
    mWindowLighting = 0;
    mObjectLighting = 0;
    for (int32_t& score : mStyleScores) {
        score = 0;
    }
    mScore = 0.0f;
    mLightingLevel = 0.0f;
    mDirty = 1;
}

void Room::SetTiles(const std::vector<CTilePt>& tiles) {
    if (mDirty == 0 && tiles == mTiles) {
        return;
    }
    Reset();
    mTiles = tiles;
}

void Room::AddTile(const CTilePt& tile, int32_t code) {
    mTiles.push_back(tile);
    mManager->AddTileRoom(tile, mId, code);
}

void Room::AddObject(const int16_t styles[kStyleCount], int16_t flags, int16_t lightAmount, int32_t definitionType) {
    ++mObjectCount;
    for (int i = 0; i < kStyleCount; ++i) {
        mStyleScores[i] += styles[i];
    }
    if ((flags & 0x400) != 0 && lightAmount != 0) {
        // Type 8 goes into the sum that is later scaled by outdoor light; the other types light
        // the room regardless of the time of day.
        if (definitionType == 8) {
            mWindowLighting += lightAmount;
        } else {
            mObjectLighting += lightAmount;
        }
    }
}

void Room::ComputeLighting() {
    const float outdoor = mManager->GetOutdoorLight();
    float level = outdoor;
    if (mId != 0) {
        // At least 1, so a room without tiles does not divide by zero. With 30 tiles, an object
        // sum of 50 gives 0.5.
        const float n = static_cast<float>(std::max(mTileCount, 1));
        const float objectTerm = static_cast<float>(mObjectLighting) * 0.01f / n * 30.0f;
        const float windowTerm = static_cast<float>(mWindowLighting) * 0.01f / n * outdoor * 30.0f;
        // However large their sum, windows bring in no more than the outdoor level; object light
        // is added after that cap.
        level = std::min(windowTerm, outdoor) + objectTerm;
        if (level < 0.01f) {
            level = 0.0f;
        } else if (level > 0.99f) {
            level = 1.0f;
        }
    }
    mLightingLevel = level;
    // Runs from 20 at level 0 to -20 at level 1, so an indoor score lies between -50 (dark, no
    // tiles) and 50 (fully lit, 60 tiles or more).
    const int32_t lightTerm = static_cast<int32_t>(std::trunc(level * -40.0f + 20.0f));
    mScore = static_cast<float>(std::min(mTileCount, 60) - lightTerm - 30);
}

void Room::ComputeViewBounds() {
    // The mask and bounds are the house view's projection of the tiles; the view fills them in.
    mViewMask.Clear();
}

void Room::DumpStatistics(std::string& text) const {
    auto line = [&text](const char* label, auto value) {
        text += label;
        text += std::to_string(value);
        text += "\n";
    };
    text += "\n";
    line("Area: ", mTileCount);
    line("Window Lighting:", mWindowLighting);
    line("Object Lighting:", mObjectLighting);
    text += "\n";
    line("Natural Score  :", mStyleScores[kNatural]);
    line("Romantic Score :", mStyleScores[kRomantic]);
    line("Dramatic Score :", mStyleScores[kDramatic]);
    line("Classical Score:", mStyleScores[kClassical]);
    line("Eclectic Score :", mStyleScores[kEclectic]);
    line("Trailer Score  :", mStyleScores[kTrailer]);
    text += "\n";
    line("Lighting Level:", mLightingLevel);
}
