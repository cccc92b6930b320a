/*
 * Checks cJXBuffer: creation, fills, blits, locks, recovery of lost surfaces, conversion, rotation
 * and copying. Many tests draw and then compare each target pixel with one worked out from the
 * source through Inside and Intersect. Where the split into rectangles matters, RecordingBuffer
 * takes the place of the surface and keeps the source and target pairs that StretchBlit, TileBlit
 * and FrameBlit pass to BlitRaw. Loss of surfaces and a limit on video memory are simulated
 * through the headless host. Direct pixel access has to stand between a lock and an unlock of the
 * same kind.
 */
#include <utility>
#include <vector>

#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "resfile/base/MathConstants.h"

// Rectangles compared and printed in the failure messages.
bool operator==(const JXRect& a, const JXRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GoogleTest finds this by argument lookup when it prints a JXRect, so it stands outside the
// unnamed namespace, where that lookup would miss it.
void PrintTo(const JXRect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// Right and bottom are exclusive: {0, 0, 10, 8} covers x from 0 to 9. An empty or inverted
// rectangle contains no point.
bool Inside(int32_t x, int32_t y, const JXRect& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Without overlap the result is empty or inverted, such as {10, 0, 10, 3}, and Inside then rejects
// every point, so callers need no special case.
JXRect Intersect(const JXRect& a, const JXRect& b) {
    return JXRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
}

// Records the rectangles handed to the surface instead of blitting.
class RecordingBuffer : public cJXBuffer {
public:
    // Pairs stay in call order, and the tests check their number and order as well as their
    // values. Nothing clears the list, so a new buffer is made for each case.
    std::vector<std::pair<JXRect, JXRect>> raws;  // source, destination
    bool BlitRaw(cIJXBuffer*, const JXRect& s, const JXRect& d) override {
        // Reporting success lets the calling blit go on to its next piece.
        raws.emplace_back(s, d);
        return true;
    }
};

using BufferTest = GfxTest;

TEST_F(BufferTest, InitResolvesTheDisplayLayoutAndRefusesBadCalls) {
    cJXBuffer buffer;
    // A width of 0 is refused, and the failed call leaves the object ready for the valid Init that
    // follows.
    EXPECT_FALSE(buffer.Init(0, 5, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false));
    ASSERT_TRUE(buffer.Init(5, 3, JXColorFormat{}, nullptr, JXDepthFormat{16}, 0, false));
    JXColorFormat format;
    buffer.GetColorFormat(&format);
    EXPECT_EQ(format.code, kJXColor565);
    // The width of 5 is padded to 8, so each surface takes 8 * 3 * 2 = 48 bytes, 96 together.
    EXPECT_EQ(buffer.GetMemorySize(), 2u * 3 * 2 * 8);  // colour and depth, width padded to 8
    EXPECT_TRUE(buffer.HasDepth());
    EXPECT_FALSE(buffer.IsInVideoMemory());
    cJXBufferColorSurfaceW95DX* surface = buffer.GetColorSurface();
    // A second Init on a live buffer fails and must leave the surface and the size untouched.
    EXPECT_FALSE(buffer.Init(9, 9, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false));
    EXPECT_EQ(buffer.GetColorSurface(), surface);
    EXPECT_EQ(buffer.GetWidth(), 5);

    auto video = Make(8, 8, 16, 3);
    EXPECT_TRUE(video->IsInVideoMemory());
    // An 8 by 8 buffer at 16 bits needs 128 bytes, more than the 100 now available. With 3 the
    // call insists on video memory and fails; with 1 it falls back to system memory.
    host::headless::SetVideoMemory(100);
    cJXBuffer onlyVideo;
    EXPECT_FALSE(onlyVideo.Init(8, 8, JXColorFormat{}, nullptr, JXDepthFormat{}, 3, false));
    EXPECT_TRUE(onlyVideo.Init(8, 8, JXColorFormat{}, nullptr, JXDepthFormat{}, 1, false));
    EXPECT_FALSE(onlyVideo.IsInVideoMemory());
}

TEST_F(BufferTest, FillIsClippedToTheBufferAndTheClip) {
    struct Case {
        JXRect rect;
        bool hasClip;
        JXRect clip;
    };
    // Besides rectangles that cross an edge, the list has some that only touch the buffer from
    // outside, a clip that covers part of it, and {4, 4, 3, 6}, whose left lies beyond its right.
    // Those with nothing visible must still return true.
    const Case cases[] = {
        {{2, 1, 6, 4}, false, {}},          {{-3, -2, 4, 3}, false, {}},         {{5, 4, 20, 20}, false, {}},
        {{10, 0, 12, 3}, false, {}},        {{-5, 0, 0, 3}, false, {}},          {{0, 0, 10, 8}, true, {2, 3, 7, 6}},
        {{3, 2, 9, 7}, true, {0, 0, 5, 4}}, {{0, 0, 10, 8}, true, {6, 0, 6, 8}}, {{4, 4, 3, 6}, false, {}},
    };
    auto buffer = Make(10, 8);
    for (const Case& c : cases) {
        // Clearing first makes pixels painted outside the expected area visible, and removes what
        // the previous case left.
        ASSERT_TRUE(buffer->FillAllUnclipped(0));
        ASSERT_TRUE(buffer->FillRect(0x1234, c.rect, c.hasClip ? &c.clip : nullptr));
        JXRect expected = Intersect(c.rect, JXRect{0, 0, 10, 8});
        if (c.hasClip)
            expected = Intersect(expected, c.clip);
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 10; ++x)
                ASSERT_EQ(Pixel(*buffer, x, y), Inside(x, y, expected) ? 0x1234 : 0) << x << "," << y;
        }
    }
}

TEST_F(BufferTest, ClippedBlitShowsTheSameSourcePixelsAsUnclipped) {
    struct Case {
        JXRect src;
        JXRect dst;
        bool hasClip;
        JXRect clip;
    };
    // The second case starts at (-3, -2), so its first visible pixel comes from source (5, 4). The
    // last two cases show nothing, one because it lies outside the buffer and one because of its
    // clip, and still have to succeed.
    const Case cases[] = {
        {{0, 0, 5, 4}, {3, 2, 8, 6}, false, {}},    {{2, 2, 10, 9}, {-3, -2, 5, 5}, false, {}},
        {{0, 0, 8, 8}, {12, 8, 20, 16}, false, {}}, {{1, 1, 9, 7}, {0, 0, 8, 6}, true, {2, 1, 6, 4}},
        {{0, 0, 6, 6}, {20, 0, 26, 6}, false, {}},  {{0, 0, 6, 6}, {2, 2, 8, 8}, true, {0, 0, 1, 1}},
    };
    auto source = Make(12, 10);
    Pattern(*source);
    auto buffer = Make(16, 12);
    for (const Case& c : cases) {
        buffer->FillAllUnclipped(0);
        ASSERT_TRUE(buffer->Blit(source.get(), c.src, c.dst, c.hasClip ? &c.clip : nullptr));
        JXRect visible = Intersect(c.dst, JXRect{0, 0, 16, 12});
        if (c.hasClip)
            visible = Intersect(visible, c.clip);
        for (int32_t y = 0; y < 12; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                // A clip must not shift the picture: in the fourth case target (2, 1) shows source
                // (3, 2), just as it would without the clip.
                const uint16_t expected =
                    Inside(x, y, visible) ? Pixel(*source, x - c.dst.left + c.src.left, y - c.dst.top + c.src.top) : 0;
                ASSERT_EQ(Pixel(*buffer, x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST_F(BufferTest, SourceKeyAndMirrorComeFromTheSourceBuffer) {
    auto source = Make(4, 3);
    Pattern(*source);
    auto buffer = Make(4, 3);
    const uint16_t key = Pixel(*source, 1, 1);
    // The key is set on the source, not on the buffer drawn to. Pixels equal to it leave the
    // 0xAAAA background showing.
    source->SetColorKey(key);
    buffer->FillAllUnclipped(0xAAAA);
    const JXRect all{0, 0, 4, 3};
    ASSERT_TRUE(buffer->Blit(source.get(), all, all, nullptr));
    EXPECT_EQ(Pixel(*buffer, 1, 1), 0xAAAA);
    EXPECT_EQ(Pixel(*buffer, 2, 1), Pixel(*source, 2, 1));

    // The new parameters replace the old ones, so the key is off again. Target (2, 1) must now
    // receive source (1, 1), the very pixel that was skipped before.
    source->SetBlitParams(JXBlitParams{0, 0, kJXBlitMirrorLeftRight | kJXBlitMirrorUpDown});
    ASSERT_TRUE(buffer->Blit(source.get(), all, all, nullptr));
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(*buffer, x, y), Pixel(*source, 3 - x, 2 - y));
    }
}

TEST_F(BufferTest, SetColorKeyWithTheDepthConstantFlag) {
    auto buffer = Make(2, 2);
    JXBlitParams params;
    buffer->SetColorKey(0xF81F);
    buffer->GetBlitParams(&params);
    EXPECT_EQ(params.flags, kJXBlitColorKey);
    EXPECT_EQ(params.colorKey, 0xF81Fu);
    // With this flag set, SetColorKey also switches on the depth constant and sets it to 0.
    buffer->SetBlitParams(JXBlitParams{0, 77, kJXBlitKeyDepthConstant});
    buffer->SetColorKey(5);
    buffer->GetBlitParams(&params);
    EXPECT_EQ(params.flags, kJXBlitKeyDepthConstant | kJXBlitDepthConstant | kJXBlitColorKey);
    EXPECT_EQ(params.depthConstant, 0u);
    // Clearing the key and the depth test takes away the two flags that SetColorKey added, but the
    // flag that links them stays set.
    buffer->ClearColorKey();
    buffer->ClearDepthTest();
    buffer->GetBlitParams(&params);
    EXPECT_EQ(params.flags, kJXBlitKeyDepthConstant);
}

TEST_F(BufferTest, StretchClippingPicksTheSourceInProportion) {
    // s0 and d0 are what the caller passes; s and d are what must reach BlitRaw after clipping to
    // the 20 by 20 buffer.
    struct Case {
        const char* name;
        JXRect s0;
        JXRect d0;
        uint32_t sourceFlags;
        JXRect s;
        JXRect d;
    };
    // Cutting 5 of 20 target columns removes 10 * 5 / 20 = 2.5 source columns, rounded to 2. If
    // the source is mirrored, the cut comes off its right side: 7.5 rounds to 8. Showing 20 of 100
    // columns of a single source pixel would round to a width of 0, so the source is widened by
    // one pixel, to the left if there is room and otherwise to the right.
    const Case cases[] = {
        {"left clipped, tie to even", {0, 0, 10, 10}, {-5, 0, 15, 20}, 0, {2, 0, 10, 10}, {0, 0, 15, 20}},
        {"right and bottom clipped", {0, 0, 3, 3}, {0, 0, 30, 30}, 0, {0, 0, 2, 2}, {0, 0, 20, 20}},
        {"collapse widened left", {5, 0, 6, 1}, {0, 0, 100, 10}, 0, {4, 0, 5, 1}, {0, 0, 20, 10}},
        {"collapse at 0 widened right", {0, 0, 1, 1}, {0, 0, 100, 10}, 0, {0, 0, 1, 1}, {0, 0, 20, 10}},
        {"3.5 rounds to 4", {0, 0, 7, 7}, {-1, 0, 1, 2}, 0, {4, 0, 7, 7}, {0, 0, 1, 2}},
        {"mirrored source", {0, 0, 10, 10}, {-5, 0, 15, 20}, kJXBlitMirrorLeftRight, {0, 0, 8, 10}, {0, 0, 15, 20}},
        {"unclipped keeps the source",
         {1, 2, 9, 8},
         {0, 0, 16, 12},
         kJXBlitMirrorLeftRight,
         {1, 2, 9, 8},
         {0, 0, 16, 12}},
    };
    auto source = Make(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBuffer buffer;
        ASSERT_TRUE(buffer.Init(20, 20, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false));
        // The flags are set in every round, so the mirror of one case does not carry over into the
        // next.
        source->SetBlitParams(JXBlitParams{0, 0, c.sourceFlags});
        ASSERT_TRUE(buffer.StretchBlit(source.get(), c.s0, c.d0, nullptr));
        ASSERT_EQ(buffer.raws.size(), 1u);
        EXPECT_EQ(buffer.raws[0].first, c.s);
        EXPECT_EQ(buffer.raws[0].second, c.d);
    }
    RecordingBuffer buffer;
    ASSERT_TRUE(buffer.Init(20, 20, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false));
    const JXRect clip{0, 0, 5, 5};
    // The target lies wholly outside the clip, so the call succeeds without passing anything on.
    EXPECT_TRUE(buffer.StretchBlit(source.get(), JXRect{0, 0, 4, 4}, JXRect{6, 6, 10, 10}, &clip));
    EXPECT_TRUE(buffer.raws.empty());
}

TEST_F(BufferTest, StretchBlitScalesWithNearestPoints) {
    auto source = Make(3, 2);
    Pattern(*source);
    auto buffer = Make(6, 4);
    ASSERT_TRUE(buffer->StretchBlit(source.get(), JXRect{0, 0, 3, 2}, JXRect{0, 0, 6, 4}, nullptr));
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(Pixel(*buffer, x, y), Pixel(*source, x / 2, y / 2));
    }
}

TEST_F(BufferTest, TilesStartAtOrBeforeTheCorner) {
    // The offset is the horizontal shift of the tile pattern, and raws lists the pieces expected
    // from left to right.
    struct Case {
        int32_t offset;
        std::vector<std::pair<JXRect, JXRect>> raws;
    };
    // The first tile starts at the offset reduced to a multiple of the tile width at or before 0.
    // An offset of -3 starts there, showing source columns 3 to 9 first; 3 moves back to -7,
    // showing only columns 7 to 9; 20 is two whole tiles and counts as 0. The last tile is cut at
    // the target's right edge, 25.
    const Case cases[] = {
        {-3, {{{3, 0, 10, 5}, {0, 0, 7, 5}}, {{0, 0, 10, 5}, {7, 0, 17, 5}}, {{0, 0, 8, 5}, {17, 0, 25, 5}}}},
        {3,
         {{{7, 0, 10, 5}, {0, 0, 3, 5}},
          {{0, 0, 10, 5}, {3, 0, 13, 5}},
          {{0, 0, 10, 5}, {13, 0, 23, 5}},
          {{0, 0, 2, 5}, {23, 0, 25, 5}}}},
        {20, {{{0, 0, 10, 5}, {0, 0, 10, 5}}, {{0, 0, 10, 5}, {10, 0, 20, 5}}, {{0, 0, 5, 5}, {20, 0, 25, 5}}}},
    };
    auto source = Make(10, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        RecordingBuffer buffer;
        // The buffer is larger than the 25 by 5 target, so the cuts expected here come from the
        // target rectangle and not from the buffer's edge.
        ASSERT_TRUE(buffer.Init(30, 10, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false));
        ASSERT_TRUE(buffer.TileBlit(source.get(), JXRect{0, 0, 10, 5}, JXRect{0, 0, 25, 5}, c.offset, 0));
        ASSERT_EQ(buffer.raws.size(), c.raws.size());
        for (size_t i = 0; i < c.raws.size(); ++i) {
            EXPECT_EQ(buffer.raws[i].first, c.raws[i].first) << i;
            EXPECT_EQ(buffer.raws[i].second, c.raws[i].second) << i;
        }
    }
    RecordingBuffer buffer;
    ASSERT_TRUE(buffer.Init(30, 10, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false));
    // A tile without width or height gives no step to advance by. Such calls must return at once
    // with success instead of looping.
    EXPECT_TRUE(buffer.TileBlit(source.get(), JXRect{3, 0, 3, 5}, JXRect{0, 0, 25, 5}, -1, 0));
    EXPECT_TRUE(buffer.TileBlit(source.get(), JXRect{0, 2, 10, 2}, JXRect{0, 0, 25, 5}, 0, 7));
    EXPECT_TRUE(buffer.raws.empty());
}

TEST_F(BufferTest, FrameOfTwoCellsShowsOnlyTheCorners) {
    auto frame = Make(12, 12);
    RecordingBuffer buffer;
    ASSERT_TRUE(buffer.Init(20, 20, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false));
    // The 12 by 12 frame consists of three by three cells of 4 pixels. The target is 8 by 8,
    // exactly two cells each way, so the corners fill it and no piece may be drawn for the edges
    // or the middle.
    ASSERT_TRUE(buffer.FrameBlit(frame.get(), JXRect{0, 0, 4, 4}, JXRect{2, 2, 10, 10}, true));
    const std::vector<std::pair<JXRect, JXRect>> expected = {{{0, 0, 4, 4}, {2, 2, 6, 6}},
                                                             {{8, 0, 12, 4}, {6, 2, 10, 6}},
                                                             {{0, 8, 4, 12}, {2, 6, 6, 10}},
                                                             {{8, 8, 12, 12}, {6, 6, 10, 10}}};
    ASSERT_EQ(buffer.raws.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(buffer.raws[i].first, expected[i].first);
        EXPECT_EQ(buffer.raws[i].second, expected[i].second);
    }
}

TEST_F(BufferTest, LocksNestAndOnlyMemoryKindsLockTheSurface) {
    auto buffer = Make(4, 4);
    ASSERT_TRUE(buffer->LockColor(kJXLockBlit));
    EXPECT_TRUE(buffer->IsColorLocked());
    // A blit lock is counted by the buffer but does not lock the surface memory, so there is no
    // pointer to the pixels yet.
    EXPECT_EQ(buffer->GetColorBits(), nullptr);
    ASSERT_TRUE(buffer->LockColor(kJXLockPixels));
    ASSERT_TRUE(buffer->LockColor(kJXLockLine));
    EXPECT_NE(buffer->GetColorBits(), nullptr);
    // Of the three locks held, only the pixel and line locks reach the surface.
    EXPECT_EQ(buffer->GetColorSurface()->GetLockCount(), 2);
    EXPECT_EQ(buffer->GetLockCount(), 3);
    ASSERT_TRUE(buffer->UnlockColor(kJXLockLine));
    EXPECT_EQ(buffer->GetColorSurface()->GetLockCount(), 1);
    // The pointer has to stay valid until the last memory lock is gone, here the pixel lock.
    EXPECT_NE(buffer->GetColorBits(), nullptr);
    ASSERT_TRUE(buffer->UnlockColor(kJXLockPixels));
    ASSERT_TRUE(buffer->UnlockColor(kJXLockBlit));
    EXPECT_FALSE(buffer->IsColorLocked());
    EXPECT_EQ(buffer->GetColorSurface()->GetLockCount(), 0);
    EXPECT_TRUE(buffer->GetColorSurface()->Unlock());  // an unlock without a lock does nothing
    EXPECT_FALSE(buffer->LockDepth(kJXLockPixels));    // no depth surface
}

// Counts restore callbacks over all buffers. A test has to set it to 0 before the step it
// measures.
int gRestores = 0;
void RedrawPattern(void* user, uint32_t value) {
    ++gRestores;
    // With no user pointer the callback only counts and leaves the restored memory as it is.
    if (user != nullptr) {
        auto* buffer = static_cast<cJXBuffer*>(user);
        buffer->LockColor(kJXLockPixels);
        for (int32_t y = 0; y < buffer->GetHeight(); ++y) {
            for (int32_t x = 0; x < buffer->GetWidth(); ++x)
                buffer->PutPixel(x, y, static_cast<uint32_t>(y * 100 + x + 1));
        }
        buffer->UnlockColor(kJXLockPixels);
    }
}

TEST_F(BufferTest, LostSurfacesAreRestoredAndRetriedOnce) {
    auto source = Make(6, 4);
    Pattern(*source);
    // The source redraws itself after a loss, while the target's callback only counts, so the
    // count shows who was called and the pixels show what was redrawn.
    source->SetRestoreCallback(RedrawPattern, source.get(), 0);
    auto buffer = Make(6, 4);
    buffer->SetRestoreCallback(RedrawPattern, nullptr, 0);
    const JXRect all{0, 0, 6, 4};

    gRestores = 0;
    host::headless::InjectSurfaceLoss(1);
    ASSERT_TRUE(buffer->Blit(source.get(), all, all, nullptr));
    // A single loss calls both buffers' callbacks before the blit is tried again.
    EXPECT_EQ(gRestores, 2);
    EXPECT_EQ(Pixel(*buffer, 5, 3), Pixel(*source, 5, 3));
    // The value 306 is 3 * 100 + 5 + 1 from the callback, which proves that the retried blit
    // copied the redrawn source and not its old pattern.
    EXPECT_EQ(Pixel(*buffer, 5, 3), 306);

    host::headless::InjectSurfaceLoss(2);  // lost again within the retry
    // The blit is retried once, so a second loss makes it fail and leaves the target without
    // usable surfaces.
    EXPECT_FALSE(buffer->Blit(source.get(), all, all, nullptr));
    EXPECT_FALSE(buffer->CheckSurfaces());
    EXPECT_FALSE(buffer->IsCreated());

    host::headless::InjectSurfaceLoss(1);
    // The failure is not final: this fill succeeds although another loss is injected, and the
    // surfaces check out again afterwards.
    EXPECT_TRUE(buffer->FillAll(0x4321, nullptr));
    EXPECT_TRUE(buffer->CheckSurfaces());
    host::headless::InjectSurfaceLoss(1);
    // The lock itself meets the loss and recovers. The 0x4321 from the fill is gone, as this
    // buffer's callback draws nothing.
    ASSERT_TRUE(buffer->LockColor(kJXLockPixels));
    EXPECT_EQ(buffer->GetPixel(0, 0), 0xF81F);  // restored memory holds the marker until redrawn
    buffer->UnlockColor(kJXLockPixels);
}

TEST_F(BufferTest, PixelAccessIsBoundsCheckedInDebugBuilds) {
#ifdef NDEBUG
    // Without the checks the accesses below would go outside the buffer, so the test must not run
    // in release builds.
    GTEST_SKIP() << "only debug builds check";
#endif
    auto buffer = Make(3, 2);
    buffer->FillAllUnclipped(0x1111);
    EXPECT_EQ(buffer->GetPixel(0, 0), 0);  // not locked
    ASSERT_TRUE(buffer->LockColor(kJXLockPixels));
    // The points (3, 0) and (0, 2) are the first ones beyond the right and bottom edges, where an
    // off-by-one check would fail.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {100, 100}}) {
        buffer->PutPixel(x, y, 0x2222);
        EXPECT_EQ(buffer->GetPixel(x, y), 0);
    }
    // A write that slipped past the check could have landed on a valid pixel, so the whole buffer
    // is compared.
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(buffer->GetPixel(x, y), 0x1111);
    }
    buffer->UnlockColor(kJXLockPixels);
}

TEST_F(BufferTest, WideBuffersGetTheirRealWidth) {
    auto buffer = Make(3000, 3);
    ASSERT_TRUE(buffer->IsCreated());
    buffer->FillAllUnclipped(0);
    // Fills only the last ten pixels of the middle row, the place where too short a row would run
    // over into the next.
    ASSERT_TRUE(buffer->FillRect(0x5555, JXRect{2990, 1, 3000, 2}, nullptr));
    ASSERT_TRUE(buffer->LockColor(kJXLockPixels));
    // A row of 3000 pixels at 2 bytes each needs at least 6000 bytes.
    EXPECT_GE(buffer->GetColorPitch(), 6000);
    EXPECT_EQ(buffer->GetPixel(2999, 1), 0x5555);
    EXPECT_EQ(buffer->GetPixel(0, 2), 0);  // the fill did not spill into the next row
    buffer->UnlockColor(kJXLockPixels);
}

TEST_F(BufferTest, ConvertBufferWalksEveryRowByThePitch) {
    auto buffer = Make(7, 3);
    buffer->FillAllUnclipped(0x7FFF);
    // Reads the pixels as 5-5-5 and stores them in the buffer's own 5-6-5. White 0x7FFF becomes
    // 0xFFDF, because the 5-bit green 31 turns into 62, not 63. With a width of 7 the rows are
    // padded, so walking the memory without the pitch would miss pixels.
    ASSERT_TRUE(buffer->ConvertBuffer(kJXColor555, kJXColorOwn));
    for (int32_t y = 0; y < 3; ++y) {
        // skip
        for (int32_t x = 0; x < 7; ++x)
            ASSERT_EQ(Pixel(*buffer, x, y), 0xFFDF);
    }
    // An unsupported layout is refused, and the lock taken for the conversion must not stay
    // behind.
    EXPECT_FALSE(buffer->ConvertBuffer(kJXColor8Bit, kJXColorOwn));
    EXPECT_FALSE(buffer->IsColorLocked());
    uint16_t pixel = 0xFFFF;
    // In the other direction green loses its lowest bit, so 0xFFFF becomes 0x7FFF.
    EXPECT_TRUE(buffer->ConvertPixel(&pixel, kJXColorOwn, kJXColor555));
    EXPECT_EQ(pixel, 0x7FFF);
    EXPECT_EQ(buffer->MakeColor(255, 0, 255), 0xF81F);
}

TEST_F(BufferTest, RotatedBlitMapsAndSkipsTheKey) {
    auto source = Make(3, 2);
    Pattern(*source);
    auto buffer = Make(6, 6);
    // The two functions map a source pixel to its target column and row. Lambdas without captures
    // convert to these plain function pointers.
    struct Case {
        int32_t angle;
        int32_t (*x)(int32_t, int32_t);
        int32_t (*y)(int32_t, int32_t);
    };
    // The leading 1 is the target point, and 3 and 2 are the source's width and height. Source (0,
    // 0) lands on (1, 3) at 90 degrees, on (3, 2) at 180 and on (2, 1) at 270, so the turn runs
    // counterclockwise.
    const Case cases[] = {
        {90, [](int32_t x, int32_t y) { return 1 + y; }, [](int32_t x, int32_t y) { return 1 + 3 - 1 - x; }},
        {180, [](int32_t x, int32_t y) { return 1 + 3 - 1 - x; }, [](int32_t x, int32_t y) { return 1 + 2 - 1 - y; }},
        {270, [](int32_t x, int32_t y) { return 1 + 2 - 1 - y; }, [](int32_t x, int32_t y) { return 1 + x; }},
    };
    for (const Case& c : cases) {
        buffer->FillAllUnclipped(0);
        ASSERT_TRUE(buffer->RotatedBlit(source.get(), JXRect{0, 0, 3, 2}, JXPoint{1, 1}, c.angle));
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(Pixel(*buffer, c.x(x, y), c.y(x, y)), Pixel(*source, x, y)) << c.angle;
        }
    }
    source->SetColorKey(Pixel(*source, 0, 0));
    buffer->FillAllUnclipped(0);
    ASSERT_TRUE(buffer->RotatedBlit(source.get(), JXRect{0, 0, 3, 2}, JXPoint{0, 0}, 180));
    // At 180 degrees source (0, 0) belongs here, but it equals the key, so the cleared background
    // must remain.
    EXPECT_EQ(Pixel(*buffer, 2, 1), 0);
    // Only quarter turns can be mapped pixel by pixel; 45 degrees is refused.
    EXPECT_FALSE(buffer->RotatedBlit(source.get(), JXRect{0, 0, 3, 2}, JXPoint{0, 0}, 45));
}

