// The row sources: the run-length codes as the decoder reads them, streams that break their frame's
// bounds, the encoder's streams read back, the table rows and the sine pattern. Streams and row
// buffers live in blocks of exactly their size, so that the sanitizer sees any overread or overrun.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "view/sprites/Decompressor.h"
#include "view/sprites/RLEEncoder.h"
#include "view/sprites/SpriteRowCodes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A copy of the bytes in a block of exactly their size.
class Exact {
public:
    // Copies the bytes, so the source may be a temporary. An empty input still allocates one byte,
    // while size() goes on reporting 0.
    explicit Exact(const Bytes& bytes)
        : mSize(bytes.size()), mBytes(new uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]) {
        std::copy(bytes.begin(), bytes.end(), mBytes.get());
    }
    const uint8_t* data() const { return mBytes.get(); }
    size_t size() const { return mSize; }

private:
    // Declared before mBytes, so it is initialised first. The owning pointer below makes the class
    // movable but not copyable.
    size_t mSize;
    std::unique_ptr<uint8_t[]> mBytes;
};

// What one call to DecodeRow gives: its return value and the buffer it left behind. Comparing both
// catches a row reported as empty that still wrote something.
struct Row {
    bool pixels;
    Bytes bytes;  // the whole row buffer after the decode, 255 where nothing was written

    bool operator==(const Row&) const = default;
};

// GoogleTest prints a failing Row through this operator. The bytes go out as int, because a
// uint8_t would be streamed as a character.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    out << (row.pixels ? "pixels" : "empty") << " [";
    for (uint8_t b : row.bytes) {
        out << " " << int{b};
    }
    return out << " ]";
}

// Decodes one row into a fresh buffer of `width` bytes, all 255.
Row Decode(RLEDecompressor& rows, int32_t width) {
    // The random frames include a width of 0. The buffer then still has one byte, though nothing
    // is filled, decoded or compared.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[width > 0 ? width : 1]);
    // The decoder leaves skipped places untouched, so the fill makes them read back as uncovered
    // and comparable with the source pixels.
    std::fill(buffer.get(), buffer.get() + width, kSpriteUncovered);
    // Starts as null so that the check below proves DecodeRow set it, and set it to the caller's
    // buffer.
    const uint8_t* row = nullptr;
    const bool pixels = rows.DecodeRow(buffer.get(), row);
    EXPECT_EQ(row, buffer.get());
    return Row{pixels, Bytes(buffer.get(), buffer.get() + width)};
}

// Short name that keeps the pixel tables below readable; it marks a place no run has written.
constexpr uint8_t U = kSpriteUncovered;

