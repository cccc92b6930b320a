/*
 * Turns each sprite draw call into a record appended to SpriteDrawLog and draws no pixels. The
 * entry points fill the common fields through MakeRecord, add what is particular to their kind and
 * return an empty rectangle.
 */
#include "view/SpriteSet.h"

#include "sim/world/TileLightMap.h"
#include "view/SpriteBlitters.h"
#include "view/SpriteDrawLog.h"
#include "view/ViewDrawContext.h"

namespace {

// The fields every draw request shares.
SpriteDrawRecord MakeRecord(const SpriteSet* set, SpriteDrawKind kind, const ViewDrawContext& context, int32_t spriteId,
                            int32_t secondId, int32_t frame, int32_t x, int32_t y, int32_t flags) {
    // Light, placement and clip are read at the moment of the call, so the context and the clip
    // must be set up before it. x and y are the caller's own; the placement's screen point and
    // height are not recorded.
    SpriteDrawRecord record;
    // The record keeps the set's address, so the set must live as long as anyone follows it.
    record.set = set;
    record.kind = kind;
    record.spriteId = spriteId;
    record.secondId = secondId;
    record.frame = frame;
    record.x = x;
    record.y = y;
    record.flags = flags;
    record.light = context.shade;
    record.placementV = context.placement.v;
    record.placementH = context.placement.h;
    record.placementLevel = context.placement.level;
    record.clip = SpriteClipRect();
    return record;
}

}  // namespace

// Without frames a draw covers nothing yet: every entry returns an empty rectangle.
MacRect SpriteSet::DrawSpriteAtTile(const CTilePt& tile, int32_t spriteId, int32_t frame, int32_t x, int32_t y,
                                    int32_t flags, ViewDrawContext& context) {
    // No second sprite takes part, so its id is 0.
    SpriteDrawRecord record = MakeRecord(this, SpriteDrawKind::kAtTile, context, spriteId, 0, frame, x, y, flags);
    record.tile = tile;
    SpriteDrawLog::Add(record);
    return MacRect{0, 0, 0, 0};
}

MacRect SpriteSet::DrawSpriteWithDepthSprite(int32_t colourId, int32_t depthId, int32_t frame, int32_t x, int32_t y,
                                             int32_t flags, ViewDrawContext& context) {
    SpriteDrawRecord record =
        MakeRecord(this, SpriteDrawKind::kWithDepthSprite, context, colourId, depthId, frame, x, y, flags);
    SpriteDrawLog::Add(record);
    return MacRect{0, 0, 0, 0};
}

MacRect SpriteSet::DrawLitWallSprite(int32_t maskId, int32_t colourId, int32_t frame, int32_t x, int32_t y,
                                     int32_t flags, ViewDrawContext& context, int32_t depthOffset, int32_t sideCode,
                                     const TileLightCell& lightCell) {
    // Here spriteId holds the mask and secondId the colour sprite, whereas a request with a depth
    // sprite has its colour sprite in spriteId.
    SpriteDrawRecord record = MakeRecord(this, SpriteDrawKind::kLitWall, context, maskId, colourId, frame, x, y, flags);
    record.depthOffset = depthOffset;
    record.sideCode = sideCode;
    record.lightCell = lightCell;
    SpriteDrawLog::Add(record);
    return MacRect{0, 0, 0, 0};
}
