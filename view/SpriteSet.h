// The sprites ('SPR#') of one object resource file, shared by every definition loaded from that file.
// The set knows its file and its users; its drawing entry points record each request (SpriteDrawLog)
// until the pixel blitters land.
#pragma once

#include <cstdint>

#include "resfile/MacRect.h"
#include "sim/world/CTilePt.h"
#include "view/SpriteBlitters.h"

class iResFile;
class ViewDrawContext;
struct TileLightCell;

class SpriteSet {
public:
    explicit SpriteSet(iResFile* file) : file_(file) {}

    iResFile* GetFile() const { return file_; }
    int32_t GetReferenceCount() const { return references_; }

    // One frame whose pixels give colours and coverage, its depth taken for a tile.
    MacRect DrawSpriteAtTile(const CTilePt& tile, int32_t spriteId, int32_t frame, int32_t x, int32_t y, int32_t flags,
                             ViewDrawContext& context);
    // A colour frame drawn with the depth frame of the same index of a second sprite.
    MacRect DrawSpriteWithDepthSprite(int32_t colourId, int32_t depthId, int32_t frame, int32_t x, int32_t y,
                                      int32_t flags, ViewDrawContext& context);
    // A wall piece: the mask sprite places it, the colour sprite gives its wallpaper; lit by the context's
    // light level and the lights of the tile's light cell.
    MacRect DrawLitWallSprite(int32_t maskId, int32_t colourId, int32_t frame, int32_t x, int32_t y, int32_t flags,
                              ViewDrawContext& context, int32_t depthOffset, int32_t sideCode,
                              const TileLightCell& lightCell);

private:
    friend class SpriteSetCache;

    iResFile* file_;
    int32_t references_ = 0;
    SpriteSet* next_ = nullptr;
};