TEST(RLEDecompressor, ReadsTheRowCodes) {
    // In these streams 4 opens a row record and the next byte is its whole length, header
    // included. Inside it, 2 is a fill, 3 a literal and 1 a skip, each followed by a count; 9
    // gives a number of empty rows and 5, 0 ends the stream. A fill takes four bytes whatever its
    // count, so a row of one fill has length 2 + 4 = 6. A literal of three takes 2 + 3 + 1 pad =
    // 6, which with a fill and the header makes the 12 of the padded case.
    const struct {
        const char* what;
        Bytes stream;
        int32_t width;
        int32_t height;
        int32_t skipFirst;
        std::vector<Row> rows;
    } cases[] = {
        {"a fill of three, then the end",
         {4, 6, 2, 3, 7, 7, 5, 0},
         4,
         2,
         0,
         {{true, {7, 7, 7, U}}, {false, {U, U, U, U}}}},
        {"a fill writes its first value only", {4, 6, 2, 4, 7, 9, 5, 0}, 4, 1, 0, {{true, {7, 7, 7, 7}}}},
        {"three empty rows, then a row of a skip",
         {9, 3, 4, 4, 1, 2, 5, 0},
         2,
         5,
         0,
         {{false, {U, U}}, {false, {U, U}}, {false, {U, U}}, {false, {U, U}}, {false, {U, U}}}},
        {"an odd literal is padded", {4, 12, 3, 3, 1, 2, 3, 0, 2, 2, 9, 9, 5, 0}, 5, 1, 0, {{true, {1, 2, 3, 9, 9}}}},
        {"an even literal is not", {4, 10, 3, 2, 1, 2, 2, 2, 9, 9, 5, 0}, 4, 1, 0, {{true, {1, 2, 9, 9}}}},
        {"skips leave their places as they were",
         {4, 14, 1, 1, 2, 1, 4, 1, 1, 1, 3, 1, 6, 0, 5, 0},
         4,
         1,
         0,
         {{true, {U, 4, U, 6}}}},
        {"a new row start ends the row",
         {4, 6, 2, 1, 1, 1, 4, 6, 2, 2, 2, 2, 5, 0},
         2,
         2,
         0,
         {{true, {1, U}}, {true, {2, 2}}}},
        {"empty rows after a row are given one by one",
         {4, 6, 2, 1, 1, 1, 9, 2, 4, 6, 2, 1, 3, 3, 5, 0},
         1,
         4,
         0,
         {{true, {1}}, {false, {U}}, {false, {U}}, {true, {3}}}},
        {"skipping 2 over 5 empty rows leaves 3",
         {9, 5, 4, 6, 2, 1, 8, 8, 5, 0},
         1,
         6,
         2,
         {{false, {U}}, {false, {U}}, {false, {U}}, {true, {8}}}},
        {"skipping a row jumps by its length", {4, 6, 2, 1, 1, 1, 4, 6, 2, 1, 2, 2, 5, 0}, 1, 2, 1, {{true, {2}}}},
    };
    for (const auto& c : cases) {
        const Exact stream(c.stream);
        RLEDecompressor rows(stream.data(), stream.size(), c.width, c.height);
        // Skipping can stop inside a run of empty rows: 2 skipped out of 9, 5 leaves three to be
        // decoded before the row of 8.
        rows.SkipRows(c.skipFirst);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(Decode(rows, c.width), c.rows[i]) << c.what << ", row " << i;
        }
        // One call more than the rows listed must report no pixels and leave the buffer alone. The
        // end state is checked after this call, not before it.
        EXPECT_EQ(Decode(rows, c.width), (Row{false, Bytes(static_cast<size_t>(c.width), U)})) << c.what;
        EXPECT_TRUE(rows.IsDone()) << c.what;
        EXPECT_FALSE(rows.IsBad()) << c.what;
        // Validation walks the stream from its start with the full height, so the rows skipped
        // above have no effect on it.
        EXPECT_TRUE(RLEDecompressor::Validate(stream.data(), stream.size(), c.width, c.height)) << c.what;
    }
}

TEST(RLEDecompressor, ReadsALongRowHeaderAndSkipsByItsLength) {
    // 4, 2, 5, 255, 1, 4: a record of 260 bytes; a 250-byte literal and a skip fill it.
    Bytes stream = {4, 2, 5, 255, 1, 4, 3, 250};
    // The values run from 0 to 249, so none of them equals the uncovered marker and place 250 can
    // be told apart below.
    for (int32_t i = 0; i < 250; ++i) {
        stream.push_back(static_cast<uint8_t>(i));
    }
    stream.insert(stream.end(), {1, 1});
    // The length is held high byte first: 1 * 256 + 4 = 260, made up of 6 header bytes, 2 + 250
    // for the literal (even, so no pad) and 2 for the skip. If the sum were off, skipping by
    // length would miss the next record.
    ASSERT_EQ(stream.size(), 260u);
    stream.insert(stream.end(), {4, 6, 2, 2, 5, 5, 5, 0});
    const Exact bytes(stream);

    RLEDecompressor read(bytes.data(), bytes.size(), 252, 2);
    const Row first = Decode(read, 252);
    EXPECT_TRUE(first.pixels);
    // The literal's pixels start at byte 8, after the six header bytes and the literal's own code
    // and count.
    EXPECT_EQ(Bytes(first.bytes.begin(), first.bytes.begin() + 250), Bytes(stream.begin() + 8, stream.begin() + 258));
    EXPECT_EQ(first.bytes[250], U);
    Bytes second(252, U);
    second[0] = second[1] = 5;
    EXPECT_EQ(Decode(read, 252), (Row{true, second}));

    // A fresh decoder on the same bytes must reach the record at offset 260 from the long header's
    // length, and so give the same second row as the decoder that read the first one.
    RLEDecompressor skipped(bytes.data(), bytes.size(), 252, 2);
    skipped.SkipRows(1);
    EXPECT_EQ(Decode(skipped, 252), (Row{true, second}));
    EXPECT_TRUE(RLEDecompressor::Validate(bytes.data(), bytes.size(), 252, 2));
}

