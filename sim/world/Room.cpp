/*
 * Adds up what a room's tiles and objects contribute and turns the sums into a lighting level, a
 * score and the part of the screen the room covers. RoomManager::ComputeRooms drives a recount in
 * a fixed order: Reset, then for each tile AddToTileCount and AddObject for what stands there,
 * then ComputeLighting and ComputeViewBounds. Lamps also take light slots counted by the manager
 * and enter the world's light map, so a room's state reaches outside it.
 */
#include "sim/world/Room.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/platform/DebugStringStream.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/cXObject.h"
#include "sim/world/HouseView.h"
#include "sim/world/RoomManager.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cFixedWorld.h"

Room::Room(int16_t id, RoomManager* manager) : mId(id), mManager(manager) {
    Reset();
}

// Each held light goes back to the manager before the list is emptied, since the list is the only
// record of what to release. The tile list and the view mask stay. The room ends up dirty, so a
// recount has to clear the flag after this call.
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
    for (int32_t light : mLights) {
        mManager->ReleaseLight(light);
    }
    mLights.clear();
    mLightPositions.clear();
    mDirty = 1;
}

void Room::SetTiles(const std::vector<CTilePt>& tiles) {
    if (mDirty == 0 && tiles == mTiles) {
        return;
    }
    // Runs while mTiles still holds the old list; after the assignment the tiles the room gives up
    // would not be redrawn.
    InvalidateTiles();
    Reset();
    mTiles = tiles;
}

void Room::AddTile(const CTilePt& tile, int32_t code) {
    mTiles.push_back(tile);
    HouseView& view = GetHouseView();
    view.InvalidateTile(tile.Rotate(view.GetRotation()));
    mManager->AddTileRoom(tile, mId, code);
}

void Room::InvalidateTiles() const {
    HouseView& view = GetHouseView();
    const int32_t rotation = view.GetRotation();
    for (const CTilePt& tile : mTiles) {
        view.InvalidateTile(tile.Rotate(rotation));
    }
}

void Room::AddObject(const int16_t styles[kStyleCount], int16_t flags, int16_t lightAmount, int32_t definitionType) {
    ++mObjectCount;
    for (int i = 0; i < kStyleCount; ++i) {
        mStyleScores[i] += styles[i];
    }
    // Type 8 goes into the sum that ComputeLighting scales by the outdoor light, other types into
    // the one that counts the same day and night.
    if ((flags & 0x400) != 0 && lightAmount != 0) {
        if (definitionType == 8) {
            mWindowLighting += lightAmount;
        } else {
            mObjectLighting += lightAmount;
        }
    }
}

void Room::AddObject(const cXObject& object) {
    int16_t styles[kStyleCount];
    for (int i = 0; i < kStyleCount; ++i) {
        styles[i] = object.GetData(static_cast<int16_t>(kDataFirstStyle + i));
    }
    const ObjectDefinition* definition = object.GetDefinition();
    const int32_t type = definition != nullptr ? definition->GetData().GetType() : 0;
    const int16_t flags = object.GetData(kDataLightFlags);
    const int16_t amount = object.GetData(kDataLightAmount);
    AddObject(styles, flags, amount, type);
    // The object is already counted here, so leaving now skips the lamp part alone.
    if ((flags & kLightEmitter) == 0 || amount == 0 || definition == nullptr) {
        return;
    }
    const uint32_t guid = definition->GetGUID();
    if (guid != kLampGUIDs[0] && guid != kLampGUIDs[1]) {
        return;
    }
    const WorldPoint& position = object.GetPosition();
    cFixedWorld* world = mManager->GetWorld();
    if (static_cast<int32_t>(mLights.size()) < kMaxLights) {
        // The next slot is the number already held, so mLights reads 0, 1, 2 and so on, and rooms
        // with lamps share the low slots. mLightPositions keeps the matching point at the same
        // index.
        const int32_t light = static_cast<int32_t>(mLights.size());
        mManager->RetainLight(light);
        mLights.push_back(light);
        constexpr float kLampHeight = 5.0f;
        const float elevation = world != nullptr ? world->GetElevation(position) : 0.0f;
        mLightPositions.push_back({static_cast<float>(position.v) * kSceneUnitsPerWorldUnit,
                                   elevation * kHeightTo3D + kLampHeight,
                                   static_cast<float>(position.h) * kSceneUnitsPerWorldUnit});
    }
    // The tiles keep their nearest lamps even when the room has no light left for the people.
    if (world != nullptr) {
        world->LightMap().AddLightSource(position.Tile());
    }
}

