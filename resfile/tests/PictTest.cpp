// QuickDraw pictures: PackBits, the swap and the decoder, checked against ImageMagick's pictures and
// its own reading of them, and against pictures of our encoder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/swap/ResTypeTable.h"
#include "resfile/tests/TestPalette.h"
#include "resfile/tests/ToolboxCanvas.h"
#include "resfile/toolbox/MacPicture.h"
#include "resfile/toolbox/OffscreenBitmap.h"
#include "resfile/toolbox/PictDecoder.h"
#include "resfile/toolbox/PictEncoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char kConvert[] = "/usr/bin/convert";
// A picture file starts with a header of its own that resources do not have.
constexpr size_t kPictFileHeader = 512;

// A file that cannot be opened gives no bytes, which the callers' size checks catch.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fatal check leaves only this function, not the test that called it, so callers still check
// the size of what the command should have written.
void RunCommand(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

MacHandle* HandleOf(const Bytes& bytes) {
    MacHandle* h = NewHandle(static_cast<int32_t>(bytes.size()));
    // An empty vector may give a null pointer, which memcpy must not get even for no bytes.
    if (!bytes.empty())
        std::memcpy(HLock(h), bytes.data(), bytes.size());
    return h;
}

// A picture as a resource file would hand it out: swapped once.
MacHandle* LoadedPicture(const Bytes& stored) {
    MacHandle* h = HandleOf(stored);
    // The swap works on the handle's copy, so `stored` stays big-endian and tests can still look
    // for opcodes in it.
    SwapPicture(HLock(h), GetHandleSize(h));
    return h;
}

using Rgb = std::tuple<uint8_t, uint8_t, uint8_t>;

// A palette of exactly the colours of an RGB image (at most 256).
TestPalette PaletteOf(const Bytes& rgb) {
    std::map<Rgb, int> seen;
    std::vector<ToolboxColor> colors;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        // emplace tells whether the colour is new, so each colour enters the palette once, in
        // order of its first appearance.
        if (seen.emplace(Rgb{rgb[i], rgb[i + 1], rgb[i + 2]}, 0).second)
            colors.push_back(ToolboxColor{rgb[i], rgb[i + 1], rgb[i + 2]});
    }
    // The decoder writes one byte for each pixel, which cannot name more than 256 colours.
    EXPECT_LE(colors.size(), 256u);
    return TestPalette(colors);
}

// Decodes into an 8-bit buffer of the frame's size and gives its colours as RGB bytes.
Bytes DecodeToRgb(MacHandle* picture, const ToolboxPalette& palette, int width, int height) {
    // The buffer has no padding, so the width serves both as the row length and as the picture's
    // width in the call below. The palette passed in must also be the active one, since the
    // decoder looks its colours up there and this function only turns the indices back.
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 0);
    EXPECT_TRUE(
        DecodePictBits(HLock(picture), GetHandleSize(picture), pixels.data(), width, width, height, 0, 0, false));
    Bytes rgb;
    for (uint8_t p : pixels) {
        const ToolboxColor c = palette.GetColor(p);
        rgb.insert(rgb.end(), {c.red, c.green, c.blue});
    }
    return rgb;
}