// Streams that break their frame's bounds: each is decoded row by row and also skipped into, past its
// height, within the bytes it has and the width it has.
TEST(RLEDecompressor, BadStreamsEndAtTheFaultWithinTheFrame) {
    // Each case breaks one rule and keeps the others, so the fault is known. The literal of 200
    // gets a width of 255, so that it runs out of stream and not out of row; the skip of 3 fits a
    // width of 4, and it is the fill of 2 after it that reaches 5.
    const struct {
        const char* what;
        Bytes stream;
        int32_t width;
        int32_t height;
        bool decoderSeesIt;  // else only the validation does: the decoder just stops at the height
    } cases[] = {
        {"no end code", {4, 6, 2, 3, 7, 7}, 3, 2, true},
        {"a fill past the width", {4, 6, 2, 9, 7, 7, 5, 0}, 4, 1, true},
        {"a skip past the width", {4, 8, 1, 3, 2, 2, 7, 7, 5, 0}, 4, 1, true},
        {"a literal past the stream's end", {4, 8, 3, 200, 1, 2}, 255, 1, true},
        {"a fill cut short", {4, 6, 2, 3, 7}, 4, 1, true},
        {"a long row header cut short", {4, 2, 5, 255, 1}, 10, 1, true},
        {"a row record of no length", {4, 0, 5, 0}, 4, 2, true},
        {"a row record past the stream's end", {4, 200, 2, 1, 7, 7, 5, 0}, 4, 2, true},
        {"runs outside any row record", {2, 1, 7, 7, 5, 0}, 4, 2, true},
        {"more rows than the height", {9, 200, 4, 6, 2, 1, 7, 7, 5, 0}, 1, 3, false},
        {"a row record longer than its codes", {4, 8, 2, 1, 7, 7, 5, 0}, 1, 1, false},
        {"an unknown code", {4, 6, 7, 1, 0, 0, 5, 0}, 1, 1, false},
        {"empty rows of none", {9, 0, 5, 0}, 1, 1, false},
    };
    for (const auto& c : cases) {
        const Exact stream(c.stream);
        EXPECT_FALSE(RLEDecompressor::Validate(stream.data(), stream.size(), c.width, c.height)) << c.what;
        bool bad = false;
        // Decoding a row and skipping it are separate ways through the stream, so a fault is tried
        // on both. It counts as seen if either decoder reports it.
        for (int32_t skip = 0; skip <= 1; ++skip) {
            RLEDecompressor rows(stream.data(), stream.size(), c.width, c.height);
            rows.SkipRows(skip);
            // Two calls beyond the height check that a finished decoder can still be called. The
            // returned rows don't matter here: the exact-size blocks and the pointer check inside
            // Decode do the testing.
            for (int32_t i = 0; i < c.height + 2; ++i) {
                Decode(rows, c.width);
            }
            EXPECT_TRUE(rows.IsDone()) << c.what;
            bad = bad || rows.IsBad();
        }
        // Where the flag is false, neither the decoding nor the skipping run may report the stream
        // as bad, though validation has refused it.
        EXPECT_EQ(bad, c.decoderSeesIt) << c.what;
    }
}

