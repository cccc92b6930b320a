// The sprites ('SPR#') of one resource file: each a list of run-length-encoded frames of palette
// indexes and, for versions 501 and 503, a depth frame per frame; with the file's palettes ('PALT').
// The drawing entry points place a frame, pick its colour table and loop, and draw it into the blit
// target that the house view publishes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Win32Types.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/toolbox/MacRect.h"
#include "sim/world/CTilePt.h"
#include "view/palette/PaletteList.h"
#include "view/sprites/SpriteBlitters.h"

class PalWrap;
class ResFile;
class ViewDrawContext;
class iResFile;
struct TileLightCell;

// Resource types of sprite files.
constexpr uint32_t kSpriteResType = TypeCode("SPR#");
constexpr uint32_t kPaletteResType = TypeCode("PALT");
constexpr uint32_t kPatternResType = TypeCode("PATT");

// 'SPR#' versions: 500 and 501 without a palette field, 502 and 503 with one; 501 and 503 carry a depth
// frame for every frame.
constexpr int32_t kSpriteVersion = 500;
constexpr int32_t kSpriteVersionDepth = 501;
constexpr int32_t kSpriteVersionPalette = 502;
constexpr int32_t kSpriteVersionPaletteDepth = 503;

// Converts a stored (big-endian) 'SPR#' to native order in place: the header, the offset table and each
// frame's bounds; the streams are bytes. Fields that lie past the resource are left alone.
void SwapSpriteResource(void* data, int32_t size);
// The opposite, before a sprite is written.
void UnswapSpriteResource(void* data, int32_t size);
// 'PATT': four 32-bit values, then two at the offset held in the first and two at the one in the second.
void SwapPatternResource(void* data, int32_t size);

// A frame as stored: bounds relative to the sprite's anchor, two reserved bytes, then its stream.
struct SpriteFrame {
    MacRect bounds;
    uint8_t reserved[2];

    int32_t Width() const { return bounds.right - bounds.left; }
    int32_t Height() const { return bounds.bottom - bounds.top; }
    const uint8_t* Stream() const { return reinterpret_cast<const uint8_t*>(this) + sizeof(SpriteFrame); }
};
static_assert(sizeof(SpriteFrame) == 10, "bounds and two reserved bytes");

// One loaded 'SPR#'. Entries whose header, offsets or streams do not hold together are kept but never
// found: such a sprite counts as missing.
struct SpriteEntry {
    int32_t version = 0;
    int16_t frameCount = 0;
    int16_t resourceId = 0;
    bool valid = false;
    // Held by one reference; null draws with the game's default palette.
    PalWrap* palette = nullptr;
    // Each frame's bytes, a SpriteFrame at their start.
    std::vector<std::vector<uint8_t>> pixelFrames;
    // Versions 501 and 503, when their palette was found: one per frame.
    std::vector<std::vector<uint8_t>> depthFrames;

    SpriteEntry() = default;
    ~SpriteEntry();
    SpriteEntry(SpriteEntry&& other) noexcept;
    SpriteEntry& operator=(SpriteEntry&& other) noexcept;
    SpriteEntry(const SpriteEntry&) = delete;
    SpriteEntry& operator=(const SpriteEntry&) = delete;
};

class SpriteSet {
public:
    // Opens its own resource file on the path.
    SpriteSet(ConstPStr path, bool loadNow);
    // Borrows an open file, which it never closes; null gives a set without sprites.
    explicit SpriteSet(iResFile* file, bool loadNow = false);
    ~SpriteSet();
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;

    // Reads the file's palettes, then its sprites. A file without sprites stays unloaded, so each
    // lookup reads it again; palettes already listed are not added again.
    void Load();
    // The entry with that id, loading the set first when it is not; null when none has it.
    const SpriteEntry* FindEntry(int16_t id);
    // The frame (its bounds first); the set's empty frame for a missing sprite or frame.
    const SpriteFrame* GetFrame(int16_t id, int32_t frame);
    // 0 for a missing sprite and for versions below 500.
    int32_t GetFrameCount(int16_t id);
    // Whether the file holds a sprite of that id that is damaged (and so never found); the set says it
    // when it loads.
    bool HoldsDamaged(int16_t id) const;
    // The ids of the sprites the set holds whole but with no frame to draw (one wiped in place reads
    // so); the set is loaded first when it is not.
    std::vector<int16_t> FramelessIds();

