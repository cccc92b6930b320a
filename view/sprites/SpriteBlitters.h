// The loops that put a sprite frame's rows into the house view's blit target: a 16-bit colour buffer
// and a 16-bit depth buffer of the same size (depth 0 nearest, 0xFFFF empty). The standard blitters read
// a frame's stream directly; the depth loops decode rows into row buffers and test each pixel's depth.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"
#include "resfile/toolbox/MacRect.h"

class Decompressor;
class ViewDrawContext;
class ZBufferLookup;

// What the redraw passes publish before they draw: the buffers with their pitches in bytes and size
// in pixels, and the clip rectangle, which the wall drawing narrows too. Nothing is drawn outside the
// buffers whatever the clip says, and nothing at all without a colour buffer.
struct SpriteBlitTarget {
    uint16_t* colour = nullptr;
    int32_t colourPitch = 0;
    uint16_t* depth = nullptr;
    int32_t depthPitch = 0;
    int32_t width = 0;
    int32_t height = 0;
    MacRect clip{-32768, -32768, 32767, 32767};

    uint16_t* ColourRow(int32_t y) const { return RowOf(colour, colourPitch, y); }
    uint16_t* DepthRow(int32_t y) const { return RowOf(depth, depthPitch, y); }
    // `r` inside both the clip and the buffers.
    JXRect Inside(JXRect r) const {
        r.left = std::max({r.left, static_cast<int32_t>(clip.left), 0});
        r.top = std::max({r.top, static_cast<int32_t>(clip.top), 0});
        r.right = std::min({r.right, static_cast<int32_t>(clip.right), width});
        r.bottom = std::min({r.bottom, static_cast<int32_t>(clip.bottom), height});
        return r;
    }

private:
    static uint16_t* RowOf(uint16_t* base, int32_t pitch, int32_t y) {
        return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(base) + static_cast<ptrdiff_t>(y) * pitch);
    }
};

SpriteBlitTarget& GetSpriteBlitTarget();
// The blit target's clip rectangle.
MacRect& SpriteClipRect();

// A rectangle on the screen, right and bottom outside.
struct SpriteScreenRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// One draw as the entry points hand it to the loops.
struct SpriteBlitJob {
    // The streams (a frame's byte 10 on) and their sizes.
    const uint8_t* colourStream = nullptr;
    size_t colourBytes = 0;
    const uint8_t* depthStream = nullptr;
    size_t depthBytes = 0;
    // The frame bounds moved to the draw point.
    SpriteScreenRect rect;
    int32_t version = 0;
    int32_t x = 0;
    int32_t y = 0;
    // Columns and rows of the rectangle outside the clip on each side.
    int32_t clipLeft = 0;
    int32_t clipRight = 0;
    int32_t clipTop = 0;
    int32_t clipBottom = 0;
    // 256 16-bit pixels of the palette's colours as the draw shades them.
    const uint16_t* colourTable = nullptr;
    uint16_t flags = 0;
    uint8_t depthWanted = 0;
    // Two-sprite draws: the colour frame's bounds, aligned to the first at the left and bottom edges.
    SpriteScreenRect secondRect;
    int32_t depthOffset = 0;
};

// Drawing flags of the entry points.
constexpr uint16_t kSpriteFlagMirrored = 1;
constexpr uint16_t kSpriteFlagFullBrightness = 4;

// The widest row the loops take; frames wider than this are refused when sprites load.
constexpr int32_t kMaxSpriteRowBytes = 4096;

// Sets the job's clip amounts for the target's clip rectangle (within its buffers). False when no
// pixel of the rectangle is visible, or the target has no colour buffer.
bool ClipSpriteBlitJob(SpriteBlitJob& job, const SpriteBlitTarget& target);

class cBlitter {
public:
    virtual ~cBlitter() = default;
    virtual bool Check(const SpriteBlitJob& job) {
        (void)job;
        return true;
    }
    virtual void Blit(const SpriteBlitJob& job, const ViewDrawContext& context) = 0;
    virtual void BlitMirrored(const SpriteBlitJob& job, const ViewDrawContext& context) = 0;
};

// Colour only, straight from the frame's stream; fills draw their two values alternately.
class cStandardBlitter16 : public cBlitter {
public:
    static cStandardBlitter16& Get();
    void Blit(const SpriteBlitJob& job, const ViewDrawContext& context) override;
    void BlitMirrored(const SpriteBlitJob& job, const ViewDrawContext& context) override;
};

// Colour always, and a flat depth per row: where it is not farther when drawn normally, everywhere
// when mirrored.
class cStandardZBlitter16 : public cBlitter {
public:
    static cStandardZBlitter16& Get();
    void Blit(const SpriteBlitJob& job, const ViewDrawContext& context) override;
    void BlitMirrored(const SpriteBlitJob& job, const ViewDrawContext& context) override;
};

// What the lit loops colour with: the palette's colours and the light-scale table with the ramps of
// the game's pixel format. A lit pixel is red[scale[L][r]] | green[scale[L][g]] | blue[scale[L][b]].
struct SpriteLighting {
    const uint8_t (*rgba)[4] = nullptr;
    const uint8_t (*scale)[256] = nullptr;
    const uint16_t* red = nullptr;
    const uint16_t* green = nullptr;
    const uint8_t* blue = nullptr;
    // The level every lit pixel starts from, before its lights.
    int32_t ambient = 0;
};

// A row source of light bytes and how many bytes of each of its rows may be read.
struct SpriteLightRows {
    Decompressor* rows = nullptr;
    int32_t width = 0;
};

// Sprites with depth frames: colour and depth where the sprite's depth (its depth index's offset plus
// the base depth at the placement's foot) is not farther than the buffer's.
void BlitDepthFrame(const SpriteBlitJob& job, const ViewDrawContext& context, bool mirrored);

// A wall piece whose depth sprite gives each pixel a depth band across the wall. `wallBytes` is the
// zoom's wall table from where the pieces read it, `wallCount` how many bytes lie from there on.
void BlitDepthSprite(const SpriteBlitJob& job, const ViewDrawContext& context, const uint8_t* wallBytes,
                     int32_t wallCount);

// A wall piece through its mask (the job's depth stream; the colour stream is the wallpaper), its
// depth a wall-table byte by column over the row's base depth; lit by up to two lights when given.
void BlitWall(const SpriteBlitJob& job, const ViewDrawContext& context, const uint8_t* wallBytes, int32_t wallCount,
              const SpriteLighting& lighting, const SpriteLightRows* lights, int32_t lightCount);

// Tile-placed sprites and floors: the coverage is the job's depth stream (the tile mask), or the
// colour stream itself when there is none; row y's depth is `baseDepth` + R[y] - R[firstRow] along the
// depth lookup's row table. Lit by up to two lights when given.
void BlitTile(const SpriteBlitJob& job, const ViewDrawContext& context, int32_t baseDepth, int32_t firstRow,
              const SpriteLighting& lighting, const SpriteLightRows* lights, int32_t lightCount);