class ImageMagickPicture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test bodies from running, so a missing tool is reported
        // once instead of as a row of decoding errors.
        ASSERT_TRUE(std::filesystem::exists(kConvert)) << "install Debian's imagemagick (scripts/install-deps.sh)";
    }

    // Writes a picture with ImageMagick, reads it back through ImageMagick as RGB, and decodes it
    // with the palette of those colours.
    void Compare(const std::string& image, const std::string& type, uint16_t opcode, int width, int height) {
        const std::string pict = folder.File("p.pict");
        const std::string rgb = folder.File("p.rgb");
        RunCommand(std::string(kConvert) + " " + image + " +dither " + type + " -alpha off PICT:" + pict);
        // ImageMagick's own reading of the file is the reference, not the image it was made from,
        // so any change made in writing it counts for both sides.
        RunCommand(std::string(kConvert) + " PICT:" + pict + " -depth 8 RGB:" + rgb);
        const Bytes file = ReadFile(pict);
        const Bytes expected = ReadFile(rgb);
        // There must be something behind the file header, or the slice below would start past the
        // end.
        ASSERT_GT(file.size(), kPictFileHeader);
        ASSERT_EQ(expected.size(), static_cast<size_t>(3 * width * height));
        const TestPalette palette = PaletteOf(expected);
        // A palette of just the image's colours lets each pixel match exactly instead of only
        // closely. The scope has to last until the decoding below is done.
        GamePaletteScope scope(&palette);
        const Bytes stored(file.begin() + kPictFileHeader, file.end());
        // Searched before the swap, because the opcode is read as a big-endian value.
        const int32_t at = FindPictBitmapOpcode(stored.data(), static_cast<int32_t>(stored.size()));
        ASSERT_GE(at, 0);
        EXPECT_EQ(ReadBig16(stored.data() + at), opcode);
        MacHandle* picture = LoadedPicture(stored);
        MacPicture owner(picture);
        MacRect frame;
        owner.GetFrame(&frame);
        EXPECT_EQ(frame.right - frame.left, width);
        EXPECT_EQ(frame.bottom - frame.top, height);
        EXPECT_EQ(DecodeToRgb(picture, palette, width, height), expected) << width << " " << type;
        DisposeHandle(picture);
    }

    TempFolder folder;
};

TEST_F(ImageMagickPicture, EightBitPackBitsAcrossTheRowCountThreshold) {
    // Pictures of up to 248 pixels have byte row counts and wider ones have words, so these widths
    // lie on both sides of the change. The image is made upright and then turned, which lets the
    // gradient run along the rows and keeps them from being one long repeat.
    for (int width = 247; width <= 251; ++width) {
        // A horizontal gradient in a dozen colours, with a dot of its own on the second row.
        const std::string image = "-size 6x" + std::to_string(width) + " gradient:red-blue -rotate 90 -fill lime " +
                                  "-draw \"point 3,1\" -colors 12";
        Compare(image, "-type Palette", kPictPackBitsRect, width, 6);
    }
}

TEST_F(ImageMagickPicture, DirectColourAcrossTheRowBytesThreshold) {
    // At four bytes a pixel these rows take 248, 252 and 256 bytes, so the first lies below the
    // change from byte to word row counts and the others above it.
    for (int width = 62; width <= 64; ++width) {
        const std::string image = "-size 5x" + std::to_string(width) + " gradient:orange-navy -rotate 90";
        Compare(image, "-type TrueColor", kPictDirectBitsRect, width, 5);
    }
}

// ImageMagick takes word row counts from 201 pixels on, so it reads pictures of 201 to 248 pixels
// otherwise than QuickDraw wrote them; these widths lie outside that span.
TEST_F(ImageMagickPicture, ImageMagickReadsOurPicturesAsWritten) {
    // 20 pixels give byte row counts, 249 and 300 give words.
    for (int width : {20, 249, 300}) {
        const int height = 3;
        std::vector<uint8_t> pixels;
        // Seven equal pixels at a time, so the rows hold repeats, and a run may go on from one row
        // to the next without being packed across them.
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(static_cast<uint8_t>((i / 7) % 3));
        // Picture colours have 16 bits a part. The comparison takes the high byte, so 0x8080 is
        // expected as 0x80.
        const std::vector<PictColor> colors = {{0xFFFF, 0, 0}, {0, 0x8080, 0}, {0x1010, 0x2020, 0xF0F0}};
        const Bytes stored = EncodePict8(width, height, colors, pixels);
        const std::string pict = folder.File("ours.pict");
        {
            // The block closes the file before the command reads it; otherwise bytes could still
            // be waiting in the stream's buffer.
            std::ofstream out(pict, std::ios::binary);
            const std::string header(kPictFileHeader, '\0');
            out.write(header.data(), static_cast<std::streamsize>(header.size()));
            out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
        }
        RunCommand(std::string(kConvert) + " PICT:" + pict + " -depth 8 RGB:" + folder.File("ours.rgb"));
        const Bytes rgb = ReadFile(folder.File("ours.rgb"));
        // Fatal, because the loop below indexes three bytes for each pixel.
        ASSERT_EQ(rgb.size(), static_cast<size_t>(3 * width * height)) << width;
        for (int i = 0; i < width * height; ++i) {
            const PictColor& c = colors[pixels[static_cast<size_t>(i)]];
            EXPECT_EQ(Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]), Rgb(c.red >> 8, c.green >> 8, c.blue >> 8))
                << width << " pixel " << i;
        }
    }
}

