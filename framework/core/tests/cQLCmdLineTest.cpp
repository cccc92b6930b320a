/*
 * Tests a parser that splits a command line into arguments, keeps the line as a whole and looks up
 * options by letter or by name. Most tests run through a table whose rows hold the input and the
 * expected result, and a failure prints the row's input. A lookup that finds nothing must leave
 * its output alone, which the tables check with the preset text "untouched".
 */
#include "framework/core/cQLCmdLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the line by non-const reference because GetArgument hands out strings that can be written
// to.
std::vector<std::string> Arguments(cQLCmdLine& line) {
    std::vector<std::string> result;
    for (int i = 0; i < line.GetArgumentCount(); ++i)
        result.emplace_back(line.GetArgument(i));
    return result;
}

struct SplitCase {
    const char* line;
    std::vector<std::string> arguments;
    std::string wholeLine;
};

TEST(cQLCmdLineTest, SplitsACommandLineString) {
    // Quotes keep blanks together, but are removed only if they enclose the whole argument: "b c"
    // loses them and x"y z" does not. An unclosed quote stays in the text and runs to the end of
    // the line. A pair with nothing inside is one empty argument, while a blank line has none. In
    // the whole line, outer blanks are trimmed but outer tabs and line feeds are kept.
    const std::vector<SplitCase> cases = {
        {"a \"b c\" d", {"a", "b c", "d"}, "a \"b c\" d"},
        {"x\"y z\"", {"x\"y z\""}, "x\"y z\""},
        {"\"\"", {""}, "\"\""},
        {"", {}, ""},
        {"    ", {}, ""},
        {"  -Install  ", {"-Install"}, "-Install"},
        {"a    b", {"a", "b"}, "a    b"},
        {"a\tb\nc", {"a", "b", "c"}, "a\tb\nc"},
        {"a \t\n b", {"a", "b"}, "a \t\n b"},
        {"\ta\t", {"a"}, "\ta\t"},
        {"a\n", {"a"}, "a\n"},
        {"a b\t\n", {"a", "b"}, "a b\t\n"},
        {"\"a b\" \"c\"", {"a b", "c"}, "\"a b\" \"c\""},
        {"a \"b c", {"a", "\"b c"}, "a \"b c"},
        {"-r1024x768 /l:french", {"-r1024x768", "/l:french"}, "-r1024x768 /l:french"},
    };
    for (const SplitCase& c : cases) {
        cQLCmdLine line(c.line);
        EXPECT_EQ(Arguments(line), c.arguments) << "line '" << c.line << "'";
        EXPECT_EQ(std::string(line.GetWholeLine()), c.wholeLine) << "line '" << c.line << "'";
    }
}

