/*
 * Checks how cJXBMP decodes BMP data from memory, from disk and from a resource file. One test
 * lets ImageMagick write random pictures and compares each decoded pixel with ImageMagick's own
 * raw RGB reading of the same file. The others build small files byte by byte with MakeBMP, so
 * that row order, padding and header fields are known exactly and can be damaged one at a time.
 * Load turns a refusal into a null pointer, which the tests then expect for bad input. Pixels are
 * read between LockColor and UnlockColor, or through the Pixel helper.
 */
#include "framework/gfx/cJXBMP.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/gfx/JXColorPacking.h"
#include "framework/gfx/cQLPalette.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Debian's ImageMagick writes the reference files and reads them back for the comparison.
const char kConvert[] = "/usr/bin/convert";

// Stores v with its low byte first, as BMP headers need on any host: 0x01020304 becomes 04 03 02
// 01. It overwrites bytes in place and does not grow b, so at + 4 must not pass the end.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A BMP built by hand: `rows` top row first, one byte per pixel (8-bit) or three (24-bit, blue first).
Bytes MakeBMP(int32_t width, int32_t height, int bits, const std::vector<Bytes>& rows, uint32_t paletteCount = 0,
              const Bytes& palette = {}) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 9 bytes and take 12, while
    // 3 pixels at 8 bits take 4.
    const uint32_t rowLength = (static_cast<uint32_t>(width) * bits / 8 + 3) & ~3u;
    // Pixels start right after the headers and the palette, so three palette entries move the
    // start from 54 to 66. The vector is zero-filled, which leaves fields not set below, such as
    // the compression at 30, at 0.
    const uint32_t offset = kBMPFileHeaderSize + kBMPInfoHeaderSize + 4 * paletteCount;
    Bytes b(offset, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, offset);
    Put32(b, kBMPFileHeaderSize, kBMPInfoHeaderSize);
    Put32(b, 18, static_cast<uint32_t>(width));
    // A negative height keeps its two's complement bits through the cast; that sign marks the file
    // as top-down.
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint16_t>(bits));
    Put32(b, 46, paletteCount);
    // The palette must not be longer than 4 * paletteCount bytes, since b ends there at this point
    // and the copy does not grow it.
    std::copy(palette.begin(), palette.end(), b.begin() + 54);
    const size_t count = rows.size();
    for (size_t i = 0; i < count; ++i) {
        // Bottom-up unless the height says top-down.
        Bytes row = rows[height > 0 ? count - 1 - i : i];
        // The row is a copy, so padding it leaves the caller's data alone. A row longer than
        // rowLength would be cut here.
        row.resize(rowLength, 0);
        b.insert(b.end(), row.begin(), row.end());
    }
    // The file size can be filled in only now, after the rows have been appended.
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    return b;
}

// A file that cannot be opened gives an empty vector, so a caller has to check the size before it
// indexes the header.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BMPTest : public GfxTest {
protected:
    // GoogleTest builds a new fixture for each test, so files written by one test are not seen by
    // the next.
    TempFolder folder;

    // Returns null when the loader reports failure, and the unused object is destroyed on the way
    // out. The code picks the pixel layout that the image is decoded into.
    static std::unique_ptr<cJXBMP> Load(const Bytes& data, int32_t code) {
        auto bmp = std::make_unique<cJXBMP>();
        if (!bmp->LoadFromMemory(data.data(), data.size(), false, code))
            return nullptr;
        return bmp;
    }

    void Convert(const std::string& arguments) {
        const std::string command = std::string(kConvert) + " " + arguments + " 2>&1";
        // An ASSERT in a helper leaves only the helper, so after a failed command the calling test
        // still runs on. The size checks there stop it before it reads a missing output file.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
};

