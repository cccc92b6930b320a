// The pixel converters, the light-scale table and ramps, the palettes' colour tables and shading, the
// palette files and 'PALT' data (read within the bytes they have), the palette list's references and
// the shade remap. Expected values come from the formats' masks and the formulas, computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/timing/FrameClock.h"
#include "view/lighting/LightTweaks.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"
#include "view/palette/PaletteList.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The masks of the game's formats 1-4, as the display describes them.
constexpr uint32_t kMasks[5][3] = {
    {0, 0, 0}, {0x7C00, 0x03E0, 0x001F}, {0xF800, 0x07E0, 0x001F}, {0xF800, 0x07C0, 0x003F}, {0xFC00, 0x03E0, 0x001F}};

// A component into a mask's field: its top bits, as many as the mask has.
uint32_t Into(uint32_t mask, uint32_t component) {
    // For mask 0x07E0, six bits starting at bit 5, 0xFF becomes 63 and then 0x07E0. The low bits
    // are cut off, not rounded.
    return (component >> (8 - std::popcount(mask))) << std::countr_zero(mask);
}

// The reverse of Into, with the lost low bits left at zero: 0x07E0 under mask 0x07E0 gives 63 <<
// 2, which is 0xFC and not 0xFF.
uint32_t OutOf(uint32_t mask, uint32_t pixel) {
    return ((pixel & mask) >> std::countr_zero(mask)) << (8 - std::popcount(mask));
}

// Only formats 1 to 4 may be passed. Row 0 of kMasks holds empty masks, for which Into would shift
// by 32 bits, which is undefined.
uint16_t Pixel(int32_t format, uint32_t rgb) {
    const uint32_t* m = kMasks[format];
    return static_cast<uint16_t>(Into(m[0], rgb >> 16 & 0xFF) | Into(m[1], rgb >> 8 & 0xFF) | Into(m[2], rgb & 0xFF));
}

// The game world as the colour tables see it, for one test.
class InstalledFormat : public GameColors {
public:
    // The object registers its own address, so the colour code can reach it only while it lives.
    // Keep one alive at a time, because the destructor installs null and not whatever was there
    // before.
    explicit InstalledFormat(int32_t format) : mFormat(format) { SetGameColors(this); }
    ~InstalledFormat() override {
        SetGameColors(nullptr);
        // Tests change tweaks such as kMinDark freely; putting the defaults back here keeps those
        // values from reaching the next test or the next format in a loop.
        LightTweaks::Get().RestoreDefaults();
    }
    int32_t GetPixelFormat() const override { return mFormat; }
    PalWrap* GetDefaultPalette() const override { return nullptr; }

private:
    int32_t mFormat;
};

