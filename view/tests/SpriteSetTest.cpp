// Sprite sets over small sprite files written here: what loads, what counts as missing, how frames are
// found and which loop draws them, the palettes they name and the sets the object definitions share.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/DepthValues.h"
#include "host/RunReport.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResFile.h"
#include "resfile/swap/ByteSwap.h"
#include "sim/world/TileLightMap.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/ShadingTableManager.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"
#include "view/sprites/DepthIndexTable.h"
#include "view/sprites/RLEEncoder.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteRowCodes.h"
#include "view/sprites/SpriteSet.h"
#include "view/sprites/SpriteSetCache.h"
#include "view/sprites/ZBufferLookup.h"
#include "view/tests/SpriteFixtures.h"

namespace {

// The depth and colour buffers are both this size, 128 by 96 cells in row order, so the cell of
// place (x, y) is y * kWidth + x. The positions used by the tests are chosen to fall inside it,
// apart from the ones meant to be clipped.
constexpr int32_t kWidth = 128;
constexpr int32_t kHeight = 96;
// A cell still holding this value counts as not drawn. A sprite colour that came out as exactly
// 0x0841 would be missed by Changed and by the brightness sums, so colours in new tests must
// differ from it.
constexpr uint16_t kBackground = 0x0841;

// The stored form of a native sprite, written field by field from the format rather than by the swap.
std::vector<uint8_t> BigEndian(std::vector<uint8_t> bytes) {
    // The first two fields are read with no length check, so callers pass at least a whole header.
    // The broken sprite test keeps to this by converting just the cases that are no shorter than
    // its good sprite.
    int32_t version = 0;
    int32_t count = 0;
    std::memcpy(&version, bytes.data(), 4);
    std::memcpy(&count, bytes.data() + 4, 4);
    // The header has three 32-bit fields once it carries a palette id and two before that, so the
    // offsets begin at byte 12 or at byte 8. Taking the wrong size would convert a palette id as
    // if it were an offset.
    const size_t table = version >= kSpriteVersionPalette ? 12 : 8;
    for (size_t at = 0; at < table; at += 4) {
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        WriteBig32(bytes.data() + at, static_cast<uint32_t>(value));
    }
    // The count may be a deliberately wrong one, so the loop also stops where the bytes end. With
    // a count of 3000 it converts the words that are there and no more; with a count of -2 it does
    // not run.
    for (int32_t i = 0; i < count && table + 4 * i + 4 <= bytes.size(); ++i) {
        int32_t offset = 0;
        std::memcpy(&offset, bytes.data() + table + 4 * i, 4);
        WriteBig32(bytes.data() + table + 4 * i, static_cast<uint32_t>(offset));
        // A frame starts with four 16-bit bounds, and those are the part of it converted here; the
        // row data after them stays as it is. The offset was read in native order before its place
        // was overwritten, and it is checked because some cases point it past the end.
        for (int32_t k = 0; k < 4 && offset >= 0 && static_cast<size_t>(offset) + 8 <= bytes.size(); ++k) {
            int16_t value = 0;
            std::memcpy(&value, bytes.data() + offset + 2 * k, 2);
            WriteBig16(bytes.data() + offset + 2 * k, static_cast<uint16_t>(value));
        }
    }
    return bytes;
}

// Supplies the colours the sprite code asks for while a test runs. The pixel format is fixed at
// 565, so expected values can be worked out with ConvertRGBToPixel. The palette pointer takes no
// reference itself: it is null until SetUp fills it, and the fixture adds and releases the
// reference.
class TestColors : public GameColors {
public:
    int32_t GetPixelFormat() const override { return kPixelFormat565; }
    PalWrap* GetDefaultPalette() const override { return palette; }
    PalWrap* palette = nullptr;
};

// Gives each test a palette, a viewer and blank colour and depth buffers, and aims the
// process-wide blit target at those buffers. Tests write a sprite file into folder_, open a
// SpriteSet over it, draw through a fresh Context() and then read colour_ and depth_ directly.
class SpriteSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the palette exists, which works because GetDefaultPalette reads the
        // pointer at the time of the call. It has to be in place before the lighting tables are
        // built below.
        SetGameColors(&colors_);
        // The default palette: colour i = (255 - i, i, 0).
        PaletteEntry entries[256];
        // Red falls while green rises, so no two indexes share a colour before the reduction to 16
        // bits, and the result differs from a Palt colour, where red rises. Index 60 is (195, 60,
        // 0) here and (60, 195, tint) there, which tells a test which palette was used.
        for (int32_t i = 0; i < 256; ++i) {
            entries[i] = PaletteEntry{static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), 0, 0};
        }
        // The steps run in order: take a reference, set the colours, then build the tables that
        // derive from them. Changing the colours later without building again would leave the
        // tables showing the old ones.
        colors_.palette = new PalWrap();
        colors_.palette->AddRef();
        colors_.palette->SetFromRGBA(entries, false);
        colors_.palette->BuildColorTables();
        BuildLightingTables();

        viewer_.Init(MacRect{0, 0, 600, 800}, nullptr);
        // Both buffers get their full size before the target takes their data pointers. Later
        // resets use assign with the same size, which keeps the storage where it is; growing
        // either vector would leave the target pointing at freed memory.
        colour_.assign(kWidth * kHeight, kBackground);
        depth_.assign(kWidth * kHeight, kEmptyDepth);
        SpriteBlitTarget& target = GetSpriteBlitTarget();
        // The target is shared by the whole process, so its earlier state is kept for TearDown.
        // The pitches are in bytes, two for each 16-bit cell, which makes 256 for a row of 128.
        saved_ = target;
        target = SpriteBlitTarget{
            colour_.data(), kWidth * 2, depth_.data(), kWidth * 2, kWidth, kHeight, MacRect{0, 0, kHeight, kWidth}};
    }
    void TearDown() override {
        // The old target goes back before the fixture's buffers are destroyed, since the shared
        // one would otherwise point into them. This also undoes the clips that single tests set,
        // so they need not restore them.
        GetSpriteBlitTarget() = saved_;
        colors_.palette->Release();
        SetGameColors(nullptr);
    }

    // A context placed so that sprites land well inside the depth buffer's range.
    ViewDrawContext Context() {
        ViewDrawContext context(viewer_);
        // The sprite depth is computed first because the next line measures the base depth that
        // results and shifts the height term by what is missing to 50000. A base of 48000, for
        // instance, gets 2000 more. Depth cells are 16 bits wide, so this leaves room both below
        // and above for the offsets that frames add.
        context.depthLookup->ComputeSpriteDepth(context, 40, 0.0f, 1);
        context.heightDepth += 50000 - SpriteBaseDepth(*context.depthLookup, context, context.baseRow);
        // At a shade of 1 the palette's colours are expected on the target unchanged, which lets
        // tests compare exact pixels. Tests about light lower it afterwards.
        context.shade = 1.0f;
        return context;
    }

    // Counts the cells that differ from the given value. A result of 0 proves that nothing was
    // drawn, and an exact number proves the size of what was: a solid 4 by 3 frame gives 12.
    int32_t Changed(const std::vector<uint16_t>& pixels, uint16_t from) const {
        int32_t count = 0;
        for (const uint16_t p : pixels) {
            count += p != from ? 1 : 0;
        }
        return count;
    }

    // Holds the sprite files of one test. A fixture is made anew for every test, so file names
    // need to differ within one test but may repeat across tests.
    TempFolder folder_;
    TestColors colors_;
    HouseViewer viewer_;
    std::vector<uint16_t> colour_;
    std::vector<uint16_t> depth_;
    SpriteBlitTarget saved_;
};

