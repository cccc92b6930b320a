#include "view/sprites/SpriteBlitters.h"

#include <algorithm>
#include <cstring>

#include "view/drawing/ViewDrawContext.h"
#include "view/sprites/Decompressor.h"
#include "view/sprites/DepthIndexTable.h"
#include "view/sprites/SpriteRowCodes.h"
#include "view/sprites/ZBufferLookup.h"

namespace {

// The row buffers every depth loop shares. A coverage place holds 255 whenever it is not in use: a
// loop puts 255 back over every row it decoded, clipped margins included, before the next.
struct RowBuffers {
    uint8_t coverage[kMaxSpriteRowBytes];
    uint8_t colour[kMaxSpriteRowBytes];

    RowBuffers() {
        std::memset(coverage, kSpriteUncovered, sizeof(coverage));
        std::memset(colour, kSpriteUncovered, sizeof(colour));
    }
};

RowBuffers& Rows() {
    static RowBuffers rows;
    return rows;
}

// The part of a job that is drawn: destination rows and columns, and the source columns they come
// from (mirrored draws take column width - 1 - i for destination column i).
struct Visible {
    int32_t top;
    int32_t bottom;
    int32_t left;   // first destination column, frame-relative
    int32_t right;  // past the last
    int32_t width;  // the frame's width
};

Visible VisibleOf(const SpriteBlitJob& job) {
    return Visible{job.rect.top + job.clipTop, job.rect.bottom - job.clipBottom, job.clipLeft,
                   job.rect.Width() - job.clipRight, job.rect.Width()};
}

uint16_t* ColourRow(const SpriteBlitTarget& target, int32_t y) {
    return target.colour + static_cast<ptrdiff_t>(y) * (target.colourPitch / 2);
}

uint16_t* DepthRow(const SpriteBlitTarget& target, int32_t y) {
    return target.depth + static_cast<ptrdiff_t>(y) * (target.depthPitch / 2);
}

// ---- The standard blitters: the stream read code by code, runs written straight to the buffers.

// Writes a run of source columns [from, from + count) of the row. Runs wholly inside the visible
// columns and drawn unmirrored take the plain path.
template <bool kMirrored, bool kDepth>
struct StandardRow {
    const SpriteBlitJob& job;
    uint16_t* colour;  // the row's first destination pixel (frame column 0)
    uint16_t* depth;
    int32_t z;
    int32_t low;  // visible source columns [low, high)
    int32_t high;

    uint16_t* ColourAt(int32_t column) const { return kMirrored ? colour - column : colour + column; }
    uint16_t* DepthAt(int32_t column) const { return kMirrored ? depth - column : depth + column; }

    void Put(int32_t column, uint8_t index) const {
        *ColourAt(column) = job.colourTable[index];
        if constexpr (kDepth) {
            uint16_t* zbuf = DepthAt(column);
            const auto flat = static_cast<uint16_t>(z);
            if (kMirrored || flat <= *zbuf) {
                *zbuf = flat;
            }
        }
    }

    void Fill(int32_t from, int32_t count, uint8_t a, uint8_t b) const {
        const int32_t first = std::max(from, low);
        const int32_t last = std::min(from + count, high);
        if (first >= last) {
            return;
        }
        if (!kMirrored && !kDepth && a == b) {
            std::fill_n(colour + first, last - first, job.colourTable[a]);
            return;
        }
        for (int32_t c = first; c < last; ++c) {
            Put(c, ((c - first) & 1) == 0 ? a : b);
        }
    }