// Checks the converters against Into and OutOf, which work from the masks alone, first with the
// format passed in and then with the installed one.
TEST(ColorTables, ConvertersFollowTheFormatMasksOverAllValues) {
    for (int32_t format = 1; format <= 4; ++format) {
        const PixelFormatMasks masks = GetPixelFormatMasks(format);
        EXPECT_EQ((std::vector<uint32_t>{masks.red, masks.green, masks.blue}),
                  (std::vector<uint32_t>(kMasks[format], kMasks[format] + 3)));
        // The counter is 32 bits wide because a 16-bit one would wrap at 0xFFFF and the loop would
        // not end.
        for (uint32_t pixel = 0; pixel <= 0xFFFF; ++pixel) {
            const uint32_t* m = kMasks[format];
            const uint32_t expected = OutOf(m[0], pixel) << 16 | OutOf(m[1], pixel) << 8 | OutOf(m[2], pixel);
            ASSERT_EQ(ConvertPixelToRGB(static_cast<uint16_t>(pixel), format), expected) << format << " " << pixel;
        }
        // One channel at a time, so that a bit spilling into a neighbouring field shows up as a
        // wrong pixel.
        for (uint32_t v = 0; v < 256; ++v) {
            ASSERT_EQ(ConvertRGBToPixel(v << 16, format), Into(kMasks[format][0], v)) << format << " red " << v;
            ASSERT_EQ(ConvertRGBToPixel(v << 8, format), Into(kMasks[format][1], v)) << format << " green " << v;
            ASSERT_EQ(ConvertRGBToPixel(v, format), Into(kMasks[format][2], v)) << format << " blue " << v;
        }
        // The step moves red by 1, green by 3 and blue by 5, plus carries, which gives 254 mixed
        // colours across the whole range.
        for (uint32_t rgb = 0; rgb <= 0xFFFFFF; rgb += 0x010305) {
            ASSERT_EQ(ConvertRGBToPixel(rgb, format), Pixel(format, rgb)) << format << " " << rgb;
        }
        // The overloads without a format argument ask the installed GameColors. This object dies
        // at the end of each round, so no format is installed once the loop is over.
        const InstalledFormat installed(format);
        EXPECT_EQ(ConvertRGBToPixel(0x123456), Pixel(format, 0x123456));
        const uint32_t* m = kMasks[format];
        EXPECT_EQ(ConvertPixelToRGB(0xA5C3),
                  OutOf(m[0], 0xA5C3) << 16 | OutOf(m[1], 0xA5C3) << 8 | OutOf(m[2], 0xA5C3));
    }
    // Formats on either side of 1 to 4 give pixel 0 even for white.
    EXPECT_EQ(ConvertRGBToPixel(0xFFFFFF, 0), 0);
    EXPECT_EQ(ConvertRGBToPixel(0xFFFFFF, 5), 0);
    EXPECT_EQ(ConvertPixelToRGB(0xFFFF), 0u) << "no format installed";

    const struct {
        uint32_t rgb;
        uint16_t pixels[4];
    } known[] = {{0xFF0000, {0x7C00, 0xF800, 0xF800, 0xFC00}},
                 {0x00FF00, {0x3E0, 0x7E0, 0x7C0, 0x3E0}},
                 {0x0000FF, {0x1F, 0x1F, 0x3F, 0x1F}}};
    for (const auto& k : known) {
        for (int32_t format = 1; format <= 4; ++format) {
            EXPECT_EQ(ConvertRGBToPixel(k.rgb, format), k.pixels[format - 1]) << k.rgb << " " << format;
        }
    }
    // In format 3 green has five bits: 0x7C0 is field value 31, and 31 << 3 is 0xF8.
    EXPECT_EQ(ConvertPixelToRGB(0x7C0, 3), 0x00F800u);
    EXPECT_EQ(ConvertPixelToRGB(0xFC00, 4), 0xFC0000u);
}

// Rebuilds the tables for each format and darkness floor and compares every entry with the
// formula. The tweak has to be set before BuildLightingTables, since the tables are computed
// there.
TEST(ColorTables, LightScaleAndRampsFollowMinDarkAndTheFormat) {
    for (int32_t format = 1; format <= 4; ++format) {
        const InstalledFormat installed(format);
        for (float minDark : {0.33f, 0.0f, 0.5f}) {
            LightTweaks::Get().SetValue(kMinDark, minDark);
            BuildLightingTables();
            const LightingTables& tables = GetLightingTables();
            // With kMinDark 0.33 the floor is about 84.65, so levels 0 to 84 all scale alike and
            // level 85 is the first to use its own value.
            const double darkest = minDark * 255.0 + 0.5;
            for (int32_t level = 0; level < 256; ++level) {
                for (int32_t c = 0; c < 256; ++c) {
                    const int32_t expected = static_cast<int32_t>(std::max<double>(level, darkest) / 255.0 * c + 0.5);
                    ASSERT_EQ(tables.scale[level][c], expected) << minDark << " " << level << " " << c;
                }
            }
        }
        // The ramps depend on the format alone, so they are checked once per format, after the
        // last darkness value.
        const LightingTables& tables = GetLightingTables();
        for (uint32_t i = 0; i < 256; ++i) {
            ASSERT_EQ(tables.red[i], Into(kMasks[format][0], i)) << format << " " << i;
            ASSERT_EQ(tables.green[i], Into(kMasks[format][1], i)) << format << " " << i;
            ASSERT_EQ(tables.blue[i], Into(kMasks[format][2], i)) << format << " " << i;
        }
        // Seeding with the format keeps the random colours the same from run to run, so a failure
        // can be repeated.
        std::mt19937 random(static_cast<uint32_t>(format));
        for (int32_t n = 0; n < 2000; ++n) {
            const uint32_t rgb = random() & 0xFFFFFF;
            const uint8_t level = static_cast<uint8_t>(random());
            const uint8_t* scale = tables.scale[level];
            // Each channel is scaled at its full 8 bits and only then cut down to the pixel's
            // field. Cutting first would lose low bits that can change the result.
            const uint32_t lit = static_cast<uint32_t>(scale[rgb >> 16]) << 16 |
                                 static_cast<uint32_t>(scale[rgb >> 8 & 0xFF]) << 8 | scale[rgb & 0xFF];
            ASSERT_EQ(LightColour(rgb, level), Pixel(format, lit)) << rgb << " at " << int{level};
        }
    }
    // The loop's last object has restored the defaults by now, so this build uses the default
    // kMinDark. Level 0 on 255 gives 84.65 + 0.5, cut to 85, while level 200 lies above the floor
    // and keeps 200.
    const InstalledFormat installed(2);
    BuildLightingTables();
    EXPECT_EQ(GetLightingTables().scale[0][255], 85) << "kMinDark 0.33";
    EXPECT_EQ(GetLightingTables().scale[200][255], 200);
    // A floor of 1.5 works out at 383, which would not fit the byte entries without a limit.
    LightTweaks::Get().SetValue(kMinDark, 1.5f);
    BuildLightingTables();
    EXPECT_EQ(GetLightingTables().scale[0][255], 255) << "held to a byte";
}

