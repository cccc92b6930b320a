/*
 * Checks the functions on length-prefixed strings: parsing and formatting numbers, comparing,
 * appending, and converting from and to C text, with rounding and the alert box besides. Most
 * tests run a table of cases through the helper P, which holds such a string in a full buffer.
 * Where a failure or an overrun must show, the output starts with a known value, and the test
 * looks at whether it is still there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/Headless.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"

namespace {

// A length-prefixed string from text, in a full 256-byte buffer.
struct P {
    // One length byte and up to 255 characters. The constructor copies the whole text, so a longer
    // one must not be passed.
    uint8_t bytes[256];
    explicit P(const std::string& text) {
        bytes[0] = static_cast<uint8_t>(text.size());
        std::memcpy(bytes + 1, text.data(), text.size());
    }
    std::string Text() const { return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]); }
};

}  // namespace

TEST(PString, ParsesDecimal) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Spaces around the number are allowed, but not inside it or after the sign. An empty text or
    // a bare sign counts as 0. 4294967295 does not fit a signed value and wraps to -1.
    const Case cases[] = {
        {"  -42  ", true, -42}, {"12a", false, 7},        {"+", true, 0},    {"", true, 0},
        {"   ", true, 0},       {"+17", true, 17},        {"1 2", false, 7}, {"- 5", false, 7},
        {"-", true, 0},         {"4294967295", true, -1}, {"x", false, 7},
    };
    for (const Case& c : cases) {
        // Refused texts must leave the 7 in place.
        int32_t value = 7;
        EXPECT_EQ(PStrToInt(P(c.text).bytes, &value), c.ok ? 1 : 0) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(PString, ParsesHex) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Spaces between digits are skipped here, so "1A F" reads as 0x1AF, but lower-case digits are
    // refused.
    const Case cases[] = {
        {"1A F", true, 0x1AF}, {"1a", false, 7}, {"", true, 0}, {"FFFFFFFF", true, -1}, {"G", false, 7}};
    for (const Case& c : cases) {
        int32_t value = 7;
        EXPECT_EQ(HexPStrToInt(P(c.text).bytes, &value), c.ok ? 1 : 0) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(PString, FormatsNumbersAndTypeCodes) {
    struct Case {
        uint32_t value;
        const char* hex;
    };
    const Case cases[] = {{0x1A, "1A"}, {0, "0"}, {0xFFFFFFFF, "FFFFFFFF"}, {0x100, "100"}};
    for (const Case& c : cases) {
        P out("");
        UIntToHexPStr(c.value, out.bytes);
        EXPECT_EQ(out.Text(), c.hex);
        UIntToHexPStrX(c.value, out.bytes);
        EXPECT_EQ(out.Text(), std::string("x") + c.hex);
    }
    P out("");
    // Written as a subtraction because 2147483648 alone does not fit an int.
    IntToPStr(-2147483647 - 1, out.bytes);
    EXPECT_EQ(out.Text(), "-2147483648");
    TypeCodeToPStr(TypeCode("BHAV"), out.bytes);
    EXPECT_EQ(out.Text(), "BHAV");
    // The first character lands in the highest byte: 'B' is 0x42.
    EXPECT_EQ(PStrToTypeCode(P("BHAV").bytes), 0x42484156u);
    EXPECT_EQ(PStrToTypeCode(P("").bytes), 0u);
}

TEST(PString, Compares) {
    struct Case {
        const char* a;
        const char* b;
        int16_t exact;
        int16_t noCase;
    };
    // The last case shows that letters are compared as capitals: '[' is 0x5B, which lies below 'a'
    // (0x61) but above 'A' (0x41), so the sign changes. Bytes count as unsigned, so 0xE9 comes
    // after 'e'.
    const Case cases[] = {
        {"ab", "abc", -1, -1}, {"abc", "ab", 1, 1}, {"HELLO", "hello", -1, 0}, {"", "", 0, 0},
        {"b", "a", 1, 1},      {"\xE9", "e", 1, 1}, {"a", "\xC9", -1, -1},     {"[", "a", -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PStrCompare(P(c.a).bytes, P(c.b).bytes), c.exact) << c.a << " " << c.b;
        EXPECT_EQ(PStrCompareNoCase(P(c.a).bytes, P(c.b).bytes), c.noCase) << c.a << " " << c.b;
    }
}

// The size is that of the whole buffer with its length byte, so 6 leaves room for 5 characters: 3
// and 4 give 5, and the rest is dropped.
TEST(PString, AppendsWithinTheSize) {
    struct Case {
        size_t have;
        size_t add;
        int16_t size;
        size_t result;
    };
    const Case cases[] = {{250, 10, 256, 255}, {255, 3, 256, 255}, {3, 4, 6, 5}, {5, 1, 6, 5}, {0, 4, 256, 4}};
    for (const Case& c : cases) {
        uint8_t buffer[300];
        std::memset(buffer, 0xEE, sizeof buffer);
        P dest(std::string(c.have, 'd'));
        // Only the string itself is copied, so the bytes behind it keep 0xEE and the one at the
        // size shows an overrun.
        std::memcpy(buffer, dest.bytes, c.have + 1);
        PStrAppend(P(std::string(c.add, 's')).bytes, buffer, c.size);
        EXPECT_EQ(buffer[0], c.result);
        EXPECT_EQ(buffer[c.size], 0xEE) << "wrote past the size";
    }
    P s("n=");
    PStrAppendInt(-7, s.bytes, 256);
    PStrAppendCStr("!", s.bytes, 256);
    EXPECT_EQ(s.Text(), "n=-7!");
}

TEST(PString, ConvertsFromAndToCText) {
    const std::string long300(300, 'x');
    P out("");
    // 300 characters are cut to the 255 that a length byte can count.
    CopyCStrToPStr255(long300.c_str(), out.bytes);
    EXPECT_EQ(out.bytes[0], 255);
    CopyCStrToPStrRaw("abc", out.bytes);
    EXPECT_EQ(out.Text(), "abc");
    uint8_t small[4] = {9, 9, 9, 9};
    CopyCStrToPStr("abcdef", small, 4);
    EXPECT_EQ(small[0], 3);
    EXPECT_EQ(small[3], 'c');

    uint8_t buffer[302];
    // The 301st byte is the terminating zero. The conversion works in place and moves the text up
    // by one to make room for the length, so the last kept character is at 255.
    std::memcpy(buffer, long300.c_str(), 301);
    CToPStr(buffer);
    EXPECT_EQ(buffer[0], 255);
    EXPECT_EQ(buffer[255], 'x');
    P text("hi");
    PToCStr(text.bytes);
    EXPECT_STREQ(reinterpret_cast<char*>(text.bytes), "hi");

    P copy("");
    PStrCopy(P("copy me").bytes, copy.bytes);
    EXPECT_EQ(copy.Text(), "copy me");
    PStrClear(copy.bytes);
    EXPECT_EQ(copy.bytes[0], 0);
}

// Only exact halves go towards zero: 2.5 gives 2, but -1.51 gives -2.
TEST(PString, RoundsHalvesTowardsZero) {
    const std::pair<float, int32_t> cases[] = {{0.6f, 1},   {-0.6f, -1}, {0.5f, 0},   {2.5f, 2},
                                               {-2.5f, -2}, {1.4f, 1},   {-1.51f, -2}};
    for (const auto& [value, want] : cases) {
        EXPECT_EQ(RoundToNearest(value), want) << value;
    }
}

TEST(PString, AlertShowsTheMessageInABox) {
    // The list of boxes is shared, so it is emptied first and the one box found belongs to this
    // call.
    host::headless::ClearMessageBoxes();
    ShowAlertCStr("Tree not found");
    ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(host::headless::MessageBoxes()[0].text, "Tree not found");
}
