// The blit loops against a plain loop written here: every covered place of the frame, in the
// destination where it lands (mirrored or not), inside the clip, tested against the depth buffer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/DepthValues.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/people/cAnimDeviceSub.h"
#include "view/sprites/Decompressor.h"
#include "view/sprites/DepthIndexTable.h"
#include "view/sprites/RLEEncoder.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteRowCodes.h"
#include "view/sprites/ZBufferLookup.h"
#include "view/tests/SpriteFixtures.h"

namespace {

// Both buffers hold 320 by 64 places, row after row, so place (x, y) is element y * 320 + x. The
// 300-pixel frame drawn from column 20 ends exactly at the right edge; a wider frame or a later
// start would be cut even in the placement called whole.
constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 64;
constexpr uint8_t kNone = kSpriteUncovered;

// A frame as pixels and as the stream the loops read.
struct Frame {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> stream;

    // Reads the plain pixels, not the stream, so it needs a frame built by MakeFrame. The frame
    // written by hand in the fill test leaves `pixels` empty and must not be asked for one.
    uint8_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Asks `pixel` for one value per place, left to right and then down. Mixed depends on that order,
// because its callback carries a running seed from one call to the next.
Frame MakeFrame(int32_t width, int32_t height, const std::function<uint8_t(int32_t, int32_t)>& pixel) {
    Frame frame{width, height, {}, {}};
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            frame.pixels.push_back(pixel(x, y));
        }
    }
    // EXPECT, not ASSERT, because an ASSERT can only return from a void function. A failed
    // encoding therefore marks the test as failed but still hands back the frame.
    EXPECT_TRUE(EncodeSpriteRows(frame.pixels.data(), width, height, width, frame.stream));
    return frame;
}

// Runs of fills and of noise, a gap, empty rows at the top and in the middle, an uncovered tail.
Frame Mixed(int32_t width, int32_t height, uint32_t seed) {
    // The lambda is mutable so that its copy of the seed advances on each call, covered place or
    // not. The same width, height and seed thus give the same frame on every run.
    return MakeFrame(width, height, [seed, width](int32_t x, int32_t y) mutable -> uint8_t {
        seed = seed * 1664525u + 1013904223u;
        // With a width of 40, row 1 is covered up to column (3 + 7) % 40 = 10 and row 2 up to
        // column 13. The second rule leaves gaps three columns wide, the first at columns 12 to
        // 14.
        if (y == 0 || y == 5 || x > (3 * y + 7) % width || (x / 3) % 5 == 4) {
            return kNone;
        }
        // Blocks of six columns take turns: columns 0 to 5 hold one value for the row, 20 + y, and
        // columns 6 to 11 hold noise from 10 to 209.
        return (x / 6) % 2 == 0 ? static_cast<uint8_t>(20 + y) : static_cast<uint8_t>(10 + (seed >> 16) % 200);
    });
}

// Rows of noise so long their records take the long header.
Frame LongRows() {
    // Neighbours differ by 7 modulo 230 and pixels two apart by 14, so no fill of one or two
    // values can shorten a row. The 300 pixels then need more bytes than a one-byte count can
    // hold.
    return MakeFrame(300, 6,
                     [](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(10 + (x * 7 + y) % 230); });
}

// A few places only, to show leftovers of an earlier draw.
Frame Sparse(int32_t width, int32_t height) {
    return MakeFrame(width, height, [](int32_t x, int32_t y) -> uint8_t { return (x + y) % 7 == 0 ? 33 : kNone; });
}

class SpriteBlittersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The viewer comes first, since the depth index table is built from its camera's far
        // distance. The tests later read that table back through GetDepthIndexTable to work out
        // the depths they expect.
        viewer_.Init(MacRect{0, 0, 600, 800}, nullptr);
        BuildDepthIndexTable(viewer_.GetCamera().GetFarDistance());
        for (int32_t i = 0; i < 256; ++i) {
            // Gives each index its own colour, from 0x4000 to 0x42FD. None equals the background
            // 0x0101, so a wrong index and a place left undrawn both show up in the comparison.
            table_[i] = static_cast<uint16_t>(0x4000 + i * 3);
        }
        // The buffers must have their full size before the target is aimed at them, because it is
        // handed their raw data pointers. Later resets keep the size, so the vectors do not
        // reallocate and the pointers stay good.
        ResetBuffers();
        SpriteBlitTarget& target = GetSpriteBlitTarget();
        // The blit target is shared by the whole program. It is copied before being aimed at this
        // fixture's buffers and put back in TearDown, or it would point into freed vectors once
        // the fixture is gone.
        saved_ = target;
        AimBlitTarget(target, colour_.data(), depth_.data(), kWidth, kHeight);
    }
    void TearDown() override { GetSpriteBlitTarget() = saved_; }

    // Refills both buffers and makes the expected pair equal to them, so each comparison starts
    // from the same state. The target's clip is left as it was; a test that needs another one sets
    // it itself.
    void ResetBuffers() {
        colour_.assign(kWidth * kHeight, 0x0101);
        depth_.resize(kWidth * kHeight);
        // Depths run from 39550 to 40449. At (0, 0) the value is 40000 + 0 - 450 = 39550, and at
        // (1, 0) it is 39587.
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                // Depths around the sprites' own, so that some places win and some lose.
                depth_[static_cast<size_t>(y * kWidth + x)] =
                    static_cast<uint16_t>(kBase + (x * 37 + y * 11) % 900 - 450);
            }
        }
        expectedColour_ = colour_;
        expectedDepth_ = depth_;
    }

    // A job for a frame drawn with its top left at (x, y), clipped by the target.
    SpriteBlitJob Job(const Frame& frame, int32_t x, int32_t y, const Frame* coverage = nullptr) {
        // The coverage frame, when given, sets the size of the job; otherwise the colour frame
        // does both. The job keeps pointers into the streams, so the frames must outlive it.
        const Frame& first = coverage != nullptr ? *coverage : frame;
        SpriteBlitJob job;
        job.rect = SpriteScreenRect{y, x, y + first.height, x + first.width};
        // The colour frame is lined up with the coverage at the bottom left. A wallpaper of 27
        // rows over a mask of 24 starts at y + 24 - 27, three rows above the mask.
        job.secondRect = SpriteScreenRect{y + first.height - frame.height, x, y + first.height, x + frame.width};
        job.colourStream = frame.stream.data();
        job.colourBytes = frame.stream.size();
        if (coverage != nullptr) {
            job.depthStream = coverage->stream.data();
            job.depthBytes = coverage->stream.size();
        }
        job.colourTable = table_;
        job.x = x;
        job.y = y;
        // Clipping uses the target as it is now, so a test must set the clip before calling Job.
        // The result goes to `clipped_` because the job itself is the return value.
        clipped_ = ClipSpriteBlitJob(job, GetSpriteBlitTarget());
        return job;
    }

    // The plain loop: `depthOf` (destination column in the frame, screen row, coverage value) gives a
    // place's depth, `colourOf` (source column, frame row) its colour; nullopt depth: colour only.
    void Expect(const Frame& coverage, int32_t x, int32_t y, bool mirrored, int32_t slack,
                const std::function<int32_t(int32_t, int32_t, uint8_t)>& depthOf,
                const std::function<uint16_t(int32_t, int32_t, int32_t)>& colourOf, bool testDepth = true,
                bool writeDepth = true) {
        // The clip is cut down to the buffer first, as one placement reaches from -5000 to 5000
        // and would otherwise index outside the vectors.
        const MacRect& c = GetSpriteBlitTarget().clip;
        const MacRect clip{std::max<int16_t>(c.top, 0), std::max<int16_t>(c.left, 0),
                           std::min<int16_t>(c.bottom, kHeight), std::min<int16_t>(c.right, kWidth)};
        for (int32_t r = 0; r < coverage.height; ++r) {
            for (int32_t c = 0; c < coverage.width; ++c) {
                // A mirrored draw keeps the same rectangle and reads its columns backwards: in a
                // frame 40 wide, destination column 0 shows source column 39. Coverage and colour
                // follow the source column, while depth is asked for by destination column.
                const int32_t s = mirrored ? coverage.width - 1 - c : c;
                const uint8_t value = coverage.At(s, r);
                const int32_t sx = x + c;
                const int32_t sy = y + r;
                if (value == kNone || sx < clip.left || sx >= clip.right || sy < clip.top || sy >= clip.bottom) {
                    continue;
                }
                const size_t at = static_cast<size_t>(sy * kWidth + sx);
                const int32_t z = depthOf(c, sy, value);
                // Smaller depths are nearer and a tie is drawn. With a slack of 1, a place at
                // depth 40001 still wins over a buffer value of 40000, and one at 40002 does not.
                const bool wins = z <= expectedDepth_[at] + slack;
                if (testDepth && !wins) {
                    continue;
                }
                expectedColour_[at] = colourOf(s, r, value);
                if (writeDepth && (wins || !testDepth)) {
                    expectedDepth_[at] = static_cast<uint16_t>(z);
                }
            }
        }
    }

    // Compares the whole buffers, so a write outside the sprite or the clip counts as well. The
    // mismatches are summed because checking each of the 20480 places by itself could flood the
    // log.
    void ExpectMatch(const std::string& what) {
        int32_t wrongColours = 0;
        int32_t wrongDepths = 0;
        for (size_t i = 0; i < colour_.size(); ++i) {
            wrongColours += colour_[i] != expectedColour_[i] ? 1 : 0;
            wrongDepths += depth_[i] != expectedDepth_[i] ? 1 : 0;
        }
        EXPECT_EQ(wrongColours, 0) << what;
        EXPECT_EQ(wrongDepths, 0) << what;
    }

    // The middle of the depths in the buffer. Several tests shift a sprite's base depth to this
    // value so that the depth test has places to accept and places to reject.
    static constexpr int32_t kBase = 40000;

    HouseViewer viewer_;
    uint16_t table_[256];
    std::vector<uint16_t> colour_;
    std::vector<uint16_t> depth_;
    std::vector<uint16_t> expectedColour_;
    std::vector<uint16_t> expectedDepth_;
    SpriteBlitTarget saved_;
    // What ClipSpriteBlitJob returned for the latest Job; false means that nothing is left to
    // draw.
    bool clipped_ = false;
};