// Lightness is multiplied by the scale, then moved by the offset, and held between black and
// white. Scale 1 with offset 0 must give saturated colours back exactly. White at 0.4 is 0.4 * 255
// = 102, or 0x66.
TEST(ColorTables, AdjustLuminanceMovesLightnessAndKeepsHue) {
    const struct {
        uint32_t rgb;
        float scale;
        float offset;
        uint32_t expected;
    } cases[] = {
        {0x808080, 1.0f, 0.09f, 0x979797},  // Y 0.502 + 0.09 = 0.592
        {0xFFFFFF, 1.0f, 0.09f, 0xFFFFFF},  // held at white
        {0xFFFFFF, 0.4f, 0.0f, 0x666666},  {0x000000, 1.0f, -0.2f, 0x000000},
        {0xFF0000, 1.0f, 0.0f, 0xFF0000},  {0x204060, 1.0f, 0.0f, 0x204060},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdjustLuminance(c.rgb, c.scale, c.offset), c.expected) << std::hex << c.rgb;
    }
}

// Entry i of a palette of distinct colours.
PaletteEntry Colour(int32_t i) {
    // Red alone makes the entries distinct, while blue wraps at 256: entry 100 is (100, 155, 188),
    // as 700 - 512 is 188.
    return PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 0};
}

