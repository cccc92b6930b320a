// The drawing buffer's software blends: DirectDraw copies and fills but does not mix, so 16-bit
// pixels are mixed here on locked memory, one loop per call with the layout chosen before it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

#include "framework/gfx/JXColorPacking.h"
#include "framework/gfx/JXPixelBlend.h"
#include "framework/gfx/cJXBuffer.h"

namespace {

// The pitch counts bytes, so the row offset is added to a byte pointer before the cast to 16-bit
// pixels. The colour memory must stay locked while the pointer is in use.
uint16_t* RowOf(cIJXBuffer* buffer, int32_t y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(buffer->GetColorBits()) +
                                       static_cast<ptrdiff_t>(y) * buffer->GetColorPitch());
}

// One field of a layout: where it lies and how an 8-bit value maps to and from it.
struct Field {
    uint32_t mask;
    int shift;
    int bits;
    uint32_t max;

    // The mask must be one unbroken run of 1 to 8 set bits, since From8 shifts by 8 - bits and To8
    // divides by max. Green of 565, 0x07E0, gives shift 5, bits 6 and max 63.
    explicit Field(uint32_t m)
        : mask(m), shift(std::countr_zero(m)), bits(std::popcount(m)), max((1u << std::popcount(m)) - 1) {}
    uint32_t Get(uint32_t pixel) const { return (pixel & mask) >> shift; }
    uint32_t To8(uint32_t value) const { return value * 255 / max; }
    // Drops low bits instead of rounding, yet 5- and 6-bit values survive To8 and From8 unchanged:
    // 15 of 31 widens to 15 * 255 / 31 = 123, and 123 >> 3 is 15 again.
    uint32_t From8(uint32_t value) const { return (value >> (8 - bits)) << shift; }
};

// Locks both buffers' colour memory for a blit; on failure nothing stays locked.
bool LockPair(cIJXBuffer* source, cIJXBuffer* target) {
    if (!source->LockColor(kJXLockPixels))
        return false;
    // A buffer blitted onto itself is locked once. UnlockPair makes the same test, so locks and
    // unlocks stay paired.
    if (source == target)
        return true;
    if (!target->LockColor(kJXLockPixels)) {
        source->UnlockColor(kJXLockPixels);
        return false;
    }
    return true;
}

void UnlockPair(cIJXBuffer* source, cIJXBuffer* target) {
    if (source != target)
        target->UnlockColor(kJXLockPixels);
    source->UnlockColor(kJXLockPixels);
}

// Cuts the source rectangle and moves the point so that the copy lands inside the target and reads
// inside the source. False when nothing is left to copy.
bool ClipPointBlit(cIJXBuffer* source, int32_t width, int32_t height, JXRect* s, JXPoint* p) {
    // The source is cut first, and the point moves by the same amount so that the remaining pixels
    // keep their place: left -5 with x 10 becomes left 0 with x 15.
    if (s->left < 0) {
        p->x -= s->left;
        s->left = 0;
    }
    if (s->top < 0) {
        p->y -= s->top;
        s->top = 0;
    }
    s->right = std::min(s->right, source->GetWidth());
    s->bottom = std::min(s->bottom, source->GetHeight());
    if (s->right <= s->left || s->bottom <= s->top)
        return false;
    // With target width 100, x 90 and 20 columns, 110 - 100 = 10 columns come off the right. A
    // point at or past the edge leaves nothing and is caught before the subtraction could turn the
    // rectangle inside out.
    if (p->x + (s->right - s->left) > width) {
        if (p->x >= width)
            return false;
        s->right -= p->x + (s->right - s->left) - width;
    }
    if (p->x < 0) {
        if (p->x + (s->right - s->left) <= 0)
            return false;
        // x is negative here, so subtracting it moves the source edge inward: x -3 skips three
        // source columns.
        s->left -= p->x;
        p->x = 0;
    }
    if (p->y + (s->bottom - s->top) > height) {
        if (p->y >= height)
            return false;
        s->bottom -= p->y + (s->bottom - s->top) - height;
    }
    if (p->y < 0) {
        if (p->y + (s->bottom - s->top) <= 0)
            return false;
        s->top -= p->y;
        p->y = 0;
    }
    return s->right > s->left && s->bottom > s->top;
}