// The strips of an 8-bit grey TIFF that ImageMagick packed with PackBits, one row each: a strip
// expands to the row's grey values.
TEST_F(ImageMagickPicture, UnpackBitsExpandsAnotherEncodersStrips) {
    const std::string tiff = folder.File("grey.tif");
    RunCommand(std::string(kConvert) +
               " -size 300x1 gradient:black-white -size 300x1 xc:gray50 -size 300x1 pattern:gray50" +
               " -append -depth 8 -type Grayscale -compress RLE -define tiff:rows-per-strip=1 " + tiff);
    RunCommand(std::string(kConvert) + " " + tiff + " -depth 8 GRAY:" + folder.File("grey.raw"));
    const Bytes file = ReadFile(tiff);
    // Three rows of 300 grey values: a gradient, an even grey and a fine pattern, so that the
    // encoder meets different mixes of runs and single bytes.
    const Bytes rows = ReadFile(folder.File("grey.raw"));
    ASSERT_EQ(rows.size(), 900u);
    // "II" marks a little-endian file, which the two readers below take for granted.
    ASSERT_EQ(std::string(file.begin(), file.begin() + 2), "II");
    // Reading with at() throws on an offset outside the file, so an unexpected layout ends the
    // test instead of reading stray memory.
    const auto u16 = [&](size_t at) { return static_cast<uint32_t>(file.at(at) | file.at(at + 1) << 8); };
    const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The strips' offsets (tag 273) and byte counts (tag 279), three of each.
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> counts;
    // The word at 4 gives the place of the directory: a 16-bit count, then 12 bytes for each entry
    // with tag, type, number of values, and the values or their offset.
    const size_t directory = u32(4);
    for (uint32_t i = 0; i < u16(directory); ++i) {
        const size_t entry = directory + 2 + 12 * i;
        const uint32_t tag = u16(entry);
        const uint32_t n = u32(entry + 4);
        const uint32_t type = u16(entry + 2);
        if (tag == 259) {
            EXPECT_EQ(u16(entry + 8), 32773u);  // PackBits
        }
        if (tag != 273 && tag != 279)
            continue;
        // Values that fit into four bytes stand in the entry itself, otherwise it holds their
        // offset. Three 16-bit values (type 3) take 6 bytes and so lie elsewhere.
        const size_t values = n * (type == 3 ? 2 : 4) <= 4 ? entry + 8 : u32(entry + 8);
        for (uint32_t k = 0; k < n; ++k)
            (tag == 273 ? offsets : counts).push_back(type == 3 ? u16(values + 2 * k) : u32(values + 4 * k));
    }
    // Both lists need three entries before the loop below indexes them.
    ASSERT_EQ(offsets.size(), 3u);
    ASSERT_EQ(counts.size(), 3u);
    for (size_t s = 0; s < 3; ++s) {
        const uint8_t* strip = file.data() + offsets[s];
        uint8_t row[300];
        // The result is the number of bytes written, here one full row from one strip.
        EXPECT_EQ(UnpackBits(strip, strip + counts[s], row, 300), 300) << s;
        EXPECT_EQ(Bytes(row, row + 300),
                  Bytes(rows.begin() + 300 * static_cast<long>(s), rows.begin() + 300 * static_cast<long>(s + 1)))
            << "strip " << s;
    }
}

TEST(PackBits, MinusOneTwentyEightRepeatsTheNextByteAHundredAndTwentyNineTimes) {
    // The common rule skips -128; this format's writers use it as the longest repeat.
    const uint8_t data[] = {0x80, 'A', 0x01, 'B', 'C'};
    uint8_t out[140] = {};
    // 0x80 is -128 and repeats 'A' 1 + 128 = 129 times; 0x01 then copies the two bytes 'B' and
    // 'C', which makes 131.
    EXPECT_EQ(UnpackBits(data, data + sizeof data, out, 140), 131);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[128], 'A');
    EXPECT_EQ(out[129], 'B');
    EXPECT_EQ(out[130], 'C');
    // Both ends bound it.
    EXPECT_EQ(UnpackBits(data, data + sizeof data, out, 10), 10);
    // The repeat code is there but not the byte to repeat, so nothing is written.
    EXPECT_EQ(UnpackBits(data, data + 1, out, 140), 0);
    // The code promises six single bytes and two are left; those two are still copied.
    const uint8_t literal[] = {0x05, 'x', 'y'};
    EXPECT_EQ(UnpackBits(literal, literal + sizeof literal, out, 140), 2);
}