// For a frame of 40 by 30 at (20, 6), the clip {9, 24, 30, 45} takes 3 rows off the top, 4 columns
// off the left, 6 rows off the bottom and 15 columns off the right. The amounts differ so that
// swapped sides are noticed.
struct Placement {
    const char* name;
    int32_t x;
    int32_t y;
    MacRect clip;
    bool mirrored;
};

// Inside, cut on every side, mirrored, and cut and mirrored.
const Placement kPlacements[] = {
    {"whole", 20, 6, MacRect{0, 0, kHeight, kWidth}, false},
    {"mirrored", 20, 6, MacRect{0, 0, kHeight, kWidth}, true},
    {"clipped on all sides", 20, 6, MacRect{9, 24, 30, 45}, false},
    {"clipped and mirrored", 20, 6, MacRect{9, 24, 30, 45}, true},
    {"past the buffer's corner", kWidth - 12, kHeight - 10, MacRect{-5000, -5000, 5000, 5000}, false},
};

// This blitter neither tests nor writes depth, so both flags to Expect are false and the depth
// callback's 0 has no effect. ExpectMatch then also proves that the depth buffer was left
// untouched.
TEST_F(SpriteBlittersTest, StandardBlitterDrawsEveryCoveredPlaceInTheClip) {
    const Frame frames[] = {Mixed(40, 30, 7), LongRows()};
    for (const Frame& frame : frames) {
        for (const Placement& p : kPlacements) {
            ResetBuffers();
            GetSpriteBlitTarget().clip = p.clip;
            const SpriteBlitJob job = Job(frame, p.x, p.y);
            ASSERT_TRUE(clipped_) << p.name;
            ViewDrawContext context(viewer_);
            p.mirrored ? cStandardBlitter16::Get().BlitMirrored(job, context)
                       : cStandardBlitter16::Get().Blit(job, context);
            Expect(
                frame, p.x, p.y, p.mirrored, 0, [](int32_t, int32_t, uint8_t) { return 0; },
                [this](int32_t, int32_t, int32_t v) { return table_[v]; }, false, false);
            ExpectMatch(std::string(p.name) + " width " + std::to_string(frame.width));
        }
    }
}

// The long row header used to read as an end code to this blitter: rows over 255 bytes were cut off.
TEST_F(SpriteBlittersTest, RowsLongerThan255BytesAreDrawnWhole) {
    const Frame frame = LongRows();
    ASSERT_EQ(frame.stream[0], kSpriteRowStart);
    ASSERT_EQ(frame.stream[1], kSpriteLongRowCount);
    const SpriteBlitJob job = Job(frame, 0, 0);
    ViewDrawContext context(viewer_);
    cStandardBlitter16::Get().Blit(job, context);
    // The last pixel of the last row lies at the far end of a long record, and it is only right if
    // the records before it were stepped over by their full length.
    EXPECT_EQ(colour_[static_cast<size_t>(5 * kWidth + 299)], table_[frame.At(299, 5)]);
}