// Whether source pixels equal to the key are skipped, and the key.
bool SourceKey(cIJXBuffer* source, uint32_t* key) {
    JXBlitParams params;
    // The key is cut to 16 bits because it is compared with zero-extended 16-bit pixels; higher
    // bits would keep it from matching.
    source->GetBlitParams(&params);
    *key = params.colorKey & 0xFFFF;
    return (params.flags & kJXBlitColorKey) != 0;
}

// Per field, the packed result of an 8-bit mapping of every field value.
template <typename Map>
void BuildFieldTables(const uint32_t masks[3], Map map, std::vector<uint16_t> tables[3]) {
    // Entries are stored already shifted into place, so ApplyFieldTables only has to OR them. The
    // mapping runs once per field value, not per pixel: 32 + 64 + 32 = 128 calls for 565, whatever
    // the rectangle's size.
    for (int i = 0; i < 3; ++i) {
        const Field field(masks[i]);
        tables[i].resize(field.max + 1);
        for (uint32_t v = 0; v <= field.max; ++v)
            tables[i][v] = static_cast<uint16_t>(field.From8(map(i, field.To8(v))));
    }
}

// Bounds the value before the cast, because a negative double has no defined conversion to
// unsigned and a result above 255 would spill past its field in From8. The fraction is dropped, so
// callers round first.
uint32_t Saturate8(double value) {
    return value <= 0.0 ? 0u : value >= 255.0 ? 255u : static_cast<uint32_t>(value);
}

// Mixes every source pixel of the rectangle into the target at `dst`, skipping the source's key
// colour when it blits with one; `mix` takes (source, target) pixels and gives the result.
template <typename Mix>
void MixKeyedPixels(cIJXBuffer* source, cIJXBuffer* target, const JXRect& srcRect, const JXPoint& dst, Mix mix) {
    uint32_t key = 0;
    const bool keyed = SourceKey(source, &key);
    for (int32_t y = srcRect.top; y < srcRect.bottom; ++y) {
        const uint16_t* from = RowOf(source, y) + srcRect.left;
        // The rectangle's top-left pixel lands on `dst`. Nothing is checked against the edges
        // here, so both must already be clipped.
        uint16_t* to = RowOf(target, dst.y + y - srcRect.top) + dst.x;
        for (int32_t x = 0; x < srcRect.right - srcRect.left; ++x) {
            const uint32_t s16 = from[x];
            if (keyed && s16 == key)
                continue;
            to[x] = static_cast<uint16_t>(mix(s16, static_cast<uint32_t>(to[x])));
        }
    }
}

// Replaces every pixel of the rectangle by the packed table entries of its three fields.
void ApplyFieldTables(cIJXBuffer* buffer, const JXRect& rect, const uint32_t masks[3],
                      const std::vector<uint16_t> tables[3]) {
    const Field fields[3] = {Field(masks[0]), Field(masks[1]), Field(masks[2])};
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        uint16_t* row = RowOf(buffer, y);
        for (int32_t x = rect.left; x < rect.right; ++x) {
            const uint32_t p = row[x];
            row[x] = static_cast<uint16_t>(tables[0][fields[0].Get(p)] | tables[1][fields[1].Get(p)] |
                                           tables[2][fields[2].Get(p)]);
        }
    }
}

}  // namespace

// Neither clips nor locks: the caller holds the lock and keeps (x, y) inside. A routine from
// GetPixelBlendRoutine takes precedence over the one for the buffer's format.
void cJXBuffer::BlendPixel(int32_t x, int32_t y, uint32_t color, float alpha) {
    JXBlendPixelRoutine routine = GetPixelBlendRoutine();
    if (routine == nullptr)
        routine = BlendPixelRoutineFor(mColorFormat.code);
    routine(RowOf(this, y) + x, color, alpha);
}