TEST(PackBits, OurEncoderRoundTrips) {
    // The row mixes three kinds of data: 200 equal bytes, more than one repeat can hold; 100 bytes
    // that each differ from the next; and 400 in short runs of three.
    std::vector<uint8_t> row;
    for (int i = 0; i < 700; ++i)
        row.push_back(static_cast<uint8_t>(i < 200 ? 9 : i < 300 ? i : (i / 3) % 2));
    const Bytes packed = PackBits(row.data(), static_cast<int32_t>(row.size()));
    std::vector<uint8_t> out(row.size());
    EXPECT_EQ(UnpackBits(packed.data(), packed.data() + packed.size(), out.data(), 700), 700);
    EXPECT_EQ(out, row);
    // Guards against an encoder that round-trips only because it packs nothing.
    EXPECT_LT(packed.size(), row.size());
}

// A small picture of our encoder: `colors` entries, the rows given.
Bytes Stored(int width, int height, int colors, uint8_t (*pixel)(int x, int y)) {
    // Entry i has 0x11 * i as its red, 0xFF less that as its green and 0x08 * i as its blue in the
    // high bytes, so entry 1 is (0x11, 0xEE, 0x08). Larger entries wrap around, and tests that
    // work out the colour in 8 bits wrap in the same way.
    std::vector<PictColor> table;
    for (int i = 0; i < colors; ++i)
        table.push_back(PictColor{static_cast<uint16_t>(i * 0x1100), static_cast<uint16_t>(0xFFFF - i * 0x1100),
                                  static_cast<uint16_t>(i * 0x0800)});
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(pixel(x, y));
    }
    return EncodePict8(width, height, table, pixels);
}

// The place of the bitmap opcode, from which the tests reach the colour table, the rectangles and
// the rows by fixed offsets.
int32_t OpcodeOf(const Bytes& b) {
    return FindPictBitmapOpcode(b.data(), static_cast<int32_t>(b.size()));
}

// Both rows are alike, so their packed lengths must be equal. The first count is read in the
// expected size and used to step to the second; with the wrong size that step would land elsewhere
// and the values would hardly agree.
TEST(Pict, RowCountsAreBytesBelowTwoHundredFortyNinePixelsAndWordsFromThere) {
    const struct {
        int width;
        size_t countBytes;
    } cases[] = {{248, 1}, {249, 2}};
    for (const auto& c : cases) {
        const Bytes stored = Stored(c.width, 2, 2, [](int x, int) { return static_cast<uint8_t>(x % 2); });
        // The rows come after the opcode's fixed part, the two colour entries and the rectangles.
        const int32_t rows = OpcodeOf(stored) + kColorTableEntries + 2 * kColorEntryBytes + kPackedRectsBytes;
        // The first row's count, read in the expected size, covers exactly the first row.
        const size_t count = c.countBytes == 1 ? stored[rows] : ReadBig16(stored.data() + rows);
        const size_t second = rows + c.countBytes + count;
        const size_t next = c.countBytes == 1 ? stored[second] : ReadBig16(stored.data() + second);
        EXPECT_EQ(next, count) << c.width;
        TestPalette palette;
        GamePaletteScope scope(&palette);
        MacHandle* h = LoadedPicture(stored);
        // 0xEE marks pixels the decoder did not write.
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width * 2), 0xEE);
        ASSERT_TRUE(DecodePictBits(HLock(h), GetHandleSize(h), pixels.data(), c.width, c.width, 2, 0, 0, false));
        EXPECT_EQ(pixels[0], palette.FindNearestColor(0x00, 0xFF, 0x00)) << c.width;
        EXPECT_EQ(pixels[1], palette.FindNearestColor(0x11, 0xEE, 0x08)) << c.width;
        // The second row must come out like the first, which it would not if the decoder lost its
        // place after the first count.
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + c.width, pixels.end()),
                  std::vector<uint8_t>(pixels.begin(), pixels.begin() + c.width))
            << c.width;
        DisposeHandle(h);
    }
}

