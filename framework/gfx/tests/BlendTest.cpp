/*
 * Checks the 16-bit pixel blends against integer formulas written out here from the layout table.
 * The Expected functions work one colour field at a time, using weights in 1/256 (1/64 for
 * brightness), so that their results are exact. The tests compare single pixel routines over whole
 * value ranges, then rectangle operations on random buffers that Fill writes and Read fetches in
 * the same row order. Further tests cover saturation, clipping, thin rectangles, 8-bit buffers and
 * the choice of routine for the display.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/gfx/JXPixelBlend.h"
#include "framework/gfx/tests/GfxTestSupport.h"

namespace {

// The layouts written out again, independently of the code under test: shift and width of red,
// green and blue.
struct Layout {
    int32_t code;
    int shift[3];
    int width[3];
};

// In 6-5-5 the extra bit widens red upward, so the shifts equal those of 5-5-5. The 5-5-5 fields
// leave bit 15 unused.
const Layout kLayouts[] = {
    {kJXColor555, {10, 5, 0}, {5, 5, 5}},
    {kJXColor655, {10, 5, 0}, {6, 5, 5}},
    {kJXColor565, {11, 5, 0}, {5, 6, 5}},
    {kJXColor556, {11, 6, 0}, {5, 5, 6}},
};

// The field's bits in place: green of 5-6-5 gives 63 << 5 = 0x07E0.
uint32_t Mask(const Layout& l, int c) {
    return ((1u << l.width[c]) - 1) << l.shift[c];
}

uint32_t Field(const Layout& l, int c, uint32_t p) {
    return (p >> l.shift[c]) & ((1u << l.width[c]) - 1);
}

// Widens a field to 0..255 with truncation, so that its maximum becomes exactly 255. A 5-bit 16
// gives 16 * 255 / 31 = 131.
uint32_t To8(const Layout& l, int c, uint32_t p) {
    return Field(l, c, p) * 255 / ((1u << l.width[c]) - 1);
}

// Keeps the top bits of an 8-bit value, so 131 becomes 131 >> 3 = 16 again. A value above 255
// would spill into the neighbouring field, so callers clamp first.
uint32_t From8(const Layout& l, int c, uint32_t v) {
    return (v >> (8 - l.width[c])) << l.shift[c];
}

// num / den rounded to nearest, ties to even.
int64_t DivRoundEven(int64_t num, int64_t den) {
    int64_t q = num / den;
    const int64_t twice = 2 * (num % den);
    if (twice > den || (twice == den && (q & 1) != 0))
        ++q;
    return q;
}

uint32_t Clamp8(int64_t v) {
    return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 255));
}

// Alphas are k / 256, so that every expected value is exact in integers.
uint16_t ExpectedAlpha(const Layout& l, uint32_t s, uint32_t d, int k) {
    uint32_t out = 0;
    // Fields are blended where they stand, not shifted down, and the mask then cuts what falls
    // below them. Red 0xF800 over 0 at k = 128 gives 0x7C00, which the mask cuts to 0x7800. Only
    // the field at bit 0 really rounds: 31 at one half is 15.5 and becomes 16.
    for (int c = 0; c < 3; ++c) {
        const int64_t num = int64_t{s & Mask(l, c)} * k + int64_t{d & Mask(l, c)} * (256 - k);
        out |= static_cast<uint32_t>(DivRoundEven(num, 256)) & Mask(l, c);
    }
    return static_cast<uint16_t>(out);
}

uint16_t ExpectedPremultiplied(const Layout& l, uint32_t s, uint32_t d, int k) {
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        // The source counts in full and only the target is weighted, so the sum can pass 255.
        // White on white at k = 64 comes to 446 and must be clamped.
        const int64_t num = int64_t{To8(l, c, d)} * (256 - k) + int64_t{To8(l, c, s)} * 256;
        out |= From8(l, c, Clamp8(DivRoundEven(num, 256)));
    }
    return static_cast<uint16_t>(out);
}

uint16_t ExpectedTint(const Layout& l, uint32_t color, uint32_t p, int k) {
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        // Both products are rounded on their own before they are added. For 255 and 255 at k = 128
        // each is 127.5 and rounds to 128, so the sum is 256 and needs the clamp; one rounding at
        // the end would hide this.
        const int64_t ca = DivRoundEven(int64_t{To8(l, c, color)} * k, 256);
        out |= From8(l, c, Clamp8(ca + DivRoundEven(int64_t{To8(l, c, p)} * (256 - k), 256)));
    }
    return static_cast<uint16_t>(out);
}

// The factor is k64 / 64, so 128 doubles: 200 becomes 400 and is clamped to 255.
uint16_t ExpectedScale(const Layout& l, uint32_t p, int k64) {
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c)
        out |= From8(l, c, Clamp8(DivRoundEven(int64_t{To8(l, c, p)} * k64, 64)));
    return static_cast<uint16_t>(out);
}

// Dividing by a power of two is exact in a float, so the code under test gets the same weight as
// the integer formulas.
float Alpha(int k) {
    return static_cast<float>(k) / 256.0f;
}

class BlendTest : public GfxTest {
protected:
    // Fixes the layout by code, so that all four can be tested whatever the display uses. It
    // checks with EXPECT because ASSERT cannot be used in a function that returns a value.
    static std::unique_ptr<cJXBuffer> MakeCoded(int32_t code, int32_t width, int32_t height) {
        auto buffer = std::make_unique<cJXBuffer>();
        EXPECT_TRUE(buffer->Init(width, height, JXColorFormat{code, 16}, nullptr, JXDepthFormat{}, 0, false));
        return buffer;
    }

    static std::vector<uint16_t> Random(std::mt19937& random, size_t count) {
        std::vector<uint16_t> values(count);
        for (uint16_t& v : values)
            v = static_cast<uint16_t>(random());
        return values;
    }

    // Expects at least width * height values, top row first. PutPixel needs the pixel lock, which
    // is released again so that blits start from an unlocked buffer.
    static void Fill(cJXBuffer& buffer, const std::vector<uint16_t>& values) {
        ASSERT_TRUE(buffer.LockColor(kJXLockPixels));
        for (int32_t y = 0; y < buffer.GetHeight(); ++y) {
            for (int32_t x = 0; x < buffer.GetWidth(); ++x)
                buffer.PutPixel(x, y, values[static_cast<size_t>(y * buffer.GetWidth() + x)]);
        }
        ASSERT_TRUE(buffer.UnlockColor(kJXLockPixels));
    }

    static std::vector<uint16_t> Read(cJXBuffer& buffer) {
        std::vector<uint16_t> values;
        buffer.LockColor(kJXLockPixels);
        for (int32_t y = 0; y < buffer.GetHeight(); ++y) {
            for (int32_t x = 0; x < buffer.GetWidth(); ++x)
                values.push_back(buffer.GetPixel(x, y));
        }
        buffer.UnlockColor(kJXLockPixels);
        return values;
    }
};

// Both ends, their direct neighbours, and the values around one half, where rounding ties occur.
const int kAlphas[] = {0, 1, 64, 127, 128, 129, 200, 255, 256};

TEST_F(BlendTest, PixelRoutinesMatchEveryValueOfEachChannel) {
    for (const Layout& l : kLayouts) {
        const JXBlendPixelRoutine routine = BlendPixelRoutineFor(l.code);
        for (int c = 0; c < 3; ++c) {
            // One field is tested at a time with the others at 0. As the whole pixel is compared,
            // a carry or stray bit in a neighbouring field shows up as well.
            const uint32_t max = (1u << l.width[c]) - 1;
            for (int k : kAlphas) {
                for (uint32_t sv = 0; sv <= max; ++sv) {
                    for (uint32_t dv = 0; dv <= max; ++dv) {
                        const uint32_t s = sv << l.shift[c];
                        uint16_t pixel = static_cast<uint16_t>(dv << l.shift[c]);
                        routine(&pixel, s, Alpha(k));
                        ASSERT_EQ(pixel, ExpectedAlpha(l, s, dv << l.shift[c], k))
                            << "layout " << l.code << " channel " << c << " alpha " << k << " " << sv << "/" << dv;
                    }
                }
            }
        }
    }
    uint16_t pixel = 0;
    // White over black at one half: red 0x7800, green 0x03E0 and blue 0x0010 add up to 0x7BF0.
    BlendPixel565(&pixel, 0xFFFF, 0.5f);
    EXPECT_EQ(pixel, 0x7BF0);  // upper fields truncate, the lowest rounds 15.5 to 16
}

TEST_F(BlendTest, RectangleBlendsMatchRandomPixelPairsInEveryLayout) {
    std::mt19937 random(11);
    constexpr int32_t kSize = 48;
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.code);
        // Random values may have bit 15 set, which 5-5-5 does not use. The expected blends drop
        // it, while pixels skipped by the key keep it.
        const std::vector<uint16_t> source = Random(random, kSize * kSize);
        const std::vector<uint16_t> target = Random(random, kSize * kSize);
        auto from = MakeCoded(l.code, kSize, kSize);
        auto to = MakeCoded(l.code, kSize, kSize);
        Fill(*from, source);
        // Taking the key from the source makes sure that at least one pixel has to be skipped.
        const uint16_t key = source[5];
        from->SetColorKey(key);
        JXBlitParams params;
        from->GetBlitParams(&params);
        ASSERT_NE(params.flags & kJXBlitColorKey, 0u);
        // Modulo 257 includes both 0 and 256, the fully transparent and fully opaque ends.
        const int k = static_cast<int>(random() % 257);
        const JXRect all{0, 0, kSize, kSize};

        Fill(*to, target);
        ASSERT_TRUE(to->AlphaBlit(from.get(), all, JXPoint{0, 0}, Alpha(k)));
        std::vector<uint16_t> got = Read(*to);
        for (size_t i = 0; i < got.size(); ++i) {
            const uint16_t want = source[i] == key ? target[i] : ExpectedAlpha(l, source[i], target[i], k);
            ASSERT_EQ(got[i], want) << i;
        }

        // The target is filled again before each operation, because the expected values are
        // computed from its original pixels.
        Fill(*to, target);
        ASSERT_TRUE(to->PremultipliedBlit(from.get(), all, JXPoint{0, 0}, Alpha(k)));
        got = Read(*to);
        for (size_t i = 0; i < got.size(); ++i) {
            const uint16_t want = source[i] == key ? target[i] : ExpectedPremultiplied(l, source[i], target[i], k);
            ASSERT_EQ(got[i], want) << i;
        }

        // Tint and brightness have no source buffer, so no key applies and every pixel must change
        // by the formula.
        const uint16_t tint = static_cast<uint16_t>(random());
        Fill(*to, target);
        ASSERT_TRUE(to->TintRect(tint, all, Alpha(k)));
        got = Read(*to);
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], ExpectedTint(l, tint, target[i], k)) << i;

        const int k64 = static_cast<int>(random() % 129);  // factors 0 to 2
        Fill(*to, target);
        ASSERT_TRUE(to->ScaleBrightness(all, static_cast<float>(k64) / 64.0f));
        got = Read(*to);
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], ExpectedScale(l, target[i], k64)) << i;

        Fill(*to, target);
        // No key is considered in the values expected here: a source pixel equal to it is written
        // like the rest.
        ASSERT_TRUE(to->SoftenBlit(from.get(), all, JXPoint{0, 0}, Alpha(k)));
        got = Read(*to);
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                auto at = [&](int32_t dx, int32_t dy) {
                    return source[static_cast<size_t>((y + dy) * kSize + x + dx)];
                };
                uint32_t want = at(0, 0);
                // The outermost pixels lack some diagonal neighbours and are expected as plain
                // copies. The check also keeps the lookups with offsets inside the source vector.
                if (x > 0 && y > 0 && x < kSize - 1 && y < kSize - 1) {
                    want = 0;
                    for (int c = 0; c < 3; ++c) {
                        // The mean of the four diagonal neighbours truncates, and so does the mix
                        // with the centre pixel. Neighbours 31, 31, 30 and 30 give 122 >> 2 = 30;
                        // a centre of 31 at k = 128 then gives 30.5, stored as 30.
                        const uint32_t mean = (Field(l, c, at(-1, -1)) + Field(l, c, at(1, -1)) +
                                               Field(l, c, at(-1, 1)) + Field(l, c, at(1, 1))) >>
                                              2;
                        want |= static_cast<uint32_t>((int64_t{Field(l, c, at(0, 0))} * k + int64_t{mean} * (256 - k)) /
                                                      256)
                                << l.shift[c];
                    }
                }
                ASSERT_EQ(got[static_cast<size_t>(y * kSize + x)], want) << x << "," << y;
            }
        }
    }
}

TEST_F(BlendTest, SaturatesInsteadOfWrapping) {
    for (const Layout& l : kLayouts) {
        auto buffer = MakeCoded(l.code, 2, 2);
        const uint16_t white = buffer->MakeColor(255, 255, 255);
        buffer->FillAllUnclipped(white);
        // White tinted with white at one half used to come out black.
        EXPECT_TRUE(buffer->TintRect(white, JXRect{0, 0, 2, 2}, 0.5f));
        EXPECT_EQ(Pixel(*buffer, 1, 1), white);
        // The buffer must still be white from the step before. Three times 255 is 765, which has
        // to stop at 255.
        EXPECT_TRUE(buffer->ScaleBrightness(JXRect{0, 0, 2, 2}, 3.0f));
        EXPECT_EQ(Pixel(*buffer, 0, 0), white);
        auto source = MakeCoded(l.code, 2, 2);
        source->FillAllUnclipped(white);
        // The full source plus three quarters of the target comes to about 446 per channel, so
        // this step saturates too.
        EXPECT_TRUE(buffer->PremultipliedBlit(source.get(), JXRect{0, 0, 2, 2}, JXPoint{0, 0}, 0.25f));
        EXPECT_EQ(Pixel(*buffer, 0, 1), white);
    }
}

TEST_F(BlendTest, ExtremeAlphasAndClipping) {
    std::mt19937 random(3);
    auto from = MakeCoded(kJXColor565, 6, 5);
    auto to = MakeCoded(kJXColor565, 8, 6);
    const std::vector<uint16_t> source = Random(random, 30);
    const std::vector<uint16_t> target = Random(random, 48);
    Fill(*from, source);

    Fill(*to, target);
    // Alpha 0 must leave the target bit for bit as it was, which is why the next blit needs no new
    // fill.
    ASSERT_TRUE(to->AlphaBlit(from.get(), JXRect{0, 0, 6, 5}, JXPoint{1, 1}, 0.0f));
    EXPECT_EQ(Read(*to), target);
    ASSERT_TRUE(to->AlphaBlit(from.get(), JXRect{0, 0, 6, 5}, JXPoint{1, 1}, 1.0f));
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(Pixel(*to, x + 1, y + 1), source[static_cast<size_t>(y * 6 + x)]);
    }

    struct Case {
        JXPoint point;
        JXRect changed;  // in the target; empty when nothing may change
    };
    // The 6 by 5 source meets the 8 by 6 target's edges. At (5, 3) it would reach (11, 8) and is
    // cut to {5, 3, 8, 6}; at (-2, -3) only {0, 0, 4, 2} is left. The others just touch an edge or
    // miss, and must succeed without drawing.
    const Case cases[] = {
        {{8, 0}, {0, 0, 0, 0}}, {{0, 6}, {0, 0, 0, 0}},   {{-6, 0}, {0, 0, 0, 0}},
        {{5, 3}, {5, 3, 8, 6}}, {{-2, -3}, {0, 0, 4, 2}}, {{20, 20}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Fill(*to, target);
        ASSERT_TRUE(to->AlphaBlit(from.get(), JXRect{0, 0, 6, 5}, c.point, 1.0f));
        for (int32_t y = 0; y < 6; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                const bool inside =
                    x >= c.changed.left && x < c.changed.right && y >= c.changed.top && y < c.changed.bottom;
                // Clipping on the left or top must skip source pixels too: with the point at (-2,
                // -3), target (0, 0) shows source (2, 3), index 20.
                const uint16_t want = inside ? source[static_cast<size_t>((y - c.point.y) * 6 + x - c.point.x)]
                                             : target[static_cast<size_t>(y * 8 + x)];
                ASSERT_EQ(Pixel(*to, x, y), want) << c.point.x << "," << c.point.y << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(BlendTest, SoftenCopiesTheEdgesOfThinRectangles) {
    std::mt19937 random(5);
    auto from = MakeCoded(kJXColor555, 4, 4);
    auto to = MakeCoded(kJXColor555, 4, 4);
    const std::vector<uint16_t> source = Random(random, 16);
    const std::vector<uint16_t> target = Random(random, 16);
    Fill(*from, source);
    Fill(*to, target);
    // With two rows, only the first is expected to be written; the second keeps the target's
    // pixels.
    ASSERT_TRUE(to->SoftenBlit(from.get(), JXRect{0, 0, 4, 2}, JXPoint{0, 0}, 0.5f));
    std::vector<uint16_t> got = Read(*to);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(got[i], i < 4 ? source[i] : target[i]) << i;  // only the first row
    Fill(*to, target);
    // With two columns, both are expected as copies in all four rows, unlike the two-row case
    // above.
    ASSERT_TRUE(to->SoftenBlit(from.get(), JXRect{0, 0, 2, 4}, JXPoint{0, 0}, 0.5f));
    got = Read(*to);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(got[i], i % 4 < 2 ? source[i] : target[i]) << i;
}

TEST_F(BlendTest, OtherDepthsAreLeftAlone) {
    auto indexed = std::make_unique<cJXBuffer>();
    ASSERT_TRUE(indexed->Init(3, 3, JXColorFormat{kJXColor8Bit, 8}, nullptr, JXDepthFormat{}, 0, false));
    indexed->FillAllUnclipped(0x12);
    // On 8-bit pixels these calls report success and change nothing, so callers need not check the
    // depth first.
    EXPECT_TRUE(indexed->TintRect(0xFF, JXRect{0, 0, 3, 3}, 0.5f));
    EXPECT_TRUE(indexed->ScaleBrightness(JXRect{0, 0, 3, 3}, 2.0f));
    EXPECT_EQ(Pixel(*indexed, 1, 1), 0x12);
}

TEST_F(BlendTest, SelectingTheRoutineFollowsTheDisplayLayout) {
    // The selection has to run before GetPixelBlendRoutine is read. The probe is made without
    // naming a layout, so its format code tells which one the display uses.
    SelectPixelBlendRoutine();
    auto probe = Make(2, 2);
    JXColorFormat format;
    probe->GetColorFormat(&format);
    EXPECT_EQ(GetPixelBlendRoutine(), BlendPixelRoutineFor(format.code));
    EXPECT_TRUE(HasNoDepthBlits());
}

}  // namespace