bool cJXBuffer::AlphaBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float alpha) {
    JXRect s = srcRect;
    JXPoint p = dst;
    // A blit that falls wholly outside counts as success and takes no lock.
    if (!ClipPointBlit(source, GetWidth(), GetHeight(), &s, &p))
        return true;
    return AlphaBlitUnclipped(source, s, p, alpha);
}

// The target's masks split the pixels of both buffers, so the source must have the same layout.
// When BlendMasksFor gives no masks, nothing is drawn and the result is still true.
bool cJXBuffer::AlphaBlitUnclipped(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float alpha) {
    if (!LockPair(source, this))
        return false;
    uint32_t masks[3];
    if (BlendMasksFor(mColorFormat.code, masks)) {
        const double a = alpha;
        const double b = 1.0 - a;
        MixKeyedPixels(source, this, srcRect, dst, [&](uint32_t s16, uint32_t d16) {
            // Fields are mixed in place, without shifting them down. With alpha from 0 to 1 a
            // result cannot exceed its mask, and the final AND drops the bits below the field:
            // green 0x07E0 over 0 at alpha 0.5 gives 0x03F0, cut to 0x03E0.
            uint32_t out = 0;
            for (uint32_t mask : masks)
                out |= static_cast<uint32_t>(JXRoundEven((s16 & mask) * a + (d16 & mask) * b)) & mask;
            return out;
        });
    }
    UnlockPair(source, this);
    return true;
}

bool cJXBuffer::PremultipliedBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float alpha) {
    JXRect s = srcRect;
    JXPoint p = dst;
    if (!ClipPointBlit(source, GetWidth(), GetHeight(), &s, &p))
        return true;
    return PremultipliedBlitUnclipped(source, s, p, alpha);
}

bool cJXBuffer::PremultipliedBlitUnclipped(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float alpha) {
    if (!LockPair(source, this))
        return false;
    uint32_t masks[3];
    if (BlendMasksFor(mColorFormat.code, masks)) {
        const Field fields[3] = {Field(masks[0]), Field(masks[1]), Field(masks[2])};
        const double b = 1.0 - static_cast<double>(alpha);
        MixKeyedPixels(source, this, srcRect, dst, [&](uint32_t s16, uint32_t d16) {
            uint32_t out = 0;
            // Only the target is scaled, by 1 - alpha; the source is added whole. At alpha 0.5,
            // five-bit target 20 and source 10 widen to 164 and 82, and 164 * 0.5 + 82 = 164 is
            // stored as 20.
            for (const Field& f : fields) {
                // Saturated: a source that was not scaled by alpha used to wrap to dark colours.
                const double mixed = JXRoundEven(f.To8(f.Get(d16)) * b + f.To8(f.Get(s16)));
                out |= f.From8(Saturate8(mixed));
            }
            return out;
        });
    }
    UnlockPair(source, this);
    return true;
}

bool cJXBuffer::TintRect(uint32_t color, const JXRect& rect, float alpha) {
    JXRect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, GetWidth()),
             std::min(rect.bottom, GetHeight())};
    if (r.left >= r.right || r.top >= r.bottom)
        return true;
    return TintRectUnclipped(color, r, alpha);
}

// The rectangle must lie inside the buffer. The tint is split by the buffer's own format, one
// table per channel takes the mixed values, and the pixels then need lookups only.
bool cJXBuffer::TintRectUnclipped(uint32_t color, const JXRect& rect, float alpha) {
    if (!LockColor(kJXLockPixels))
        return false;
    uint32_t masks[3];
    if (BlendMasksFor(mColorFormat.code, masks)) {
        uint8_t rgb[3] = {0, 0, 0};
        JXSplitColor(mColorFormat.code, color, &rgb[0], &rgb[1], &rgb[2]);
        const double a = alpha;
        const double b = 1.0 - a;
        std::vector<uint16_t> tables[3];
        // White tinted with white stays white: the sum saturates instead of wrapping to black.
        BuildFieldTables(
            masks,
            [&](int channel, uint32_t value) {
                return Saturate8(JXRoundEven(rgb[channel] * a) + JXRoundEven(value * b));
            },
            tables);
        ApplyFieldTables(this, rect, masks, tables);
    }
    UnlockColor(kJXLockPixels);
    return true;
}