// The palette counts its lookups. 1200 pixels in three colours cost three; the results are kept
// for the next decoding, and only a forced reset pays for them again.
TEST(Pict, EachColourIsLookedUpOnceUntilAResetIsForced) {
    const Bytes stored = Stored(40, 30, 3, [](int x, int y) { return static_cast<uint8_t>((x + y) % 3); });
    TestPalette palette;
    GamePaletteScope scope(&palette);
    MacHandle* h = LoadedPicture(stored);
    std::vector<uint8_t> pixels(40 * 30);
    ASSERT_TRUE(DecodePictBits(HLock(h), GetHandleSize(h), pixels.data(), 40, 40, 30, 0, 0, false));
    EXPECT_EQ(palette.lookups, 3);
    ASSERT_TRUE(DecodePictBits(HLock(h), GetHandleSize(h), pixels.data(), 40, 40, 30, 0, 0, false));
    // The count did not move: the second decoding asked the palette nothing.
    EXPECT_EQ(palette.lookups, 3);
    ASSERT_TRUE(DecodePictBits(HLock(h), GetHandleSize(h), pixels.data(), 40, 40, 30, 0, 0, true));
    EXPECT_EQ(palette.lookups, 6);
    // A picture drawn with the force flag clears it.
    MacPicture picture(h);
    picture.SetFlags(MacPicture::kForceColorReset);
    OffscreenBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromPicture(picture));
    // Three more, because the flag forced a reset just as the last argument did above.
    EXPECT_EQ(palette.lookups, 9);
    // The flag works once, so a later drawing uses the kept results again.
    EXPECT_EQ(picture.GetFlags(), 0);
    EXPECT_EQ(bitmap.GetBaseAddr()[1], pixels[1]);
    DisposeHandle(h);
}

TEST(Pict, TheBitmapOpcodeIsFoundBySearchNotByWalkingTheOpcodes) {
    // An opcode of the comment kind whose data holds a whole second bitmap: the search takes it.
    const Bytes outer = Stored(8, 2, 2, [](int, int) { return uint8_t{0}; });
    // The outer picture uses entry 0 alone and the inner one entry 1 alone, so a single pixel
    // tells which bitmap was decoded.
    const Bytes inner = Stored(8, 2, 2, [](int, int) { return uint8_t{1}; });
    const int32_t at = OpcodeOf(outer);
    const int32_t innerAt = OpcodeOf(inner);
    // Takes the inner picture from its bitmap opcode on and leaves out its last two bytes, the
    // opcode that ends a picture.
    Bytes hidden(inner.begin() + innerAt, inner.end() - 2);
    // Opcodes start at even offsets, so comment data of an odd length gets a filler byte.
    if (hidden.size() % 2 != 0)
        hidden.push_back(0);
    Bytes stored(outer.begin(), outer.begin() + at);
    // The comment's opcode, its kind and the length of its data take six bytes, so the hidden
    // bitmap begins six bytes after the place where the outer one stood.
    const uint8_t comment[] = {
        0x00, 0xA1, 0x00, 0x64, static_cast<uint8_t>(hidden.size() >> 8), static_cast<uint8_t>(hidden.size())};
    stored.insert(stored.end(), comment, comment + sizeof comment);
    stored.insert(stored.end(), hidden.begin(), hidden.end());
    // The outer bitmap follows the comment, where a reader that stepped from opcode to opcode
    // would find it.
    stored.insert(stored.end(), outer.begin() + at, outer.end());
    EXPECT_EQ(OpcodeOf(stored), at + 6);
    TestPalette palette;
    GamePaletteScope scope(&palette);
    MacHandle* h = LoadedPicture(stored);
    uint8_t pixels[16] = {};
    ASSERT_TRUE(DecodePictBits(HLock(h), GetHandleSize(h), pixels, 8, 8, 2, 0, 0, false));
    EXPECT_EQ(pixels[0], palette.FindNearestColor(0x11, 0xEE, 0x08));  // entry 1: the hidden bitmap's
    DisposeHandle(h);
}