TEST(RLEEncoder, WritesEachRunKindAndTheLongRowHeader) {
    // The record lengths add up from the runs: the first case is 2 for the header, 4 for the fill,
    // 2 for the skip and 6 for the padded literal, 14 in all. In the last case the six rows of two
    // give 9, 1 for the first row and 9, 2 for the pair in the middle, while the empty row at the
    // end gets no code.
    const struct {
        const char* what;
        Bytes pixels;
        int32_t width;
        Bytes stream;
    } cases[] = {
        {"a fill, a skip, a literal padded; the trailing skip is left out",
         {7, 7, 7, U, 1, 2, 3, U, U},
         9,
         {4, 14, 2, 3, 7, 7, 1, 1, 3, 3, 1, 2, 3, 0, 5, 0}},
        {"a literal stops before a run of two", {1, 2, 2, U, U}, 5, {4, 10, 3, 1, 1, 0, 2, 2, 2, 2, 5, 0}},
        {"a single uncovered place is a skip", {4, U, 4}, 3, {4, 12, 3, 1, 4, 0, 1, 1, 3, 1, 4, 0, 5, 0}},
        {"empty rows between rows; none at the end", {U, U, U, 5, U, U, U, U, 6, 6, U, U}, 2, {9, 1, 4, 8, 1, 1, 3,
                                                                                               1, 5, 0, 9, 2, 4, 6,
                                                                                               2, 2, 6, 6, 5, 0}},
    };
    for (const auto& c : cases) {
        Bytes stream;
        // The height is the pixel count divided by the width, so the pixels of a case must make
        // whole rows.
        ASSERT_TRUE(EncodeSpriteRows(c.pixels.data(), c.width, static_cast<int32_t>(c.pixels.size()) / c.width, c.width,
                                     stream))
            << c.what;
        EXPECT_EQ(stream, c.stream) << c.what;
    }

    // 300 different values: two 255-byte-or-shorter literals, past the short header's reach.
    Bytes noisy(300);
    // Neighbours always differ, also where 199 is followed by 0, and no value reaches 255. The row
    // therefore holds no fill and no skip.
    for (size_t i = 0; i < noisy.size(); ++i) {
        noisy[i] = static_cast<uint8_t>(i % 200);
    }
    Bytes stream;
    ASSERT_TRUE(EncodeSpriteRows(noisy.data(), 300, 1, 300, stream));
    // A count is one byte, so 300 pixels split into 255 and 45. Both are odd and take a pad byte:
    // 6 + 258 + 48 = 312, and the end code adds the last 2.
    const size_t record = 6 + (2 + 255 + 1) + (2 + 45 + 1);
    ASSERT_EQ(stream.size(), record + 2);
    // 312 is written as 1 and 56, high byte first, the order the decoder's long header test reads.
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 6),
              (Bytes{4, 2, 5, 255, static_cast<uint8_t>(record >> 8), static_cast<uint8_t>(record & 0xFF)}));
}

// A row of random runs: uncovered gaps, fills, noise, long stretches and rows with nothing at all.
Bytes RandomRow(std::mt19937& random, int32_t width) {
    Bytes row(static_cast<size_t>(width), U);
    // About one row in five stays wholly uncovered, which exercises the codes for empty rows.
    if (random() % 5 == 0) {
        return row;
    }
    int32_t x = 0;
    while (x < width) {
        // At least 1, so the loop advances, and at most what is left of the row. Roughly a quarter
        // of the runs may reach 400 pixels, past what a one-byte count can hold; the others stay
        // at 6 or fewer.
        const int32_t length =
            std::min<int32_t>(width - x, 1 + static_cast<int32_t>(random() % (random() % 4 == 0 ? 400 : 6)));
        const uint32_t kind = random() % 3;
        // The remainder by 255 gives 0 to 254, so a fill or noise pixel is never mistaken for an
        // uncovered place.
        const uint8_t value = static_cast<uint8_t>(random() % 255);
        for (int32_t i = 0; i < length; ++i) {
            row[static_cast<size_t>(x + i)] = kind == 0 ? U : kind == 1 ? value : static_cast<uint8_t>(random() % 255);
        }
        x += length;
    }
    return row;
}