    void Literal(int32_t from, int32_t count, const uint8_t* values) const {
        const int32_t first = std::max(from, low);
        const int32_t last = std::min(from + count, high);
        if (first >= last) {
            return;
        }
        const uint8_t* source = values + (first - from);
        if (!kMirrored && !kDepth) {
            uint16_t* out = colour + first;
            const uint16_t* table = job.colourTable;
            const int32_t n = last - first;
            int32_t i = 0;
            for (; i + 4 <= n; i += 4) {
                out[i] = table[source[i]];
                out[i + 1] = table[source[i + 1]];
                out[i + 2] = table[source[i + 2]];
                out[i + 3] = table[source[i + 3]];
            }
            for (; i < n; ++i) {
                out[i] = table[source[i]];
            }
            return;
        }
        for (int32_t c = first; c < last; ++c) {
            Put(c, source[c - first]);
        }
    }
};

// The row record's length at a row start (the short or the long header) and the header's size; 0
// when the header runs past the stream. A long row header is decoded, not taken for the end: rows
// longer than 255 bytes (wide sprites) are only written that way, and stopping there would cut the
// sprite off at that row.
size_t RowRecordLength(const uint8_t* p, const uint8_t* end, size_t& header) {
    if (end - p >= kSpriteLongRowHeaderBytes && p[1] == kSpriteLongRowCount && p[2] == kSpriteFrameEnd &&
        p[3] == kSpriteLongRowMark) {
        header = kSpriteLongRowHeaderBytes;
        return static_cast<size_t>(p[4]) << 8 | p[5];
    }
    header = kSpriteShortRowHeaderBytes;
    return p[1];
}

template <bool kMirrored, bool kDepth>
void StandardBlit(const SpriteBlitJob& job, const ViewDrawContext& context) {
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    if (job.colourStream == nullptr || job.colourTable == nullptr || (kDepth && target.depth == nullptr)) {
        return;
    }
    const Visible visible = VisibleOf(job);
    const int32_t low = kMirrored ? job.clipRight : job.clipLeft;
    const int32_t high = kMirrored ? visible.width - job.clipLeft : visible.width - job.clipRight;
    const int32_t firstColumn = kMirrored ? job.rect.right - 1 : job.rect.left;
    const uint8_t* p = job.colourStream;
    const uint8_t* const end = job.colourStream + job.colourBytes;
    int32_t row = job.rect.top - 1;
    while (end - p >= 2) {
        const uint8_t op = p[0];
        const uint8_t count = p[1];
        if (op == kSpriteEmptyRows) {
            row += count;
            p += 2;
            continue;
        }
        if (op != kSpriteRowStart) {
            return;  // the end code, or a code that belongs to no row
        }
        ++row;
        size_t header = 0;
        const size_t length = RowRecordLength(p, end, header);
        if (length < header || length > static_cast<size_t>(end - p)) {
            return;
        }
        const uint8_t* const next = p + length;
        if (row < visible.top) {
            p = next;
            continue;
        }
        if (row >= visible.bottom) {
            return;
        }
        int32_t z = 0;
        if constexpr (kDepth) {
            z = SpriteBaseDepth(*context.depthLookup, context, row);
        }
        const StandardRow<kMirrored, kDepth> out{
            job, ColourRow(target, row) + firstColumn, kDepth ? DepthRow(target, row) + firstColumn : nullptr, z, low,
            high};
        int32_t column = 0;
        for (p += header; next - p >= 2 && column < high;) {
            const uint8_t code = p[0];
            const int32_t n = p[1];
            if (code == kSpriteSkip) {
                column += n;
                p += 2;
            } else if (code == kSpriteFill && next - p >= 4) {
                out.Fill(column, std::min(n, visible.width - column), p[2], p[3]);
                column += n;
                p += 4;
            } else if (code == kSpriteLiteral && next - p >= 2 + n) {
                out.Literal(column, std::min(n, visible.width - column), p + 2);
                column += n;
                p += 2 + n + (n & 1);
            } else {
                break;
            }
        }
        p = next;
    }
}

// ---- The depth loops: rows decoded into the row buffers, each covered place tested and drawn.

struct LoopSources {
    RLEDecompressor* coverage = nullptr;
    // Null when the coverage stream gives the colours too.
    RLEDecompressor* colour = nullptr;
    // Colour rows to pass over before the first coverage row (when the colour frame starts higher), or,
    // when negative, coverage rows that have no colour row yet (it starts lower).
    int32_t colourLead = 0;
    const SpriteLightRows* lights = nullptr;
    // Light rows to pass over before the first coverage row.
    int32_t lightLead = 0;
    // How much farther than the buffer a pixel may be and still be drawn.
    int32_t slack = 0;
};

// The lit colour of a palette index at a light level.
inline uint16_t LitPixel(const SpriteLighting& lighting, uint8_t index, int32_t level) {
    const uint8_t* rgb = lighting.rgba[index];
    const uint8_t* scale = lighting.scale[level];
    return static_cast<uint16_t>(lighting.red[scale[rgb[0]]] | lighting.green[scale[rgb[1]]] |
                                 lighting.blue[scale[rgb[2]]]);
}

// One loop for every depth rule, mirrored or not, with 0, 1 or 2 lights. Rule: BeginRow(screen row)
// once per drawn row, then Depth(destination column, coverage value) per covered place.
template <bool kMirrored, int kLights, class Rule>
void CoverageLoop(const SpriteBlitJob& job, LoopSources& sources, const SpriteLighting& lighting, Rule& rule) {
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    RowBuffers& rows = Rows();
    const Visible visible = VisibleOf(job);
    if (visible.width > kMaxSpriteRowBytes || target.depth == nullptr) {
        return;
    }

    int32_t colourWait = 0;
    if (sources.colour != nullptr) {
        if (sources.colourLead >= 0) {
            sources.colour->SkipRows(sources.colourLead + job.clipTop);
        } else {
            colourWait = std::max(0, -sources.colourLead - job.clipTop);
            sources.colour->SkipRows(std::max(0, job.clipTop + sources.colourLead));
        }
    }
    sources.coverage->SkipRows(job.clipTop);
    const uint8_t* lightRow[2] = {nullptr, nullptr};
    for (int32_t l = 0; l < kLights; ++l) {
        sources.lights[l].rows->SkipRows(sources.lightLead + job.clipTop);
    }

    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        const uint8_t* coverage = nullptr;
        const bool covered = sources.coverage->DecodeRow(rows.coverage, coverage);
        const uint8_t* colour = coverage;
        bool haveColour = true;
        if (sources.colour != nullptr) {
            if (colourWait > 0) {
                --colourWait;
                haveColour = false;
            } else if (covered) {
                sources.colour->DecodeRow(rows.colour, colour);
            } else {
                sources.colour->SkipRows(1);
            }
        }
        for (int32_t l = 0; l < kLights; ++l) {
            if (covered) {
                sources.lights[l].rows->DecodeRow(nullptr, lightRow[l]);
            } else {
                sources.lights[l].rows->SkipRows(1);
            }
        }
        if (!covered) {
            continue;
        }
        if (haveColour) {
            rule.BeginRow(y);
            const uint16_t* const table = job.colourTable;
            const int32_t slack = sources.slack;
            uint16_t* out = ColourRow(target, y) + job.rect.left;
            uint16_t* zbuf = DepthRow(target, y) + job.rect.left;
            for (int32_t i = visible.left; i < visible.right; ++i) {
                const int32_t s = kMirrored ? visible.width - 1 - i : i;
                const uint8_t value = coverage[s];
                if (value == kSpriteUncovered) {
                    continue;
                }
                const int32_t z = rule.Depth(i, value);
                if (z > static_cast<int32_t>(zbuf[i]) + slack) {
                    continue;
                }
                const uint8_t index = colour[s];
                if constexpr (kLights == 0) {
                    out[i] = table[index];
                } else {
                    int32_t level = lighting.ambient;
                    for (int32_t l = 0; l < kLights; ++l) {
                        level += i < sources.lights[l].width ? lightRow[l][i] : 0;
                    }
                    out[i] = LitPixel(lighting, index, std::min(level, 255));
                }
                zbuf[i] = static_cast<uint16_t>(z);
            }
        }
        // The row's places go back to uncovered in one sweep, the clipped margins with them.
        std::memset(rows.coverage, kSpriteUncovered, static_cast<size_t>(visible.width));
    }
}

