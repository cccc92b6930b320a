// Cursors: the ".cur" reader (built here from the file format: a directory, a bitmap header, colour
// rows and mask rows, bottom row first), its refusals, and the handles of stock and file cursors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/Cursors.h"
#include "host/testing/TempFolder.h"
#include "host/tests/HostTest.h"

namespace {

// Appends the low `bytes` bytes of the value, least significant first: Put(out, 0x1234, 2) adds 34
// 12. At most 4 bytes can be asked for, since shifting a 32-bit value by 32 or more is undefined.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 4 x 3 cursor with its hot spot at (1, 2). 32 bits: row y, column x is 0xFFxxyy00 + pixel colour;
// 1 bit: a palette of black and white, the left half white. The mask leaves column 3 transparent.
std::vector<uint8_t> CursorFile(int bits) {
    const int width = 4;
    const int height = 3;
    const uint32_t colours = bits == 1 ? 2 : 0;
    // Rows are padded to whole 32-bit words: 4 pixels of 1 bit round up to one word, 4 bytes, and
    // 4 pixels of 32 bits take four words, 16 bytes.
    const uint32_t colourRow = ((width * bits + 31) / 32) * 4;
    const uint32_t maskRow = 4;
    // Header, palette, colour rows and mask rows: 40 + 0 + (16 + 4) * 3 = 100 bytes at 32 bits, 40
    // + 8 + (4 + 4) * 3 = 72 at 1 bit. The directory before it adds 22. The refusal cases below
    // rely on the 100.
    const uint32_t imageSize = 40 + 4 * colours + (colourRow + maskRow) * height;
    std::vector<uint8_t> out;
    // The directory opens with a zero, the type (2 for a cursor, 1 for an icon) and the number of
    // images.
    Put(out, 0, 2);
    Put(out, 2, 2);
    Put(out, 1, 2);
    out.insert(out.end(), {width, height, 0, 0});
    // In a cursor's directory entry these two fields are the hot spot, x at offset 10 and y at
    // offset 12.
    Put(out, 1, 2);
    Put(out, 2, 2);
    Put(out, imageSize, 4);
    // The image starts right after the directory: 6 bytes of heading and one entry of 16.
    Put(out, 22, 4);
    Put(out, 40, 4);
    Put(out, width, 4);
    // The header's height counts the colour rows and the mask rows together, so it is twice the
    // picture's.
    Put(out, 2 * height, 4);
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(bits), 2);
    // The last six header fields, from the compression at offset 38 on; the fifth is the number of
    // palette colours in use, the rest stay zero.
    for (int i = 0; i < 6; ++i)
        Put(out, i == 4 ? colours : 0, 4);
    if (bits == 1) {
        Put(out, 0x000000, 4);
        Put(out, 0xFFFFFF, 4);
    }
    // Rows are stored bottom first, so y counts down while the colour still names the row from the
    // top. A reader that forgot to flip would return row 0 where row 2 belongs.
    for (int y = height - 1; y >= 0; --y) {
        if (bits == 32) {
            for (int x = 0; x < width; ++x)
                Put(out, 0xFF000000u | static_cast<uint32_t>(x << 16 | y << 8 | 0x80), 4);
        } else {
            // The highest bit is the leftmost pixel: 0xC0 is 1100 0000. Three bytes of padding
            // complete the row.
            Put(out, 0xC0, 1);  // pixels 0 and 1 white
            Put(out, 0, 3);
        }
    }
    // The mask rows are all alike, so this part of the file cannot show whether a reader flips the
    // mask.
    for (int y = 0; y < height; ++y) {
        Put(out, 0x10, 1);  // column 3 transparent
        Put(out, 0, 3);
    }
    return out;
}

TEST(CursorFile, ReadsTheColourRowsAndTheMaskTopRowFirst) {
    host::CursorImage image;
    std::string error;
    ASSERT_TRUE(host::ParseCursorFile(CursorFile(32), &image, &error)) << error;
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.hotX, 1);
    EXPECT_EQ(image.hotY, 2);
    EXPECT_EQ(image.argb[0], 0xFF000080u);
    // Row 2, column 1 of a picture 4 wide. The colour carries x = 1 and y = 2, so swapped axes or
    // unflipped rows would both show here.
    EXPECT_EQ(image.argb[2 * 4 + 1], 0xFF010280u);
    // The file stores 0xFF030080 for this pixel; the mask clears it to zero, alpha included.
    EXPECT_EQ(image.argb[3], 0u);  // masked
    ASSERT_TRUE(host::ParseCursorFile(CursorFile(1), &image, &error)) << error;
    EXPECT_EQ(image.argb[0], 0xFFFFFFFFu);
    EXPECT_EQ(image.argb[2], 0xFF000000u);  // black, and opaque
    EXPECT_EQ(image.argb[3], 0u);
}

