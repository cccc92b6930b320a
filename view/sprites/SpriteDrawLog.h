// The draws asked of the sprite sets, kept in order while recording is on: tests see what the view
// asked for, whether or not a sprite file was there to draw it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "resfile/toolbox/MacRect.h"
#include "sim/world/CTilePt.h"
#include "sim/world/TileLightMap.h"

class SpriteSet;

enum class SpriteDrawKind : uint8_t { kSprite, kAtTile, kWithDepthSprite, kLitWall, kLitFloor };

struct SpriteDrawRecord {
    SpriteDrawKind kind = SpriteDrawKind::kSprite;
    const SpriteSet* set = nullptr;
    int32_t spriteId = 0;  // colour sprite; the wall sprite of a lit wall; the pattern of a floor
    int32_t secondId = 0;  // depth sprite, the wallpaper sprite of a lit wall, or a floor's tile mask
    int32_t frame = 0;     // frame index; the side index of a lit wall
    int32_t x = 0;
    int32_t y = 0;
    int32_t flags = 0;
    CTilePt tile;                 // the tile of a draw at a tile or of a floor
    int32_t depthOffset = 0;      // lit walls: horizontal offset into the wall depth table
    int32_t sideCode = 0;         // lit walls: 1, 2, 16 or 32
    TileLightCell lightCell;      // lit walls and floors
    float light = 0.0f;           // the context's light level
    bool fullBrightness = false;  // drawn in its own colours, whatever the light
    int32_t placementV = 0;       // the depth position: world point and level of the context
    int32_t placementH = 0;
    int32_t placementLevel = 0;
    MacRect clip{0, 0, 0, 0};  // the sprite clip rectangle in force
};

class SpriteDrawLog {
public:
    // The view draws every frame and nothing else empties the log: past this many records the older
    // half is dropped, so the log keeps the latest draws without growing for ever.
    static constexpr size_t kMaxRecords = size_t{1} << 16;

    // Off until a test turns it on.
    static void SetRecording(bool on);
    static bool IsRecording();
    static void Add(const SpriteDrawRecord& record);
    static const std::vector<SpriteDrawRecord>& Records();
    static void Clear();
};
