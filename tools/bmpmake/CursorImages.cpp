/*
 * Builds a set of mouse cursors from character art and encodes a cursor as the bytes of a .cur
 * file. MakeCursors composes the pictures through Pointer, Art and NoDrop, each starting from a 32
 * pixel square filled with kKey, and EncodeCursor turns one picture into a file image. The colour
 * kKey stands for transparency all the way: Draw skips it, and the encoder writes it as zero alpha
 * plus a mask bit. The art tables are globals filled at start-up, so MakeCursors must not run
 * before they are initialised.
 */
#include "tools/bmpmake/CursorImages.h"

#include <cstdlib>
#include <string>

namespace bmpmake {

namespace {

constexpr int32_t kSize = 32;

// Pixel art: '.' transparent, 'X' black, 'o' white, and a few colours.
Rgb ArtColour(char c) {
    switch (c) {
        case 'X':
            return Rgb{0, 0, 0};
        case 'o':
            return Rgb{255, 255, 255};
        case 'r':
            return Rgb{210, 30, 30};
        case 'g':
            return Rgb{40, 170, 60};
        case 'b':
            return Rgb{40, 110, 230};
        case 'y':
            return Rgb{240, 200, 40};
        case 'w':
            return Rgb{170, 110, 50};
        default:
            return kKey;
    }
}

// Draws the art with its top-left corner at (x, y), each character `scale` pixels square.
void Draw(Image& image, const std::vector<const char*>& art, int32_t x, int32_t y, int32_t scale = 1) {
    for (size_t row = 0; row < art.size(); ++row) {
        // Each row is read up to its terminating zero, so rows may differ in length.
        for (int32_t column = 0; art[row][column] != 0; ++column) {
            const Rgb c = ArtColour(art[row][column]);
            // Skipped pixels keep what was drawn earlier. Characters that ArtColour does not know
            // also come back as kKey and end up here.
            if (c == kKey)
                continue;
            image.Fill(x + column * scale, y + static_cast<int32_t>(row) * scale, x + (column + 1) * scale,
                       y + (static_cast<int32_t>(row) + 1) * scale, c);
        }
    }
}

// Reverses the order of the rows, turning the art upside down without mirroring it sideways. Only
// the pointers are copied; they refer to string literals, which outlive the vector.
std::vector<const char*> Flipped(std::vector<const char*> art) {
    return std::vector<const char*>(art.rbegin(), art.rend());
}

const std::vector<const char*> kArrow = {
    "X...........", "XX..........", "XoX.........", "XooX........", "XoooX.......", "XooooX......",
    "XoooooX.....", "XooooooX....", "XoooooooX...", "XooooooooX..", "XoooooooooX.", "XooooooXXXXX",
    "XoooXooX....", "XooX.XooX...", "XoX..XooX...", "XX....XooX..", "X.....XooX..", ".......XX...",
};
const std::vector<const char*> kQuestion = {
    "...XXXX...", "..XooooX..", ".XooXXooX.", "..XX.XooX.", "....XooX..",
    "...XooX...", "...XooX...", "....XX....", "...XooX...", "....XX....",
};
const std::vector<const char*> kCross = {
    "rr......rr", "rrr....rrr", ".rrr..rrr.", "..rrrrrr..", "...rrrr...",
    "...rrrr...", "..rrrrrr..", ".rrr..rrr.", "rrr....rrr", "rr......rr",
};
const std::vector<const char*> kUp = {
    "....XX....", "...XggX...", "..XggggX..", ".XggggggX.", "XXXggggXXX",
    "..XggggX..", "..XggggX..", "..XggggX..", "..XggggX..", "..XXXXXX..",
};
const std::vector<const char*> kLevel = {
    "..........", "XXXXXXXXXX", "XyyyyyyyyX", "XXXXXXXXXX", "..........",
    "..........", "XXXXXXXXXX", "XyyyyyyyyX", "XXXXXXXXXX", "..........",
};
const std::vector<const char*> kMove = {
    "....X....", "...XXX...", "..XXXXX..", "....X....", "XX..X..XX", "XXXXXXXXX",
    "XX..X..XX", "....X....", "..XXXXX..", "...XXX...", "....X....",
};
const std::vector<const char*> kCrate = {
    "XXXXXXXXXX", "XwwwwwwwwX", "XwXXwwXXwX", "XwwXXXXwwX", "XwwwXXwwwX",
    "XwwXXXXwwX", "XwXXwwXXwX", "XwwwwwwwwX", "XXXXXXXXXX",
};
const std::vector<const char*> kRotate = {
    "...XXXX.X.", "..XbbbbXX.", ".XbX..XbX.", "XbX...XXX.", "XbX.......",
    "XbX.......", "XbX....X..", ".XbX..XbX.", "..XbbbbX..", "...XXXX...",
};
const std::vector<const char*> kDrop = {
    "..X..", ".XbX.", ".XbX.", "XbbbX", "XbbbX", "XbbbX", ".XXX.",
};
const std::vector<const char*> kIBeam = {
    "XXX.XXX", "...X...", "...X...", "...X...", "...X...", "...X...", "...X...", "...X...",
    "...X...", "...X...", "...X...", "...X...", "...X...", "...X...", "...X...", "XXX.XXX",
};
const std::vector<const char*> kOpenHand = {
    "......XX........", "...XX.XoX.......", "..XoX.XoX.XX....", "..XoX.XoX.XoX...",
    "..XoXXXoXXXoX...", "...XoXoXoXoXX.XX", "...XoooooooXoXoX", ".XXXoooooooooooX",
    ".XoXoooooooooooX", ".XooooooooooooX.", "..XoooooooooooX.", "..XooooooooooX..",
    "...XoooooooooX..", "....XoooooooX...", "....XoooooooX...", "....XXXXXXXXX...",
};
const std::vector<const char*> kFinger = {
    ".....XX.........", "....XooX........", "....XooX........", "....XooX........",
    "....XooXXX......", "....XooXooXXX...", "....XooXooXooXX.", ".XX.XooXooXooXoX",
    "XooXXooooooooXoX", "XoooXoooooooooX.", ".XoooooooooooooX", "..XoooooooooooX.",
    "...XoooooooooX..", "....XoooooooX...", "....XoooooooX...", "....XXXXXXXXX...",
};
const std::vector<const char*> kGrabHand = {
    "................", "................", "................", ".....XX.XX.XX...",
    "....XooXooXooXX.", "...XXooXooXooXoX", "..XoXooooooooXoX", "..XooooooooooooX",
    "..XoooooooooooX.", "...XooooooooooX.", "...XoooooooooX..", "....XoooooooX...",
    "....XoooooooX...", "....XXXXXXXXX...", "................", "................",
};

// The pointer with badges side by side at its lower right, from `x` on, `gap` pixels apart.
CursorPicture Pointer(const char* name, const std::vector<std::vector<const char*>>& badges, int32_t x = 14,
                      int32_t gap = 1) {
    // The hot spot (0, 0) is the arrow's tip. The arrow has 18 rows, so badges drawn from row 18
    // start just beneath it.
    CursorPicture cursor{name, Image(kSize, kSize, kKey), 0, 0};
    Draw(cursor.image, kArrow, 0, 0);
    for (const auto& badge : badges) {
        Draw(cursor.image, badge, x, 18);
        // `x` serves as the running position. A badge's width is taken from its first row, so a
        // badge needs at least one row, and that row must be as wide as the rest.
        x += static_cast<int32_t>(std::char_traits<char>::length(badge[0])) + gap;
    }
    return cursor;
}

CursorPicture Art(const char* name, const std::vector<const char*>& art, int32_t scale, int32_t x, int32_t y,
                  int32_t hotX, int32_t hotY) {
    // The hot spot is in pixels of the finished image, not in art characters. For the pointing
    // finger at scale 2, (10, 0) is column 5 of row 0, the fingertip.
    CursorPicture cursor{name, Image(kSize, kSize, kKey), hotX, hotY};
    Draw(cursor.image, art, x, y, scale);
    return cursor;
}

// A no-entry sign: a red ring with a bar, centred.
CursorPicture NoDrop() {
    // The image's centre lies between pixels 15 and 16, so (15, 15) is the nearest whole position
    // up and to the left.
    CursorPicture cursor{"nodrop.cur", Image(kSize, kSize, kKey), 15, 15};
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            // Doubled coordinates put the centre at 31 / 2 = 15.5 without fractions. The limits
            // are doubled too: 18, 26 and 28 mean radii of 9, 13 and 14 pixels.
            const int32_t dx = 2 * x - 31;
            const int32_t dy = 2 * y - 31;
            const int32_t d2 = dx * dx + dy * dy;
            // Along row 16, dy is 1: x = 28 gives 25 * 25 + 1 = 626, within 676, so red; x = 29
            // gives 730, within 784, so the white rim; x = 30 gives 842 and stays transparent.
            // Inside the ring the bar takes pixels with x and y at most 2 apart, running from
            // upper left to lower right.
            if (d2 <= 26 * 26 && d2 >= 18 * 18)
                cursor.image.At(x, y) = Rgb{210, 30, 30};
            else if (d2 < 18 * 18 && std::abs(dx - dy) <= 5)
                cursor.image.At(x, y) = Rgb{210, 30, 30};
            else if (d2 <= 28 * 28 && d2 > 26 * 26)
                cursor.image.At(x, y) = Rgb{255, 255, 255};
        }
    }
    return cursor;
}