TEST_F(SpriteBlittersTest, FillsAlternateTheirTwoValuesFromTheFirstDrawnPixel) {
    // One row written by hand: its count of 6 takes in the two header bytes and the four bytes of
    // the fill, which covers 4 pixels with the values 7 and 9 in turn.
    const std::vector<uint8_t> stream = {kSpriteRowStart, 6, kSpriteFill, 4, 7, 9, kSpriteFrameEnd, 0};
    const Frame frame{4, 1, {}, stream};
    struct Case {
        int16_t clipLeft;
        std::vector<uint8_t> drawn;  // colour indexes at columns 0-3; 0 for none
    };
    // With the clip starting at column 1, that column shows 7, although it shows 9 in the
    // unclipped draw. The pair starts afresh at the first visible pixel and does not keep its
    // phase from the frame's edge.
    for (const Case& c : {Case{0, {7, 9, 7, 9}}, Case{1, {0, 7, 9, 7}}}) {
        ResetBuffers();
        GetSpriteBlitTarget().clip.left = c.clipLeft;
        const SpriteBlitJob job = Job(frame, 0, 0);
        ViewDrawContext context(viewer_);
        cStandardBlitter16::Get().Blit(job, context);
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(colour_[static_cast<size_t>(x)], c.drawn[x] != 0 ? table_[c.drawn[x]] : 0x0101)
                << "clip " << c.clipLeft << " column " << x;
        }
    }
}

// The expected result is worked out here and not by Expect, because this blitter writes colour
// even where its depth loses, while Expect skips such a place altogether.
TEST_F(SpriteBlittersTest, ZBlitterWritesColourAlwaysAndAFlatDepthPerRow) {
    const Frame frame = Mixed(36, 28, 3);
    ViewDrawContext context(viewer_);
    // The flat depth lands inside the buffer's range of depths: some places are nearer.
    viewer_.GetDepthLookup().ComputeSpriteDepth(context, 20, 0.0f, 1);
    // Moves the sprite's depth so that it is exactly kBase at screen row 20. The other rows keep
    // their own differences from it, which is why the check below asks for the base of each row.
    const int32_t shift = kBase - SpriteBaseDepth(viewer_.GetDepthLookup(), context, 20);
    context.heightDepth += shift;
    for (const Placement& p : kPlacements) {
        ResetBuffers();
        GetSpriteBlitTarget().clip = p.clip;
        const SpriteBlitJob job = Job(frame, p.x, p.y);
        p.mirrored ? cStandardZBlitter16::Get().BlitMirrored(job, context)
                   : cStandardZBlitter16::Get().Blit(job, context);
        const ZBufferLookup& lookup = viewer_.GetDepthLookup();
        for (int32_t r = 0; r < frame.height; ++r) {
            for (int32_t c = 0; c < frame.width; ++c) {
                const int32_t s = p.mirrored ? frame.width - 1 - c : c;
                const int32_t sx = p.x + c;
                const int32_t sy = p.y + r;
                const MacRect& clip = p.clip;
                if (frame.At(s, r) == kNone || sx < std::max<int32_t>(clip.left, 0) ||
                    sy < std::max<int32_t>(clip.top, 0) || sx >= std::min<int32_t>(clip.right, kWidth) ||
                    sy >= std::min<int32_t>(clip.bottom, kHeight)) {
                    continue;
                }
                const size_t at = static_cast<size_t>(sy * kWidth + sx);
                expectedColour_[at] = table_[frame.At(s, r)];
                const auto flat = static_cast<uint16_t>(SpriteBaseDepth(lookup, context, sy));
                // Nearer places keep their depth unless the draw is mirrored.
                if (p.mirrored || flat <= expectedDepth_[at]) {
                    expectedDepth_[at] = flat;
                }
            }
        }
        ExpectMatch(p.name);
    }
}

