/*
 * Loads, edits and writes StringSet objects through an IFF file made in a temporary folder. Put
 * stores raw bytes under a type and id, Load reads them back, and Strings copies the result out
 * for comparison. Three layouts are covered: a count with length-prefixed strings, a 0xFFFF marker
 * and count with zero-terminated strings, and plain text with strings between carets. Write
 * produces the marker layout, which the round-trip test relies on.
 */
#include <gtest/gtest.h>

#include "host/testing/TempFolder.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResolveResFile.h"
#include "resfile/tests/IffBytes.h"

namespace {

constexpr uint32_t kStr = TypeCode("STR#");

class StringSetTest : public ::testing::Test {
protected:
    TempFolder folder;
    IFFResFile file;

    void SetUp() override {
        const PName path(folder.File("strings.iff"));
        ASSERT_EQ(file.Create(path.bytes), 0);
        ASSERT_EQ(file.OpenPath(path.bytes), 0);
    }

    // Stored as given; converted = 0 makes the reader run the swap function on it.
    void Put(uint32_t type, int16_t id, const Bytes& bytes, int16_t converted, const std::string& name = "") {
        MacHandle* h = NewHandle(static_cast<int32_t>(bytes.size()));
        std::memcpy(h->data, bytes.data(), bytes.size());
        file.AddResource(h, type, id, PName(name).bytes, converted);
        ASSERT_EQ(file.GetError(), 0);
        file.WriteResource(h);
        // Freeing the handle after the write makes a later Load fetch the resource from the file
        // again.
        ASSERT_EQ(file.FreeResource(h), 0);
    }

    static std::vector<std::string> Strings(const StringSet& set) {
        std::vector<std::string> out;
        // String indexes run from 1 to Count inclusive.
        for (int16_t i = 1; i <= set.Count(); ++i) {
            out.emplace_back(set.GetStringPtr(i));
        }
        return out;
    }
};

TEST_F(StringSetTest, ClassicLayoutReplacesMacBulletAndApostrophe) {
    Bytes b;
    PutBig16(b, 2);
    // A length byte precedes the characters of a string. 0xA1 is replaced by a plain o and 0xD5 by
    // an apostrophe, so the seven text bytes become "aob" and "it's".
    b.insert(b.end(), {3, 'a', 0xA1, 'b', 4, 'i', 't', 0xD5, 's'});
    Put(kStr, 128, b, 0, "Labels");
    StringSet set;
    ASSERT_EQ(set.Load(&file, 128), 0);
    EXPECT_EQ(Strings(set), (std::vector<std::string>{"aob", "it's"}));
    EXPECT_EQ(set.GetLoadedType(), kStr);
    uint8_t name[256];
    set.GetName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Labels");
}

TEST_F(StringSetTest, MarkerLayoutIsReadInEitherStoredOrder) {
    for (const int16_t converted : {0, 1}) {
        Bytes b;
        if (converted == 0) {
            PutBig16(b, 0xFFFF);
            PutBig16(b, 3);
        } else {
            // With converted set to 1 no swap is run on loading, so the two words are stored in
            // the machine's own byte order. The other branch stores them big-endian and leaves the
            // swap to the reader.
            const uint16_t words[2] = {0xFFFF, 3};
            b.insert(b.end(), reinterpret_cast<const uint8_t*>(words), reinterpret_cast<const uint8_t*>(words) + 4);
        }
        for (const char* s : {"one", "", "three"}) {
            // The extra byte copies the closing zero, so the empty string is stored as a lone
            // zero.
            b.insert(b.end(), s, s + std::strlen(s) + 1);
        }
        const int16_t id = static_cast<int16_t>(200 + converted);
        Put(kStr, id, b, converted);
        StringSet set(&file, id);
        EXPECT_EQ(Strings(set), (std::vector<std::string>{"one", "", "three"})) << "converted " << converted;
    }
}

// A damaged set gives the strings that fit and says why it is damaged; a whole one says nothing.
TEST_F(StringSetTest, DamagedCountsStayInsideTheDataAndAreSaid) {
    // The cast keeps the bit pattern of a negative count: -3 is stored as 0xFFFD. A count of -1
    // would be 0xFFFF and read as the marker instead.
    const auto classic = [](int16_t count, std::initializer_list<uint8_t> rest) {
        Bytes b;
        PutBig16(b, static_cast<uint16_t>(count));
        b.insert(b.end(), rest);
        return b;
    };
    const auto marker = [](int16_t count, std::initializer_list<uint8_t> rest) {
        Bytes b;
        PutBig16(b, 0xFFFF);
        PutBig16(b, static_cast<uint16_t>(count));
        b.insert(b.end(), rest);
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<std::string> strings;
        const char* damage;
    };
    // A string that runs past the end is kept as far as it goes: length 200 with two bytes left
    // gives "xy". When the data ends cleanly between strings, the damage names the count instead.
    // 24 zero bytes are reported although their count reads as 0, while a bare two-byte zero count
    // is a whole, empty set.
    const Case cases[] = {
        {"classic, whole", classic(2, {1, 'x', 2, 'y', 'z'}), {"x", "yz"}, ""},
        {"classic, a length past the end", classic(5, {200, 'x', 'y'}), {"xy"}, "string 1 runs past its end"},
        {"classic, cut after a string", classic(3, {1, 'x'}), {"x"}, "its count says 3 strings but 1 fit in it"},
        {"classic, a negative count", classic(-3, {1, 'x'}), {}, "its count -3 is negative"},
        {"marker, whole", marker(2, {'a', 0, 'b', 'c', 0}), {"a", "bc"}, ""},
        {"marker, a count past the strings",
         marker(9, {'a', 0, 'b', 'c', 0}),
         {"a", "bc"},
         "its count says 9 strings but 2 fit in it"},
        {"marker, the last string cut", marker(2, {'a', 0, 'b', 'c'}), {"a", "bc"}, "string 2 runs past its end"},
        {"marker, cut inside its count", Bytes{0xFF, 0xFF, 0}, {}, "3 bytes, too few for its count"},
        {"zeroed in place", Bytes(24, 0), {}, "its 24 bytes are all 0, so it holds no strings"},
        {"classic, empty", classic(0, {}), {}, ""},
    };
    int16_t id = 1;
    for (const Case& c : cases) {
        Put(kStr, id, c.bytes, 0);
        StringSet set;
        // Load succeeds even for damaged data; the damage is told through GetDamage alone.
        ASSERT_EQ(set.Load(&file, id), 0) << c.what;
        EXPECT_EQ(Strings(set), c.strings) << c.what;
        EXPECT_EQ(set.GetDamage(), c.damage) << c.what;
        ++id;
    }
}

TEST_F(StringSetTest, CaretTextsTakeOnlyClosedPairs) {
    // Strings stand between pairs of carets and text outside a pair is dropped. In
    // "^one^junk^two^^" the fifth caret has no partner and adds nothing, while "^^" is a closed
    // pair holding an empty string.
    const struct {
        const char* text;
        std::vector<std::string> strings;
    } cases[] = {
        {"^one^junk^two^^", {"one", "two"}},
        {"lead^^tail", {""}},
        {"^a^^b^", {"a", "b"}},
        {"no carets", {}},
    };
    int16_t id = 10;
    for (const auto& c : cases) {
        // The length leaves out the closing zero, so the reader has to stop at the size of the
        // resource.
        Put(kCStringSetResType, id, Bytes(c.text, c.text + std::strlen(c.text)), 1);
        StringSet set;
        // No 'STR#' of this id: the plain-text set is found on the second attempt.
        EXPECT_EQ(set.Load(&file, id), 0) << c.text;
        EXPECT_EQ(Strings(set), c.strings) << c.text;
        EXPECT_EQ(set.GetLoadedType(), kCStringSetResType);
        ++id;
    }
}

TEST_F(StringSetTest, MissingListLeavesAnEmptySetAndTheFilesError) {
    StringSet set;
    // The old string shows that a failed Load empties the set instead of keeping what was there.
    set.SetCString(1, "stale");
    EXPECT_EQ(set.Load(&file, 999), kResErrNotFound);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.GetLoadedType(), 0u);
}

