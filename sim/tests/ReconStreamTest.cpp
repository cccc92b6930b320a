/*
 * Tests the stream that counts, writes or reads with the same transfer calls. WriteThreeModes runs
 * a transfer once to measure and once to write, and ReadFixture runs it over given bytes and
 * insists that all are used. A transfer that does not fit the bytes left must raise ReconError.
 */
#include "sim/save/ReconStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sim/tests/ReconFixtures.h"

namespace {

// stored is the size with the length byte or NUL and the pad: a Pascal string of 200 takes 1 + 200
// = 201, padded to 202, while one of 255 takes 256 and needs no pad.
struct StringSizeCase {
    bool pascal;
    size_t length;
    int32_t stored;
};

TEST(ReconStreamTest, StringsTakeTheirBytesAndAnEvenPad) {
    const StringSizeCase cases[] = {
        {true, 0, 2}, {true, 1, 2}, {true, 200, 202}, {true, 255, 256}, {false, 3, 4}, {false, 0, 2}, {false, 4, 6},
    };
    for (const StringSizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.pascal) + "/" + std::to_string(c.length));
        uint8_t pstring[256] = {static_cast<uint8_t>(c.length)};
        std::string text(c.length, 'q');
        for (size_t i = 0; i < c.length; ++i) {
            pstring[i + 1] = static_cast<uint8_t>('a' + i % 26);
        }
        int16_t marker = 0x1234;
        auto transfer = [&](ReconStream& s) {
            if (c.pascal) {
                s.TransferPString(pstring);
            } else {
                s.TransferString(text);
            }
            s.TransferShorts(&marker, 1);  // lands on the even offset after the pad
        };
        std::vector<uint8_t> data = WriteThreeModes(transfer);
        ASSERT_EQ(static_cast<int32_t>(data.size()), c.stored + 2);
        // 0x34 is the low byte of the marker, so finding it at this offset shows where the pad
        // ends.
        EXPECT_EQ(data[static_cast<size_t>(c.stored)], 0x34);

        uint8_t saved[256];
        std::memcpy(saved, pstring, sizeof saved);
        // Everything is overwritten before the same lambda reads it back, so old contents cannot
        // pass for loaded ones.
        std::memset(pstring, 0, sizeof pstring);
        text = "stale";
        marker = 0;
        ReadFixture(data, transfer);
        EXPECT_EQ(marker, 0x1234);
        if (c.pascal) {
            // Only the length byte and the letters are in the record, so the rest of the buffer is
            // not compared.
            EXPECT_EQ(0, std::memcmp(saved, pstring, c.length + 1));
        } else {
            EXPECT_EQ(text, std::string(c.length, 'q'));
        }
    }
}

TEST(ReconStreamTest, SwappedIntegersAreReversedAndFloatsAreNot) {
    FixtureBytes big;
    big.big = true;
    big.S16(-2).S16(0x0102).S32(0x01020304).S32(-70000).F32(1.5f).U8(7).U8(9);
    int16_t shorts[2] = {};
    int32_t longs[2] = {};
    float f = 0;
    uint8_t bytes[2] = {};
    // The final argument turns swapping on. The bytes 01 02 then read as 0x0102, while the float,
    // which the fixture stores little-endian, and the single bytes are taken as they lie.
    ReadFixture(
        big.bytes,
        [&](ReconStream& s) {
            s.TransferShorts(shorts, 2);
            s.TransferInts(longs, 2);
            s.TransferFloats(&f, 1);
            s.TransferBytes(bytes, 2);
        },
        1);
    EXPECT_EQ(shorts[0], -2);
    EXPECT_EQ(shorts[1], 0x0102);
    EXPECT_EQ(longs[0], 0x01020304);
    EXPECT_EQ(longs[1], -70000);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[1], 9);
}

TEST(ReconStreamTest, ReadsPastTheRecordAreRefused) {
    using Transfer = std::function<void(ReconStream&)>;
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        Transfer transfer;
    };
    int16_t s[2];
    int32_t l[2];
    float f[2];
    uint8_t b[4];
    uint8_t p[256];
    std::string t;
    // The count rows pass the bytes per item and, in one row, a limit: 9 exceeds the limit of 8,
    // and 3 items of 4 bytes need 12 where 8 remain. In the last row the transfer itself succeeds,
    // and ExpectEnd in ReadFixture raises the error for the two unused bytes.
    const Case cases[] = {
        {"short", {1}, [&](ReconStream& r) { r.TransferShorts(s, 1); }},
        {"shorts", {1, 2, 3}, [&](ReconStream& r) { r.TransferShorts(s, 2); }},
        {"long", {1, 2, 3}, [&](ReconStream& r) { r.TransferLongs(l, 1); }},
        {"float", {1, 2, 3, 4, 5}, [&](ReconStream& r) { r.TransferFloats(f, 2); }},
        {"bytes", {1, 2, 3}, [&](ReconStream& r) { r.TransferBytes(b, 4); }},
        {"empty pstring", {}, [&](ReconStream& r) { r.TransferPString(p); }},
        {"pstring body", {5, 'a', 'b'}, [&](ReconStream& r) { r.TransferPString(p); }},
        {"text without NUL", {'a', 'b', 'c'}, [&](ReconStream& r) { r.TransferString(t); }},
        {"empty text", {}, [&](ReconStream& r) { r.TransferString(t); }},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, [&](ReconStream& r) { r.TransferCount(l[0], 4); }},
        {"count over limit", {9, 0, 0, 0, 0, 0, 0, 0}, [&](ReconStream& r) { r.TransferCount(l[0], 0, 8); }},
        {"count beyond data", {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, [&](ReconStream& r) { r.TransferCount(l[0], 4); }},
        {"left over", {1, 2, 3, 4}, [&](ReconStream& r) { r.TransferShorts(s, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ReadFixture(c.data, c.transfer), ReconError);
    }
}

TEST(ReconStreamTest, WritesPastTheMeasuredSizeAreRefused) {
    uint8_t buffer[3] = {};
    ReconStream writer(buffer, 3, ReconStream::kWrite, 0);
    int32_t value = 1;
    EXPECT_THROW(writer.TransferLongs(&value, 1), ReconError);
    // The size is checked before the position moves, so a refused write leaves the stream where it
    // was.
    EXPECT_EQ(writer.position, 0);
}

TEST(ReconStreamTest, AFreshStreamCounts) {
    ReconStream counter;
    EXPECT_EQ(counter.buffer, nullptr);
    EXPECT_EQ(counter.size, 0);
    EXPECT_EQ(counter.mode, ReconStream::kCount);
    EXPECT_EQ(counter.swap, 0);
    int32_t l[3] = {};
    counter.TransferLongs(l, 3);
    counter.TransferBytes(l, 1);
    // 3 * 4 + 1 = 13: counting needs no buffer, and a plain byte transfer adds no pad.
    EXPECT_EQ(counter.position, 13);
}

}  // namespace