TEST_F(SpriteBlittersTest, DepthFrameLoopDrawsWhereTheSpriteIsNotFarther) {
    const Frame colours = Mixed(40, 30, 11);
    // The depth frame covers what the colour frame covers, with indexes across the table.
    const Frame depths = MakeFrame(40, 30, [&](int32_t x, int32_t y) -> uint8_t {
        // Indexes run from 0 to 254 and change with both column and row, so a loop that reads the
        // wrong column or row picks another depth.
        return colours.At(x, y) == kNone ? kNone : static_cast<uint8_t>((x * 13 + y * 7) % 255);
    });
    ViewDrawContext context(viewer_);
    viewer_.GetDepthLookup().ComputeSpriteDepth(context, 20, 0.0f, 1);
    context.heightDepth += kBase - SpriteBaseDepth(viewer_.GetDepthLookup(), context, context.baseRow);
    const int32_t* table = GetDepthIndexTable();
    for (const Placement& p : kPlacements) {
        ResetBuffers();
        GetSpriteBlitTarget().clip = p.clip;
        // The depth stream is set after clipping. That works because both frames are 40 by 30, so
        // the rectangle already fits the depth frame.
        SpriteBlitJob job = Job(colours, p.x, p.y);
        job.depthStream = depths.stream.data();
        job.depthBytes = depths.stream.size();
        BlitDepthFrame(job, context, p.mirrored);
        // The whole frame stands on one base, that of context.baseRow, and only the index at each
        // place changes the depth. Wall and flat-depth draws differ here, taking a new base on
        // each row.
        Expect(
            depths, p.x, p.y, p.mirrored, 0, [&](int32_t, int32_t, uint8_t d) { return table[d] + kBase; },
            [&](int32_t s, int32_t r, int32_t) { return table_[colours.At(s, r)]; });
        ExpectMatch(p.name);
    }
}

// Places the loops skip in a clipped draw must not come back in the next draw over the same rows.
TEST_F(SpriteBlittersTest, ClippedDrawsLeaveNoCoverageBehind) {
    const Frame full =
        MakeFrame(40, 30, [](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(10 + (x + y) % 9); });
    // Covers just the places where x + y is a multiple of 7. Coverage kept from the full frame
    // would add colour between them and be counted as wrong.
    const Frame sparse = Sparse(40, 30);
    ViewDrawContext context(viewer_);
    viewer_.GetDepthLookup().ComputeSpriteDepth(context, 20, 0.0f, 1);
    // Nearer than everything in the buffer.
    context.heightDepth += 30000 - SpriteBaseDepth(viewer_.GetDepthLookup(), context, context.baseRow);
    const int32_t base = SpriteBaseDepth(viewer_.GetDepthLookup(), context, context.baseRow);
    // The first draw is made both ways round, since clipping cuts opposite ends of the source row
    // when it is mirrored. The second draw is always plain and unclipped.
    for (const bool mirrored : {false, true}) {
        GetSpriteBlitTarget().clip = MacRect{9, 24, 30, 45};
        SpriteBlitJob first = Job(full, 20, 6);
        first.depthStream = full.stream.data();
        first.depthBytes = full.stream.size();
        BlitDepthFrame(first, context, mirrored);
        // Wipes what the first draw put in the buffers. A difference found afterwards can then
        // only come from state the loops kept between the two calls.
        ResetBuffers();
        GetSpriteBlitTarget().clip = MacRect{0, 0, kHeight, kWidth};
        SpriteBlitJob second = Job(sparse, 20, 6);
        second.depthStream = sparse.stream.data();
        second.depthBytes = sparse.stream.size();
        BlitDepthFrame(second, context, false);
        const int32_t* table = GetDepthIndexTable();
        Expect(
            sparse, 20, 6, false, 0, [&](int32_t, int32_t, uint8_t d) { return table[d] + base; },
            [&](int32_t s, int32_t r, int32_t) { return table_[sparse.At(s, r)]; });
        ExpectMatch(mirrored ? "after a mirrored draw" : "after a draw");
    }
}

TEST_F(SpriteBlittersTest, EqualDepthIsDrawnAndWallsTakeOneUnitMore) {
    const Frame dot = MakeFrame(1, 1, [](int32_t, int32_t) -> uint8_t { return 127; });
    ViewDrawContext context(viewer_);
    viewer_.GetDepthLookup().ComputeSpriteDepth(context, 20, 0.0f, 1);
    const int32_t z = GetDepthIndexTable()[127] + SpriteBaseDepth(viewer_.GetDepthLookup(), context, context.baseRow);
    // The wall table is all zeros, so the wall's depth is just the base of screen row 0, where the
    // single pixel lies. The sprite's depth adds the table value of index 127 instead.
    const int32_t wallZ = SpriteBaseDepth(viewer_.GetDepthLookup(), context, 0);
    struct Case {
        const char* name;
        bool wall;
        int32_t buffer;
        bool drawn;
    };
    const Case cases[] = {{"sprite at the buffer's depth", false, z, true},
                          {"sprite one unit farther", false, z - 1, false},
                          {"wall one unit farther", true, wallZ - 1, true},
                          {"wall two units farther", true, wallZ - 2, false}};
    const uint8_t zeros[4] = {};
    for (const Case& c : cases) {
        colour_[0] = 0x0101;
        depth_[0] = static_cast<uint16_t>(c.buffer);
        // A wall needs a coverage frame for its mask, so the dot serves as both mask and
        // wallpaper. Just one place is drawn and checked, which is why the buffers are not reset
        // between cases.
        SpriteBlitJob job = Job(dot, 0, 0, c.wall ? &dot : nullptr);
        job.depthStream = dot.stream.data();
        job.depthBytes = dot.stream.size();
        c.wall ? BlitWall(job, context, zeros, 4, SpriteLighting{}, nullptr, 0) : BlitDepthFrame(job, context, false);
        EXPECT_EQ(colour_[0] != 0x0101, c.drawn) << c.name;
    }
}