TEST_F(BufferTest, RotatedBlitReadsEachDepthAsItsPixelsAreStored) {
    // A row 10, 11, 12, 13 turned by 90 degrees is the column 13, 12, 11, 10; with the key on, the
    // pixel equal to it (8-bit: to its low byte) stays unwritten. Other depths copy nothing.
    struct Case {
        JXColorFormat format;
        uint32_t key;
        std::vector<uint16_t> rotated;
        std::vector<uint16_t> keyed;
    };
    // The 8-bit key 0x30B has the low byte 0x0B = 11 and so matches the second pixel. For 4 bits
    // the call still succeeds, but the column stays at its cleared 0.
    const Case cases[] = {
        {{kJXColorDisplay, 16}, 11, {13, 12, 11, 10}, {13, 12, 0, 10}},
        {{kJXColor8Bit, 8}, 0x30B, {13, 12, 11, 10}, {13, 12, 0, 10}},
        {{kJXColor4Bit, 4}, 11, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        cJXBuffer source;
        cJXBuffer column;
        ASSERT_TRUE(source.Init(4, 1, c.format, nullptr, JXDepthFormat{}, 0, false));
        ASSERT_TRUE(column.Init(1, 4, c.format, nullptr, JXDepthFormat{}, 0, false));
        ASSERT_TRUE(source.LockColor(kJXLockPixels));
        for (int32_t x = 0; x < 4; ++x)
            source.PutPixel(x, 0, static_cast<uint32_t>(10 + x));
        source.UnlockColor(kJXLockPixels);
        // Clearing first makes unwritten pixels read as 0, a value that the source row does not
        // contain. EXPECT is used inside because the lambda returns a value.
        const auto rotate = [&] {
            column.FillAllUnclipped(0);
            EXPECT_TRUE(column.RotatedBlit(&source, JXRect{0, 0, 4, 1}, JXPoint{0, 0}, 90));
            std::vector<uint16_t> pixels;
            for (int32_t y = 0; y < 4; ++y)
                pixels.push_back(Pixel(column, 0, y));
            return pixels;
        };
        EXPECT_EQ(rotate(), c.rotated) << c.format.bits << " bits";
        source.SetColorKey(c.key);
        EXPECT_EQ(rotate(), c.keyed) << c.format.bits << " bits";
        // Both buffers must be unlocked again whichever depth was met, including the one that
        // copies nothing.
        EXPECT_EQ(column.GetLockCount(), 0);
        EXPECT_EQ(source.GetLockCount(), 0);
    }
}

TEST_F(BufferTest, CopiesFromNoSourceFailAndLeaveTheBufferAsItWas) {
    auto buffer = Make(4, 4, 16);
    buffer->FillAllUnclipped(0x1234);
    EXPECT_FALSE(buffer->RotatedBlit(nullptr, JXRect{0, 0, 2, 2}, JXPoint{0, 0}, 90));
    EXPECT_FALSE(buffer->CopyFrom(nullptr));
    EXPECT_FALSE(buffer->CopyDepthFrom(nullptr));
    // A null source has to be refused without leaving a lock on the target, as a later blit would
    // find it still locked.
    EXPECT_EQ(buffer->GetLockCount(), 0);
    EXPECT_FALSE(buffer->IsColorLocked());
    EXPECT_EQ(Pixel(*buffer, 1, 1), 0x1234);
}

TEST_F(BufferTest, CopiesTakeTheCommonAreaAndDepth) {
    auto source = Make(5, 4, 16);
    Pattern(*source);
    // The source is 5 by 4 and this buffer 3 by 6, so 3 by 4 pixels are copied. Row 4 lies below
    // the source and keeps its 0.
    auto buffer = Make(3, 6, 16);
    buffer->FillAllUnclipped(0);
    EXPECT_TRUE(buffer->CopyFrom(source.get()));
    EXPECT_EQ(Pixel(*buffer, 2, 3), Pixel(*source, 2, 3));
    EXPECT_EQ(Pixel(*buffer, 2, 4), 0);

    auto depthSource = Make(4, 4, 16);
    auto depth = Make(4, 4, 16);
    depthSource->FillDepthAll(0x0F0F);
    // A different start value makes sure that the depth read below comes from the copy.
    depth->FillDepthAll(0xFFFF);
    ASSERT_TRUE(depth->CopyDepthFrom(depthSource.get()));
    ASSERT_TRUE(depth->LockDepth(kJXLockPixels));
    EXPECT_EQ(depth->GetDepth(3, 3), 0x0F0F);
    depth->UnlockDepth(kJXLockPixels);
    auto flat = Make(4, 4);
    // Copying depth needs a depth surface on both sides, and flat was made without one.
    EXPECT_FALSE(flat->CopyDepthFrom(depthSource.get()));
}

TEST(RotatedRectTest, BoundsAndSizes) {
    JXRect bounds;
    JXPoint points[5];
    // The angle is in radians here, while RotatedRectSize takes degrees. A quarter turn makes the
    // 10 by 4 rectangle 4 by 10, and the fifth point is its centre, (2, 5).
    RotatedRectBounds(JXRect{0, 0, 10, 4}, kPi / 2, &bounds, points);
    EXPECT_EQ(bounds.right, 4);
    EXPECT_EQ(bounds.bottom, 10);
    EXPECT_EQ(points[4].x, 2);
    EXPECT_EQ(points[4].y, 5);
    JXRect size;
    // The result is a size that starts from 0: the rectangle's own offset of (1, 1) does not
    // appear in right and bottom. A half turn keeps the width of 10.
    RotatedRectSize(JXRect{1, 1, 11, 5}, 270, &size);
    EXPECT_EQ(size.right, 4);
    EXPECT_EQ(size.bottom, 10);
    RotatedRectSize(JXRect{1, 1, 11, 5}, 180, &size);
    EXPECT_EQ(size.right, 10);
}

}  // namespace