// Appends the lowest `bytes` bytes of the value, least significant first, as the format requires:
// 22 in 4 bytes becomes 22, 0, 0, 0. `bytes` must not exceed 4, since shifting a 32-bit value by
// 32 or more is undefined.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<CursorPicture> MakeCursors() {
    // Drops are 5 wide and start at 12 with no gap, so four of them sit at 12, 17, 22 and 27 and
    // end exactly at 32. With Pointer's default start and gap the fourth would begin at 32,
    // outside the image.
    const auto drops = [](int count) {
        return std::vector<std::vector<const char*>>(static_cast<size_t>(count), kDrop);
    };
    return {
        Pointer("arrow.cur", {}),
        Art("edit.cur", kIBeam, 2, 9, 0, 15, 15),
        NoDrop(),
        Pointer("help.cur", {kQuestion}),
        Art("hand.cur", kOpenHand, 2, 0, 0, 14, 8),
        Art("finger.cur", kFinger, 2, 0, 0, 10, 0),
        Pointer("TovisDelete.cur", {kCross}),
        Pointer("TovisLevel.cur", {kLevel}),
        Pointer("TovisLower.cur", {Flipped(kUp)}),
        Pointer("TovisMove.cur", {kMove}),
        Pointer("TovisPlace.cur", {kCrate}),
        Pointer("TovisRaise.cur", {kUp}),
        Pointer("TovisRotate.cur", {kRotate}),
        Pointer("TovisWater1.cur", drops(1), 12, 0),
        Pointer("TovisWater2.cur", drops(2), 12, 0),
        Pointer("TovisWater3.cur", drops(3), 12, 0),
        Pointer("TovisWater4.cur", drops(4), 12, 0),
        Art("TovisHand.cur", kGrabHand, 2, 0, 0, 14, 14),
    };
}