TEST(cQLCmdLineTest, BuildsFromArgumentListsJoinedWithOneBlank) {
    const char* const argv[] = {"-x", "a b", ""};
    // Ready-made arguments are taken as they are, so "a b" is not split again.
    cQLCmdLine fromArgs(3, argv);
    EXPECT_EQ(Arguments(fromArgs), (std::vector<std::string>{"-x", "a b", ""}));
    // No quotes are added when joining, and the blank at the end comes from the empty third
    // argument. Splitting this text again would not give the same list.
    EXPECT_EQ(std::string(fromArgs.GetWholeLine()), "-x a b ");
    EXPECT_STREQ(fromArgs.GetArgumentCString(1), "a b");

    cQLCmdLine fromList(std::vector<cQLString>{"one", "two"});
    EXPECT_EQ(Arguments(fromList), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(std::string(fromList.GetWholeLine()), "one two");

    // With a count of 0 the null array must not be read.
    cQLCmdLine none(0, nullptr);
    EXPECT_EQ(none.GetArgumentCount(), 0);
    EXPECT_EQ(std::string(none.GetWholeLine()), "");

    cQLCmdLine assigned;
    EXPECT_EQ(assigned.GetArgumentCount(), 0);
    assigned = fromList;
    EXPECT_EQ(Arguments(assigned), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(std::string(assigned.GetWholeLine()), "one two");

    cQLCmdLine copy(fromArgs);
    // Writing to the source after copying shows that the copy has strings of its own.
    fromArgs.GetArgument(0) = "changed";
    EXPECT_EQ(Arguments(copy), (std::vector<std::string>{"-x", "a b", ""}));
    EXPECT_EQ(std::string(copy.GetWholeLine()), "-x a b ");
}

struct LetterCase {
    std::vector<cQLString> arguments;
    char letter;
    bool stripQuotes;
    bool found;
    std::string value;
};

TEST(cQLCmdLineTest, GetOptionByLetter) {
    const std::vector<cQLString> example = {"-r1024x768", "/l:french"};
    const std::vector<LetterCase> cases = {
        {example, 'R', false, true, "1024x768"},
        {example, 'r', true, true, "1024x768"},
        {example, 'l', false, true, ":french"},
        {example, 'L', false, true, ":french"},
        {example, 'q', false, false, "untouched"},
        {{"-x"}, 'x', false, true, ""},
        {{"-x\"abc\""}, 'x', true, true, "abc"},
        {{"-x\"abc\""}, 'x', false, true, "\"abc\""},
        {{"-x\"\""}, 'x', true, true, ""},
        {{"-x\""}, 'x', true, true, "\""},
        {{"-xa\"b\""}, 'x', true, true, "a\"b\""},
        {{"\\xv"}, 'x', false, true, "v"},
        {{"x-v", "-", "+xv"}, 'x', false, false, "untouched"},
        {{"-1a"}, '1', false, true, "a"},
        {{"-1a"}, '!', false, false, "untouched"},
        {{"-avalue1", "-Avalue2"}, 'A', false, true, "value1"},
        {{"plain", "-bx", "-ay"}, 'a', false, true, "y"},
    };
    for (const LetterCase& c : cases) {
        cQLCmdLine line(c.arguments);
        cQLString value("untouched");
        EXPECT_EQ(line.GetOptionByLetter(c.letter, value, c.stripQuotes), c.found)
            << "'" << line.GetWholeLine() << "' letter " << c.letter;
        EXPECT_EQ(std::string(value), c.value) << "'" << line.GetWholeLine() << "' letter " << c.letter;
    }
}

// As LetterCase, but the option is looked up by a name that a colon separates from its value.
struct NameCase {
    std::vector<cQLString> arguments;
    const char* name;
    bool stripQuotes;
    bool found;
    std::string value;
};

TEST(cQLCmdLineTest, GetOptionByName) {
    const std::vector<cQLString> example = {"-r1024x768", "/l:french"};
    // Unlike letters, names are case-sensitive and must match up to the colon, so neither
    // "-namex:y" nor "-nam:z" answers to "name". Nothing after the colon counts as not found,
    // while '' is found and strips to an empty value. The two quote characters need not be the
    // same kind: 'abc" gives abc. A quote at one end only is kept.
    const std::vector<NameCase> cases = {
        {example, "l", false, true, "french"},
        {example, "L", false, false, "untouched"},
        {example, "", false, false, "untouched"},
        {{"-name:'abc\""}, "name", true, true, "abc"},
        {{"-name:'abc\""}, "name", false, true, "'abc\""},
        {{"-name:\"a b\""}, "name", true, true, "a b"},
        {{"-name:''"}, "name", true, true, ""},
        {{"-name:\""}, "name", true, true, "\""},
        {{"-name:abc'"}, "name", true, true, "abc'"},
        {{"-name:"}, "name", false, false, "untouched"},
        {{"-name:x"}, "name", false, true, "x"},
        {{"\\name:x"}, "name", false, true, "x"},
        {{"-namex:y", "-nam:z"}, "name", false, false, "untouched"},
        {{"name:x", "+name:x"}, "name", false, false, "untouched"},
        {{"-lang:de", "/lang:fr"}, "lang", false, true, "de"},
    };
    for (const NameCase& c : cases) {
        cQLCmdLine line(c.arguments);
        cQLString value("untouched");
        EXPECT_EQ(line.GetOptionByName(c.name, value, c.stripQuotes), c.found)
            << "'" << line.GetWholeLine() << "' name " << c.name;
        EXPECT_EQ(std::string(value), c.value) << "'" << line.GetWholeLine() << "' name " << c.name;
    }
}

struct FindCase {
    const char* text;
    int exact;
    int containing;
};

TEST(cQLCmdLineTest, FindArgumentIsExactAndFindArgumentContainingSearchesSubstrings) {
    // Both searches respect case and return the first index, or -1. "-Install" is exactly argument
    // 4, but argument 2, "-Installer", already contains it. An empty text equals the empty
    // argument 1, yet the substring search answers -1 for it.
    cQLCmdLine line(std::vector<cQLString>{"-install", "", "-Installer", "xyzzy", "-Install"});
    const std::vector<FindCase> cases = {
        {"-Install", 4, 2}, {"-install", 0, 0}, {"zz", -1, 3}, {"", 1, -1}, {"-Installer!", -1, -1}, {"Inst", -1, 2},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(line.FindArgument(c.text), c.exact) << "'" << c.text << "'";
        EXPECT_EQ(line.FindArgumentContaining(c.text), c.containing) << "'" << c.text << "'";
    }
}

TEST(cQLCmdLineTest, SeparatorsAreTabLineFeedAndBlank) {
    // Goes through every char value; where char is signed, the upper half arrives as negative
    // numbers. Carriage return is not a separator.
    for (int c = 0; c < 256; ++c) {
        const bool expected = c == '\t' || c == '\n' || c == ' ';
        EXPECT_EQ(cQLCmdLine::IsSeparator(static_cast<char>(c)), expected) << c;
    }
}

TEST(cQLCmdLineTest, AnIndexOutsideTheListGivesAnEmptyArgument) {
    cQLCmdLine line("a b");
    // Two arguments make 0 and 1 valid, so these are the index just below, the one just past the
    // end and one far beyond it.
    for (int index : {-1, 2, 1000}) {
        EXPECT_EQ(std::string(line.GetArgument(index)), "") << index;
        EXPECT_STREQ(line.GetArgumentCString(index), "") << index;
    }
    // A caller that wrote into the spare string does not see its text come back.
    line.GetArgument(5).Assign("junk");
    EXPECT_EQ(std::string(line.GetArgument(5)), "");
    // The write through the invalid index must not have reached the real arguments either.
    EXPECT_EQ(Arguments(line), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