// Walls: the mask gives the places, the wallpaper (three rows taller, aligned at the bottom) the
// colours, a wall-table byte by column the depth over each row's base; lit by up to two lights whose
// rows run alongside the wallpaper's.
TEST_F(SpriteBlittersTest, WallLoopsWithNoneOneAndTwoLights) {
    // The value 40 only marks a place as covered. A wall's depth comes from the wall table and its
    // colour from the wallpaper, so the mask's own value must not show in the result.
    const Frame mask = MakeFrame(30, 24, [](int32_t x, int32_t y) -> uint8_t { return y >= x / 2 ? 40 : kNone; });
    const Frame paper =
        MakeFrame(30, 27, [](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(10 + (x / 3 + y) % 50); });
    std::vector<uint8_t> wall(40);
    for (size_t i = 0; i < wall.size(); ++i) {
        wall[i] = static_cast<uint8_t>(i * 5 % 90);
    }
    // Light tables: a column image each, rows 30 bytes wide.
    std::vector<uint8_t> lightA(30 * 40);
    std::vector<uint8_t> lightB(30 * 40);
    for (size_t i = 0; i < lightA.size(); ++i) {
        lightA[i] = static_cast<uint8_t>(i % 61);
        lightB[i] = static_cast<uint8_t>(i * 3 % 97);
    }
    uint8_t rgba[256][4];
    uint8_t scale[256][256];
    uint16_t red[256];
    uint16_t green[256];
    uint8_t blue[256];
    for (int32_t i = 0; i < 256; ++i) {
        rgba[i][0] = static_cast<uint8_t>(i);
        rgba[i][1] = static_cast<uint8_t>(255 - i);
        rgba[i][2] = static_cast<uint8_t>(i * 7);
        red[i] = static_cast<uint16_t>((i >> 3) << 11);
        green[i] = static_cast<uint16_t>((i >> 2) << 5);
        blue[i] = static_cast<uint8_t>(i >> 3);
        for (int32_t c = 0; c < 256; ++c) {
            // Scales a channel by the light level: at level 100 a channel of 200 becomes 200 * 100
            // / 255 = 78. The red, green and blue tables then shift such values into a 5-6-5
            // colour.
            scale[i][c] = static_cast<uint8_t>(c * std::max(i, 80) / 255);
        }
    }
    // The last value, 100, is the level before any light is added, as the expected sum below
    // shows.
    SpriteLighting lighting{rgba, scale, red, green, blue, 100};
    ViewDrawContext context(viewer_);
    viewer_.GetDepthLookup().ComputeSpriteDepth(context, 20, 0.0f, 1);
    context.heightDepth += kBase - SpriteBaseDepth(viewer_.GetDepthLookup(), context, 20);
    const ZBufferLookup& lookup = viewer_.GetDepthLookup();
    for (int32_t lights = 0; lights <= 2; ++lights) {
        for (const Placement& p : kPlacements) {
            // BlitWall has no mirrored form, so those placements are left out.
            if (p.mirrored) {
                continue;
            }
            ResetBuffers();
            GetSpriteBlitTarget().clip = p.clip;
            // The job is as large as the mask, and the wallpaper's three extra rows lie above it.
            // They take no part in the draw, as the mask decides which places are covered.
            SpriteBlitJob job = Job(paper, p.x, p.y, &mask);
            // The light rows start two rows above the wallpaper's first row, three above the mask's.
            ArrayDecompressor a(lightA.data(), 40, 30, -2);
            ArrayDecompressor b(lightB.data(), 40, 30, -2);
            const SpriteLightRows rows[2] = {{&a, 30}, {&b, 30}};
            BlitWall(job, context, wall.data(), static_cast<int32_t>(wall.size()), lighting, rows, lights);
            Expect(
                mask, p.x, p.y, false, 1,
                [&](int32_t c, int32_t y, uint8_t) {
                    return wall[static_cast<size_t>(c)] + SpriteBaseDepth(lookup, context, y);
                },
                [&](int32_t s, int32_t r, int32_t) -> uint16_t {
                    const uint8_t index = paper.At(s, r + 3);
                    // Without lights the index goes straight through the colour table, and the
                    // base level of 100 does not darken it.
                    if (lights == 0) {
                        return table_[index];
                    }
                    // Mask row r shows wallpaper row r + 3 and light row r + 1. If the clip cuts
                    // three rows off the top, the first drawn row must therefore read light row 4,
                    // so the light rows have to be skipped along with the wallpaper's.
                    const int32_t tableRow = r + 3 - 2;
                    auto light = [&](const std::vector<uint8_t>& t) {
                        return tableRow < 0 ? 0 : t[static_cast<size_t>(tableRow * 30 + s)];
                    };
                    // The lights add to the base level and the sum is held at 255, the last row of
                    // the scale table. The first light adds at most 60 and the second at most 96.
                    const int32_t level = std::min(255, 100 + light(lightA) + (lights == 2 ? light(lightB) : 0));
                    return static_cast<uint16_t>(red[scale[level][rgba[index][0]]] |
                                                 green[scale[level][rgba[index][1]]] |
                                                 blue[scale[level][rgba[index][2]]]);
                });
            ExpectMatch(std::string(p.name) + " with " + std::to_string(lights) + " lights");
        }
    }
}