TEST(Pict, DrawDecodedPlacesThePicturesPointAtTheDestinationsCorner) {
    // Each column has its own entry, so the colour of a drawn pixel tells which column of the
    // picture it came from.
    const Bytes stored = Stored(30, 4, 30, [](int x, int) { return static_cast<uint8_t>(x); });
    TestPalette palette;
    GamePaletteScope scope(&palette);
    MacHandle* h = LoadedPicture(stored);
    MacPicture picture(h);
    const auto colourOfColumn = [&](int x) {
        const uint8_t i = palette.FindNearestColor(
            static_cast<uint8_t>(x * 0x11), static_cast<uint8_t>(0xFF - x * 0x11), static_cast<uint8_t>(x * 0x08));
        const ToolboxColor c = palette.GetColor(i);
        return RGB(c.red, c.green, c.blue);
    };
    ToolboxCanvas canvas(40, 10);
    // The rectangle is given as top, left, bottom, right: columns 1 to 30 and rows 2 to 5. Its
    // corner shows column 0 and its last pixel column 29.
    picture.DrawDecoded(0, 0, MacRect{2, 1, 6, 31});
    EXPECT_EQ(GetPixel(gPortDC, 1, 2), colourOfColumn(0));
    EXPECT_EQ(GetPixel(gPortDC, 30, 5), colourOfColumn(29));
    // Starting at column 10 leaves 20 columns of the picture, so x = 19 shows the last one and the
    // rest of the rectangle has no picture pixels.
    picture.DrawDecoded(10, 0, MacRect{6, 0, 10, 30});
    EXPECT_EQ(GetPixel(gPortDC, 0, 6), colourOfColumn(10));
    EXPECT_EQ(GetPixel(gPortDC, 19, 6), colourOfColumn(29));
    // Past the picture's right edge the offscreen keeps its erased pixels: entry 0.
    const ToolboxColor zero = palette.GetColor(0);
    EXPECT_EQ(GetPixel(gPortDC, 20, 6), RGB(zero.red, zero.green, zero.blue));
    picture.DrawAt(5, 0);
    EXPECT_EQ(GetPixel(gPortDC, 5, 0), colourOfColumn(0));

    MacPicture empty(static_cast<MacHandle*>(nullptr));
    // Filled with other values first, so that zeros can only come from GetFrame.
    MacRect frame{1, 2, 3, 4};
    empty.GetFrame(&frame);
    EXPECT_EQ(frame.top + frame.left + frame.bottom + frame.right, 0);
    empty.Draw(MacRect{0, 0, 5, 5});  // nothing to draw
    // The picture object still uses this handle, so it is disposed only after the last drawing.
    DisposeHandle(h);
}

TEST(Pict, PixelsBeyondTheColourTableTakeIndexZeroAndWriteNothingOutsideIt) {
    // Two colours, but the rows use bytes up to 200.
    const Bytes stored = Stored(16, 2, 2, [](int x, int) { return static_cast<uint8_t>(x < 8 ? 1 : 200); });
    TestPalette palette;
    GamePaletteScope scope(&palette);
    MacHandle* h = LoadedPicture(stored);
    // The end of the two entries that exist. Bytes of 200 in the rows would reach far behind it if
    // they were used as an index without a check.
    const int32_t tableEnd = OpcodeOf(stored) + kColorTableEntries + 2 * kColorEntryBytes;
    // Copied after the swap and before the decoding, so a difference later can only come from the
    // decoder.
    const Bytes after(HLock(h) + tableEnd, HLock(h) + GetHandleSize(h));
    uint8_t pixels[32];
    ASSERT_TRUE(DecodePictBits(HLock(h), GetHandleSize(h), pixels, 16, 16, 2, 0, 0, false));
    // This pixel holds 200, which has no entry, and takes index 0. Pixel 0 uses entry 1 and must
    // differ from it, which shows that the rows were really decoded.
    EXPECT_EQ(pixels[15], 0);
    EXPECT_NE(pixels[0], 0);
    EXPECT_EQ(Bytes(HLock(h) + tableEnd, HLock(h) + GetHandleSize(h)), after);
    DisposeHandle(h);
}