TEST_F(StringSetTest, IndexesAreOneBasedAndOutOfRangeNeverFails) {
    StringSet set;
    set.SetCString(1, "first");
    // Setting index count + 1 appends. With one string present, 3 is ignored and 2 on the next
    // line is accepted.
    set.SetCString(3, "ignored: not count + 1");
    set.SetCString(2, "second");
    EXPECT_EQ(set.Count(), 2);
    char buffer[5];
    set.GetCString(1, buffer, sizeof buffer);
    // Five bytes hold four characters and the closing zero, so "first" is cut to "firs".
    EXPECT_STREQ(buffer, "firs");
    for (const int16_t bad : {0, 3, -1}) {
        set.GetCString(bad, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(set.GetStringPtr(bad), nullptr);
    }
    // The index is the place the new string takes, so 2 makes "mid" the second string. 0 also puts
    // it in front, and an index past the end or below zero appends. The last argument is the
    // length.
    set.InsertString(0, "zero", 4);
    set.InsertString(set.Count() + 5, "last", 4);
    set.InsertString(-3, "end", 3);
    set.InsertString(2, "mid", 3);
    EXPECT_EQ(Strings(set), (std::vector<std::string>{"zero", "mid", "first", "second", "last", "end"}));
    // This removes "mid" and leaves five strings, so 0 and 6 in the next calls are both out of
    // range and change nothing.
    set.DeleteString(2);
    set.DeleteString(0);
    set.DeleteString(6);
    EXPECT_EQ(Strings(set), (std::vector<std::string>{"zero", "first", "second", "last", "end"}));
    uint8_t p[256];
    set.GetPString(2, p);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), p[0]), "first");
}

TEST_F(StringSetTest, WriteThenLoadGivesTheSameStringsAndName) {
    StringSet out;
    out.SetCString(1, "alpha");
    out.SetCString(2, "");
    out.SetCString(3, "gamma \xA1");
    out.SetName(PName("Greek").bytes);
    ASSERT_EQ(out.Write(&file, 300), 0);
    // Closing and reopening makes the Load below work from what was written to disk.
    ASSERT_EQ(file.Close(), 0);
    ASSERT_EQ(file.OpenPath(PName(folder.File("strings.iff")).bytes), 0);
    StringSet in;
    ASSERT_EQ(in.Load(&file, 300), 0);
    // Written in the marker layout, so no byte is replaced on the way back.
    EXPECT_EQ(Strings(in), (std::vector<std::string>{"alpha", "", "gamma \xA1"}));
    uint8_t name[256];
    in.GetName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Greek");
    // Writing the same id again replaces the set.
    in.DeleteString(1);
    ASSERT_EQ(in.Write(&file, 300), 0);
    StringSet again(&file, 300);
    EXPECT_EQ(Strings(again), (std::vector<std::string>{"", "gamma \xA1"}));
}

TEST_F(StringSetTest, WriteReturnsTheFilesError) {
    ResolveResFile readOnly;
    StringSet set;
    set.SetCString(1, "x");
    // The file's refusal is passed on as the result, and the set's loaded type stays 0.
    EXPECT_EQ(set.Write(&readOnly, 1), kResErrUnsupported);
    EXPECT_EQ(set.GetLoadedType(), 0u);
}

}  // namespace