TEST(RLEEncoder, RandomFramesReadBackThroughTheDecoder) {
    // The fixed seed repeats the same frames on each run, so a trial number in a failure message
    // can be reproduced.
    std::mt19937 random(20240611);
    for (int32_t trial = 0; trial < 300; ++trial) {
        // Every third trial may be up to 699 wide, enough for long row headers; the others stay
        // below 40. Width and height can both be 0.
        const int32_t width = static_cast<int32_t>(random() % (trial % 3 == 0 ? 700 : 40));
        const int32_t height = static_cast<int32_t>(random() % 12);
        Bytes pixels;
        for (int32_t y = 0; y < height; ++y) {
            const Bytes row = RandomRow(random, width);
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
        // Top, left, bottom, right. The origin is away from zero, so the size has to come from the
        // differences: bottom - top is the height and right - left the width.
        const MacRect bounds{-3, 5, static_cast<int16_t>(height - 3), static_cast<int16_t>(width + 5)};
        Bytes frame;
        ASSERT_TRUE(EncodeSpriteFrame(bounds, pixels.data(), width, frame)) << trial;
        // The decoder takes the row stream alone, so the frame's header is cut off first.
        const Exact stream(Bytes(frame.begin() + kSpriteFrameStreamOffset, frame.end()));
        ASSERT_TRUE(RLEDecompressor::Validate(stream.data(), stream.size(), width, height)) << trial;

        // From 0 up to the height itself; skipping all rows leaves the loop below nothing to
        // compare.
        const int32_t skip = height > 0 ? static_cast<int32_t>(random() % (height + 1)) : 0;
        RLEDecompressor rows(stream.data(), stream.size(), width, height);
        rows.SkipRows(skip);
        for (int32_t y = skip; y < height; ++y) {
            const Bytes expected(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
            // A row counts as having pixels if at least one place is covered. At width 0 the count
            // and the width are both 0, so the row is expected to be empty.
            const bool covered = std::count(expected.begin(), expected.end(), U) != width;
            ASSERT_EQ(Decode(rows, width), (Row{covered, expected})) << trial << ", row " << y << " after " << skip;
        }
        EXPECT_FALSE(Decode(rows, width).pixels);
        EXPECT_FALSE(rows.IsBad());

        Bytes again;
        // Decoding a frame and encoding it again must give the same bytes, header included. The
        // temporary block lives until the call returns.
        ASSERT_TRUE(ReencodeSpriteFrame(Exact(frame).data(), frame.size(), again)) << trial;
        EXPECT_EQ(again, frame) << trial;
    }
}

TEST(RLEEncoder, RefusesToReencodeABadFrame) {
    Bytes frame = {0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 4, 6, 2, 3, 7, 7, 5, 0};  // 2 wide: the fill of 3 passes it
    // Starts with a byte in it, so the check for empty shows that a refused frame clears the
    // output.
    Bytes out = {1};
    EXPECT_FALSE(ReencodeSpriteFrame(Exact(frame).data(), frame.size(), out));
    EXPECT_TRUE(out.empty());
    // The array is whole, but the size passed is 9, one byte less than the ten in front of the row
    // stream.
    EXPECT_FALSE(ReencodeSpriteFrame(Exact(frame).data(), 9, out)) << "shorter than its header";
}

TEST(ArrayDecompressor, RowsOutsideTheTableReadAsZeros) {
    const Bytes table = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};  // 3 rows of 3, 4 apart
    const Exact bytes(table);
    // Starts two rows above the table, so the seven rows read are -2 to 4: two of zeros, the three
    // stored ones, then two more of zeros.
    ArrayDecompressor rows(bytes.data(), 3, 4, -2);
    const Bytes expected[] = {{0, 0, 0}, {0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 0}, {0, 0, 0}};
    for (const Bytes& e : expected) {
        const uint8_t* row = nullptr;
        // No buffer is passed: this source hands out a pointer to the row. Rows outside the table
        // also return true, unlike the empty rows of the run-length decoder.
        EXPECT_TRUE(rows.DecodeRow(nullptr, row));
        EXPECT_EQ(Bytes(row, row + 3), e);
    }
    // Starting at -1 and skipping 2 lands on row 1, so rows above the table count as skipped like
    // the others.
    ArrayDecompressor skipped(bytes.data(), 3, 4, -1);
    skipped.SkipRows(2);
    const uint8_t* row = nullptr;
    skipped.DecodeRow(nullptr, row);
    EXPECT_EQ(Bytes(row, row + 3), (Bytes{4, 5, 6}));
}

TEST(DummyDecompressor, ReadsItsSineTablesAndWrapsItsPosition) {
    const uint8_t* tables = DummyDecompressor::GetPatternTables();
    // |sin x 255 + 0.5|: peaks of 255 and troughs of 254, repeating with the period.
    const struct {
        // The three tables lie one after another, 1024 bytes each, with periods of 1024, 512 and
        // 256. A trough is |-255 + 0.5| = 254.5, cut to 254; an eighth of the way through table
        // 2's period, 0.7071 * 255 + 0.5 = 180.8 gives 180.
        int32_t table;
        int32_t index;
        uint8_t value;
    } samples[] = {{0, 0, 0},     {0, 256, 255}, {0, 768, 254}, {1, 128, 255},          {1, 512 + 128, 255},
                   {1, 384, 254}, {2, 64, 255},  {2, 192, 254}, {2, 3 * 256 + 64, 255}, {2, 32, 180}};
    for (const auto& s : samples) {
        EXPECT_EQ(tables[s.table * 1024 + s.index], s.value) << s.table << ", " << s.index;
    }
    // Each row moves the position by 2, up or down, and it wraps at 512: 300 rows forward give 600
    // - 512 = 88, one row back gives 510, and 1000 rows back give -2000 + 4 * 512 = 48. Selectors
    // 0 and 9 lie outside 1 to 3 and read the tables of 1 and 3.
    const struct {
        int32_t selector;
        bool forward;
        int32_t skip;
        const uint8_t* table;  // the table the selector reads
        int32_t position;      // where the row after the skip starts
    } cases[] = {
        {1, true, 0, tables + 2048, 0}, {2, true, 3, tables + 1024, 6},    {3, false, 0, tables, 0},
        {3, false, 1, tables, 510},     {1, true, 300, tables + 2048, 88}, {1, false, 1000, tables + 2048, 48},
        {0, true, 0, tables + 2048, 0}, {9, true, 0, tables, 0},
    };
    for (const auto& c : cases) {
        DummyDecompressor rows(c.selector, c.forward);
        rows.SkipRows(c.skip);
        const uint8_t* row = nullptr;
        EXPECT_TRUE(rows.DecodeRow(nullptr, row));
        // Compares addresses, not contents: the row must point straight into the shared tables.
        EXPECT_EQ(row, c.table + c.position) << c.selector << " " << c.skip;
        EXPECT_GE(rows.GetPosition(), 0);
        // A whole row read from the position must end within its own table of 1024 bytes, or it
        // would run on into the next one.
        EXPECT_LE(rows.GetPosition() + DummyDecompressor::kRowBytes, 1024);
    }
}

}  // namespace