template <class Rule>
void RunLoop(const SpriteBlitJob& job, LoopSources& sources, const SpriteLighting& lighting, int32_t lightCount,
             bool mirrored, Rule& rule) {
    const int32_t lights = std::clamp(lightCount, 0, 2);
    if (mirrored) {
        lights == 0   ? CoverageLoop<true, 0>(job, sources, lighting, rule)
        : lights == 1 ? CoverageLoop<true, 1>(job, sources, lighting, rule)
                      : CoverageLoop<true, 2>(job, sources, lighting, rule);
    } else {
        lights == 0   ? CoverageLoop<false, 0>(job, sources, lighting, rule)
        : lights == 1 ? CoverageLoop<false, 1>(job, sources, lighting, rule)
                      : CoverageLoop<false, 2>(job, sources, lighting, rule);
    }
}

// Depth frames: the depth index's offset over the base at the placement's foot.
struct DepthFrameRule {
    const int32_t* table;
    int32_t base;
    void BeginRow(int32_t) {}
    int32_t Depth(int32_t, uint8_t index) const { return table[index] + base; }
};

// A wall table read by column, over each row's base depth. The table holds a byte for every column
// (see WallBytesFor); reads off it, as the depth sprites make, are held at its ends.
struct WallRule {
    const ZBufferLookup& lookup;
    const ViewDrawContext& context;
    const uint8_t* wall;
    int32_t last;  // the last byte that may be read
    int32_t base = 0;
    void BeginRow(int32_t y) { base = SpriteBaseDepth(lookup, context, y); }
    int32_t Byte(int32_t column) const { return wall[std::clamp(column, 0, last)]; }
    int32_t Depth(int32_t column, uint8_t) const { return wall[column] + base; }
};