TEST_F(BMPTest, DecodesImageMagickFilesLikeImageMagickReadsThem) {
    ASSERT_TRUE(std::filesystem::exists(kConvert)) << "install Debian's imagemagick (scripts/install-deps.sh)";
    // The fixed seed gives the same pictures on every run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Variant {
        const char* options;
        int bits;
        uint32_t headerSize;
    };
    const Variant variants[] = {
        {"-type Palette -compress None BMP3:", 8, 40},
        {"-type TrueColor -compress None BMP3:", 24, 40},
        {"-type Palette -compress None BMP:", 8, 124},
        {"-type TrueColor -compress None BMP:", 24, 124},
    };
    constexpr int32_t kHeight = 20;  // enough colours for ImageMagick to choose an 8-bit palette
    // Widths 1 to 5 go through every amount of row padding. At 24 bits the rows hold 3, 6, 9, 12
    // and 15 bytes and need 1, 2, 3, 0 and 1 more; at 8 bits they need 3, 2, 1, 0 and 3.
    for (int32_t width = 1; width <= 5; ++width) {
        Bytes ppm;
        const std::string head = "P6\n" + std::to_string(width) + " " + std::to_string(kHeight) + "\n255\n";
        ppm.assign(head.begin(), head.end());
        for (int32_t i = 0; i < width * kHeight * 3; ++i)
            ppm.push_back(static_cast<uint8_t>(random()));
        const auto source = folder.Path() / ("in" + std::to_string(width) + ".ppm");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the converter opens it.
        std::ofstream(source, std::ios::binary)
            .write(reinterpret_cast<const char*>(ppm.data()), static_cast<std::streamsize>(ppm.size()));
        for (size_t v = 0; v < std::size(variants); ++v) {
            const Variant& variant = variants[v];
            const std::string widthText = std::to_string(width);
            const std::string stem = "w" + widthText + "v" + std::to_string(v);
            SCOPED_TRACE(std::string(variant.options) + " width " + widthText);
            const auto bmpPath = folder.Path() / (stem + ".bmp");
            const auto rgbPath = folder.Path() / (stem + ".rgb");
            Convert(source.string() + " " + variant.options + bmpPath.string());
            // The second conversion reads the BMP back as plain RGB bytes, top row first and
            // without padding. This is the reference for the decoder.
            Convert(bmpPath.string() + " -depth 8 rgb:" + rgbPath.string());
            const Bytes file = ReadFile(bmpPath);
            const Bytes rgb = ReadFile(rgbPath);
            ASSERT_GE(file.size(), 54u);
            // These checks prove that the converter wrote the intended variant. Reading one byte
            // of each little-endian field is enough, because 8, 24, 40 and 124 all fit in it.
            ASSERT_EQ(file[28], variant.bits);
            ASSERT_EQ(file[14], variant.headerSize);
            ASSERT_EQ(rgb.size(), static_cast<size_t>(width * kHeight * 3));

            for (int32_t code : {kJXColor555, kJXColor655, kJXColor565, kJXColor556}) {
                auto bmp = Load(file, code);
                ASSERT_NE(bmp, nullptr) << code;
                ASSERT_TRUE(bmp->LockColor(kJXLockPixels));
                for (int32_t y = 0; y < kHeight; ++y) {
                    for (int32_t x = 0; x < width; ++x) {
                        const uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
                        // Packing drops low colour bits, so the reference is packed to the same
                        // layout before comparing, not the pixel widened to 8 bits.
                        ASSERT_EQ(bmp->GetPixel(x, y), JXPackColor(code, p[0], p[1], p[2])) << x << "," << y;
                    }
                }
                bmp->UnlockColor(kJXLockPixels);
            }
            // A palette image can also be kept as indices. A 24-bit file has no palette to index,
            // so its load must fail and the loop goes on to the next variant.
            auto indexed = Load(file, kJXColor8Bit);
            if (variant.bits == 24) {
                EXPECT_EQ(indexed, nullptr);
                continue;
            }
            ASSERT_NE(indexed, nullptr);
            cQLPalette* palette = indexed->GetPalette();
            ASSERT_NE(palette, nullptr);
            ASSERT_TRUE(indexed->LockColor(kJXLockPixels));
            for (int32_t y = 0; y < kHeight; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
                    uint8_t r = 0, g = 0, b = 0;
                    // Colours are compared through the palette and not by index, since the
                    // converter may order its palette as it likes.
                    ASSERT_TRUE(palette->GetEntry(indexed->GetPixel(x, y), &r, &g, &b));
                    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{p[0], p[1], p[2]}));
                }
            }
            indexed->UnlockColor(kJXLockPixels);
        }
    }
    // Run-length-encoded images are refused.
    const auto rle = folder.Path() / "rle.bmp";
    // The source in5.ppm is left over from the last round of the width loop.
    Convert((folder.Path() / "in5.ppm").string() + " -type Palette -compress RLE BMP3:" + rle.string());
    const Bytes rleFile = ReadFile(rle);
    // Offset 30 holds the compression, where 1 means 8-bit run lengths. Without this check an
    // uncompressed file could make the refusal below mean nothing.
    ASSERT_EQ(rleFile[30], 1);
    EXPECT_EQ(Load(rleFile, kJXColor565), nullptr);
}