// Follows one palette through its plain, highlight and shaded tables, and shows when each is
// recomputed. The steps depend on one another: later checks rely on the brightness last asked for
// and on colours replaced without a rebuild.
TEST(Palette, ColourTablesAndShadedTablesFollowTheFormatAndTheTweaks) {
    const InstalledFormat installed(kPixelFormat565);
    BuildLightingTables();
    PaletteEntry entries[Palette::kEntryCount];
    for (int32_t i = 0; i < Palette::kEntryCount; ++i) {
        entries[i] = Colour(i);
    }
    // A mid grey gives known results below: the highlight lifts it to 0x979797, as in the
    // AdjustLuminance case with offset 0.09.
    entries[7] = PaletteEntry{0x80, 0x80, 0x80, 0};
    PalWrap palette;
    EXPECT_FLOAT_EQ(palette.GetBrightness(), 0.3f);
    palette.SetFromRGBA(entries, false);
    palette.BuildColorTables();
    for (int32_t i = 0; i < Palette::kEntryCount; ++i) {
        const PaletteEntry& e = entries[i];
        ASSERT_EQ(palette.GetPlainTable()[i],
                  Pixel(kPixelFormat565, static_cast<uint32_t>(e.red << 16 | e.green << 8 | e.blue)));
    }
    EXPECT_EQ(palette.GetHighlightTable()[7], Pixel(kPixelFormat565, 0x979797));

    // Full brightness hands back the plain table itself, not a copy, so the pointers are equal.
    EXPECT_EQ(palette.GetShadedTable(1.0f), palette.GetPlainTable());
    // Brightness 0.5 corresponds to light level 128. The result is the palette's own brightness
    // table, so treat the pointer as valid only until the next shaded request.
    const uint16_t* half = palette.GetShadedTable(0.5f);
    EXPECT_EQ(half, palette.GetBrightnessTable());
    EXPECT_EQ(half[7], LightColour(0x808080, 128));
    // The same brightness again uses the table as it is, even for colours changed since.
    PaletteEntry white[Palette::kEntryCount];
    for (PaletteEntry& e : white) {
        e = PaletteEntry{255, 255, 255, 0};
    }
    // This replaces the colours but leaves the built tables as they were, which the next checks
    // rely on.
    palette.SetFromRGBA(white, false);
    EXPECT_EQ(palette.GetShadedTable(0.5f)[7], LightColour(0x808080, 128));
    // A new brightness reads the new colours. Level 64 is below the default floor, so white comes
    // out at 85 per channel before it is packed.
    EXPECT_EQ(palette.GetShadedTable(0.25f)[7], LightColour(0xFFFFFF, 64));
    // 1.5 * 255 is about 383, which cut to a byte would be 127, so the level has to be limited to
    // 255 first.
    EXPECT_EQ(palette.GetShadedTable(1.5f)[7], LightColour(0xFFFFFF, 255)) << "not wrapped round to dark";

    // A tweak changed after the tables were built rebuilds all of them at the next shaded request.
    gFrameClock.Update(gFrameClock.GetLastRaw() + 16);
    LightTweaks::Get().SetValue(kHiliteOffset, 0.0f);
    // Entry 7 still shows the old grey: neither the new colours nor the tweak has touched the
    // plain table so far.
    EXPECT_EQ(palette.GetPlainTable()[7], Pixel(kPixelFormat565, 0x808080)) << "not yet";
    // Called for its side effect only; the shaded request is what notices the changed tweak.
    palette.GetShadedTable(0.25f);
    EXPECT_EQ(palette.GetPlainTable()[7], Pixel(kPixelFormat565, 0xFFFFFF));
    EXPECT_EQ(palette.GetHighlightTable()[7], Pixel(kPixelFormat565, 0xFFFFFF));
    EXPECT_EQ(palette.GetStamp(), gFrameClock.GetTime());
}

TEST(Palette, ReservedNearestColourNeverTakesASystemEntry) {
    PaletteEntry entries[Palette::kEntryCount];
    for (int32_t i = 0; i < Palette::kEntryCount; ++i) {
        entries[i] = Colour(i);
    }
    Palette palette;
    palette.SetFromRGBA(entries, true);
    std::mt19937 random(7);
    for (int32_t n = 0; n < 500; ++n) {
        // The first 20 rounds ask for the colours given to entries 0 to 9 and 246 to 255, the two
        // ends of the table where reserved entries lie. The other 480 pick entries at random.
        const int32_t i = n < 20 ? (n < 10 ? n : 236 + n) : static_cast<int32_t>(random() % 256);
        const PaletteEntry& e = entries[i];
        const uint8_t found = palette.FindNearestColor(e.red, e.green, e.blue);
        ASSERT_GE(found, Palette::kSystemColorCount) << i;
        ASSERT_LT(found, Palette::kEntryCount - Palette::kSystemColorCount) << i;
    }
}

// Lowest byte first, as BMP files store their numbers: 54 becomes the bytes 54, 0, 0, 0.
void Put32(Bytes& out, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// An 8-bit BMP header saying `used` colours, followed by `present` colour quads (blue, green, red, 0) of
// Colour(i).
Bytes BMP(uint32_t used, int32_t present) {
    Bytes file = {'B', 'M'};
    Put32(file, 0);
    Put32(file, 0);
    // 54 is the 14-byte file header plus the 40-byte info header, so the colour quads start at
    // that offset. No pixel data follows them.
    Put32(file, 54);
    for (uint32_t value : {40u, 4u, 4u}) {
        Put32(file, value);
    }
    // One plane and 8 bits per pixel, each a 16-bit field.
    file.insert(file.end(), {1, 0, 8, 0});
    // Uncompressed, 16 bytes of image for 4 by 4 pixels, no resolution, then the colour count. A
    // count of 0 stands for all 256 colours at this depth.
    for (uint32_t value : {0u, 16u, 0u, 0u, used, 0u}) {
        Put32(file, value);
    }
    for (int32_t i = 0; i < present; ++i) {
        const PaletteEntry c = Colour(i);
        file.insert(file.end(), {c.blue, c.green, c.red, 0});
    }
    return file;
}

// Bare red, green, blue triples with no header. The data starts 0, 255, 0, so it cannot be taken
// for a file that begins with 'BM'.
Bytes Raw(int32_t colours) {
    Bytes file;
    for (int32_t i = 0; i < colours; ++i) {
        const PaletteEntry c = Colour(i);
        file.insert(file.end(), {c.red, c.green, c.blue});
    }
    return file;
}

// Colour(i) for the first `count` entries, black after.
void ExpectColours(const Palette& palette, int32_t count, const char* what) {
    // An ASSERT in a helper leaves only the helper, so the calling test goes on to its next check.
    // Packed colours are 0xRRGGBB: entry 1 is (1, 254, 7), or 0x01FE07.
    for (int32_t i = 0; i < Palette::kEntryCount; ++i) {
        const PaletteEntry c = i < count ? Colour(i) : PaletteEntry{0, 0, 0, 0};
        ASSERT_EQ(palette.GetPackedColor(i), static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue))
            << what << ", entry " << i;
    }
}