// Depth sprites: each index's band reads the wall table at the column (bands 2, 3), half a tile to the
// left with the table's peak added (bands 0, 1), or nothing (bands 4-7).
TEST_F(SpriteBlittersTest, DepthSpriteBandsAcrossTheWall) {
    const Frame bands = MakeFrame(40, 8, [](int32_t x, int32_t y) -> uint8_t {
        static const uint8_t kIndexes[] = {230, 200, 170, 150, 120, 100, 70, 10};
        // The order shifts by one column on each row, so over the eight rows every column meets
        // all eight indexes, and each band is tried both near the left edge and far from it.
        return kIndexes[(x + y) % 8];
    });
    const Frame paper =
        MakeFrame(40, 8, [](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(30 + x + y); });
    std::vector<uint8_t> wall(80);
    for (size_t i = 0; i < wall.size(); ++i) {
        wall[i] = static_cast<uint8_t>(i * 3);
    }
    ViewDrawContext context(viewer_);
    viewer_.GetDepthLookup().ComputeSpriteDepth(context, 20, 0.0f, 1);
    context.heightDepth += kBase - SpriteBaseDepth(viewer_.GetDepthLookup(), context, 20);
    const ZBufferLookup& lookup = viewer_.GetDepthLookup();
    const int32_t peak = lookup.GetWallPeak(1);
    SpriteBlitJob job = Job(paper, 10, 10, &bands);
    BlitDepthSprite(job, context, wall.data(), static_cast<int32_t>(wall.size()));
    // Positions outside the table read its nearest end. Column 5 in the first band asks for entry
    // 5 - 16 = -11 and gets entry 0.
    auto at = [&](int32_t i) { return static_cast<int32_t>(wall[static_cast<size_t>(std::clamp(i, 0, 79))]); };
    Expect(
        bands, 10, 10, false, 1,
        [&](int32_t c, int32_t y, uint8_t d) {
            const int32_t base = SpriteBaseDepth(lookup, context, y);
            // At column 20, index 230 reads entry 4, which is 12, and index 200 reads entry 3,
            // which is 9; both add the peak. Index 170 reads entry 20, which is 60, without the
            // peak, and index 120 takes the row's base alone.
            return d >= 216   ? at(c - 16) + peak + base
                   : d >= 191 ? at(c - 17) + peak + base
                   : d >= 140 ? at(c) + base
                              : base;
        },
        [&](int32_t s, int32_t r, int32_t) { return table_[paper.At(s, r)]; });
    ExpectMatch("bands");
}