TEST_F(BMPTest, RowsArePaddedAndTheLastDataRowIsTheTop) {
    // 3 wide, 8-bit: rows of 4 bytes; the palette has only the entries it uses.
    const Bytes palette = {0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0};
    // Palette entries are blue, green, red and a spare byte, so index 0 is black, 1 white and 2
    // red. The top row 1, 0, 2 must therefore read white, black, red, where red is 31 << 10 =
    // 0x7C00.
    const Bytes indexed = MakeBMP(3, 2, 8, {{1, 0, 2}, {2, 2, 1}}, 3, palette);
    auto bmp = Load(indexed, kJXColor555);
    ASSERT_NE(bmp, nullptr);
    ASSERT_TRUE(bmp->LockColor(kJXLockPixels));
    EXPECT_EQ(bmp->GetPixel(0, 0), 0x7FFF);  // white in 5-5-5
    EXPECT_EQ(bmp->GetPixel(1, 0), 0x0000);
    EXPECT_EQ(bmp->GetPixel(2, 0), 0x7C00);
    // With the two rows swapped this would be index 2, red, instead of white.
    EXPECT_EQ(bmp->GetPixel(2, 1), 0x7FFF);
    bmp->UnlockColor(kJXLockPixels);

    // 2 and 3 wide, 24-bit: rows of 8 and 12 bytes, in a file far shorter than a full palette.
    for (int32_t width : {2, 3}) {
        Bytes top, bottom;
        for (int32_t x = 0; x < width; ++x) {
            top.insert(top.end(), {static_cast<uint8_t>(x * 8), 0, 255});
            bottom.insert(bottom.end(), {255, static_cast<uint8_t>(x * 4), 0});
        }
        const Bytes file = MakeBMP(width, 2, 24, {top, bottom});
        // The files have 54 + 16 = 70 and 54 + 24 = 78 bytes, so a loader that reads a 256-entry
        // palette regardless of depth would run past the end.
        ASSERT_LT(file.size(), 14u + 1064u);
        auto image = Load(file, kJXColor565);
        ASSERT_NE(image, nullptr) << width;
        ASSERT_TRUE(image->LockColor(kJXLockPixels));
        for (int32_t x = 0; x < width; ++x) {
            EXPECT_EQ(image->GetPixel(x, 0), JXPackColor(kJXColor565, 255, 0, x * 8));
            EXPECT_EQ(image->GetPixel(x, 1), JXPackColor(kJXColor565, 0, x * 4, 255));
        }
        image->UnlockColor(kJXLockPixels);
    }
}