// Does not clip as TintRect does, so the rectangle must lie inside the buffer. Factor 0 gives
// black; five-bit 20 widens to 164, which times 1.5 is 246, stored as 30, and times 2 saturates at
// 31.
bool cJXBuffer::ScaleBrightness(const JXRect& rect, float factor) {
    if (!LockColor(kJXLockPixels))
        return false;
    uint32_t masks[3];
    if (BlendMasksFor(mColorFormat.code, masks)) {
        const double f = factor;
        std::vector<uint16_t> tables[3];
        BuildFieldTables(
            masks, [&](int, uint32_t value) { return Saturate8(JXRoundEven(value * f)); }, tables);
        ApplyFieldTables(this, rect, masks, tables);
    }
    UnlockColor(kJXLockPixels);
    return true;
}

bool cJXBuffer::SoftenBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float weight) {
    JXRect s = srcRect;
    JXPoint p = dst;
    if (!ClipPointBlit(source, GetWidth(), GetHeight(), &s, &p))
        return true;
    return SoftenBlitUnclipped(source, s, p, weight);
}

bool cJXBuffer::SoftenBlitUnclipped(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float weight) {
    if (!LockPair(source, this))
        return false;
    uint32_t masks[3];
    const int32_t w = srcRect.right - srcRect.left;
    const int32_t h = srcRect.bottom - srcRect.top;
    if (BlendMasksFor(mColorFormat.code, masks) && w > 0 && h > 0) {
        auto from = [&](int32_t x, int32_t y) { return RowOf(source, srcRect.top + y) + srcRect.left + x; };
        auto to = [&](int32_t x, int32_t y) { return RowOf(this, dst.y + y) + dst.x + x; };
        // Pixels on the rectangle's edge lack some diagonal neighbours inside it, so they are
        // copied unfiltered and only the interior is softened.
        std::copy_n(from(0, 0), w, to(0, 0));
        if (h >= 3) {
            std::copy_n(from(0, h - 1), w, to(0, h - 1));
            for (int32_t y = 1; y < h - 1; ++y) {
                *to(0, y) = *from(0, y);
                *to(w - 1, y) = *from(w - 1, y);
            }
            if (w >= 3) {
                const Field fields[3] = {Field(masks[0]), Field(masks[1]), Field(masks[2])};
                const double a = weight;
                const double b = 1.0 - a;
                for (int32_t y = 1; y < h - 1; ++y) {
                    const uint16_t* up = from(0, y - 1);
                    const uint16_t* mid = from(0, y);
                    const uint16_t* down = from(0, y + 1);
                    uint16_t* out = to(0, y);
                    for (int32_t x = 1; x < w - 1; ++x) {
                        uint32_t pixel = 0;
                        for (const Field& f : fields) {
                            // Mean of the four diagonal neighbours with the fraction dropped; the
                            // pixels directly above, below and beside do not count.
                            const uint32_t mean =
                                (f.Get(up[x - 1]) + f.Get(up[x + 1]) + f.Get(down[x - 1]) + f.Get(down[x + 1])) >> 2;
                            // The weight is the centre's share: centre 20, mean 10 and weight 0.25
                            // give 12.5, cut to 12. The clamp holds weights outside 0 to 1 within
                            // the field: weight 2 with centre 31 and mean 10 gives 52, stored as
                            // 31.
                            const double mixed = std::trunc(a * f.Get(mid[x]) + b * mean);
                            const uint32_t value = mixed <= 0.0 ? 0 : std::min<uint32_t>(f.max, mixed);
                            pixel |= value << f.shift;
                        }
                        out[x] = static_cast<uint16_t>(pixel);
                    }
                }
            }
        }
    }
    UnlockPair(source, this);
    return true;
}