// Tiles: the depth steps down the rows along the row table from the first visible row; coverage from
// the tile mask, or from the sprite's own pixels.
TEST_F(SpriteBlittersTest, TileLoopStepsTheDepthAlongTheRowTable) {
    // A diamond: row 0 covers columns 15 to 17, row 7 columns 1 to 31, and row 15 is as narrow as
    // row 0.
    const Frame mask = MakeFrame(32, 16, [](int32_t x, int32_t y) -> uint8_t {
        return std::abs(x - 16) <= 2 * std::min(y, 15 - y) + 1 ? 50 : kNone;
    });
    const Frame pattern =
        MakeFrame(32, 16, [](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(60 + (x ^ y) % 40); });
    const ZBufferLookup& lookup = viewer_.GetDepthLookup();
    ViewDrawContext context(viewer_);
    for (const bool masked : {true, false}) {
        for (const Placement& p : kPlacements) {
            if (p.mirrored) {
                continue;
            }
            ResetBuffers();
            GetSpriteBlitTarget().clip = p.clip;
            // In the second pass the mask is drawn as an ordinary sprite, so its pixel value 50 is
            // also the colour index. In the first pass the colours come from the pattern, and the
            // 50 must not appear.
            SpriteBlitJob job = masked ? Job(pattern, p.x, p.y, &mask) : Job(mask, p.x, p.y);
            // The given depth belongs to the first row that is visible, not to the sprite's top.
            // With the sprite at row 6 and the clip starting at row 9, row 9 has depth kBase and
            // the rows below step on from there.
            const int32_t first = job.rect.top + job.clipTop;
            BlitTile(job, context, kBase, first, SpriteLighting{}, nullptr, 0);
            Expect(
                mask, p.x, p.y, false, 0,
                [&](int32_t, int32_t y, uint8_t) { return kBase + lookup.RowDepth(1, y) - lookup.RowDepth(1, first); },
                [&](int32_t s, int32_t r, int32_t v) { return table_[masked ? pattern.At(s, r) : v]; });
            ExpectMatch(std::string(p.name) + (masked ? " through the mask" : " by its own pixels"));
        }
    }
}

TEST_F(SpriteBlittersTest, NothingIsDrawnWithoutABufferOrOutsideTheClip) {
    const Frame frame = Mixed(40, 30, 5);
    struct Case {
        const char* name;
        int32_t x;
        int32_t y;
        bool colourBuffer;
    };
    // Both positions miss by a single pixel: 40 columns from -40 end at column -1, and row 64 is
    // the first one below the buffer. An edge test that is off by one would let them through.
    for (const Case& c : {Case{"left of the buffer", -40, 5, true}, Case{"below it", 5, kHeight, true},
                          Case{"no colour buffer", 5, 5, false}}) {
        SpriteBlitTarget& target = GetSpriteBlitTarget();
        target.colour = c.colourBuffer ? colour_.data() : nullptr;
        Job(frame, c.x, c.y);
        EXPECT_FALSE(clipped_) << c.name;
        // The buffer is given back after each case, so that a position reached later is refused
        // for its own reason and not for a missing buffer.
        target.colour = colour_.data();
    }
}

}  // namespace

namespace {

// A wall table that ends before the piece does is read at its last byte for the columns past it.
TEST_F(SpriteBlittersTest, WallTablesShorterThanThePieceHoldTheirLastByte) {
    const Frame mask = MakeFrame(6, 2, [](int32_t, int32_t) -> uint8_t { return 40; });
    const uint8_t wall[2] = {3, 9};
    ViewDrawContext context(viewer_);
    viewer_.GetDepthLookup().ComputeSpriteDepth(context, 20, 0.0f, 1);
    context.heightDepth += kBase - SpriteBaseDepth(viewer_.GetDepthLookup(), context, 20);
    // One depth everywhere replaces the usual spread, so no column is favoured by what lies behind
    // it. The size stays the same, which keeps the target's pointer good.
    depth_.assign(depth_.size(), kEmptyDepth);
    expectedDepth_ = depth_;
    expectedColour_ = colour_;
    SpriteBlitJob job = Job(mask, 4, 4, &mask);
    BlitWall(job, context, wall, 2, SpriteLighting{}, nullptr, 0);
    const ZBufferLookup& lookup = viewer_.GetDepthLookup();
    // Column 0 adds 3 to the row's base, column 1 adds 9, and columns 2 to 5 add 9 again. A loop
    // that read on past the two bytes would put some other depth there.
    Expect(
        mask, 4, 4, false, 1,
        [&](int32_t c, int32_t y, uint8_t) { return wall[std::min(c, 1)] + SpriteBaseDepth(lookup, context, y); },
        [&](int32_t, int32_t, int32_t v) { return table_[v]; });
    ExpectMatch("short wall table");
}

}  // namespace