void Room::ComputeLighting() {
    const float outdoor = mManager->GetOutdoorLight();
    float level = outdoor;
    if (mId != 0) {
        // Light is spread over the tiles, at least one so that nothing divides by zero: an object
        // sum of 50 over 30 tiles gives 0.5 / 30 * 30 = 0.5. Window light is capped at the outdoor
        // level, and object light comes on top.
        const float n = static_cast<float>(std::max(mTileCount, 1));
        const float objectTerm = static_cast<float>(mObjectLighting) * 0.01f / n * 30.0f;
        const float windowTerm = static_cast<float>(mWindowLighting) * 0.01f / n * outdoor * 30.0f;
        level = std::min(windowTerm, outdoor) + objectTerm;
        if (level < 0.01f) {
            level = 0.0f;
        } else if (level > 0.99f) {
            level = 1.0f;
        }
    }
    mLightingLevel = level;
    // The light term runs from 20 in the dark to -20 at level 1, and size stops counting at 60
    // tiles. Indoors the score thus lies between 0 - 20 - 30 = -50 and 60 + 20 - 30 = 50.
    const int32_t lightTerm = static_cast<int32_t>(std::trunc(level * -40.0f + 20.0f));
    mScore = static_cast<float>(std::min(mTileCount, 60) - lightTerm - 30);
}

void Room::ComputeViewBounds() {
    mViewMask.Clear();
    const RoomViewProjection* view = mManager->GetViewProjection();
    // The outdoors is drawn whole.
    if (mId == 0 || view == nullptr) {
        return;
    }
    ScreenRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    const int turns = view->GetRotation();
    const int32_t halfWidth = view->GetHalfTileWidth();
    const int32_t height = view->GetTileHeight();
    auto playable = [](const CTilePt& t) {
        return t.x >= 1 && t.x <= TileBitMask::kSide - 2 && t.y >= 1 && t.y <= TileBitMask::kSide - 2;
    };
    for (const CTilePt& worldTile : mTiles) {
        const CTilePt tile = worldTile.Rotate(turns);
        mViewMask.Set(tile.x, tile.y);
        int32_t px = 0;
        int32_t py = 0;
        view->GetTileScreenPoint(tile, &px, &py);
        // One pixel inside the tile's box on each side, so that a drawing reaching just the edge
        // pixel does not count as covering it: px = 100, py = 50, half width 32 and height 32 give
        // 69 to 130 by 51 to 80.
        const ScreenRect rect{px - halfWidth + 1, py + 1, px + halfWidth - 2, py + height - 2};
        bounds.left = std::min(bounds.left, rect.left);
        bounds.top = std::min(bounds.top, rect.top);
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
        // Tiles further to the front whose drawing covers this one are drawn with the room.
        int x = tile.x;
        int y = tile.y + 1;
        // From (10, 10) the walk tests (10, 11), (11, 10), (11, 11), then (11, 12), (12, 11), (12,
        // 12). Both coordinates grow by one a pass, so it ends once all three tiles are outside
        // the playable area. Tiles found here enter the mask; the bounds come from the room's own
        // tiles.
        while (true) {
            static constexpr int kSteps[3][2] = {{0, 0}, {1, -1}, {0, 1}};
            bool anyInside = false;
            for (const auto& step : kSteps) {
                x += step[0];
                y += step[1];
                const CTilePt tested(x, y, tile.level);
                if (!playable(tested)) {
                    continue;
                }
                anyInside = true;
                if (!mViewMask.IsSet(x, y) && view->GetTileScreenRect(tested).Overlaps(rect)) {
                    mViewMask.Set(x, y);
                }
            }
            if (!anyInside) {
                break;
            }
            y += 1;
        }
    }
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    view->GetScrollOrigin(&scrollX, &scrollY);
    // An empty room keeps the empty bounds as they are rather than overflow them.
    if (!mTiles.empty()) {
        bounds.left -= scrollX;
        bounds.right -= scrollX;
        bounds.top -= scrollY;
        bounds.bottom -= scrollY;
    }
    mViewBounds = bounds;
}

void Room::DumpStatistics(DebugStringStream& text) const {
    auto line = [&text](const char* label, auto value) { text << label << value << "\n"; };
    text << "\n";
    line("Area: ", mTileCount);
    line("Window Lighting:", mWindowLighting);
    line("Object Lighting:", mObjectLighting);
    text << "\n";
    line("Natural Score  :", mStyleScores[kNatural]);
    line("Romantic Score :", mStyleScores[kRomantic]);
    line("Dramatic Score :", mStyleScores[kDramatic]);
    line("Classical Score:", mStyleScores[kClassical]);
    line("Eclectic Score :", mStyleScores[kEclectic]);
    line("Trailer Score  :", mStyleScores[kTrailer]);
    text << "\n";
    line("Lighting Level:", static_cast<double>(mLightingLevel));
}
