// The markup reader and writer: tags parsed into attributes, files read into elements, and written
// lists reading back equal (or refused when they cannot).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/testing/ScratchFile.h"
#include "resfile/files/FlatFile.h"
#include "resfile/markup/MarkupBuffer.h"
#include "resfile/markup/MarkupElementList.h"
#include "resfile/markup/PStringBuffer.h"
#include "resfile/tests/IffBytes.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps order and duplicates, so comparing two results also checks the sequence of the attributes.
Pairs PairsOf(const MarkupAttributes& element) {
    Pairs pairs;
    for (const auto& a : element.Attributes())
        pairs.emplace_back(a.name, a.value);
    return pairs;
}

// The text travels as a length-prefixed string, so a case can have at most 255 bytes. Parse must
// return 1 even when the text is empty or blank.
Pairs ParseText(const std::string& text) {
    PName p(text);
    PStringBuffer source(p.bytes);
    MarkupAttributes attributes;
    EXPECT_EQ(attributes.Parse(&source), 1);
    return PairsOf(attributes);
}

TEST(Markup, ParsesTagTextIntoAttributes) {
    // A word without '=' becomes a name with an empty value. Unquoted letters turn to lower case,
    // while quotes keep case, spaces and '=' and may open inside a word: ab"C D"e is the single
    // name abC De. An '=' with no name before it is dropped, yet a quoted empty name counts as a
    // name.
    const struct Case {
        const char* what;
        std::string text;
        Pairs expected;
    } cases[] = {
        {"words, a pair and quoted words", "a b=c \"D E\"=\"f g\"", {{"a", ""}, {"b", "c"}, {"D E", "f g"}}},
        {"spaces around '='", "name \t= value", {{"name", "value"}}},
        {"case kept only inside quotes",
         "ItemNum=ABC \"Keep\"=\"CaSe\" Title=\"Mixed Case\"",
         {{"itemnum", "abc"}, {"Keep", "CaSe"}, {"title", "Mixed Case"}}},
        {"the curly quotes", "\xD2One Two\xD3=\xD2X=Y\xD3", {{"One Two", "X=Y"}}},
        {"a quote opening mid-word", "ab\"C D\"e", {{"abC De", ""}}},
        {"an empty tag", "", {}},
        {"only white space", " \r\n\t ", {}},
        {"'=' with no name before it", "=x y", {{"x", ""}, {"y", ""}}},
        {"an empty quoted name pads", "\"\" b", {{"", ""}, {"b", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseText(c.text), c.expected) << c.what;
}

TEST(Markup, LooksUpNamesExactlyAndNumbersAsDecimal) {
    PName p("itemnum=5 Break big=99999999999 neg=-12 word=x5 \"N\"=7");
    PStringBuffer source(p.bytes);
    MarkupAttributes attributes;
    attributes.Parse(&source);
    int32_t n = 0;
    EXPECT_TRUE(attributes.GetIntValue("itemnum", &n));
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(attributes.GetIntValue("neg", &n));
    EXPECT_EQ(n, -12);
    // 99999999999 does not fit in 32 bits; the call still succeeds and gives the largest value.
    EXPECT_TRUE(attributes.GetIntValue("big", &n));
    EXPECT_EQ(n, INT32_MAX);
    EXPECT_FALSE(attributes.GetIntValue("word", &n));
    EXPECT_FALSE(attributes.GetIntValue("break", &n));  // present, but no value
    // An empty string means the name is there without a value, and a null pointer means it is
    // absent.
    EXPECT_STREQ(attributes.FindValue("break"), "");
    // The parser stored the unquoted Break as break, and lookup does not fold case, so only the
    // lower-case spelling finds it. The quoted N kept its capital, which is why n fails below.
    EXPECT_EQ(attributes.FindValue("Break"), nullptr);
    EXPECT_EQ(attributes.FindValue("n"), nullptr);
    EXPECT_TRUE(attributes.GetIntValue("N", &n));
    EXPECT_EQ(n, 7);
    EXPECT_STREQ(attributes.GetName(1), "break");
    // Indexes start at 0 and the text holds six attributes, so 6 is the first one past the end.
    EXPECT_EQ(attributes.GetName(6), nullptr);
    attributes.SetCursor(0);
    EXPECT_STREQ(attributes.GetValue(), "5");
    attributes.Clear();
    EXPECT_EQ(attributes.Count(), 0);
}

class MarkupFileTest : public ::testing::Test {
protected:
    // Sends text through a real file: write it, open it, read the elements. Each call replaces the
    // content of the same scratch file, so a test may call this more than once.
    MarkupElementList ReadBack(const std::string& text) {
        EXPECT_TRUE(scratch.Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        FlatFile file;
        MarkupElementList list;
        if (file.OpenFlat(PName(scratch.path.string()).bytes, true) != 0) {
            // ADD_FAILURE is used because the fatal ASSERT macros need a function that returns
            // void. The caller gets an empty list.
            ADD_FAILURE() << "cannot open " << scratch.path;
            return list;
        }
        list.ReadFile(&file);
        (void)file.Close();
        return list;
    }

    ScratchFile scratch{"markup-test", ".txt"};
};

TEST_F(MarkupFileTest, ReadsOneElementPerTag) {
    // Text outside the tags is skipped, and the line break inside the last tag only separates two
    // attributes.
    const MarkupElementList list = ReadBack("head <a b=c> text between <> <\"Q\"=\"v w\"\n x> tail");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(PairsOf(list.At(0)), (Pairs{{"a", ""}, {"b", "c"}}));
    EXPECT_EQ(PairsOf(list.At(1)), Pairs{});  // an empty tag is an empty element
    EXPECT_EQ(PairsOf(list.At(2)), (Pairs{{"Q", "v w"}, {"x", ""}}));
}

TEST_F(MarkupFileTest, AFileWithoutTagsOrEmptyGivesNoElement) {
    // A '>' with no '<' before it is ordinary text.
    EXPECT_EQ(ReadBack("no tags here at all > really").Count(), 0);
    EXPECT_EQ(ReadBack("").Count(), 0);
}

TEST_F(MarkupFileTest, AnUnclosedTagEndsWithTheFile) {
    const MarkupElementList list = ReadBack("<a=b> <c d");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(PairsOf(list.At(1)), (Pairs{{"c", ""}, {"d", ""}}));
}

TEST_F(MarkupFileTest, ManyTagsReadInOrderEachIntoItsOwnElement) {
    // Thousands of tags, empty ones among them: every one is read, in order, whatever the list holds.
    constexpr int kTags = 3000;
    std::string text;
    // Every third tag is empty. For i = 8 the tag is <n=8 "Q 1">, which must read as n with value
    // 8 and the name Q 1 with no value.
    for (int i = 0; i < kTags; ++i)
        text += i % 3 == 0 ? "<>" : "<n=" + std::to_string(i) + " \"Q " + std::to_string(i % 7) + "\">\n";
    const MarkupElementList list = ReadBack(text);
    ASSERT_EQ(list.Count(), kTags);
    for (int32_t i = 0; i < kTags; ++i) {
        const Pairs expected =
            i % 3 == 0 ? Pairs{} : Pairs{{"n", std::to_string(i)}, {"Q " + std::to_string(i % 7), ""}};
        // An ASSERT stops at the first wrong tag, where an EXPECT could report thousands.
        ASSERT_EQ(PairsOf(list.At(i)), expected) << "tag " << i;
    }
}

TEST(MarkupElements, AnElementAlreadyInTheListIsNotAddedAgain) {
    MarkupElementList list;
    auto first = std::make_unique<MarkupAttributes>();
    first->Add("a", "1");
    // The raw pointer is taken before the move, so that the same element can be offered a second
    // time.
    MarkupAttributes* const owned = first.get();
    list.Add(std::move(first));
    list.Add(std::make_unique<MarkupAttributes>());
    // Two unique_ptrs now claim one object. Add has to let go of the second without deleting, or
    // the element in the list would dangle and later be deleted twice.
    list.Add(std::unique_ptr<MarkupAttributes>(owned));  // the list keeps its one ownership
    list.Add(nullptr);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(&list.At(0), owned);
    EXPECT_EQ(PairsOf(list.At(1)), Pairs{});
}

TEST(MarkupWriter, WritesQuotingWhatTheReaderWouldChange) {
    MarkupElementList list;
    auto element = std::make_unique<MarkupAttributes>();
    element->Add("a", "");
    element->Add("b", "c");
    element->Add("D E", "f g");
    element->Add("", "x=y");
    list.Add(std::move(element));
    list.Add(std::make_unique<MarkupAttributes>());
    std::string text, error;
    ASSERT_TRUE(list.WriteText(&text, &error)) << error;
    // Each attribute has its own line, and one with no value is written without '='. D E needs
    // quotes for its space and capitals, x=y for its '=', and the empty name because the reader
    // would drop a bare '='.
    EXPECT_EQ(text, "<\na\nb=c\n\"D E\"=\"f g\"\n\"\"=\"x=y\"\n>\n<\n>\n");
}

// Elements and attributes are numbered from 1 in the messages. The explicit length in the NUL case
// is needed because a string made from the bare literal would end at the NUL.
TEST(MarkupWriter, RefusesWhatNoQuotingCanCarryAndSaysWhy) {
    const struct Case {
        std::string name, value, reason;
    } cases[] = {
        {"a\"b", "", "element 1, attribute 1: the name holds a quote character"},
        {"a", "x\xD2", "element 1, attribute 1: the value holds a quote character"},
        {"a", "1>2", "the value holds '>'"},
        {std::string("n\0l", 3), "", "a NUL byte"},
        {"", "", "has neither name nor value"},
    };
    for (const Case& c : cases) {
        MarkupElementList list;
        auto element = std::make_unique<MarkupAttributes>();
        element->Add(c.name, c.value);
        list.Add(std::move(element));
        // The preset text shows that a refusal leaves the output string alone.
        std::string text = "untouched", error;
        EXPECT_FALSE(list.WriteText(&text, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(text, "untouched");
    }
}

TEST_F(MarkupFileTest, RandomListsReadBackEqualOrAreRefused) {
    // Letters of both cases, white space, '=', both delimiters, quotes and high bytes.
    const std::string alphabet = "abcXYZ09 \t\r\n=<>\"\xD2\xD3\xC9-_";
    // The fixed seed gives the same numbers on every run. The code takes remainders because the
    // results of the standard distributions differ between libraries.
    std::mt19937 random(52);
    auto word = [&](int most) {
        std::string w;
        // The length runs from 0 to most inclusive, so empty names and values turn up too.
        const int length = static_cast<int>(random() % static_cast<unsigned>(most + 1));
        for (int i = 0; i < length; ++i)
            w += alphabet[random() % alphabet.size()];
        return w;
    };
    int written = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        MarkupElementList list;
        const int elements = static_cast<int>(random() % 4);
        for (int e = 0; e < elements; ++e) {
            auto element = std::make_unique<MarkupAttributes>();
            const int attributes = static_cast<int>(random() % 4);
            for (int a = 0; a < attributes; ++a)
                element->Add(word(4), word(4));
            list.Add(std::move(element));
        }
        std::string text, error;
        // A list may be refused, but only with a reason. If it is written, it has to read back
        // equal.
        if (!list.WriteText(&text, &error)) {
            ++refused;
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++written;
        const MarkupElementList back = ReadBack(text);
        // The counts must match before At(e) is used on both lists, so a mismatch ends the test
        // here.
        ASSERT_EQ(back.Count(), list.Count()) << text;
        for (int32_t e = 0; e < list.Count(); ++e)
            EXPECT_EQ(PairsOf(back.At(e)), PairsOf(list.At(e))) << text;
    }
    // Both outcomes must come up more than 50 times in 300 rounds. Otherwise a writer that refused
    // nearly everything, or hardly anything, could pass with one branch barely tried.
    EXPECT_GT(written, 50);
    EXPECT_GT(refused, 50);
}

}  // namespace
