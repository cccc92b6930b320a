/*
 * Drives the readers for BMP, PPM and depth images with fixtures and with files assembled byte by
 * byte in memory. Small writers build the input, a reader turns the stream into a DirectDraw
 * surface, and Pixels or FirstRowIndices copies the surface out for comparison. The fixture owns
 * the DirectDraw object and releases the surfaces registered with Keep before it. Refused input is
 * checked through one helper that wants the error code, part of the reason and a null surface. The
 * last tests cover palette remapping and loading by name along a search path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "XRD/images/ImageFiles.h"
#include "XRD/tests/FileBytes.h"
#include "host/DepthValues.h"
#include "host/testing/TempFolder.h"
#include "resfile/paths/SearchPath.h"

namespace {

// The pieces are joined as string literals, so XRD_TEST_DATA has to be a literal that ends in a
// separator.
const std::string kImages = XRD_TEST_DATA "images/";

// Writes the lowest byte first by shifting, so the files come out the same whatever the byte order
// of the machine running the tests.
void Put32(std::string& out, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((word >> shift) & 0xFF));
    }
}

void Put16(std::string& out, uint16_t half) {
    out.push_back(static_cast<char>(half & 0xFF));
    out.push_back(static_cast<char>(half >> 8));
}

// The headers of a BMP with `palette` entries (given as 0xRRGGBB); the pixels follow.
std::string BmpHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                      const std::vector<uint32_t>& palette) {
    // A file header of 14 bytes and an information header of 40, then 4 bytes for each palette
    // entry. The file size stays 0.
    std::string out = "BM";
    Put32(out, 0);
    Put32(out, 0);
    // Where the pixels begin. With four palette entries this is 54 + 16 = 70.
    Put32(out, 54 + static_cast<uint32_t>(palette.size()) * 4);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    // The cast keeps the bit pattern of a negative number, so a test can ask for a negative
    // height, which in a BMP means rows stored from the top down.
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, compression);
    for (int i = 0; i < 3; ++i) {
        Put32(out, 0);
    }
    // Written from the vector without a limit, which lets a test announce 300 colours, more than
    // an 8-bit pixel can address.
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    // BMP palettes store blue first and pad each entry to four bytes, the reverse of the 0xRRGGBB
    // arguments.
    for (uint32_t rgb : palette) {
        out.push_back(static_cast<char>(rgb & 0xFF));
        out.push_back(static_cast<char>((rgb >> 8) & 0xFF));
        out.push_back(static_cast<char>((rgb >> 16) & 0xFF));
        out.push_back(0);
    }
    return out;
}

// Describes the format alone: no width or height is flagged, since those come from the image being
// read. The masks decide how a colour is packed.
DDSURFACEDESC Template16(DWORD red, DWORD green, DWORD blue) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat = DDPIXELFORMAT{32, DDPF_RGB, 16, red, green, blue};
    return desc;
}

// The masks are zero because a pixel here is a palette index and has no colour bits of its own.
DDSURFACEDESC Template8() {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat = DDPIXELFORMAT{32, DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0};
    return desc;
}

// Two 16-bit formats that differ in the width of green, 6 bits against 5, which also shifts red by
// one place. Code that ignores the masks fails with one of them.
const DDSURFACEDESC k565 = Template16(0xF800, 0x7E0, 0x1F);
const DDSURFACEDESC k555 = Template16(0x7C00, 0x3E0, 0x1F);

// One surface's pixels as 0xRRGGBB (8-bit ones through their palette), or its 16-bit values.
class Pixels {
public:
    // Copies the pixels while the surface is locked and unlocks it before returning, so the object
    // stays valid after the surface is gone. A surface without the palette flag is read as 16 bits
    // per pixel; other depths must not be passed in.
    explicit Pixels(IDirectDrawSurface* surface) {
        DDSURFACEDESC desc;
        EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        width = static_cast<int>(desc.dwWidth);
        height = static_cast<int>(desc.dwHeight);
        indexed = (desc.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8) != 0;
        PALETTEENTRY entries[256];
        if (indexed) {
            IDirectDrawPalette* palette = nullptr;
            // GetPalette adds a reference, which is given back as soon as the entries have been
            // copied.
            EXPECT_EQ(surface->GetPalette(&palette), DD_OK);
            palette->GetEntries(0, 0, 256, entries);
            palette->Release();
        }
        for (int y = 0; y < height; ++y) {
            // Rows are lPitch bytes apart, which may be more than the width needs. Stepping by the
            // width would slant the image on such a surface.
            const auto* row = static_cast<const uint8_t*>(desc.lpSurface) + static_cast<ptrdiff_t>(y) * desc.lPitch;
            for (int x = 0; x < width; ++x) {
                if (indexed) {
                    // Looking up the colour makes the comparison independent of the order in which
                    // a reader filled the palette.
                    const PALETTEENTRY& e = entries[row[x]];
                    values.push_back(static_cast<uint32_t>(e.peRed) << 16 | e.peGreen << 8 | e.peBlue);
                } else {
                    values.push_back(reinterpret_cast<const uint16_t*>(row)[x]);
                }
            }
        }
        surface->Unlock(nullptr);
    }
    int width = 0;
    int height = 0;
    bool indexed = false;
    std::vector<uint32_t> values;
};

// The palette indices of an 8-bit surface's first row.
std::vector<uint8_t> FirstRowIndices(IDirectDrawSurface* surface) {
    // For 8-bit surfaces, where one byte is one pixel. Used where the index itself matters and not
    // just the colour it leads to.
    DDSURFACEDESC desc;
    surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    const auto* row = static_cast<const uint8_t*>(desc.lpSurface);
    std::vector<uint8_t> indices(row, row + desc.dwWidth);
    surface->Unlock(nullptr);
    return indices;
}

// ImageMagick's reading of a fixture: 0xRRGGBB per pixel, rows top-down.
std::vector<uint32_t> Reference(const std::string& name) {
    // A file that cannot be read gives an empty vector, which the size or value comparison in the
    // callers then rejects for any real image.
    const std::string bytes = FileBytes(kImages + name + ".rgb");
    std::vector<uint32_t> out;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        // Each char goes through uint8_t first. Where char is signed, a byte of 0x80 or more would
        // otherwise be sign-extended and fill the higher bits with ones.
        out.push_back(static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16 |
                      static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8 |
                      static_cast<uint8_t>(bytes[i + 2]));
    }
    return out;
}

// Each input is refused with its code and reason, and leaves no surface.
template <typename Read>
void ExpectRefused(const std::vector<Refusal>& cases, Read read) {
    // The callable receives the stream, the place for the surface and the place for the reason,
    // and returns the result. One helper can thus serve all three readers.
    for (const Refusal& c : cases) {
        std::istringstream in(c.bytes);
        // Starts as a non-null address that is not a surface and is not dereferenced. Finding null
        // afterwards proves that the reader cleared the pointer itself, which a null start could
        // not show.
        IDirectDrawSurface* surface = reinterpret_cast<IDirectDrawSurface*>(&surface);
        std::string reason;
        EXPECT_EQ(read(in, &surface, &reason), c.code) << c.what;
        EXPECT_EQ(surface, nullptr) << c.what;
        // Looks for a fragment, so the wording around it may change while the facts, such as sizes
        // and byte counts, stay pinned.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}

class ImageFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK); }
    // Surfaces go before the DirectDraw object that made them.
    void TearDown() override {
        for (IDirectDrawSurface* s : made_) {
            s->Release();
        }
        dd_->Release();
    }
    // Takes over the caller's reference for release in TearDown. Null is passed through
    // unrecorded, so the result of a failed read may be handed in. Registering one surface twice
    // would release it twice.
    IDirectDrawSurface* Keep(IDirectDrawSurface* s) {
        if (s != nullptr) {
            made_.push_back(s);
        }
        return s;
    }
    // The surface is registered here, so callers must not pass it to Keep again. Tests that call
    // the other readers directly have to do that themselves.
    XRDResult Bmp(const std::string& bytes, const DDSURFACEDESC* templ, IDirectDrawSurface** out,
                  std::string* reason = nullptr) {
        std::istringstream in(bytes);
        const XRDResult result = ReadBmpImage(dd_, in, templ, out, reason);
        Keep(*out);
        return result;
    }

    IDirectDraw* dd_ = nullptr;
    std::vector<IDirectDrawSurface*> made_;
};

// A layout is a small number for a set of masks: 1 is 5-5-5, 2 is 5-6-5, 3 is 5-5-6 and 4 is
// 6-5-5, in the order red, green, blue. 0 means that no 16-bit layout fits, as for the 8-8-8
// masks.
TEST_F(ImageFilesTest, LayoutsAndPacking) {
    EXPECT_EQ(PixelLayoutOfMasks(0x7C00, 0x3E0, 0x1F), 1);
    EXPECT_EQ(PixelLayoutOfMasks(0xF800, 0x7E0, 0x1F), 2);
    EXPECT_EQ(PixelLayoutOfMasks(0xF800, 0x7C0, 0x3F), 3);
    EXPECT_EQ(PixelLayoutOfMasks(0xFC00, 0x3E0, 0x1F), 4);
    EXPECT_EQ(PixelLayoutOfMasks(0xFF0000, 0xFF00, 0xFF), 0);
    // Channels are cut down by dropping low bits. 0x80 is 128, so it becomes 16 in 5 bits and 32
    // in 6; 0x40 becomes 8 or 16. In layout 2 the result is 0xF800 + 0x400 + 8 = 0xFC08.
    const uint32_t colour = 0xFF8040;
    EXPECT_EQ(PackRgb(colour, 1), (31 << 10) | (16 << 5) | 8);
    EXPECT_EQ(PackRgb(colour, 2), (31 << 11) | (32 << 5) | 8);
    EXPECT_EQ(PackRgb(colour, 3), (31 << 11) | (16 << 6) | 16);
    EXPECT_EQ(PackRgb(colour, 4), (63 << 10) | (16 << 5) | 8);
}

TEST_F(ImageFilesTest, BmpsMatchImageMagicksReadingIn565And555) {
    const char* names[] = {"rgb24_w1", "rgb24_w2", "rgb24_w3", "rgb24_w4", "rgb24_w5", "indexed8", "rle8", "topdown24"};
    for (const char* name : names) {
        const std::vector<uint32_t> reference = Reference(name);
        for (const DDSURFACEDESC* templ : {&k565, &k555}) {
            // The layout number has to match the template: 2 for 5-6-5, 1 for 5-5-5. The expected
            // pixels are made with PackRgb, so this test leans on the packing checked above.
            const int32_t layout = templ == &k565 ? 2 : 1;
            IDirectDrawSurface* surface = nullptr;
            std::string reason;
            ASSERT_EQ(Bmp(FileBytes(kImages + name + ".bmp"), templ, &surface, &reason), XRD_OK) << name << reason;
            const Pixels pixels(surface);
            // Comes before the loop because the loop indexes both vectors by the reference's
            // length.
            ASSERT_EQ(pixels.values.size(), reference.size()) << name;
            for (size_t i = 0; i < reference.size(); ++i) {
                ASSERT_EQ(pixels.values[i], PackRgb(reference[i], layout)) << name << " pixel " << i;
            }
        }
    }
    // The 24-bit rows carry width & 3 padding bytes: 3 for width 3, none for width 4.
    EXPECT_EQ(FileBytes(kImages + "rgb24_w3.bmp").size(), 54u + 3 * (9 + 3));
    EXPECT_EQ(FileBytes(kImages + "rgb24_w4.bmp").size(), 54u + 3 * 12);
}

// Compares colours, not indices, since a 24-bit image brings no palette and one has to be made
// from its pixels.
TEST_F(ImageFilesTest, BmpsIntoEightBitSurfacesKeepTheirColours) {
    for (const char* name : {"indexed8", "rle8", "rgb24_w5", "topdown24"}) {
        const DDSURFACEDESC templ = Template8();
        IDirectDrawSurface* surface = nullptr;
        ASSERT_EQ(Bmp(FileBytes(kImages + name + ".bmp"), &templ, &surface), XRD_OK) << name;
        const Pixels pixels(surface);
        EXPECT_TRUE(pixels.indexed);
        EXPECT_EQ(pixels.values, Reference(name)) << name;
    }
    // 257 colours cannot be held by a palette of 256.
    std::string bytes = BmpHeader(257, 1, 24, 0, {});
    // Blue holds the low byte of the counter and green the high one, so the last pixel, 256, is
    // green 1 and blue 0 and does not repeat pixel 0. All 257 colours differ.
    for (uint32_t i = 0; i < 257; ++i) {
        bytes += std::string{static_cast<char>(i & 0xFF), static_cast<char>(i >> 8), 0};
    }
    // 257 pixels take 771 bytes, and one more completes the multiple of four. Without it the file
    // could be refused for its length instead of its colours.
    bytes += std::string(1, '\0');
    const DDSURFACEDESC templ = Template8();
    IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(Bmp(bytes, &templ, &surface), XRD_PALETTE_BURST_ERROR);
    EXPECT_EQ(surface, nullptr);
}

// The data is a series of byte pairs. A nonzero first byte repeats the second one that often;
// after a zero, 0 ends the row, 1 ends the image, 2 moves by the next two bytes, and a larger
// number announces that many literal indices, padded to an even length. Pixels that the data skips
// keep index 0.
TEST_F(ImageFilesTest, Rle8IsClippedToTheImageAndFillsRowsBottomUp) {
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    struct Case {
        const char* what;
        std::string data;
        // One hex digit is one pixel: 0x112 stands for the indices 1, 1, 2 from left to right.
        std::vector<uint32_t> rows;  // top row first, palette indices
    };
    // Lengths are passed along with the data because it contains zero bytes, at which a plain C
    // string would stop. In the first case two 1s and one 2 fill the bottom row, the row ends, and
    // three 3s fill the top one. Broken or short data is not an error here: what was decoded
    // before the end is kept.
    const Case cases[] = {
        {"runs, bottom row first", std::string("\x02\x01\x01\x02\x00\x00\x03\x03\x00\x01", 10), {0x333, 0x112}},
        {"a run past the row's end is cut", std::string("\x09\x02\x00\x00\x01\x03\x00\x01", 8), {0x300, 0x222}},
        {"a literal of three (padded), a line end, then a delta right",
         std::string("\x00\x03\x01\x02\x03\x00\x00\x00\x00\x02\x01\x00\x01\x01", 14),
         {0x010, 0x123}},
        {"a delta below the image writes nothing", std::string("\x00\x02\x00\x09\x05\x01\x01\x03", 8), {0x000, 0x000}},
        {"the data ends inside a literal", std::string("\x00\x05\x02\x02", 4), {0x000, 0x220}},
        {"no end of image", std::string("\x01\x03", 2), {0x000, 0x300}},
    };
    for (const Case& c : cases) {
        const std::string bytes = BmpHeader(3, 2, 8, 1, palette) + c.data;
        const DDSURFACEDESC templ = Template8();
        IDirectDrawSurface* surface = nullptr;
        ASSERT_EQ(Bmp(bytes, &templ, &surface), XRD_OK) << c.what;
        const Pixels pixels(surface);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Shifts by 8, 4 and 0 pick the digits for x = 0, 1 and 2.
                const uint32_t index = (c.rows[static_cast<size_t>(y)] >> (8 - 4 * x)) & 0xF;
                EXPECT_EQ(pixels.values[static_cast<size_t>(y * 3 + x)], palette[index])
                    << c.what << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(ImageFilesTest, BadBmpsAreRefusedWithNoSurface) {
    // 64 bytes follow most of the headers, enough for a 2 x 2 image, so those cases fail for the
    // field under test and not for want of pixels.
    const std::string pixels(64, '\x10');
    // Sizes are judged before the data: a width of 1048576 is a format error, whereas 10000 x
    // 10000 passes that check and fails on its byte count. A 24-bit row of 4 pixels has 12 bytes,
    // so 4000 rows need 48000. For RLE8 two bytes give at most 255 pixels, so 64 bytes cannot
    // reach 100000000. INT32_MIN has its own case because its negation does not fit in 32 bits.
    const std::vector<Refusal> cases = {
        {"empty", "", XRD_ERR_FILE_READ_ERROR, "file header"},
        {"not BM", "PK" + std::string(60, '\0'), XRD_UNKNOWN_FILE_VERSION_ERROR, "\"BM\""},
        {"cut header", BmpHeader(2, 2, 24, 0, {}).substr(0, 30), XRD_ERR_FILE_READ_ERROR, "information header"},
        {"negative width", BmpHeader(-2, 2, 24, 0, {}) + pixels, XRD_BAD_FILE_FORMAT, "size -2 x 2"},
        {"zero height", BmpHeader(2, 0, 24, 0, {}) + pixels, XRD_BAD_FILE_FORMAT, "size 2 x 0"},
        {"huge", BmpHeader(1 << 20, 1, 24, 0, {}) + pixels, XRD_BAD_FILE_FORMAT, "size 1048576 x 1"},
        {"most negative height", BmpHeader(2, INT32_MIN, 24, 0, {}) + pixels, XRD_BAD_FILE_FORMAT, "size"},
        {"rows beyond the file", BmpHeader(4, 4000, 24, 0, {}) + pixels, XRD_ERR_FILE_READ_ERROR,
         "need 48000 bytes; only 64"},
        {"RLE8 larger than its data", BmpHeader(10000, 10000, 8, 1, {0}) + pixels, XRD_ERR_FILE_READ_ERROR,
         "100000000 pixels cannot come from 64 bytes"},
        {"16 bits", BmpHeader(2, 2, 16, 0, {}) + pixels, XRD_BAD_FILE_FORMAT, "16-bit"},
        {"compressed 24-bit", BmpHeader(2, 2, 24, 1, {}) + pixels, XRD_BAD_FILE_FORMAT, "compression 1"},
        {"palette of 300", BmpHeader(2, 2, 8, 0, std::vector<uint32_t>(300, 0)) + pixels, XRD_PALETTE_BURST_ERROR,
         "300"},
        {"cut palette", BmpHeader(2, 2, 8, 0, std::vector<uint32_t>(4, 0)).substr(0, 60), XRD_ERR_FILE_READ_ERROR,
         "palette"},
    };
    ExpectRefused(cases, [&](std::istream& in, IDirectDrawSurface** out, std::string* reason) {
        return ReadBmpImage(dd_, in, &k565, out, reason);
    });
    // A surface of a format the reader cannot fill.
    DDSURFACEDESC depth;
    // The BMP itself is good, so the refusal has to come from the kind of surface asked for.
    depth.dwFlags = DDSD_CAPS;
    depth.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(Bmp(FileBytes(kImages + "rgb24_w2.bmp"), &depth, &surface), XRD_BAD_FILE_FORMAT);
    EXPECT_EQ(surface, nullptr);
}

// A PPM stores red first, unlike a BMP, and has no row padding. The header passed in must end with
// the single white-space character that separates it from the pixels.
std::string Ppm(const std::string& header, const std::vector<uint32_t>& rgb) {
    std::string out = header;
    for (uint32_t c : rgb) {
        out.push_back(static_cast<char>((c >> 16) & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
        out.push_back(static_cast<char>(c & 0xFF));
    }
    return out;
}

TEST_F(ImageFilesTest, PpmsWithCommentsReadInto16BitTextures) {
    // The first pixel's red is a newline and its green a blank: pixel bytes, not header white space.
    const std::vector<uint32_t> colours = {0x0A2009, 0xFFFFFF, 0x808080, 0x123456, 0xF0E0D0, 0x000000};
    // Three spellings of one header: plain, with comment lines, and with a tab, a line break and a
    // closing blank. All must give the same 3 x 2 image.
    for (const char* header : {"P6 3 2 255\n", "P6\n# made by hand\n3 2\n# size above\n255\n", "P6\t3\r\n2 255 "}) {
        std::istringstream in(Ppm(header, colours));
        IDirectDrawSurface* surface = nullptr;
        std::string reason;
        ASSERT_EQ(ReadPpmImage(dd_, in, k565, false, &surface, &reason), XRD_OK) << header << reason;
        Keep(surface);
        DDSURFACEDESC desc;
        surface->GetSurfaceDesc(&desc);
        // The template asks for an off-screen surface, so the texture flag was put there by the
        // reader. System memory is kept.
        EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_TEXTURE, 0u);
        EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY, 0u);
        const Pixels pixels(surface);
        ASSERT_EQ(pixels.values.size(), colours.size());
        for (size_t i = 0; i < colours.size(); ++i) {
            const uint32_t c = colours[i];
            // Worked out by division and not with PackRgb, which makes it an independent check of
            // the packing. For 0x123456 this is 18 / 8 = 2, 52 / 4 = 13 and 86 / 8 = 10, so 2 <<
            // 11 | 13 << 5 | 10 = 4522.
            const uint32_t expected = ((c >> 16) / 8) << 11 | (((c >> 8) & 0xFF) / 4) << 5 | (c & 0xFF) / 8;
            EXPECT_EQ(pixels.values[i], expected) << header << " pixel " << i;
        }
    }
}

// Too many colours are tolerated here, unlike in a BMP. Indices are handed out in the order
// colours are met; from the 256th on, each new colour goes into entry 255 and replaces what was
// there. Pixels 255 to 299 thus share one index and show the last colour.
TEST_F(ImageFilesTest, PpmOf300ColoursInto8BitsSharesTheLastEntry) {
    std::vector<uint32_t> colours;
    for (uint32_t i = 0; i < 300; ++i) {
        // The factor gives 300 different colours, since the products stay below 2^24 and do not
        // wrap. Blue is three times the counter modulo 256: 897 - 768 = 129 for the last.
        colours.push_back(i * 0x010203);
    }
    std::istringstream in(Ppm("P6 300 1 255\n", colours));
    IDirectDrawSurface* surface = nullptr;
    ASSERT_EQ(ReadPpmImage(dd_, in, Template8(), false, &surface), XRD_OK);
    const std::vector<uint8_t> row = FirstRowIndices(Keep(surface));
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[254], 254);
    EXPECT_EQ(row[255], 255);
    EXPECT_EQ(row[299], 255);
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(surface->GetPalette(&palette), DD_OK);
    PALETTEENTRY entries[256];
    palette->GetEntries(0, 0, 256, entries);
    palette->Release();
    EXPECT_EQ(entries[255].peBlue, (299 * 3) & 0xFF) << "the last colour met";
    EXPECT_EQ(entries[10].peGreen, 20);

    // Few colours: the unused entries are flagged.
    std::istringstream few(Ppm("P6 2 1 255\n", {0x010203, 0x040506}));
    // Overwrites the pointer to the first surface, which is no loss because Keep has already
    // recorded it.
    ASSERT_EQ(ReadPpmImage(dd_, few, Template8(), false, &surface), XRD_OK);
    Keep(surface);
    ASSERT_EQ(surface->GetPalette(&palette), DD_OK);
    palette->GetEntries(0, 0, 256, entries);
    palette->Release();
    EXPECT_EQ(entries[1].peFlags, 0);
    EXPECT_EQ(entries[2].peFlags, 0x80);
}

TEST_F(ImageFilesTest, BadPpmsAreRefusedWithNoSurface) {
    // Most of these stop at the header. A maximum other than 255 is refused, including 65535,
    // which would need two bytes per sample. In the last case 4 x 4 pixels of 3 bytes need 48
    // bytes and six are there.
    const std::vector<Refusal> cases = {
        {"P3", "P3 1 1 255\n1 2 3", XRD_ERR_BAD_PPM_HEADER, "not a binary PPM"},
        {"no maximum", "P6 1 1", XRD_ERR_BAD_PPM_HEADER, "not a binary PPM"},
        {"negative width", "P6 -1 1 255\nabc", XRD_ERR_BAD_PPM_HEADER, "not a binary PPM"},
        {"maximum 65535", "P6 1 1 65535\nabcdef", XRD_ERR_BAD_PPM_HEADER, "maximum value is 65535"},
        {"maximum 15", "P6 1 1 15\nabc", XRD_ERR_BAD_PPM_HEADER, "maximum value is 15"},
        {"zero width", "P6 0 1 255\n", XRD_ERR_BAD_PPM_HEADER, "size 0 x 1"},
        {"huge", "P6 99999 99999 255\n", XRD_ERR_BAD_PPM_HEADER, "size 99999 x 99999"},
        {"a number beyond 32 bits", "P6 99999999999 1 255\n", XRD_ERR_BAD_PPM_HEADER, "not a binary PPM"},
        {"pixels beyond the file", "P6 4 4 255\nabcdef", XRD_ERR_FILE_READ_ERROR, "need 48 bytes; only 6"},
    };
    ExpectRefused(cases, [&](std::istream& in, IDirectDrawSurface** out, std::string* reason) {
        return ReadPpmImage(dd_, in, k565, false, out, reason);
    });
    std::istringstream in("P6 1 1 255\nabc");
    DDSURFACEDESC thirtyTwo = Template16(0xFF0000, 0xFF00, 0xFF);
    // The file is valid and the masks fit 32 bits, but the reader fills 8-bit and 16-bit surfaces.
    // The code differs from that for a bad header, so a caller can tell a poor template from a
    // poor file.
    thirtyTwo.ddpfPixelFormat.dwRGBBitCount = 32;
    IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(ReadPpmImage(dd_, in, thirtyTwo, false, &surface), XRD_UNKNOWN_PIXEL_FORMAT_ERROR);
}

// The binary form: a magic word, the width, the height, then the bits of one float for each pixel,
// row by row.
std::string Zbf(int32_t width, int32_t height, const std::vector<float>& depths) {
    std::string out;
    Put32(out, 0xB0B0B0B0);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    for (float z : depths) {
        uint32_t word;
        std::memcpy(&word, &z, sizeof word);
        Put32(out, word);
    }
    return out;
}

TEST_F(ImageFilesTest, DepthImagesMapNearAndFarAndClampBeyond) {
    const float nearPlane = 2.0f;
    const float farPlane = 50.0f;
    // Visible depths are negative, the distance being -z. Zero, negative zero, positive values and
    // NaN have no distance and get the farthest value, 0xFFFF. -1 lies before the near plane and
    // is clamped to 0; -100 and -1e30 lie beyond the far plane and are clamped to 65535.
    const std::vector<float> depths = {-nearPlane, -farPlane, 1.0f,   0.0f,  -1.0f,
                                       -100.0f,    -10.0f,    -1e30f, -0.0f, std::nanf("")};
    // A distance d maps to a + b / d. With planes at 2 and 50, a is 50 / 48 and b is -100 / 48,
    // which gives 0 at d = 2 and 1 at d = 50. At d = 10 it is 0.8333, far from linear: a sixth of
    // the way gives five sixths of the range.
    const float a = farPlane / (farPlane - nearPlane);
    const float b = -nearPlane * farPlane / (farPlane - nearPlane);
    const uint16_t expected[] = {
        0,     65535,  0xFFFF, 0xFFFF, 0, 65535, static_cast<uint16_t>(0.5f + kDepthScale * (a + b / 10.0f)),
        65535, 0xFFFF, 0xFFFF};
    // The text form starts with width, height and two more numbers. Both forms are held to the
    // same results, so those two do not replace the planes passed as arguments.
    std::ostringstream text;
    text << "5 2 0.5 100\n";
    for (float z : depths) {
        // The text form has no word for "not a number"; a positive value has no depth either.
        text << (std::isnan(z) ? 0.5f : z) << ' ';
    }
    for (const std::string& bytes : {Zbf(5, 2, depths), text.str()}) {
        std::istringstream in(bytes);
        IDirectDrawSurface* surface = nullptr;
        std::string reason;
        ASSERT_EQ(ReadDepthImage(dd_, in, nearPlane, farPlane, 0.8f, &surface, &reason), XRD_OK) << reason;
        Keep(surface);
        DDSURFACEDESC desc;
        surface->GetSurfaceDesc(&desc);
        EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_ZBUFFER, 0u);
        ASSERT_EQ(desc.dwWidth, 5u);
        ASSERT_EQ(desc.dwHeight, 2u);
        for (int i = 0; i < 10; ++i) {
            // Rows hold five values, so i / 5 is the row and i % 5 the column.
            EXPECT_EQ(surface->Row(i / 5)[i % 5], expected[i]) << "depth " << depths[static_cast<size_t>(i)];
        }
    }
}

TEST_F(ImageFilesTest, BadDepthImagesAreRefusedWithNoSurface) {
    // Input that starts with a digit is taken as text, which is why "ZBF!" fails on the magic. The
    // huge case has 2^40 pixels, a product that would be 0 in 32 bits and could slip past a check
    // of the length. Messages count rows from 0: in "2 2 0 0 -1 -1 -1" row 0 is full and row 1
    // lacks a depth.
    const std::vector<Refusal> cases = {
        {"empty", "", XRD_ERR_FILE_READ_ERROR, "before its magic"},
        {"wrong magic", "ZBF!" + std::string(8, '\0'), XRD_UNKNOWN_FILE_VERSION_ERROR, "magic"},
        {"negative width", Zbf(-3, 1, {0, 0, 0}), XRD_ERR_FILE_READ_ERROR, "size -3 x 1"},
        {"huge", Zbf(1 << 20, 1 << 20, {}), XRD_ERR_FILE_READ_ERROR, "size 1048576 x 1048576"},
        {"beyond the file", Zbf(100, 100, {1, 2}), XRD_ERR_FILE_READ_ERROR, "10000 depths"},
        {"text: cut rows", "2 2 0 0 -1 -1 -1", XRD_ERR_FILE_READ_ERROR, "in row 1"},
        {"text: cut header", "3 1 0", XRD_ERR_FILE_READ_ERROR, "text header"},
        {"text: a word among the depths", "2 1 0 0 -1 x", XRD_ERR_FILE_READ_ERROR, "in row 0"},
        {"text: zero height", "2 0 0 0 -1 -1", XRD_ERR_FILE_READ_ERROR, "size 2 x 0"},
    };
    ExpectRefused(cases, [&](std::istream& in, IDirectDrawSurface** out, std::string* reason) {
        return ReadDepthImage(dd_, in, 1.0f, 10.0f, 1.0f, out, reason);
    });
}

// Remapping rewrites the indices and attaches the new palette, so both are checked. The distance
// weighs red by 2, green by 4 and blue by 1. For blue 240 black is 240 * 240 = 57600 away, while
// entry 3 is 80000 further because of its red.
TEST_F(ImageFilesTest, RemappingTakesTheNearestWeightedColour) {
    const DDSURFACEDESC templ = Template8();
    IDirectDrawSurface* surface = nullptr;
    const std::string bytes =
        BmpHeader(3, 1, 8, 0, {0xFF0000, 0x10F010, 0x0000F0}) + std::string("\x00\x01\x02\x00", 4);
    ASSERT_EQ(Bmp(bytes, &templ, &surface), XRD_OK);
    PALETTEENTRY target[256];
    // The unused entries are white, far from all three image colours, so none of them can win by
    // accident.
    for (PALETTEENTRY& e : target) {
        e = PALETTEENTRY{255, 255, 255, 0};
    }
    target[3] = PALETTEENTRY{200, 0, 0, 0};
    target[4] = PALETTEENTRY{0, 200, 0, 0};
    // Blue differences weigh least: (0, 0, 0) is nearer to pure blue than (0, 0, 120) would be to green.
    target[5] = PALETTEENTRY{0, 0, 0, 0};
    target[6] = PALETTEENTRY{0, 200, 0, 0};  // equal to entry 4: the first wins
    IDirectDrawPalette* palette = nullptr;
    // This reference belongs to the test and is released at the end; the surface refers to the
    // palette as well, as the check with GetPalette shows.
    ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, target, &palette, nullptr), DD_OK);
    ASSERT_EQ(RemapToPalette(surface, palette), XRD_OK);
    const std::vector<uint8_t> row = FirstRowIndices(surface);
    EXPECT_EQ(row[0], 3);
    EXPECT_EQ(row[1], 4);
    EXPECT_EQ(row[2], 5);
    IDirectDrawPalette* now = nullptr;
    ASSERT_EQ(surface->GetPalette(&now), DD_OK);
    EXPECT_EQ(now, palette);
    now->Release();
    palette->Release();
}

TEST_F(ImageFilesTest, FilesAreFoundByKindOnTheirSearchPath) {
    // The files live in a folder of their own. Each stream is a temporary that is closed at the
    // end of its statement, so the bytes are on disk before a loader opens them.
    TempFolder folder;
    std::ofstream(folder.File("face.bmp"), std::ios::binary) << FileBytes(kImages + "rgb24_w2.bmp");
    std::ofstream(folder.File("skin.ppm"), std::ios::binary) << Ppm("P6 1 1 255\n", {0xFF0000});
    std::ofstream(folder.File("room.zbf"), std::ios::binary) << Zbf(1, 1, {-1.0f});
    // The first folder does not exist and a blank follows the semicolon. Neither may stop the
    // search from reaching the second.
    const SearchPath path("Nowhere; " + folder.Path().string());
    IDirectDrawSurface* surface = nullptr;
    std::string reason;
    // Names come without an extension: the loader finds face.bmp and skin.ppm through the same
    // call.
    ASSERT_EQ(LoadImageFile(dd_, path, "face", &k565, nullptr, false, &surface, &reason), XRD_OK) << reason;
    EXPECT_EQ(Keep(surface)->Width(), 2);
    ASSERT_EQ(LoadImageFile(dd_, path, "skin", &k555, nullptr, false, &surface, &reason), XRD_OK) << reason;
    // Full red in 5-5-5 sets the upper five of the 15 colour bits.
    EXPECT_EQ(Keep(surface)->Row(0)[0], 0x7C00);
    ASSERT_EQ(LoadDepthImageFile(dd_, path, "room", 1.0f, 10.0f, 1.0f, &surface, &reason), XRD_OK) << reason;
    EXPECT_EQ(Keep(surface)->Row(0)[0], 0);

    EXPECT_NE(LoadImageFile(dd_, path, "absent", &k565, nullptr, false, &surface, &reason), XRD_OK);
    // The variable still held the previous surface, so null shows that a failed load clears it.
    EXPECT_EQ(surface, nullptr);
    EXPECT_NE(reason.find("image \"absent\""), std::string::npos) << reason;
    EXPECT_EQ(LoadDepthImageFile(dd_, path, "absent", 1.0f, 10.0f, 1.0f, &surface, &reason), XRD_ERR_FILE_OPEN_ERROR);
    // Two bytes are enough to pass as a BMP but not to complete its header. The reader's own
    // reason must come through with the image's name in front.
    std::ofstream(folder.File("broken.bmp"), std::ios::binary) << "BM";
    EXPECT_EQ(LoadImageFile(dd_, path, "broken", &k565, nullptr, false, &surface, &reason), XRD_ERR_FILE_READ_ERROR);
    EXPECT_NE(reason.find("image \"broken\": the file ends inside its file header"), std::string::npos) << reason;

    // A palette given remaps the image read into 8 bits.
    PALETTEENTRY grey[256];
    for (int i = 0; i < 256; ++i) {
        grey[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT, grey, &palette, nullptr), DD_OK);
    const DDSURFACEDESC templ = Template8();
    // For red 255 and a grey g the distance is 2 * (255 - g)^2 + 5 * g^2, with its lowest point
    // near 72.86. 73 gives 92893 and 72 gives 92898, so the nearest whole grey wins by a small
    // margin.
    ASSERT_EQ(LoadImageFile(dd_, path, "skin", &templ, palette, false, &surface, &reason), XRD_OK) << reason;
    // Pure red is nearest to the grey with the least weighted distance: 2 dr^2 + 4 g^2 + b^2 is smallest at 73.
    EXPECT_EQ(FirstRowIndices(Keep(surface))[0], 73);
    palette->Release();
}

}  // namespace