TEST_F(SpriteSetTest, DepthVersionsHaveHalfTheirEntriesAsFramesAndTheRestAsDepthFrames) {
    // Six frames go in and three come out, frame k paired with depth frame 3 + k. The sizes differ
    // between pairs and match within each, because a depth frame must have its frame's bounds, and
    // the values differ everywhere so that a mixed-up order shows.
    const std::vector<std::vector<uint8_t>> frames = {Solid(4, 3, 20),  Solid(5, 2, 21),  Solid(6, 1, 22),
                                                      Solid(4, 3, 100), Solid(5, 2, 101), Solid(6, 1, 102)};
    IFFResFile file;
    const std::string path =
        WriteFile(folder_, "sprites.iff", {{kSpriteResType, 7, Sprite(kSpriteVersionDepth, 0, frames)}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    ASSERT_EQ(file.OpenPath(name), 0);
    SpriteSet set(&file);
    const SpriteEntry* entry = set.FindEntry(7);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(set.GetFrameCount(7), 3);
    ASSERT_EQ(entry->depthFrames.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        // The stored bytes are compared whole, bounds and row data together, so loading has to
        // keep each encoded frame exactly, including where it ends.
        EXPECT_EQ(entry->pixelFrames[k], frames[k]) << k;
        EXPECT_EQ(entry->depthFrames[k], frames[3 + k]) << k;
    }
    EXPECT_EQ(set.GetFrame(7, 1)->Width(), 5);
    EXPECT_EQ(set.GetFrame(7, 1)->Height(), 2);
}

// Stored big-endian, a sprite reads as the same frames once swapped; the opposite swap restores it.
TEST_F(SpriteSetTest, BigEndianSpritesSwapOnLoading) {
    // The negative bounds check that the sign survives the swap: -2 is stored as FF FE and must
    // come back as -2, not 65534. The second frame checks that the offsets are followed beyond the
    // first.
    const std::vector<uint8_t> native = Sprite(kSpriteVersionPalette, -1, {Solid(3, 2, 40, -2, -1), Solid(2, 2, 41)});
    std::vector<uint8_t> stored = BigEndian(native);
    std::vector<uint8_t> swapped = stored;
    SwapSpriteResource(swapped.data(), static_cast<int32_t>(swapped.size()));
    EXPECT_EQ(swapped, native);
    // The way back needs its own function because the count and offsets must be read to find the
    // frames: here they are native before the swap, while on loading they are native only after
    // it.
    UnswapSpriteResource(swapped.data(), static_cast<int32_t>(swapped.size()));
    EXPECT_EQ(swapped, stored);

    // The false marks the resource as not converted, which is what makes the set swap it on
    // loading. With the mark at its default of true these big-endian bytes would be taken as
    // native.
    const std::string path = WriteFile(folder_, "stored.iff", {{kSpriteResType, 3, stored, false}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    IFFResFile file;
    ASSERT_EQ(file.OpenPath(name), 0);
    SpriteSet set(&file, true);
    ASSERT_EQ(set.GetFrameCount(3), 2);
    EXPECT_EQ(set.GetFrame(3, 0)->bounds.top, -2);
    EXPECT_EQ(set.GetFrame(3, 0)->bounds.left, -1);
    EXPECT_EQ(set.GetFrame(3, 0)->Width(), 3);
}

TEST_F(SpriteSetTest, PatternsSwapTheirHeaderAndTheTwoPairsItPointsAt) {
    std::vector<uint8_t> stored(32, 0);
    // The first two words are offsets, to bytes 16 and 24, and each leads to a pair of 32-bit
    // words. Header and pairs together fill the 32 bytes, so every word must read native after one
    // swap; a word swapped twice or left out would show up reversed.
    const uint32_t values[8] = {16, 24, 3, 4, 0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10};
    for (int32_t i = 0; i < 8; ++i) {
        WriteBig32(stored.data() + 4 * i, values[i]);
    }
    SwapPatternResource(stored.data(), static_cast<int32_t>(stored.size()));
    for (int32_t i = 0; i < 8; ++i) {
        uint32_t value = 0;
        std::memcpy(&value, stored.data() + 4 * i, 4);
        EXPECT_EQ(value, values[i]) << i;
    }
    // Offsets past the end swap nothing there.
    std::vector<uint8_t> cut(16, 0);
    // One offset lies beyond the 16 bytes and the other is near the top of the 32-bit range, where
    // adding a length to it in 32 bits would wrap round to a small number. The header itself must
    // still be swapped.
    WriteBig32(cut.data(), 1000);
    WriteBig32(cut.data() + 4, 0xFFFFFFF0u);
    SwapPatternResource(cut.data(), static_cast<int32_t>(cut.size()));
    uint32_t first = 0;
    std::memcpy(&first, cut.data(), 4);
    EXPECT_EQ(first, 1000u);
}

// Sprites whose header, offsets or streams do not hold together count as missing, stored either way;
// nothing of them is read past the resource.
TEST_F(SpriteSetTest, BrokenSpritesCountAsMissing) {
    // Its layout is what the byte positions below rely on: version at 0, count at 4, palette id at
    // 8, offsets at 12 and 16, and frame 0 from byte 20. That frame's top, left, bottom and right
    // are at 20, 22, 24 and 26.
    const std::vector<uint8_t> good = Sprite(kSpriteVersionPalette, -1, {Solid(4, 3, 30), Solid(4, 3, 31)});
    // Every case starts from its own copy of the good sprite and spoils one thing, so the reason
    // the set gives can be traced to that change alone.
    auto with = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // Writes in native order, as the fixture does. The stored form of a case is made from the
    // result later, so one change serves both byte orders.
    auto set32 = [](std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* said;  // why the set says the sprite cannot be drawn
    };
    // Offset cases name frame 0 even where the second offset is the one changed, as with 100000 at
    // byte 16, since a frame has no length of its own and ends where the next begins. In the
    // bounds cases byte 26 makes the right edge 2 and byte 24 the bottom 1, while F0 FF at 24
    // makes the bottom -16. The version 0x5A5A5A5A reads the same in either byte order.
    const Case cases[] = {
        {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 6),
         "it is shorter than its header"},
        {"cut inside the offsets", std::vector<uint8_t>(good.begin(), good.begin() + 16),
         "its table of 2 frames does not fit in it"},
        {"cut inside the last frame", std::vector<uint8_t>(good.begin(), good.end() - 3),
         "frame 1 has rows that do not fit its bounds"},
        {"a count past the offsets", with([&](auto& b) { set32(b, 4, 3000); }),
         "its table of 3000 frames does not fit in it"},
        {"a negative count", with([&](auto& b) { set32(b, 4, -2); }), "its table of -2 frames does not fit in it"},
        {"an offset past the end", with([&](auto& b) { set32(b, 16, 100000); }), "frame 0 lies outside the sprite"},
        {"an offset into the header", with([&](auto& b) { set32(b, 12, 2); }), "frame 0 lies outside the sprite"},
        {"offsets out of order", with([&](auto& b) { set32(b, 16, 20); }), "frame 0 lies outside the sprite"},
        {"bounds narrower than the stream", with([&](auto& b) { b[20 + 6] = 2; }),
         "frame 0 has rows that do not fit its bounds"},
        {"bounds shorter than the stream", with([&](auto& b) { b[20 + 4] = 1; }),
         "frame 0 has rows that do not fit its bounds"},
        {"negative bounds", with([&](auto& b) { b[20 + 4] = 0xF0, b[20 + 5] = 0xFF; }),
         "frame 0 has bounds no frame can have"},
        {"a stream without its end", with([&](auto& b) { b[b.size() - 2] = kSpriteSkip; }),
         "frame 1 has rows that do not fit its bounds"},
        {"a depth frame of other bounds", Sprite(kSpriteVersionPaletteDepth, -1, {Solid(4, 3, 30), Solid(3, 3, 127)}),
         "depth frame 0 has other bounds than its frame"},
        {"a frame wider than any row the loops take", Sprite(kSpriteVersionPalette, -1, {Solid(5000, 1, 30)}),
         "frame 0 has bounds no frame can have"},
        // A damaged header that still fits: read as it says, the frames would be drawn as something else.
        {"a version no sprite has", with([&](auto& b) { set32(b, 0, 0x5A5A5A5A); }),
         "its version 1515870810 is none a sprite has (500 to 503)"},
        {"an odd count of frames and depth frames",
         [&] {
             // Two frames are written, a frame and its depth frame, and then the count is
             // overwritten with 1. The frames themselves stay whole, so the odd count is the fault
             // that must be reported.
             std::vector<uint8_t> b = Sprite(kSpriteVersionPaletteDepth, -1, {Solid(4, 3, 30), Solid(4, 3, 127)});
             std::memcpy(b.data() + 4, "\x01\0\0\0", 4);
             return b;
         }(),
         "its frame count of 1 is odd, though each frame comes with its depth frame"},
    };
    // Each alone beside the good one: the set says which sprite cannot be drawn and why.
    int alone = 0;
    // The good sprite 50 shows that a damaged neighbour does not spoil the rest of the file, and
    // it fixes the totals in the text at 1 of 2. Each case gets its own file name through the
    // counter.
    for (const Case& c : cases) {
        const std::string path = WriteFile(folder_, "alone" + std::to_string(++alone) + ".iff",
                                           {{kSpriteResType, 7, c.bytes, true}, {kSpriteResType, 50, good, true}});
        uint8_t name[256];
        CopyCStrToPStr255(path.c_str(), name);
        SpriteSet alone(name, true);
        EXPECT_EQ(alone.GetDamageText(), std::string("1 of its 2 sprites cannot be drawn (sprite 7: ") + c.said + ")")
            << c.name;
    }
    // Each case goes in twice, native under ids from 1 and stored big-endian under the same id
    // plus 100. The 16 cases take 1 to 16 and 101 to 116, leaving 50 free for the good sprite;
    // with 50 cases or more the ids would collide.
    std::vector<Resource> resources;
    int16_t id = 1;
    for (const Case& c : cases) {
        resources.push_back({kSpriteResType, id, c.bytes, true});
        // Cases shorter than the good sprite keep their native bytes but are still marked as not
        // converted, because BigEndian needs a whole header to read. The set then swaps bytes that
        // were native already, so what it finds wrong can differ from the native copy, and the
        // test asks less of those ids.
        std::vector<uint8_t> stored = c.bytes.size() >= good.size() ? BigEndian(c.bytes) : c.bytes;
        resources.push_back({kSpriteResType, static_cast<int16_t>(id + 100), stored, false});
        ++id;
    }
    resources.push_back({kSpriteResType, 50, good, true});
    const std::string path = WriteFile(folder_, "broken.iff", resources);
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    IFFResFile file;
    ASSERT_EQ(file.OpenPath(name), 0);
    SpriteSet set(&file, true);
    ViewDrawContext context = Context();
    id = 1;
    for (const Case& c : cases) {
        // Stored big-endian, a cut sprite may read as a header of no frames: missing all the same.
        EXPECT_EQ(set.FindEntry(id), nullptr) << c.name;
        // Both forms must behave as missing to a caller: no frames, a frame of width 0 rather than
        // a null pointer, and a drawn rectangle that is empty. INT_MAX as the left edge is the
        // mark of a draw that did nothing.
        for (const int16_t which : {id, static_cast<int16_t>(id + 100)}) {
            EXPECT_EQ(set.GetFrameCount(which), 0) << c.name;
            EXPECT_EQ(set.GetFrame(which, 0)->Width(), 0) << c.name;
            const RECT drawn = set.DrawSprite(which, 0, 10, 10, 0, context);
            EXPECT_EQ(drawn.left, INT_MAX) << c.name;
        }
        ++id;
    }
    // Checked once after all the cases, so a single pixel from any of the draws above fails it.
    EXPECT_EQ(Changed(colour_, kBackground), 0);
    // The good one beside them loads.
    EXPECT_EQ(set.GetFrameCount(50), 2);
    // Stored big-endian, some cut sprites read as sprites of no frames, which are not damaged.
    EXPECT_NE(
        set.GetDamageText().find(" of its " + std::to_string(2 * std::size(cases) + 1) + " sprites cannot be drawn"),
        std::string::npos)
        << set.GetDamageText();
}

// A file of good sprites says nothing; one that opens but holds none says so; one that is not there
// leaves the saying to whoever opened it.
TEST_F(SpriteSetTest, SaysWhenItsFileHoldsNoSprites) {
    const std::string sprites =
        WriteFile(folder_, "good.iff", {{kSpriteResType, 1, Sprite(kSpriteVersion, 0, {Solid(2, 2, 30)})}});
    const std::string none = WriteFile(folder_, "none.iff", {{kPaletteResType, 1, Palt(0)}});
    // The three outcomes are kept apart: an empty text both for a file with sprites and for one
    // that cannot be opened, and a message for a file that opens but holds just a palette.
    const std::pair<std::string, std::string> cases[] = {
        {sprites, ""},
        {none, "it holds no sprites"},
        {(folder_.Path() / "missing.iff").string(), ""},
    };
    for (const auto& [path, said] : cases) {
        uint8_t name[256];
        CopyCStrToPStr255(path.c_str(), name);
        SpriteSet set(name, true);
        EXPECT_EQ(set.GetDamageText(), said) << path;
    }
}

// Frame indexes come from object resources: out of range they draw nothing in every entry point.
TEST_F(SpriteSetTest, FrameIndexesOutsideTheSpriteDrawNothing) {
    const std::vector<uint8_t> two = Sprite(kSpriteVersionPalette, -1, {Solid(4, 3, 30), Solid(4, 3, 31)});
    const std::string path = WriteFile(folder_, "frames.iff",
                                       {{kSpriteResType, 0, two}, {kSpriteResType, 1, two}, {kSpriteResType, 2, two}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    IFFResFile file;
    ASSERT_EQ(file.OpenPath(name), 0);
    SpriteSet set(&file);
    ViewDrawContext context = Context();
    const TileLightCell cell;
    // With two frames the valid indexes are 0 and 1, so 2 is the first one past the end. The
    // negatives check the lower bound, and INT_MIN also catches code that would negate the index
    // or scale it before testing it.
    for (const int32_t frame : {-1, 2, 1000, INT_MIN}) {
        // All five drawing calls take the same bad index, as each has to refuse it. Sprites 0, 1
        // and 2 are all in the file, so the refusal comes from the index and not from a missing
        // mask, paper or depth sprite.
        const RECT rects[] = {
            set.DrawSprite(1, frame, 10, 10, 0, context),
            set.DrawSpriteAtTile(CTilePt(5, 5, 1), 1, frame, 10, 10, 0, context),
            set.DrawSpriteWithDepthSprite(1, 2, frame, 10, 10, 0, context),
            set.DrawLitWallSprite(1, 2, frame, 10, 10, 0, context, 0, 1, cell),
            set.DrawLitFloorTile(CTilePt(5, 5, 1), 1, frame, 10, 10, 0, context, cell),
        };
        for (const RECT& r : rects) {
            // The empty rectangle is inside out, with its left at INT_MAX and its bottom at
            // INT_MIN. Merged into a larger one by taking minimums and maximums, it changes
            // nothing, so callers can add up drawn areas without a special case.
            EXPECT_EQ(r.left, INT_MAX) << frame;
            EXPECT_EQ(r.bottom, INT_MIN) << frame;
        }
        EXPECT_EQ(set.GetFrame(1, frame)->Width(), 0) << frame;
    }
    EXPECT_EQ(Changed(colour_, kBackground), 0);
    // Inside the range they draw.
    EXPECT_NE(set.DrawSprite(1, 1, 10, 10, 0, context).left, INT_MAX);
    // A good index after the bad ones shows that the set and the context still draw, and that the
    // zero above was not due to a wrong position. The frame is 4 by 3 and solid, hence 12 cells.
    EXPECT_EQ(Changed(colour_, kBackground), 12);
}

TEST_F(SpriteSetTest, VersionsBelow500LoadWithoutFrames) {
    const std::string path = WriteFile(folder_, "old.iff", {{kSpriteResType, 4, Sprite(499, 0, {Solid(2, 2, 30)})}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    // An old sprite is found but has no frames, unlike a damaged one, for which FindEntry gives
    // null. Code that has an entry must therefore still check the frame count.
    EXPECT_NE(set.FindEntry(4), nullptr);
    EXPECT_EQ(set.GetFrameCount(4), 0);
}

// The palette a sprite names draws it; a negative id or one the file does not hold, the default one
// (without depth frames for the latter).
TEST_F(SpriteSetTest, SpritesDrawWithThePaletteTheyName) {
    const std::vector<uint8_t> pixels = Solid(1, 1, 60);
    const std::vector<uint8_t> depths = Solid(1, 1, 127);
    const std::string path = WriteFile(folder_, "palettes.iff",
                                       {{kPaletteResType, 9, Palt(17)},
                                        {kSpriteResType, 1, Sprite(kSpriteVersionPaletteDepth, 9, {pixels, depths})},
                                        {kSpriteResType, 2, Sprite(kSpriteVersionPaletteDepth, -1, {pixels, depths})},
                                        {kSpriteResType, 3, Sprite(kSpriteVersionPaletteDepth, 8, {pixels, depths})}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    struct Case {
        int16_t id;
        uint32_t rgb;
        bool depthFrames;
    };
    // Index 60 is (60, 195, 17) in palette 9 and (195, 60, 0) in the default one. Sprite 3 names
    // palette 8, which the file lacks, so it gets the default colours and loses its depth frames,
    // while sprite 2 asks for the default with -1 and keeps them.
    const Case cases[] = {
        {1, 60u << 16 | 195u << 8 | 17u, true}, {2, 195u << 16 | 60u << 8, true}, {3, 195u << 16 | 60u << 8, false}};
    for (const Case& c : cases) {
        ViewDrawContext context = Context();
        // The one-pixel frame drawn at (0, 0) lands on this first cell. Resetting it keeps a draw
        // that did nothing from passing on the colour left by the case before.
        colour_[0] = kBackground;
        set.DrawSprite(c.id, 0, 0, 0, 0, context);
        EXPECT_EQ(colour_[0], ConvertRGBToPixel(c.rgb, kPixelFormat565)) << c.id;
        EXPECT_EQ(set.FindEntry(c.id)->depthFrames.empty(), !c.depthFrames) << c.id;
    }
}

// A damaged palette changes the colours of the sprites drawn with it: the set says so once, naming its
// file, the palette and the fault; a whole palette says nothing.
TEST_F(SpriteSetTest, ADamagedPaletteIsSaidWithItsFile) {
    const std::vector<uint8_t> whole = Palt(17);
    // Keeps the first bytes of a whole palette and then writes the count over bytes 4 to 7, if
    // they are still there. Count and length can so disagree in either direction: 16 + 3 * 61
    // bytes leave room for 61 colours while the count says 256.
    auto withCount = [&](int32_t count, size_t keep) {
        std::vector<uint8_t> bytes(whole.begin(),
                                   whole.begin() + static_cast<std::ptrdiff_t>(std::min(keep, whole.size())));
        if (bytes.size() >= 8) {
            std::memcpy(bytes.data() + 4, &count, 4);
        }
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* said;  // empty: nothing is said
    };
    const Case cases[] = {
        {"whole", whole, ""},
        {"fewer colours than 256, all there", withCount(100, 16 + 300), ""},
        {"cut inside its header", withCount(256, 10), "10 bytes, shorter than the 16-byte header"},
        {"cut after its count", withCount(256, 8), "8 bytes, shorter than the 16-byte header"},
        {"cut inside its colours", withCount(256, 16 + 3 * 61), "a count of 256 colours but room for 61"},
        {"a count past 256", withCount(70000, whole.size()), "a count of 70000 colours"},
        {"a negative count", withCount(-1, whole.size()), "a count of -1 colours"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = WriteFile(
            folder_, "palette" + std::to_string(++n) + ".iff",
            {{kPaletteResType, 9, c.bytes}, {kSpriteResType, 1, Sprite(kSpriteVersionPalette, 9, {Solid(1, 1, 60)})}});
        uint8_t name[256];
        CopyCStrToPStr255(path.c_str(), name);
        // The list of problems belongs to the whole run and may hold entries from before, so the
        // test looks at how far it grows and at its last entry.
        const size_t before = host::ReportedProblems().size();
        // The file is opened by two sets in turn and the report must still grow by one, so what
        // has been said is remembered beyond the life of a set. The palette's fault is kept out of
        // GetDamageText, as the sprite itself can be drawn. The paths differ between cases, so
        // each has a message of its own.
        for (int loads = 0; loads < 2; ++loads) {
            SpriteSet set(name, true);
            EXPECT_EQ(set.GetFrameCount(1), 1) << c.name;
            EXPECT_EQ(set.GetDamageText(), "") << c.name;
            EXPECT_EQ(set.GetPaletteDamageText().empty(), std::string(c.said).empty()) << c.name;
        }
        const std::vector<std::string> problems = host::ReportedProblems();
        if (std::string(c.said).empty()) {
            EXPECT_EQ(problems.size(), before) << c.name;
            continue;
        }
        ASSERT_EQ(problems.size(), before + 1) << c.name;
        EXPECT_EQ(problems.back(), "sprites \"" + path + "\": palette 9 is damaged ('PALT' data: " + c.said +
                                       "): the sprites that use it are drawn with the colours it holds and black for "
                                       "the rest")
            << c.name;
    }
}

// Without sprites a set loads again at every lookup; its palettes are listed once.
TEST_F(SpriteSetTest, ASetWithoutSpritesListsItsPalettesOnce) {
    const std::string path =
        WriteFile(folder_, "nosprites.iff", {{kPaletteResType, 1, Palt(0)}, {kPaletteResType, 2, Palt(1)}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, false);
    // Every lookup finds nothing and the set stays unloaded, so each of the 600 goes through
    // loading again. If the palettes were added each time, the list would reach 1200 instead of 2.
    for (int32_t i = 0; i < 600; ++i) {
        EXPECT_EQ(set.FindEntry(static_cast<int16_t>(i)), nullptr);
    }
    EXPECT_FALSE(set.IsLoaded());
    EXPECT_EQ(set.GetPalettes().GetCount(), 2);
}

// Which loop draws: the depth frames when there are, a flat depth per row when a depth test is asked
// for without them, else colours only.
TEST_F(SpriteSetTest, DrawSpriteChoosesItsLoopByTheDepthItHas) {
    const std::vector<uint8_t> pixels = Solid(6, 4, 70);
    const std::vector<uint8_t> depths =
        Frame(0, 0, 6, 4, [](int32_t x, int32_t) { return static_cast<uint8_t>(x * 40); });
    const std::string path = WriteFile(folder_, "loops.iff",
                                       {{kSpriteResType, 1, Sprite(kSpriteVersionPaletteDepth, -1, {pixels, depths})},
                                        {kSpriteResType, 2, Sprite(kSpriteVersionPalette, -1, {pixels})}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    const ZBufferLookup& lookup = viewer_.GetDepthLookup();
    struct Case {
        const char* name;
        int16_t id;
        uint8_t depthForced;
        bool depthWritten;
        bool flat;
    };
    const Case cases[] = {{"depth frames", 1, 0, true, false},
                          {"forced without depth frames", 2, 1, true, true},
                          {"colours only", 2, 0, false, false}};
    for (const Case& c : cases) {
        // Cleared for every case, since a depth left by the case before would look like one
        // written by the loop under test.
        depth_.assign(depth_.size(), kEmptyDepth);
        ViewDrawContext context = Context();
        const RECT r = set.DrawSprite(c.id, 0, 20, 30, 0, context, c.depthForced);
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{20, 30, 26, 34})) << c.name;
        // The frame is drawn with its top left at (20, 30) and is six wide, so its first row
        // covers columns 20 to 25. These two cells are the ends of that row.
        const uint16_t first = depth_[static_cast<size_t>(30 * kWidth + 20)];
        const uint16_t last = depth_[static_cast<size_t>(30 * kWidth + 25)];
        EXPECT_EQ(first != kEmptyDepth, c.depthWritten) << c.name;
        if (c.depthWritten) {
            // The base depth is taken at a different row for each loop. The flat one uses the
            // screen row being drawn, 30 here, while depth frames use the context's base row for
            // the whole sprite and add the table entry for each pixel's depth value.
            const int32_t base = SpriteBaseDepth(lookup, context, c.flat ? 30 : context.baseRow);
            EXPECT_EQ(first, c.flat ? base : GetDepthIndexTable()[0] + base) << c.name;
            EXPECT_EQ(last, c.flat ? base : GetDepthIndexTable()[200] + base) << c.name;
        }
    }
}

TEST_F(SpriteSetTest, FramesOutsideTheClipDrawNothingAndKeepTheirRectangle) {
    const std::string path = WriteFile(
        folder_, "clip.iff", {{kSpriteResType, 1, Sprite(kSpriteVersionPalette, -1, {Solid(6, 4, 70, -4, -3)})}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    ViewDrawContext context = Context();
    GetSpriteBlitTarget().clip = MacRect{5, 0, 20, 20};
    // The bounds run from (-3, -4) to (3, 0) around the drawing point, and each place puts the
    // frame just beyond one edge of the clip. At x = 23 it starts at column 20, at x = -3 it ends
    // at column 0, at y = 24 it starts at row 20, and at y = 4 it ends at row 4, above the top at
    // 5.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{23, 10}, {-3, 10}, {10, 24}, {10, 4}}) {
        const RECT r = set.DrawSprite(1, 0, x, y, 0, context);
        // The rectangle is the full one even though no pixel shows, unlike the inside-out one
        // returned for a bad frame index. A caller can therefore tell a clipped sprite from one
        // that does not exist.
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{x - 3, y - 4, x + 3, y}))
            << x << "," << y;
    }
    EXPECT_EQ(Changed(colour_, kBackground), 0);
}

// Flag 4 draws at full brightness and leaves the context's flag as it was.
TEST_F(SpriteSetTest, FullBrightnessHoldsForTheDrawOnly) {
    const std::string path =
        WriteFile(folder_, "bright.iff", {{kSpriteResType, 1, Sprite(kSpriteVersionPalette, -1, {Solid(1, 1, 90)})}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    for (const uint8_t before : {0, 1}) {
        for (const int32_t flags : {0, int32_t{kSpriteFlagFullBrightness}}) {
            ViewDrawContext context = Context();
            // The low shade is what separates the two outcomes: a lit draw at 0.25 must not give
            // the palette's plain colour, and a full-brightness draw must give exactly that.
            context.shade = 0.25f;
            context.fullBrightness = before;
            set.DrawSprite(1, 0, 0, 0, flags, context);
            EXPECT_EQ(context.fullBrightness, before);
            // Either source is enough, the flag passed to the draw or the one already set in the
            // context, so of the four combinations one alone comes out dimmed.
            const bool full = before != 0 || flags != 0;
            EXPECT_EQ(colour_[0] == colors_.palette->GetPlainTable()[90], full) << int{before} << " " << flags;
        }
    }
}

// Object definitions over the same file, whatever the case of its name, share one set; the set goes
// with its last use.
TEST_F(SpriteSetTest, DefinitionsOverOneFileShareOneSet) {
    const std::string a =
        WriteFile(folder_, "Objects.iff", {{kSpriteResType, 1, Sprite(kSpriteVersionPalette, -1, {Solid(1, 1, 9)})}});
    const std::string b = WriteFile(folder_, "Other.iff", {});
    // Read-only, so that two file objects may hold it open at once.
    std::filesystem::permissions(a, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::string upper = a;
    // Just the file name is changed, so the folder part still matches on systems that tell case
    // apart. Without a slash rfind gives npos, and npos + 1 wraps to 0, which would change the
    // whole text. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    const size_t slash = upper.rfind('/');
    for (size_t i = slash + 1; i < upper.size(); ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    }
    IFFResFile fileA;
    IFFResFile fileAgain;
    IFFResFile fileB;
    uint8_t name[256];
    CopyCStrToPStr255(a.c_str(), name);
    ASSERT_EQ(fileA.OpenPath(name), 0);
    CopyCStrToPStr255(upper.c_str(), name);
    ASSERT_EQ(fileAgain.OpenPath(name), 0);
    CopyCStrToPStr255(b.c_str(), name);
    ASSERT_EQ(fileB.OpenPath(name), 0);

    SpriteSet* first = SpriteSetCache::Acquire(&fileA);
    SpriteSet* again = SpriteSetCache::Acquire(&fileAgain);
    SpriteSet* other = SpriteSetCache::Acquire(&fileB);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Acquiring a set reads no sprites yet; the first lookup does that, further down. Sharing is
    // decided by the file's name, as the two file objects are different and still get one set.
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(SpriteSetCache::GetUseCount(first), 2);
    EXPECT_EQ(SpriteSetCache::Acquire(nullptr), nullptr);
    EXPECT_EQ(SpriteSetCache::Count(), 2);
    // The first release drops the use count from 2 to 1 and the set stays. The frame count asked
    // of it next proves that it is alive and can still load; the second release removes it. Every
    // Acquire needs exactly one Release.
    SpriteSetCache::Release(first);
    EXPECT_EQ(SpriteSetCache::Count(), 2);
    EXPECT_EQ(again->GetFrameCount(1), 1);
    SpriteSetCache::Release(again);
    EXPECT_EQ(SpriteSetCache::Count(), 1);
    SpriteSetCache::Release(other);
    EXPECT_EQ(SpriteSetCache::Count(), 0);

    // The object definitions reach the same sets.
    ObjectSpriteSets& definitions = SpriteSetCache::ForObjectDefinitions();
    // One use is taken through the object definitions and one through the cache, and both land on
    // the same count. It does not matter which side gives them back, so two releases through the
    // definitions empty the cache.
    SpriteSet* held = definitions.Acquire(&fileA);
    EXPECT_EQ(SpriteSetCache::Acquire(&fileA), held);
    EXPECT_EQ(SpriteSetCache::GetUseCount(held), 2);
    definitions.Release(held);
    definitions.Release(held);
    EXPECT_EQ(SpriteSetCache::Count(), 0);
}

TEST_F(SpriteSetTest, DumpSpritesReportsSizesAndRows) {
    // Two rows: a fill of three, then a skip and a literal pair; a depth frame beside it.
    const std::vector<uint8_t> pixels = Frame(0, 0, 3, 2, [](int32_t x, int32_t y) -> uint8_t {
        // Value 255 is the transparent one: the encoder turns it into a skip, which the report
        // prints as []. Row 0 is 2a three times and row 1 is a skip followed by 11 and 12.
        return y == 0 ? 0x2a : x == 0 ? 255 : static_cast<uint8_t>(0x10 + x);
    });
    // The depth frame has its 255 at the same place as the pixels, so both streams have the same
    // shape and the report must give equal sizes for them.
    const std::vector<uint8_t> depths =
        Frame(0, 0, 3, 2, [](int32_t x, int32_t y) -> uint8_t { return y == 0 || x > 0 ? 0x7f : 255; });
    const std::string path = WriteFile(
        folder_, "dump.iff", {{kSpriteResType, 12, Sprite(kSpriteVersionPaletteDepth, -1, {pixels, depths})}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    const std::string report = (folder_.Path() / "report.txt").string();
    ASSERT_TRUE(set.DumpSprites(report.c_str(), true));
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    // Three columns by two rows make 6 bytes uncompressed. The encoded frame takes 16, so the
    // saving is (6 - 16) / 6, or -166.67 percent; a frame this small grows when encoded.
    const std::string expected = "----------------------------\nSprite: id = 12\nFilename = " + path +
                                 "\nShapes = 1\n"
                                 "Uncompressed size = 6\nCompressed size = 16\nCompression = -166.666667%\n"
                                 "PIXEL DATA for shape 0\n 2a 2a 2a\n [] 11 12\n"
                                 "Uncompressed size = 6\nCompressed size = 16\nCompression = -166.666667%\n"
                                 "Z DATA for shape 0\n 7f 7f 7f\n [] 7f 7f\n";
    EXPECT_EQ(text.str(), expected);
}

}  // namespace

namespace {

// Lamps brighten walls and floors through the lights of their tile's cell; faces of side code 16 take
// none. Nothing is ever darker for a light.
TEST_F(SpriteSetTest, WallsAndFloorsTakeTheLightsOfTheirCell) {
    // All frames are solid and the four of each wall sprite are alike, so a difference in
    // brightness comes from the lights and the side code, not from the picture or the frame
    // number.
    const std::vector<uint8_t> mask = Solid(12, 20, 40);
    const std::vector<uint8_t> paper = Solid(12, 20, 128);
    const std::vector<uint8_t> tile = Solid(32, 16, 40);
    const std::string path = WriteFile(
        folder_, "lit.iff",
        {{kSpriteResType, 1, Sprite(kSpriteVersionPalette, -1, {mask, mask, mask, mask})},
         {kSpriteResType, 2, Sprite(kSpriteVersionPalette, -1, {paper, paper, paper, paper})},
         {kSpriteResType, static_cast<int16_t>(FloorTileMaskSpriteId(1)), Sprite(kSpriteVersionPalette, -1, {tile})},
         {kSpriteResType, static_cast<int16_t>(FloorSpriteId(1, 3)), Sprite(kSpriteVersionPalette, -1, {tile})}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    ASSERT_TRUE(ShadingTableManager::Get().IsBuilt());
    TileLightCell dark;
    TileLightCell lamp;
    lamp.AddLight(-1, 0);
    // Draws once on cleared buffers and adds up red, green and blue over the cells that changed.
    // Each run gets a new context, so the run with the lamp and the one without differ in the cell
    // alone. The shade of 0.3 leaves room for a light to brighten the result.
    auto brightness = [&](const std::function<void(ViewDrawContext&, const TileLightCell&)>& draw,
                          const TileLightCell& cell) {
        colour_.assign(colour_.size(), kBackground);
        depth_.assign(depth_.size(), kEmptyDepth);
        ViewDrawContext context = Context();
        context.shade = 0.3f;
        draw(context, cell);
        int64_t sum = 0;
        for (const uint16_t p : colour_) {
            if (p != kBackground) {
                // The 16-bit cell is widened to 8 bits for each channel before adding, since in
                // packed form a step in red would weigh far more than one in blue.
                const uint32_t rgb = ConvertPixelToRGB(p, kPixelFormat565);
                sum += (rgb >> 16) + (rgb >> 8 & 0xFF) + (rgb & 0xFF);
            }
        }
        return sum;
    };
    struct Case {
        const char* name;
        std::function<void(ViewDrawContext&, const TileLightCell&)> draw;
        bool lit;
    };
    const Case cases[] = {
        {"wall side 1",
         [&](ViewDrawContext& c, const TileLightCell& cell) {
             set.DrawLitWallSprite(1, 2, 0, 30, 20, 0, c, 0, 1, cell);
         },
         true},
        {"wall side 16",
         [&](ViewDrawContext& c, const TileLightCell& cell) {
             set.DrawLitWallSprite(1, 2, 2, 30, 20, 0, c, 0, 16, cell);
         },
         false},
        {"floor",
         [&](ViewDrawContext& c, const TileLightCell& cell) {
             // The call names the floor sprite and not its mask. The mask is in the file under the
             // id that FloorTileMaskSpriteId gives for the same first argument, so changing that
             // argument means changing both.
             set.DrawLitFloorTile(CTilePt(20, 20, 1), static_cast<int16_t>(FloorSpriteId(1, 3)), 0, 30, 20, 0, c, cell);
         },
         true},
    };
    for (const Case& c : cases) {
        const int64_t without = brightness(c.draw, dark);
        const int64_t with = brightness(c.draw, lamp);
        // Without this check a face that was never drawn would pass as unlit, with both sums 0.
        // For side 16 the next two checks together demand equality: not brighter, and not darker
        // either.
        EXPECT_GT(without, 0) << c.name;
        EXPECT_EQ(with > without, c.lit) << c.name;
        EXPECT_GE(with, without) << c.name;
    }
}

}  // namespace

namespace {

// A floor tile cut at the top by the clip has, on the rows that show, the depths it has uncut: its rows
// step down from the tile's top row, not from the first row drawn.
TEST_F(SpriteSetTest, FloorTilesCutAtTheTopKeepTheirDepths) {
    const std::vector<uint8_t> tile = Solid(32, 16, 40);
    const std::string path = WriteFile(
        folder_, "floor.iff",
        {{kSpriteResType, static_cast<int16_t>(FloorTileMaskSpriteId(1)), Sprite(kSpriteVersionPalette, -1, {tile})},
         {kSpriteResType, static_cast<int16_t>(FloorSpriteId(1, 2)), Sprite(kSpriteVersionPalette, -1, {tile})}});
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    SpriteSet set(name, true);
    std::vector<uint16_t> depths[2];
    // The tile covers rows 20 to 35. The first pass shows all of it and the second hides rows 20
    // to 27, so the depths of rows 28 to 35 can be compared between the two. Depths counted from
    // the first row drawn would be eight rows off in the second pass.
    for (const int16_t clipTop : {0, 28}) {
        depth_.assign(depth_.size(), kEmptyDepth);
        GetSpriteBlitTarget().clip.top = clipTop;
        ViewDrawContext context = Context();
        set.DrawLitFloorTile(CTilePt(20, 20, 1), static_cast<int16_t>(FloorSpriteId(1, 2)), 0, 40, 20, 0, context,
                             TileLightCell{});
        depths[clipTop == 0 ? 0 : 1] = depth_;
    }
    int32_t compared = 0;
    for (int32_t y = 28; y < 36; ++y) {
        for (int32_t x = 40; x < 72; ++x) {
            const size_t at = static_cast<size_t>(y * kWidth + x);
            EXPECT_EQ(depths[1][at], depths[0][at]) << x << "," << y;
            compared += depths[1][at] != kEmptyDepth ? 1 : 0;
        }
    }
    // Guards against an empty comparison: two untouched buffers would match everywhere. All 8
    // visible rows of 32 columns must hold a written depth, 256 cells in all.
    EXPECT_EQ(compared, 8 * 32);
}

}  // namespace