// Wall bytes for every column of a frame `width` wide: the table itself when it is long enough, else a
// copy that repeats its last byte.
const uint8_t* WallBytesFor(const uint8_t* wall, int32_t count, int32_t width) {
    if (count >= width) {
        return wall;
    }
    static uint8_t padded[kMaxSpriteRowBytes];
    std::memcpy(padded, wall, static_cast<size_t>(count));
    std::memset(padded + count, wall[count - 1], static_cast<size_t>(width - count));
    return padded;
}

// Depth sprites: each index names a band across the wall.
struct DepthSpriteRule : WallRule {
    int32_t halfTile;
    int32_t peak;
    int32_t Depth(int32_t column, uint8_t index) const {
        static constexpr uint8_t kBandStarts[8] = {216, 191, 165, 140, 114, 89, 63, 0};
        int32_t band = 0;
        while (index < kBandStarts[band]) {
            ++band;
        }
        switch (band) {
            case 0:
                return Byte(column - halfTile) + peak + base;
            case 1:
                return Byte(column - halfTile - 1) + peak + base;
            case 2:
            case 3:
                return Byte(column) + base;
            default:
                return base;
        }
    }
};

// Tiles: the base depth stepped down the rows along the row table.
struct TileRule {
    const ZBufferLookup& lookup;
    int32_t zoom;
    int32_t base;
    int32_t firstRowDepth;
    int32_t rowDepth = 0;
    void BeginRow(int32_t y) { rowDepth = base + lookup.RowDepth(zoom, y) - firstRowDepth; }
    int32_t Depth(int32_t, uint8_t) const { return rowDepth; }
};

// A coverage frame (the job's depth stream) with a colour frame aligned to it at the left and bottom.
struct AlignedFrames {
    RLEDecompressor coverage;
    RLEDecompressor colour;
    LoopSources sources;

    AlignedFrames(const SpriteBlitJob& job, int32_t slack)
        : coverage(job.depthStream, job.depthBytes, job.rect.Width(), job.rect.Height()),
          colour(job.colourStream, job.colourBytes, std::min(job.secondRect.Width(), kMaxSpriteRowBytes),
                 job.secondRect.Height()) {
        sources.coverage = &coverage;
        sources.colour = &colour;
        sources.colourLead = job.rect.top - job.secondRect.top;
        sources.slack = slack;
    }
};

bool CanDraw(const SpriteBlitJob& job, const ViewDrawContext& context) {
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    return target.colour != nullptr && target.depth != nullptr && context.depthLookup != nullptr &&
           job.colourStream != nullptr && job.rect.Width() <= kMaxSpriteRowBytes;
}

}  // namespace

SpriteBlitTarget& GetSpriteBlitTarget() {
    static SpriteBlitTarget target;
    return target;
}

MacRect& SpriteClipRect() {
    return GetSpriteBlitTarget().clip;
}

bool ClipSpriteBlitJob(SpriteBlitJob& job, const SpriteBlitTarget& target) {
    if (target.colour == nullptr) {
        return false;
    }
    const int32_t top = std::max<int32_t>(target.clip.top, 0);
    const int32_t left = std::max<int32_t>(target.clip.left, 0);
    const int32_t bottom = std::min<int32_t>(target.clip.bottom, target.height);
    const int32_t right = std::min<int32_t>(target.clip.right, target.width);
    const SpriteScreenRect& r = job.rect;
    if (r.Width() <= 0 || r.Height() <= 0 || r.top >= bottom || r.left >= right || r.right <= left || r.bottom <= top) {
        return false;
    }
    job.clipLeft = std::max(0, left - r.left);
    job.clipRight = std::max(0, r.right - right);
    job.clipTop = std::max(0, top - r.top);
    job.clipBottom = std::max(0, r.bottom - bottom);
    return true;
}

cStandardBlitter16& cStandardBlitter16::Get() {
    static cStandardBlitter16 blitter;
    return blitter;
}

void cStandardBlitter16::Blit(const SpriteBlitJob& job, const ViewDrawContext& context) {
    StandardBlit<false, false>(job, context);
}

void cStandardBlitter16::BlitMirrored(const SpriteBlitJob& job, const ViewDrawContext& context) {
    StandardBlit<true, false>(job, context);
}