// Covers whole, short and overstated files. A failed load still keeps the colours that were
// present, up to 256, and leaves the rest black, so the result and the entries are checked
// separately.
TEST(Palette, PaletteFilesAreReadWithinTheColoursTheyHold) {
    TempFolder folder;
    const struct {
        const char* what;
        Bytes file;
        bool ok;
        int32_t colours;
        const char* reason;
    } cases[] = {
        {"an 8-bit BMP of 16 colours", BMP(16, 16), true, 16, ""},
        {"an 8-bit BMP of every colour", BMP(0, 256), true, 256, ""},
        {"a BMP saying 300 colours", BMP(300, 300), false, 256, "its BMP header says 300 colours, more than 256"},
        {"a BMP cut after 5 of its 16 colours", BMP(16, 5), false, 5,
         "its BMP header says 16 colours but the file holds 5"},
        {"768 raw bytes", Raw(256), true, 256, ""},
        {"raw bytes of 10 colours", Raw(10), false, 10, "holds 10 of 256 colours"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("RORADEZU");
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the palette opens it. Truncating matters because the cases share one path
        // and differ in length.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
        Palette palette;
        std::string error;
        EXPECT_EQ(palette.SetFromBMPData(path.c_str(), false, &error), c.ok) << c.what;
        ExpectColours(palette, c.colours, c.what);
        // The error text stays empty on success.
        EXPECT_EQ(error, c.ok ? "" : "palette file \"" + path + "\" " + c.reason) << c.what;
    }
    Palette missing;
    std::string error;
    const std::string path = folder.File("none");
    // With nothing to read, the palette keeps its initial black in each entry.
    EXPECT_FALSE(missing.SetFromBMPData(path.c_str(), true, &error));
    EXPECT_EQ(error, "palette file \"" + path + "\" cannot be read");
    ExpectColours(missing, 0, "a missing file");
}

// A 16-byte header, zero but for the count at byte 4, then three bytes per colour. The count and
// the number of colours present are separate, so that a header can claim more than the data holds.
Bytes PALT(int32_t count, int32_t present) {
    Bytes data(16, 0);
    std::memcpy(data.data() + 4, &count, sizeof(count));
    const Bytes colours = Raw(present);
    data.insert(data.end(), colours.begin(), colours.end());
    return data;
}

// The count is checked against both 256 and the bytes that follow the header. Where it is too
// large, the colours that fit are still read: a count of 20 with 12 bytes of colour gives 4.
TEST(Palette, PALTDataIsReadWithinTheColoursItHolds) {
    const InstalledFormat installed(kPixelFormat555);
    const struct {
        const char* what;
        Bytes data;
        bool ok;
        int32_t colours;
        const char* error;
    } cases[] = {
        {"three colours", PALT(3, 3), true, 3, ""},
        {"a count past the colours present", PALT(1000, 2), false, 2, "'PALT' data: a count of 1000 colours"},
        {"a count past the bytes", PALT(20, 4), false, 4, "'PALT' data: a count of 20 colours but room for 4"},
        {"a count of 300 colours", PALT(300, 300), false, 256, "'PALT' data: a count of 300 colours"},
        {"a negative count", PALT(-1, 3), false, 0, "'PALT' data: a count of -1 colours"},
        {"a header cut short", Bytes(12, 0), false, 0, "'PALT' data: 12 bytes, shorter than the 16-byte header"},
    };
    for (const auto& c : cases) {
        // A heap block of exactly the data's size, so that a sanitizer can catch a read even one
        // byte past the end.
        const std::unique_ptr<uint8_t[]> exact(new uint8_t[c.data.size()]);
        std::copy(c.data.begin(), c.data.end(), exact.get());
        PalWrap palette;
        std::string error;
        EXPECT_EQ(palette.SetFromPALT(exact.get(), c.data.size(), &error), c.ok) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        ExpectColours(palette, c.colours, c.what);
        EXPECT_FALSE(palette.ReservesSystemColors());
        // No BuildColorTables call comes before this, so SetFromPALT must have filled the plain
        // table itself. Entry 1 is black, pixel 0, when fewer than two colours were read.
        EXPECT_EQ(palette.GetPlainTable()[1], c.colours > 1 ? Pixel(kPixelFormat555, palette.GetPackedColor(1)) : 0)
            << c.what;
    }
}

// Follows the counts through adding, finding, copying and destruction. A new palette belongs to
// nobody until something takes a reference, and it is destroyed when the last one goes.
TEST(PaletteList, HoldsOneReferencePerPaletteListed) {
    auto* first = new PalWrap();
    auto* second = new PalWrap();
    first->AddRef();  // the test's own, so that the palette outlives the list
    {
        PaletteList list;
        EXPECT_TRUE(list.Add(first, 128));
        // The list holds the only reference to second, which therefore dies with the list.
        // Negative ids are allowed.
        EXPECT_TRUE(list.Add(second, -5));
        EXPECT_FALSE(list.Add(nullptr, 3));
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(first->GetReferenceCount(), 2);
        // Find adds a reference for the caller, so each palette found needs a matching Release.
        PalWrap* found = list.Find(-5);
        EXPECT_EQ(found, second);
        EXPECT_EQ(second->GetReferenceCount(), 2);
        found->Release();
        EXPECT_EQ(list.Find(7), nullptr);

        // From 2, held takes first to 3 and copy to 4. Assigning the second palette to copy brings
        // first back to 3 and raises second to 2, and the self-assignment must change neither.
        const PaletteRef held(1, first);
        PaletteRef copy = held;
        copy = PaletteRef(2, second);
        copy = copy;
        EXPECT_EQ(first->GetReferenceCount(), 3);
        EXPECT_EQ(second->GetReferenceCount(), 2);
        EXPECT_EQ(PaletteRef().GetId(), PaletteRef::kNoId);

        // Two palettes are already listed, so ids from 2 up to the limit fill the list exactly.
        for (int32_t id = 2; id < PaletteList::kMaxPalettes; ++id) {
            ASSERT_TRUE(list.Add(first, id));
        }
        EXPECT_FALSE(list.Add(first, 9999)) << "a full list";
        // The list holds first kMaxPalettes - 1 times, since one place belongs to second. The
        // other 2 references are the test's own and held.
        EXPECT_EQ(first->GetReferenceCount(), 2 + PaletteList::kMaxPalettes - 1);
    }
    EXPECT_EQ(first->GetReferenceCount(), 1) << "the list and the refs released theirs; `second` is gone";
    // Drops the test's own reference, the last one, so first must not be used after this.
    first->Release();
}

// In a grey palette index and lightness rise together, so the expected index follows directly from
// the scale and offset.
TEST(ColorTables, ShadeRemapFindsTheNearestLightness) {
    PaletteEntry greys[Palette::kEntryCount];
    for (int32_t i = 0; i < Palette::kEntryCount; ++i) {
        greys[i] = PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    }
    Palette palette;
    palette.SetFromRGBA(greys, false);
    uint8_t same[256];
    BuildShadeRemap(palette, 1.0f, 0.0f, same);
    uint8_t half[256];
    BuildShadeRemap(palette, 0.5f, 0.0f, half);
    uint8_t black[256];
    // An offset of -1 takes away the full range of lightness, so even white maps to the black
    // entry.
    BuildShadeRemap(palette, 1.0f, -1.0f, black);
    for (int32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(same[i], i);
        // Halving can only darken, and in this palette a darker grey has a lower index.
        EXPECT_LE(half[i], i);
        EXPECT_EQ(black[i], 0);
    }
    // Lightness 100 halved is 50: grey 47 (L* 50.02) is the nearest.
    EXPECT_EQ(half[255], 47);
}

}  // namespace