    // One frame at (x, y): with its depth frames when it has them or `depthForced` asks for a depth
    // test, else colours only. Flags: kSpriteFlagMirrored, kSpriteFlagFullBrightness. The frame's whole
    // rectangle, drawn or not; empty (left and top the largest, right and bottom the smallest value)
    // for a missing sprite or frame.
    RECT DrawSprite(int16_t id, int32_t frame, int32_t x, int32_t y, int32_t flags, ViewDrawContext& context,
                    uint8_t depthForced = 0);
    // One frame whose pixels give colours and coverage, its depth taken for a tile.
    RECT DrawSpriteAtTile(const CTilePt& tile, int16_t id, int32_t frame, int32_t x, int32_t y, int32_t flags,
                          ViewDrawContext& context);
    // The depth sprite's frame places the drawing and gives a depth band per pixel; the colour sprite's
    // frame of the same index, aligned at the left and bottom, gives the colours.
    RECT DrawSpriteWithDepthSprite(int16_t colourId, int16_t depthId, int32_t frame, int32_t x, int32_t y,
                                   int32_t flags, ViewDrawContext& context);
    // A wall piece: the mask sprite places it, the colour sprite gives its wallpaper; its depth from the
    // wall table (entered at the depth offset; flat for side codes 16 and 32), lit by the context's light
    // level and the lights of the tile's light cell.
    RECT DrawLitWallSprite(int16_t maskId, int16_t colourId, int32_t frame, int32_t x, int32_t y, int32_t flags,
                           ViewDrawContext& context, int32_t depthOffset, int32_t sideCode,
                           const TileLightCell& lightCell);
    // A floor pattern through the zoom's tile mask, lit by the lights of the tile's light cell.
    RECT DrawLitFloorTile(const CTilePt& tile, int16_t patternId, int32_t frame, int32_t x, int32_t y, int32_t flags,
                          ViewDrawContext& context, const TileLightCell& lightCell);

    // A text report of every sprite, with the decoded rows when asked. False when it cannot be written.
    bool DumpSprites(const char* path, bool withPixels);

    // Empty when every sprite of the open file loaded; else why some or all cannot be drawn ("it
    // holds no sprites", or how many are damaged and the first one's fault), for the player to hear.
    std::string GetDamageText() const;
    // Empty when every palette of the file was whole; else the first damaged one's id and fault. Such a
    // palette is kept with the colours it holds (black for the rest), so the sprites drawn with it change.
    const std::string& GetPaletteDamageText() const { return paletteDamage_; }

    iResFile* GetFile() const { return file_; }
    bool IsLoaded() const { return loaded_; }
    int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }
    const PaletteList& GetPalettes() const { return palettes_; }
    // The live sets, newest first.
    static SpriteSet* FirstSet();
    SpriteSet* NextSet() const { return next_; }

private:
    void LoadPalettes();
    void LoadEntry(SpriteEntry& entry, int16_t index);
    void NoteDamage(const std::string& text);
    // The entry and the frame's bytes when the frame index lies inside the entry's frames.
    const SpriteEntry* FindFrame(int16_t id, int32_t frame, const std::vector<uint8_t>** bytes);
    // The job of one frame at (x, y): streams, rectangle, version and colour table.
    bool StartJob(const SpriteEntry& entry, const std::vector<uint8_t>& frame, int32_t x, int32_t y, int32_t flags,
                  ViewDrawContext& context, SpriteBlitJob& job);
    // The same for a colour frame drawn through a second frame that places it and gives its coverage:
    // the colours stand on the second frame's bottom left.
    bool StartPairJob(const SpriteEntry& entry, const std::vector<uint8_t>& colours,
                      const std::vector<uint8_t>& coverage, int32_t x, int32_t y, int32_t flags,
                      ViewDrawContext& context, SpriteBlitJob& job);

    SpriteSet* next_ = nullptr;
    iResFile* file_ = nullptr;
    std::vector<SpriteEntry> entries_;
    SpriteFrame emptyFrame_{};
    bool borrowed_ = true;
    bool loaded_ = false;
    PaletteList palettes_;
    // Sprites of the last load that cannot be drawn, and the first one's fault.
    int32_t damaged_ = 0;
    std::string firstDamage_;
    // The first damaged palette, as GetPaletteDamageText.
    std::string paletteDamage_;
};