// Writes the 6 byte directory, one 16 byte entry, a 40 byte bitmap header, the colour rows and
// finally the mask rows. The sizes are computed beforehand, so any change to what is written must
// be matched in imageSize.
std::vector<uint8_t> EncodeCursor(const CursorPicture& cursor) {
    const Image& image = cursor.image;
    const auto width = static_cast<uint32_t>(image.width);
    const auto height = static_cast<uint32_t>(image.height);
    // Mask rows hold one bit per pixel, padded to a multiple of 4 bytes: 32 pixels need 4 bytes,
    // 33 need 8.
    const uint32_t maskRow = ((width + 31) / 32) * 4;
    // For 32 by 32 this is 40 + (128 + 4) * 32 = 4264 bytes.
    const uint32_t imageSize = 40 + (4 * width + maskRow) * height;
    std::vector<uint8_t> out;
    Put(out, 0, 2);  // reserved
    Put(out, 2, 2);  // a cursor
    Put(out, 1, 2);  // one image
    // The entry has one byte per dimension. A size of 256 wraps to 0, which the format reads as
    // 256; larger sizes cannot be expressed.
    out.push_back(static_cast<uint8_t>(width));
    out.push_back(static_cast<uint8_t>(height));
    out.push_back(0);
    out.push_back(0);
    Put(out, static_cast<uint32_t>(cursor.hotX), 2);
    Put(out, static_cast<uint32_t>(cursor.hotY), 2);
    Put(out, imageSize, 4);
    // The bitmap's offset in the file: 6 bytes of directory plus 16 of entry.
    Put(out, 22, 4);
    Put(out, 40, 4);
    Put(out, width, 4);
    Put(out, 2 * height, 4);  // the colour rows and the mask rows
    Put(out, 1, 2);
    Put(out, 32, 2);
    // Six zero fields fill the header up to its 40 bytes; the first of them marks the pixels as
    // uncompressed.
    for (int i = 0; i < 6; ++i)
        Put(out, 0, 4);
    // Bitmap rows are stored from the bottom up, with bytes in blue, green, red, alpha order. At 4
    // bytes a pixel, rows need no padding.
    for (int32_t y = image.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgb& c = image.At(x, y);
            const bool transparent = c == kKey;
            out.insert(out.end(), {transparent ? uint8_t{0} : c.b, transparent ? uint8_t{0} : c.g,
                                   transparent ? uint8_t{0} : c.r, transparent ? uint8_t{0} : uint8_t{255}});
        }
    }
    for (int32_t y = image.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int32_t x = 0; x < image.width; ++x) {
            // A set bit means transparent, and the leftmost pixel is the highest bit: x = 10 sets
            // 0x20 in byte 1.
            if (image.At(x, y) == kKey)
                row[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace bmpmake