TEST(Pict, TablesRectanglesAndRowsAreReadOnlyInsideTheData) {
    const Bytes good = Stored(12, 3, 4, [](int x, int y) { return static_cast<uint8_t>((x + y) % 4); });
    const int32_t op = OpcodeOf(good);
    TestPalette palette({{0, 0, 0}, {255, 255, 255}});
    GamePaletteScope scope(&palette);
    uint8_t pixels[12 * 3];

    // A colour table that claims more entries than the picture holds.
    Bytes bigTable = good;
    // Changed before the picture is loaded, while its values are still big-endian, so the swap is
    // the first to meet the false size.
    WriteBig16(bigTable.data() + op + kColorTableSize, 0x7FFF);
    MacHandle* h = LoadedPicture(bigTable);
    EXPECT_FALSE(DecodePictBits(HLock(h), GetHandleSize(h), pixels, 12, 12, 3, 0, 0, false));
    ToolboxCanvas canvas(20, 10);
    MacPicture placeholder(h);
    placeholder.DrawDecoded(0, 0, MacRect{0, 0, 3, 12});  // a framed box in place of the picture
    // The corner of the box is black, which shows that a refused picture still leaves a visible
    // mark.
    EXPECT_EQ(GetPixel(gPortDC, 0, 0), RGB(0, 0, 0));
    DisposeHandle(h);

    // A source rectangle of many more rows than the data holds: the rows there are decoded.
    Bytes tall = good;
    // The source rectangle follows the four colour entries. Its values are top, left, bottom and
    // right at two bytes each, so offset 4 is the bottom.
    const int32_t source = op + kColorTableEntries + 4 * kColorEntryBytes;
    WriteBig16(tall.data() + source + 4, 30000);
    h = LoadedPicture(tall);
    // The buffer has room for 40 rows while the data holds three. Decoding succeeds, and the first
    // pixel of the third row is no longer 0xEE.
    std::vector<uint8_t> big(12 * 40, 0xEE);
    EXPECT_TRUE(DecodePictBits(HLock(h), GetHandleSize(h), big.data(), 12, 12, 40, 0, 0, false));
    EXPECT_NE(big[12 * 2], 0xEE);
    DisposeHandle(h);

    // Every cut of the picture swaps and decodes without reading past its end.
    for (size_t size = 0; size < good.size(); ++size) {
        // The handle is exactly as long as the cut, so a read past the end leaves its data and a
        // sanitizer can report it.
        h = HandleOf(Bytes(good.begin(), good.begin() + static_cast<long>(size)));
        SwapPicture(HLock(h), GetHandleSize(h));
        // The result is not looked at: for a cut picture it matters only that both calls stay
        // inside the data.
        DecodePictBits(HLock(h), GetHandleSize(h), pixels, 12, 12, 3, 0, 0, false);
        DisposeHandle(h);
    }
}

TEST(Pict, TheTypeTableNamesThePictureSwap) {
    bool found = false;
    // A row with type 0 ends the table.
    for (const ResTypeInfo* row = kResTypeTable; row->type != 0; ++row) {
        if (row->type == kPictureResType) {
            EXPECT_EQ(row->swap, &SwapPicture);
            found = true;
        }
    }
    // Without this check the test would pass when the table has no row for pictures at all.
    EXPECT_TRUE(found);
}

TEST(Pict, TheThirtyTwoBitDecoderWritesColoursBehindByteZero) {
    // The fourth pixel is 9, past the three entries of the table.
    const Bytes stored = Stored(4, 1, 3, [](int x, int) { return static_cast<uint8_t>(x < 3 ? x : 9); });
    MacHandle* h = LoadedPicture(stored);
    uint8_t out[16];
    std::memset(out, 0x5A, sizeof out);
    // No palette is set, since this decoder writes the colours themselves. A row is 16 bytes for 4
    // pixels, each one byte that is left alone and then red, green and blue.
    ASSERT_TRUE(DecodePictBits32(HLock(h), GetHandleSize(h), out, 16, 4, 1, 0, 0));
    // The filler is still there: byte 0 of a pixel is not written.
    EXPECT_EQ(out[0], 0x5A);
    EXPECT_EQ(out[4 + 1], 0x11);
    EXPECT_EQ(out[4 + 2], 0xEE);
    // The blue of pixel 2 is 2 * 0x08 = 0x10.
    EXPECT_EQ(out[8 + 3], 0x10);
    EXPECT_EQ(out[12 + 1], 0x00);  // beyond the table: entry 0
    DisposeHandle(h);
}

}  // namespace
