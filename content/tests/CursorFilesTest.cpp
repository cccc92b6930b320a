// The game's cursor files: every ".cur" the game registers is read by the host's cursor reader as a
// 32 x 32 picture with its hot spot on the pointer, and its ".bmp" twin (24-bit, magenta where the
// pointer is transparent) holds the same picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/Cursors.h"

namespace {

// A file that cannot be opened yields an empty vector rather than an error, so the callers' own
// checks have to catch it.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the lowest byte first by walking down from the last one: the bytes 20 00 (hex) give 32. At
// most four bytes fit the result, and at() throws past the end of the data.
uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | b.at(at + static_cast<size_t>(i));
    return value;
}

TEST(CursorFiles, EachCursorAndItsBitmapTwinShowTheSamePointer) {
    const std::filesystem::path folder = std::filesystem::path(TOVIS_CONTENT_DIR) / "res" / "ui" / "shared" / "cursors";
    const char* names[] = {"arrow",       "edit",        "nodrop",      "help",        "hand",        "finger",
                           "TovisDelete", "TovisLevel",  "TovisLower",  "TovisMove",   "TovisPlace",  "TovisRaise",
                           "TovisRotate", "TovisWater1", "TovisWater2", "TovisWater3", "TovisWater4", "TovisHand"};
    std::vector<std::vector<uint32_t>> pictures;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        host::CursorImage image;
        std::string error;
        ASSERT_TRUE(host::ParseCursorFile(ReadBytes(folder / (std::string(name) + ".cur")), &image, &error)) << error;
        ASSERT_EQ(image.width, 32);
        ASSERT_EQ(image.height, 32);
        // The top byte of a pixel is its alpha; zero means transparent.
        EXPECT_NE(image.argb[static_cast<size_t>(image.hotY * 32 + image.hotX)] >> 24, 0u)
            << "the hot spot lies on a transparent pixel";
        pictures.push_back(image.argb);

        const std::vector<uint8_t> bmp = ReadBytes(folder / (std::string(name) + ".bmp"));
        // 54 bytes of headers and 3072 of pixels, 3126 in all; checked before any header field is
        // read.
        ASSERT_GE(bmp.size(), 54u + 32u * 32u * 3u);
        ASSERT_EQ(Little(bmp, 18, 4), 32u);
        ASSERT_EQ(Little(bmp, 22, 4), 32u);
        ASSERT_EQ(Little(bmp, 28, 2), 24u);
        const size_t pixels = Little(bmp, 10, 4);
        size_t differing = 0;
        for (size_t y = 0; y < 32; ++y) {
            for (size_t x = 0; x < 32; ++x) {
                // A bitmap of positive height stores its bottom row first, so y = 0 is read 31 *
                // 96 = 2976 bytes in. A row of 96 bytes is already a multiple of four and has no
                // padding. Blue comes first in the file, which makes the value 0xRRGGBB.
                const uint32_t rgb = Little(bmp, pixels + (31 - y) * 96 + 3 * x, 3);
                const uint32_t argb = image.argb[y * 32 + x];
                // Alpha counts only as zero or not, since 24 bits cannot hold it.
                const uint32_t expected = (argb >> 24) == 0 ? 0xFF00FFu : (argb & 0xFFFFFFu);
                differing += rgb == expected ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0u);
    }
    // Every cursor can be told from the others.
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A failed ASSERT leaves the test, so here pictures and names have matching indexes.
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << names[i] << " and " << names[j];
    }
}

}  // namespace