TEST(CursorFile, RefusesMalformedFilesSayingWhy) {
    const std::vector<uint8_t> good = CursorFile(32);
    // Returns a copy of the good file with bytes replaced from offset `at`. The length stays the
    // same, so `at` plus the patch must lie within the 122 bytes.
    auto with = [&good](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(at));
        return file;
    };
    // Apart from the first, too short to be a directory, these are the good file with one thing
    // changed, so the message names that change. Offset 14 holds the image size: 40 + 48 + 11 = 99
    // bytes is one short of the header, the colour rows and the 12 mask bytes. Offset 10 holds the
    // hot spot's x, and 4 is one past the last column.
    const struct {
        std::vector<uint8_t> file;
        const char* error;
    } cases[] = {
        {{0, 0, 2}, "too short for a cursor directory"},
        {with(2, {1}), "an icon file, not a cursor"},
        {with(0, {'B', 'M'}), "not a cursor file"},
        {with(4, {0}), "the file holds no image"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 12), "the image directory is cut short"},
        {with(18, {0xF0, 0xFF}), "the image lies outside the file"},
        {with(22, {0x89, 'P', 'N', 'G'}), "PNG images are not supported"},
        {with(22, {12}), "the image header is not a bitmap header"},
        {with(26, {0}), "the image width 0 is out of range"},
        {with(30, {7}), "the image height 7 is not twice a height of 1 to 256"},
        {with(38, {1}), "compressed images are not supported"},
        {with(36, {16}), "16 bits per pixel are not supported"},
        {std::vector<uint8_t>(good.begin(), good.end() - 1), "the image lies outside the file"},
        {with(14, {40 + 48 + 11}), "the pixels or the mask are cut short"},
        {with(10, {4}), "the hot spot lies outside the image"},
    };
    for (const auto& c : cases) {
        host::CursorImage image;
        std::string error;
        EXPECT_FALSE(host::ParseCursorFile(c.file, &image, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

class CursorsTest : public HostTest {};

TEST_F(CursorsTest, FileCursorsLoadByPathAndTheShownOneIsRecorded) {
    TempFolder folder;
    const std::string good = folder.File("good.cur");
    const std::string bad = folder.File("bad.cur");
    {
        const std::vector<uint8_t> bytes = CursorFile(32);
        // The 48 bytes hold the directory and 26 bytes of the bitmap header, while the directory
        // still promises 100 bytes from offset 22. The stream is a temporary, closed at the end of
        // the statement, so the bytes are in the file before it is loaded.
        std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 48);
        std::ofstream(bad, std::ios::binary) << "not a cursor";
    }
    EXPECT_EQ(LoadCursorFromFileA(bad.c_str()), nullptr);
    EXPECT_EQ(host::LastCursorError(), "\"" + bad + "\": not a cursor file");
    EXPECT_EQ(LoadCursorFromFileA(folder.File("gone.cur").c_str()), nullptr);
    EXPECT_EQ(host::LastCursorError(), std::string("\"") + folder.File("gone.cur") + "\": the file cannot be opened");
    // Cut short on purpose above: the reader says so, naming the file.
    EXPECT_EQ(LoadCursorFromFileA(good.c_str()), nullptr);
    EXPECT_EQ(host::LastCursorError(), "\"" + good + "\": the image lies outside the file");
    {
        // The same path is written again in full. Loading it now succeeds, so the earlier failure
        // was not remembered for the path.
        const std::vector<uint8_t> bytes = CursorFile(32);
        std::ofstream(good, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const HCURSOR file = LoadCursorFromFileA(good.c_str());
    ASSERT_NE(file, nullptr);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);  // shared
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
    host::CursorDescription description;
    ASSERT_TRUE(host::DescribeCursor(file, &description));
    EXPECT_EQ(description.stockId, 0);
    EXPECT_EQ(description.fileName, good);
    EXPECT_EQ(description.image.hotY, 2);

    // SetCursor returns the cursor shown before, so these calls follow the state step by step:
    // nothing, file, arrow, file.
    EXPECT_EQ(SetCursor(file), nullptr);
    EXPECT_EQ(host::CurrentCursor(), file);
    EXPECT_EQ(SetCursor(arrow), file);
    EXPECT_FALSE(DestroyCursor(arrow));  // stock cursors are never destroyed
    // The file cursor is shown again first, so that it is destroyed while it is the current one;
    // the checks after that expect no cursor to be left showing.
    EXPECT_EQ(SetCursor(file), arrow);
    EXPECT_TRUE(DestroyCursor(file));
    EXPECT_EQ(host::CurrentCursor(), nullptr);
    EXPECT_FALSE(host::DescribeCursor(file, &description));
    EXPECT_EQ(SetCursor(file), nullptr);  // a destroyed cursor shows nothing
    EXPECT_EQ(host::CurrentCursor(), nullptr);
}

}  // namespace