cStandardZBlitter16& cStandardZBlitter16::Get() {
    static cStandardZBlitter16 blitter;
    return blitter;
}

void cStandardZBlitter16::Blit(const SpriteBlitJob& job, const ViewDrawContext& context) {
    if (context.depthLookup != nullptr) {
        StandardBlit<false, true>(job, context);
    }
}

void cStandardZBlitter16::BlitMirrored(const SpriteBlitJob& job, const ViewDrawContext& context) {
    if (context.depthLookup != nullptr) {
        StandardBlit<true, true>(job, context);
    }
}

void BlitDepthFrame(const SpriteBlitJob& job, const ViewDrawContext& context, bool mirrored) {
    if (!CanDraw(job, context) || job.depthStream == nullptr || job.colourTable == nullptr) {
        return;
    }
    const int32_t width = job.rect.Width();
    const int32_t height = job.rect.Height();
    RLEDecompressor depth(job.depthStream, job.depthBytes, width, height);
    RLEDecompressor colour(job.colourStream, job.colourBytes, width, height);
    LoopSources sources;
    sources.coverage = &depth;
    sources.colour = &colour;
    DepthFrameRule rule{GetDepthIndexTable(), SpriteBaseDepth(*context.depthLookup, context, context.baseRow)};
    RunLoop(job, sources, SpriteLighting{}, 0, mirrored, rule);
}

void BlitDepthSprite(const SpriteBlitJob& job, const ViewDrawContext& context, const uint8_t* wallBytes,
                     int32_t wallCount) {
    if (!CanDraw(job, context) || job.depthStream == nullptr || job.colourTable == nullptr || wallBytes == nullptr ||
        wallCount <= 0) {
        return;
    }
    AlignedFrames frames(job, 1);
    DepthSpriteRule rule{{*context.depthLookup, context, wallBytes, wallCount - 1},
                         8 << context.zoom,
                         context.depthLookup->GetWallPeak(context.zoom)};
    RunLoop(job, frames.sources, SpriteLighting{}, 0, false, rule);
}

void BlitWall(const SpriteBlitJob& job, const ViewDrawContext& context, const uint8_t* wallBytes, int32_t wallCount,
              const SpriteLighting& lighting, const SpriteLightRows* lights, int32_t lightCount) {
    if (!CanDraw(job, context) || job.depthStream == nullptr || wallBytes == nullptr || wallCount <= 0) {
        return;
    }
    const bool lit = lightCount > 0 && lights != nullptr && lighting.rgba != nullptr && lighting.scale != nullptr;
    if (!lit && job.colourTable == nullptr) {
        return;
    }
    AlignedFrames frames(job, 1);
    frames.sources.lights = lights;
    // A wallpaper that starts above its mask has its extra rows passed over, and as many light rows.
    frames.sources.lightLead = std::max(0, frames.sources.colourLead);
    const int32_t width = job.rect.Width();
    WallRule rule{*context.depthLookup, context, WallBytesFor(wallBytes, wallCount, width),
                  std::max(wallCount, width) - 1};
    RunLoop(job, frames.sources, lighting, lit ? lightCount : 0, (job.flags & kSpriteFlagMirrored) != 0, rule);
}

void BlitTile(const SpriteBlitJob& job, const ViewDrawContext& context, int32_t baseDepth, int32_t firstRow,
              const SpriteLighting& lighting, const SpriteLightRows* lights, int32_t lightCount) {
    if (!CanDraw(job, context)) {
        return;
    }
    const bool lit = lightCount > 0 && lights != nullptr && lighting.rgba != nullptr && lighting.scale != nullptr;
    if (!lit && job.colourTable == nullptr) {
        return;
    }
    TileRule rule{*context.depthLookup, context.zoom, baseDepth, context.depthLookup->RowDepth(context.zoom, firstRow)};
    const bool mirrored = (job.flags & kSpriteFlagMirrored) != 0;
    if (job.depthStream != nullptr) {
        AlignedFrames frames(job, 0);
        frames.sources.lights = lights;
        RunLoop(job, frames.sources, lighting, lit ? lightCount : 0, mirrored, rule);
        return;
    }
    // Without a mask the sprite's own pixels give the places and the colours.
    RLEDecompressor pixels(job.colourStream, job.colourBytes, job.rect.Width(), job.rect.Height());
    LoopSources sources;
    sources.coverage = &pixels;
    sources.lights = lights;
    RunLoop(job, sources, lighting, lit ? lightCount : 0, mirrored, rule);
}