TEST_F(BMPTest, RefusesTopDownTruncatedAndMalformedFiles) {
    // This file has 54 + 2 * 12 = 78 bytes, and the changes below are measured against that size.
    const Bytes good = MakeBMP(3, 2, 24, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}});
    ASSERT_NE(Load(good, kJXColor565), nullptr);
    // Every shorter prefix is refused without reading past it.
    for (size_t length = 0; length < good.size(); ++length) {
        // The last 3 bytes are only row padding, yet a file without them is refused too. The
        // separate copy ends exactly at the cut, so a memory checker can notice a read beyond it.
        Bytes cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_EQ(Load(cut, kJXColor565), nullptr) << length;
    }
    struct Change {
        const char* name;
        size_t at;
        uint32_t value;
        int size;
    };
    // Each entry spoils one field. Pixels at 60 would need 60 + 24 = 84 bytes of the 78; a header
    // of 124 would end at 138. The offset 0xFFFFFFF0 plus 24 wraps to 8 in 32 bits, so a range
    // check done by plain addition would let it through.
    const Change changes[] = {
        {"top-down", 22, static_cast<uint32_t>(-2), 4},
        {"type", 0, 'X', 1},
        {"core header", 14, 12, 4},
        {"oversized header", 14, 200, 4},
        {"header longer than the file", 14, 124, 4},
        {"zero width", 18, 0, 4},
        {"huge width", 18, 0x7FFFFFFF, 4},
        {"huge height", 22, 0x40000000, 4},
        {"16-bit", 28, 16, 2},
        {"compressed", 30, 3, 4},
        {"pixels beyond the end", 10, 60, 4},
        {"pixels inside the header", 10, 20, 4},
        {"offset overflow", 10, 0xFFFFFFF0, 4},
    };
    for (const Change& c : changes) {
        // Starting from the good file again keeps the changes from adding up, so a refusal belongs
        // to the named field.
        Bytes bad = good;
        if (c.size == 1)
            bad[c.at] = static_cast<uint8_t>(c.value);
        else if (c.size == 2)
            Put16(bad, c.at, static_cast<uint16_t>(c.value));
        else
            Put32(bad, c.at, c.value);
        EXPECT_EQ(Load(bad, kJXColor565), nullptr) << c.name;
    }
    // A hand-built top-down file with its rows in reading order.
    const Bytes topDown = MakeBMP(2, -2, 24, {{0, 0, 255, 0, 0, 255}, {255, 0, 0, 255, 0, 0}});
    EXPECT_EQ(Load(topDown, kJXColor565), nullptr);
    // A 24-bit image has no place in an 8-bit buffer, nor an image in a buffer of another depth.
    EXPECT_EQ(Load(good, kJXColor8Bit), nullptr);
}

TEST_F(BMPTest, LoadsFromDiskAndFromResourceFiles) {
    const Bytes file = MakeBMP(2, 1, 24, {{0, 0, 255, 255, 0, 0}});
    const auto path = folder.Path() / "red.bmp";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    std::unique_ptr<cJXBMP> disk(NewBMPFromFile(cQLString(path.string()), false));
    ASSERT_NE(disk, nullptr);
    // No layout is passed when loading from disk, so the expected value comes from the image's own
    // MakeColor.
    EXPECT_EQ(Pixel(*disk, 0, 0), disk->MakeColor(255, 0, 0));
    EXPECT_EQ(Pixel(*disk, 1, 0), disk->MakeColor(0, 0, 255));
    EXPECT_EQ(NewBMPFromFile(cQLString(folder.File("none.bmp")), false), nullptr);

    const std::string iff = folder.File("pictures.iff");
    {
        // The inner scope ends the writer's life, after Close, before the same path is opened for
        // reading.
        IFFResFile maker;
        ASSERT_EQ(maker.Open(iff.c_str(), 1), 0);
        MacHandle* handle = NewHandle(static_cast<int32_t>(file.size()));
        std::copy(file.begin(), file.end(), handle->data);
        maker.AddResource(handle, kBMPResType, 300, nullptr, 0);
        // Ten bytes cannot hold even the 14-byte file header, so resource 301 exists but cannot be
        // decoded.
        MacHandle* broken = NewHandle(10);
        maker.AddResource(broken, kBMPResType, 301, nullptr, 0);
        ASSERT_EQ(maker.Close(), 0);
    }
    IFFResFile resources;
    ASSERT_EQ(resources.Open(iff.c_str(), 0), 0);
    std::unique_ptr<cJXBMP> fromFile(CreateBMPFromResFile(&resources, 300, false, kJXColor565));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(Pixel(*fromFile, 0, 0), JXPackColor(kJXColor565, 255, 0, 0));
    EXPECT_EQ(CreateBMPFromResFile(&resources, 301, false, kJXColor565), nullptr);
    // Resource 302 was not added, and 70000 does not fit in a 16-bit id. Both must give null, just
    // like the damaged one.
    EXPECT_EQ(CreateBMPFromResFile(&resources, 302, false, kJXColor565), nullptr);
    EXPECT_EQ(CreateBMPFromResFile(&resources, 70000, false, kJXColor565), nullptr);
    EXPECT_EQ(resources.Close(), 0);
}

}  // namespace
