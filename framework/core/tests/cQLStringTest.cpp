/*
 * Tests the string class as a byte container with a length, as a C string and as a counted
 * interface object. The helpers Bytes and Text carry raw bytes in and out, so the tables can tell
 * operations that keep embedded NULs from those that end at the first one. Most tests run a table
 * of cases and name the failing one in the message. The later tests cover formatting, comparison
 * and the rule that the reference count belongs to the object and not to its text.
 */
#include "framework/core/cQLString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cQLException.h"

namespace {

using namespace std::string_literals;

std::string Text(const cQLString& s) {
    // Pointer and length are passed together so that embedded NULs survive; building from a C
    // string would hide everything after the first one.
    return std::string(s.data(), s.size());
}

cQLString Bytes(const std::string& bytes) {
    cQLString s;
    s.FromChars(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return s;
}

TEST(cQLStringTest, DefaultStringIsEmptyWithNullDataAndEmptyCString) {
    cQLString s;
    EXPECT_EQ(s.GetLength(), 0u);
    // An empty string has two views: the data pointer is null, while the C string is a readable
    // empty text. Callers of GetData must therefore check the length or the pointer first.
    EXPECT_EQ(s.GetData(), nullptr);
    EXPECT_STREQ(s.GetCString(), "");
}

TEST(cQLStringTest, FromCharsKeepsEmbeddedNuls) {
    cQLString s = Bytes("ab\0cd"s);
    EXPECT_EQ(s.GetLength(), 5u);
    ASSERT_NE(s.GetData(), nullptr);
    EXPECT_EQ(std::memcmp(s.GetData(), "ab\0cd", 5), 0);
    // The stored length is 5, but C functions see only the two bytes before the NUL.
    EXPECT_EQ(std::strlen(s.GetCString()), 2u);

    // A length of 0 empties the string even though the pointer leads to text.
    s.FromChars("xyz", 0);
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_EQ(s.GetData(), nullptr);
}

TEST(cQLStringTest, CStringPointersStayValidUntilTheStringChanges) {
    cQLString s("first");
    const char* a = s.GetCString();
    const char* b = s.GetCString();
    // Both pointers of one expression must still read the text.
    EXPECT_STREQ(a, "first");
    EXPECT_STREQ(b, "first");
    cQLString copy(s);
    // The pointers taken above are not read after this change, since they are valid only up to it.
    // The copy has its own text and keeps the old value.
    s.Append(" changed");
    EXPECT_STREQ(s.GetCString(), "first changed");
    EXPECT_STREQ(copy.GetCString(), "first");
}

TEST(cQLStringTest, CopiesHaveValueSemantics) {
    cQLString original("abc");
    cQLString copy(original);
    cQLString assigned;
    assigned = original;
    // The original is changed after both copies were made, so shared text would show up in them.
    original.ToUpper();
    original.Append("!");
    EXPECT_EQ(Text(original), "ABC!");
    EXPECT_EQ(Text(copy), "abc");
    EXPECT_EQ(Text(assigned), "abc");
}

struct PartCase {
    const char* name;
    std::string text;
    std::function<cQLString(const cQLString&)> take;
    std::string expected;
};

// A part ends at the first NUL inside it, with one exception: Left and Right return the whole
// string, NULs included, when the count exceeds the length. For the five bytes of ab, NUL, cd,
// Left(5) gives ab but Left(6) gives all five. Right(3) begins at the NUL and is empty. Mid
// starting at or beyond the length is empty and does not throw.
TEST(cQLStringTest, LeftRightMidFollowTheirNulRules) {
    const std::string withNul = "ab\0cd"s;
    const std::vector<PartCase> cases = {
        {"Left of more than the length is the whole string", withNul, [](auto& s) { return s.Left(6); }, withNul},
        {"Left of the length ends at the NUL", withNul, [](auto& s) { return s.Left(5); }, "ab"},
        {"Left before the NUL", withNul, [](auto& s) { return s.Left(1); }, "a"},
        {"Left of 0", withNul, [](auto& s) { return s.Left(0); }, ""},
        {"Right of more than the length is the whole string", withNul, [](auto& s) { return s.Right(9); }, withNul},
        {"Right after the NUL", withNul, [](auto& s) { return s.Right(2); }, "cd"},
        {"Right starting at the NUL", withNul, [](auto& s) { return s.Right(3); }, ""},
        {"Right of the length ends at the NUL", withNul, [](auto& s) { return s.Right(5); }, "ab"},
        {"Mid across the NUL stops at it", withNul, [](auto& s) { return s.Mid(1, 3); }, "b"},
        {"Mid with count beyond the rest", withNul, [](auto& s) { return s.Mid(3, 100); }, "cd"},
        {"Mid at the length", withNul, [](auto& s) { return s.Mid(5, 1); }, ""},
        {"Mid beyond the length", withNul, [](auto& s) { return s.Mid(6, 1); }, ""},
        {"Mid of plain text", "hello", [](auto& s) { return s.Mid(1, 3); }, "ell"},
        {"Mid with count 0", "hello", [](auto& s) { return s.Mid(1, 0); }, ""},
        {"Mid with the largest count", "hello", [](auto& s) { return s.Mid(2, cQLString::kAll); }, "llo"},
        {"Right of plain text", "hello", [](auto& s) { return s.Right(3); }, "llo"},
    };
    for (const PartCase& c : cases) {
        cQLString source = Bytes(c.text);
        EXPECT_EQ(Text(c.take(source)), c.expected) << c.name;
        EXPECT_EQ(Text(source), c.text) << c.name << ": the source must not change";
    }
}

TEST(cQLStringTest, CopyOfAPartCopiesBytesAndRejectsAStartBeyondTheSource) {
    cQLString source = Bytes("ab\0cdef"s);
    // Unlike Mid, this constructor copies bytes and does not stop at a NUL: three bytes from index
    // 1 are b, NUL and c.
    EXPECT_EQ(Text(cQLString(source, 1, 3)), "b\0c"s);
    EXPECT_EQ(Text(cQLString(source, 5)), "ef");
    // The source has 7 bytes, so 7 is the last permitted start and gives an empty string, while 8
    // throws.
    EXPECT_EQ(Text(cQLString(source, 7)), "");
    try {
        cQLString tooFar(source, 8);
        FAIL() << "a start beyond the source must throw";
    } catch (const cQLException& e) {
        EXPECT_STREQ(e.GetMessage(), "Out of range exception occurred");
    }
}

TEST(cQLStringTest, LengthThatTheInterfaceCannotExpressThrows) {
    cQLString s("kept");
    try {
        // The source holds a single character, so the length must be refused before a byte is
        // read. The old text has to survive the throw.
        s.FromChars("x", cQLString::kAll);
        FAIL() << "a length of 0xFFFFFFFF must throw";
    } catch (const cQLException& e) {
        EXPECT_STREQ(e.GetMessage(), "Length exception occurred");
    }
    EXPECT_EQ(Text(s), "kept");
}

struct SplitCase {
    std::string text;
    const char* delimiter;
    std::string token;
    std::string rest;
};

// When the delimiter is found, the token is returned and the string keeps what follows it. When it
// is missing, the token is empty and the string stays as it was. A null or empty delimiter returns
// the whole text and also leaves the string alone.
TEST(cQLStringTest, SplitTokenTakesTheTextBeforeTheDelimiter) {
    const std::vector<SplitCase> cases = {
        {"a,b,c", ",", "a", "b,c"},
        {"abc", ",", "", "abc"},
        {"abc", "", "abc", "abc"},
        {"abc", nullptr, "abc", "abc"},
        {",x", ",", "", "x"},
        {"a,", ",", "a", ""},
        {"key::value::more", "::", "key", "value::more"},
        {"a:b", "::", "", "a:b"},
        {"", ",", "", ""},
        // The delimiter is found past an embedded NUL, but the token ends at it.
        {"a\0b,c"s, ",", "a", "c"},
    };
    for (const SplitCase& c : cases) {
        cQLString s = Bytes(c.text);
        cQLString token = s.SplitToken(c.delimiter);
        EXPECT_EQ(Text(token), c.token) << "text '" << c.text << "'";
        EXPECT_EQ(Text(s), c.rest) << "text '" << c.text << "'";
    }
}

TEST(cQLStringTest, SplitTokenWalksAList) {
    cQLString s("one,,three");
    std::vector<std::string> tokens;
    for (int i = 0; i < 3; ++i)
        tokens.push_back(Text(s.SplitToken(",")));
    // The second token is a real empty field, but the third is empty because no comma is left in
    // three. The last item therefore stays in the string, and an empty token alone does not mean
    // the end of the list.
    EXPECT_EQ(tokens, (std::vector<std::string>{"one", "", ""}));
    EXPECT_EQ(Text(s), "three");
}

struct CaseCase {
    std::string text;
    std::string lower;
    std::string upper;
};

// The characters @ [ ` and { stand directly beside the ASCII letter ranges, so a range that is off
// by one would change them. Bytes from 0x80 up stay as they are. Mapping also shortens the text at
// the first NUL: ABC, NUL, DEF becomes abc with length 3.
TEST(cQLStringTest, CaseMappingTouchesAsciiLettersOnlyAndEndsAtTheFirstNul) {
    const std::vector<CaseCase> cases = {
        {"MiXeD 123 _@[`{", "mixed 123 _@[`{", "MIXED 123 _@[`{"},
        {"\xC4\xE4\xD6 Zz", "\xC4\xE4\xD6 zz", "\xC4\xE4\xD6 ZZ"},
        {"ABC\0DEF"s, "abc", "ABC"},
        {"", "", ""},
    };
    for (const CaseCase& c : cases) {
        cQLString lower = Bytes(c.text);
        lower.ToLower();
        EXPECT_EQ(Text(lower), c.lower);
        cQLString upper = Bytes(c.text);
        upper.ToUpper();
        EXPECT_EQ(Text(upper), c.upper);
    }
}

struct FormatCase {
    const char* name;
    std::function<void(cQLString&)> format;
    std::string expected;
};

TEST(cQLStringTest, SprintfProducesExactlyTheFormattedText) {
    // The long cases cover each source of length separately: string arguments, a field width and
    // the literal text of the format. The result must never be cut to some fixed size.
    const std::string longText(10000, 'q');
    const std::string longFormat = std::string(6000, '.') + "%d";
    const std::vector<FormatCase> cases = {
        {"integer", [](cQLString& s) { s.Sprintf("%d", 5); }, "5"},
        {"empty result", [](cQLString& s) { s.Sprintf("%s", ""); }, ""},
        {"percent", [](cQLString& s) { s.Sprintf("100%%"); }, "100%"},
        {"flags and width", [](cQLString& s) { s.Sprintf("[%+05d|%-4d|%#x|%#o]", 42, 7, 255, 8); },
         "[+0042|7   |0xff|010]"},
        {"star width and precision",
         [](cQLString& s) { s.Sprintf("[%*d|%.*s|%*.*f]", 6, 42, 3, "abcdef", 8, 2, 3.14159); },
         "[    42|abc|    3.14]"},
        {"hex, octal, unsigned", [](cQLString& s) { s.Sprintf("%x %X %o %u", 255u, 255u, 8u, 4000000000u); },
         "ff FF 10 4000000000"},
        {"64-bit", [](cQLString& s) { s.Sprintf("%lld", LLONG_MIN); }, "-9223372036854775808"},
        {"character", [](cQLString& s) { s.Sprintf("%c%c", 'o', 'k'); }, "ok"},
        {"a NUL character ends the text", [](cQLString& s) { s.Sprintf("ab%ccd", 0); }, "ab"},
        {"floating point", [](cQLString& s) { s.Sprintf("%.3e %g", 12345.678, 0.5); }, "1.235e+04 0.5"},
        {"long string argument", [&](cQLString& s) { s.Sprintf("<%s>", longText.c_str()); }, "<" + longText + ">"},
        {"two long strings", [&](cQLString& s) { s.Sprintf("%s%s", longText.c_str(), longText.c_str()); },
         longText + longText},
        {"wide field", [](cQLString& s) { s.Sprintf("%5000d", 7); }, std::string(4999, ' ') + "7"},
        {"long literal text", [&](cQLString& s) { s.Sprintf(longFormat.c_str(), 9); }, std::string(6000, '.') + "9"},
    };
    for (const FormatCase& c : cases) {
        // Starting with other text shows that Sprintf replaces the content, also when the result
        // is empty.
        cQLString s("previous text");
        c.format(s);
        // The length is checked as well as the text, so a terminating NUL counted by mistake would
        // be caught.
        EXPECT_EQ(s.GetLength(), c.expected.size()) << c.name;
        EXPECT_EQ(Text(s), c.expected) << c.name;
    }
}

TEST(cQLStringTest, SprintfHoldsFloatingPointValuesOfHundredsOfDigits) {
    cQLString s;
    // 2^1000 is exact in a double: 302 digits, then the six decimals.
    s.Sprintf("%f", 0x1p1000);
    // 302 digits, the decimal point and six decimals make 309 characters.
    EXPECT_EQ(s.GetLength(), 302u + 7u);
    EXPECT_EQ(Text(s).substr(0, 6), "107150");
    // Index 296 leaves the last six digits before the decimal point, which shows that the low
    // digits are exact too.
    EXPECT_EQ(Text(s).substr(296), "069376.000000");
}

TEST(cQLStringTest, SprintfMayReadItsOwnText) {
    cQLString s("abc");
    // The arguments point into the string being written, so the new text must be complete before
    // the old one is replaced.
    EXPECT_EQ(Text(s.Sprintf("%s-%s", s.GetCString(), s.GetCString())), "abc-abc");
    for (int i = 0; i < 12; ++i)
        s.Sprintf("%s%s", s.GetCString(), s.GetCString());
    // The text abc-abc has 7 characters and each of the 12 rounds doubles it: 7 * 4096 = 28672.
    EXPECT_EQ(s.GetLength(), 7u << 12);
}

TEST(cQLStringTest, AssignAndAppendTakeAtMostNBytes) {
    cQLString s("old");
    EXPECT_EQ(Text(s.AssignN("hello", 3)), "hel");
    // The count is an upper limit: the five characters of world are added and reading stops at its
    // end, not after 100.
    EXPECT_EQ(Text(s.AppendN("world", 100)), "helworld");
    EXPECT_EQ(Text(s.AppendN("xyz", 0)), "helworld");
    EXPECT_EQ(Text(s.Assign("")), "");
    EXPECT_EQ(Text(s.Append("a").Append("b")), "ab");
    s.FromCString("c-string");
    EXPECT_EQ(Text(s), "c-string");
}

struct AffixCase {
    std::string text;
    std::string bytes;
    bool startsWith;
    bool endsWith;
};

// The byte count is passed explicitly, so a NUL in the affix is compared like any other byte. An
// empty affix matches every text, even the empty one, and an affix longer than the text never
// matches.
TEST(cQLStringTest, StartsWithAndEndsWithCompareNBytes) {
    const std::vector<AffixCase> cases = {
        {"abc", "", true, true},        {"abc", "abcd", false, false}, {"abc", "ab", true, false},
        {"abc", "bc", false, true},     {"abc", "abc", true, true},    {"abc", "ABC", false, false},
        {"", "", true, true},           {"", "a", false, false},       {"a\0b"s, "a\0"s, true, false},
        {"a\0b"s, "\0b"s, false, true},
    };
    for (const AffixCase& c : cases) {
        cQLString s = Bytes(c.text);
        const uint32_t n = static_cast<uint32_t>(c.bytes.size());
        EXPECT_EQ(s.StartsWith(c.bytes.data(), n), c.startsWith) << "'" << c.text << "' / '" << c.bytes << "'";
        EXPECT_EQ(s.EndsWith(c.bytes.data(), n), c.endsWith) << "'" << c.text << "' / '" << c.bytes << "'";
    }
}

// Length, letter case and bytes after a NUL all count: ab and ab followed by a NUL differ because
// their lengths are 2 and 3. Each pair is compared in both directions.
TEST(cQLStringTest, IsEqualIsExact) {
    struct EqualCase {
        std::string a, b;
        bool equal;
    };
    const std::vector<EqualCase> cases = {
        {"Help", "help", false},     {"", "", true},
        {"abc", "abc", true},        {"abc", "abcd", false},
        {"ab\0c"s, "ab\0d"s, false}, {"ab\0c"s, "ab\0c"s, true},
        {"ab"s, "ab\0"s, false},
    };
    for (const EqualCase& c : cases) {
        cQLString a = Bytes(c.a);
        cQLString b = Bytes(c.b);
        EXPECT_EQ(a.IsEqual(b), c.equal) << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(b.IsEqual(a), c.equal) << "'" << c.b << "' vs '" << c.a << "'";
    }
}

TEST(cQLStringTest, BuildsFromAnyStringInterfaceWithItsBytes) {
    cQLString source = Bytes("x\0y"s);
    // The reference type selects the constructor that takes the interface instead of the copy
    // constructor.
    const cIJXString& asInterface = source;
    EXPECT_EQ(Text(cQLString(asInterface)), "x\0y"s);
    // An empty source hands over a null data pointer, which the constructor has to accept.
    EXPECT_EQ(Text(cQLString(static_cast<const cIJXString&>(cQLString()))), "");
}

// Tells when the string is deleted.
class WatchedString : public cQLString {
public:
    explicit WatchedString(bool* deleted) : cQLString("watched"), mDeleted(deleted) {}
    ~WatchedString() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

// Unlike the exceptions, the string refuses even the unknown id, so it can be reached only through
// the string interface.
TEST(cQLStringTest, QueryInterfaceAnswersOnlyTheStringId) {
    bool deleted = false;
    WatchedString* s = new WatchedString(&deleted);
    EXPECT_EQ(s->GetRefCount(), 0);

    for (uint32_t id : {kIID_cIJXUnknown, kIID_cIJXException, kIID_cIJXMemoryException, 0u}) {
        // A non-null marker shows that a refused query does not write to the out pointer.
        void* out = &deleted;
        EXPECT_FALSE(s->QueryInterface(id, &out)) << "id " << id;
        EXPECT_EQ(out, &deleted) << "id " << id;
    }
    EXPECT_EQ(s->GetRefCount(), 0);

    void* out = nullptr;
    ASSERT_TRUE(s->QueryInterface(kIID_cIJXString, &out));
    EXPECT_EQ(out, static_cast<cIJXString*>(s));
    EXPECT_EQ(s->GetRefCount(), 1);

    cIJXString* asInterface = static_cast<cIJXString*>(out);
    EXPECT_STREQ(asInterface->GetCString(), "watched");
    // The granted query already holds one reference, so this makes 2. Two Releases are then
    // needed, and the second deletes the object.
    EXPECT_EQ(asInterface->AddRef(), 2u);
    EXPECT_EQ(asInterface->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(asInterface->Release(), 0u);
    EXPECT_TRUE(deleted);
}

// This is the opposite of the exception classes, whose copies take the count along. Here a copy
// starts at 0, and an assignment takes over the text but keeps the target's own count of 1. The
// source's single Release therefore still reaches zero and deletes it.
TEST(cQLStringTest, CopiesAndAssignmentsNeverCarryTheObjectCount) {
    bool deleted = false;
    WatchedString* s = new WatchedString(&deleted);
    s->AddRef();
    cQLString copy(*s);
    EXPECT_EQ(copy.GetRefCount(), 0);
    cQLString target("x");
    target.AddRef();
    target = *s;
    EXPECT_EQ(target.GetRefCount(), 1);
    EXPECT_EQ(s->Release(), 0u);
    EXPECT_TRUE(deleted);
}

}  // namespace
