/*
 * Checks how the text of a table script becomes entries in a resource manager and a list of error
 * texts. The fixture writes a header with symbol declarations, and its helper gives the script and
 * base directory to a new compiler, compiles, and returns the errors in a form that can be
 * compared. A large table of scripts covers sentences, tokens, id sums and error texts. Further
 * tests cover how long symbols live, how decimal numbers are read, damaged headers and the list of
 * included headers. A bad sentence costs its own entry only, and the compiler goes on with the
 * next.
 */
#include "framework/platform/cJXResTableCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/cJXResMgr.h"
#include "host/testing/TempFolder.h"

namespace {

// The declarations are uneven on purpose: extra spaces, a tab, a space before the semicolon, other
// text in between. kButton ends up as 2000, and kWords is still declared, with the value 0,
// because its text has no digits.
const char kHeader[] =
    "const Sint32 kBitmap = 37;\n"
    "#ifndef IDS // other text between declarations is ignored\n"
    "const Sint32  kZero = 0 ;\n"
    "const Sint32 kButton\t= 1000;\n"
    "const Sint32 kButton = 2000;  // declared again: the later value wins\n"
    "const Sint32 kNegative = -5;\n"
    "const Sint32 kWords = abc;\n";

// The key is the id under which the entry is found. For a resource the entry's own id is the same;
// for a reference it is the id referred to, so {REF,8,9} is found under 8 and holds 9.
struct Expected {
    int32_t key;
    int32_t id;
    int32_t type;
    const char* location;  // relative to the base directory; "" for none
    const char* attribute;
};

// Both lists are complete: an extra entry or error fails the case, and errors must come in script
// order. "<base>" stands for the temporary folder in error texts.
struct Case {
    const char* name;
    const char* script;
    std::vector<Expected> entries;
    std::vector<std::string> errors;
};

// Ids are sums: kButton + 5 + kNegative is 2000 + 5 - 5 = 2000. In 1++2+3 everything after the
// double plus is one part, "2+3", which is read as 2, so the id is 1 + 2 = 3; in 1++x+2 that part
// is "x+2" and has no value. A trailing plus leaves an empty part, hence the error with no name in
// it. A literal 0 is refused, though a symbol may have the value 0. Spaces round id parts are
// trimmed, but those after a type symbol are not.
const Case kCases[] = {
    {"skips empty sentences and text between them", "note {} and { \r\n\t } more", {}, {}},
    {"resource with quoted tokens",
     "{INCLUDE, ids.h}\n{RESOURCE, kBitmap, kButton, \"ui\\b.bmp\", \"Button, pressed\"}",
     {{2000, 2000, 37, "ui\\b.bmp", "Button, pressed"}},
     {}},
    {"tokens end at commas and line ends, unquoted last token keeps its spaces",
     "{INCLUDE\nids.h}{RESOURCE\r\nkBitmap\n12,a.bmp, attr  }",
     {{12, 12, 37, "a.bmp", "attr  "}},
     {}},
    {"id sums of symbols and numbers; a leading plus is ignored",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap, kButton + 5 +kNegative,f,a}{RESOURCE,kBitmap,+7,g,b}",
     {{2000, 2000, 37, "f", "a"}, {7, 7, 37, "g", "b"}},
     {}},
    {"zero only through a symbol",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap,kZero,f,a}{RESOURCE,kBitmap,0,g,b}",
     {{0, 0, 37, "f", "a"}},
     {"ResID:0 has no known value in Resource Sentance"}},
    {"bad parts are named trimmed",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap, 3 +  kMissing ,f,a}{RESOURCE,kBitmap,4+,f,a}{RESOURCE,kBitmap,1++x+2,f,a}",
     {},
     {"ResID:kMissing has no known value in Resource Sentance", "ResID: has no known value in Resource Sentance",
      "ResID:x+2 has no known value in Resource Sentance"}},
    {"after two plus signs the rest is one part, read up to its digits",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap,1++2+3,f,a}",
     {{3, 3, 37, "f", "a"}},
     {}},
    {"type symbols are not trimmed",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap ,5,f,a}",
     {},
     {"TypeID:kBitmap  has no known value in Resource Sentance"}},
    {"resource errors in order",
     "{INCLUDE,ids.h}{RESOURCE}{RESOURCE,kPicture}{RESOURCE, kBitmap}{RESOURCE,kBitmap,9}{RESOURCE,kBitmap,9,f}",
     {},
     {"Resource Sentance without TypeID token", "TypeID:kPicture has no known value in Resource Sentance",
      "No ResID Token in Resource Sentance", "No Location String in Resource Sentance",
      "No Attribute String in Resource Sentance"}},
    {"reference and its errors",
     "{INCLUDE,ids.h}{REF, 5, kButton}{REF}{REF,x,1}{REF,6}{REF,6,nothing}",
     {{5, 2000, kResRefType, "", ""}},
     {"No ResID found in Reference Sentance", "ResID:x has no known value in Reference Sentance",
      "No Referenced ResID found in Reference Sentance",
      "Referenced ResID:nothing has no known value in Reference Sentance"}},
    {"types are symbols only, never numbers",
     "{RESOURCE,37,5,f,a}",
     {},
     {"TypeID:37 has no known value in Resource Sentance"}},
    {"directives are exact",
     "{resource,a}{RESOURCE ,a}{IGNORE,RESOURCE,kBitmap,5,f,a}{BOGUS}",
     {},
     {"Unknown Directive in Sentance", "Unknown Directive in Sentance", "Unknown Directive in Sentance"}},
    {"include errors",
     "{INCLUDE}{INCLUDE,none.h}",
     {},
     {"No Header Token found in Header Sentance",
      "Could not open header '<base>h\\none.h' not found in Header Sentance"}},
    {"later sentences replace earlier ids, also across kinds",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap,8,f,a}{REF,8,9}{RESOURCE,kBitmap,9,g,b}{REF,9,10}{RESOURCE,kBitmap,9,h,c}",
     {{8, 9, kResRefType, "", ""}, {9, 9, 37, "h", "c"}},
     {}},
    {"an ignored last sentence adds nothing", "{INCLUDE,ids.h}{IGNORE,RESOURCE,kBitmap,5,f,a}", {}, {}},
    {"a sentence cut off by the end of the text",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap,5,f,a}{RESOURCE,kBitmap,6,g",
     {{5, 5, 37, "f", "a"}},
     {"End of file in sentance"}},
    {"a script cut inside a line of comment",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap,5,f,a}\n\nThe pictures of the vi",
     {{5, 5, 37, "f", "a"}},
     {"The script ends inside a line of comment, as a copy cut short does: any sentences that followed are missing"}},
    {"a last line of comment with its line end is whole",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap,5,f,a}\nThe end.\n",
     {{5, 5, 37, "f", "a"}},
     {}},
    {"a quoted token without its closing quote ends at the sentence",
     "{INCLUDE,ids.h}{RESOURCE,kBitmap,5,f,\"a,b}",
     {{5, 5, 37, "f", "a,b"}},
     {}},
    {"an empty quoted location stays empty", "{INCLUDE,ids.h}{RESOURCE,kBitmap,5,\"\",a}", {{5, 5, 37, "", "a"}}, {}},
};

class ResTableCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(mFolder.Path() / "h");
        // The file is written as h/ids.h, while the compiler forms the path with "h\", as the
        // error texts show. The includes work only if opening a file accepts both separators.
        std::ofstream(mFolder.Path() / "h" / "ids.h", std::ios::binary) << kHeader;
        mBase = mFolder.Path().string() + "/";
    }

    std::vector<std::string> Compile(cJXResMgr* manager, const char* script) {
        // A new compiler for each call means that no symbols are left over from an earlier script,
        // while the entries stay in the manager passed in.
        cJXResTableCompiler compiler(manager);
        compiler.SetText(cQLString(script));
        compiler.SetBaseDirectory(cQLString(mBase));
        std::vector<cQLString> errors;
        // True is expected even for scripts full of errors, so only the list tells whether the
        // script was good.
        EXPECT_TRUE(compiler.CompileResourceTable(&errors));
        std::vector<std::string> texts;
        for (const cQLString& e : errors) {
            std::string text = e;
            // The temporary path is not known beforehand, so its first occurrence in a text is
            // replaced by a fixed word before comparing.
            const size_t base = text.find(mBase);
            if (base != std::string::npos)
                text.replace(base, mBase.size(), "<base>");
            texts.push_back(text);
        }
        return texts;
    }

    TempFolder mFolder;
    std::string mBase;
};

TEST_F(ResTableCompilerTest, CompilesSentencesIntoEntriesAndErrors) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty manager, since the count below would otherwise include entries
        // of earlier cases.
        cJXResMgr manager;
        std::vector<std::string> errors = Compile(&manager, c.script);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(manager.GetEntryCount(), c.entries.size());
        for (const Expected& e : c.entries) {
            const cJXResEntry* entry = manager.FindEntry(e.key);
            // The pointer is used right below, so a missing entry has to end the test here, and
            // the remaining cases are then not run.
            ASSERT_NE(entry, nullptr) << e.key;
            EXPECT_EQ(entry->id, e.id);
            EXPECT_EQ(entry->type, e.type);
            // The base directory is put before a location, but an empty one stays empty; with the
            // base added it would name the folder itself.
            EXPECT_EQ(std::string(entry->location), e.location[0] == '\0' ? std::string() : mBase + e.location);
            EXPECT_EQ(std::string(entry->attribute), e.attribute);
            // A sentence has no token for offset or size, and both are -1 after compiling.
            EXPECT_EQ(entry->offset, -1);
            EXPECT_EQ(entry->size, -1);
        }
    }
}

TEST_F(ResTableCompilerTest, HeadersGiveTheLaterValueAndStayWithTheirScript) {
    cJXResMgr manager;
    cJXResTableCompiler compiler(&manager);
    // The symbols are added straight from the text, without a script or a file.
    compiler.AddHeaderSymbols(cQLString(kHeader));
    const std::pair<const char*, int32_t> symbols[] = {
        {"kBitmap", 37}, {"kZero", 0}, {"kButton", 2000}, {"kNegative", -5}, {"kWords", 0}};
    for (const auto& [name, value] : symbols) {
        // Starting from 99 shows that the lookup really stored a value. With 0 as the start, kZero
        // and kWords would pass even if nothing had been written.
        int32_t found = 99;
        EXPECT_TRUE(compiler.LookupSymbol(cQLString(name), &found)) << name;
        EXPECT_EQ(found, value) << name;
    }
    // A second script does not see the first one's names.
    EXPECT_EQ(Compile(&manager, "{RESOURCE,kBitmap,5,f,a}"),
              std::vector<std::string>{"TypeID:kBitmap has no known value in Resource Sentance"});
    // Nor does a second script given to the same compiler.
    compiler.SetText(cQLString("{RESOURCE,kBitmap,5,f,a}"));
    int32_t found = 99;
    // The symbol is gone as soon as the new text is set, before anything is compiled.
    EXPECT_FALSE(compiler.LookupSymbol(cQLString("kBitmap"), &found));
    std::vector<cQLString> errors;
    // No base directory was set on this compiler. The script includes no header, and its only
    // sentence fails at the type.
    EXPECT_TRUE(compiler.CompileResourceTable(&errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(std::string(errors[0]), "TypeID:kBitmap has no known value in Resource Sentance");
    EXPECT_EQ(manager.GetEntryCount(), 0u);
}

TEST(ResDecimalTest, ReadsLikeTheCLibrary) {
    // Leading space and a sign are accepted, and reading stops at the first character that is not
    // a digit, so "-17x" gives -17 and "0x10" gives 0. Text without a number also gives 0. Values
    // beyond 32 bits stop at the nearest limit instead of wrapping.
    const std::pair<const char*, int32_t> cases[] = {{" 42", 42},
                                                     {"-17x", -17},
                                                     {"+8", 8},
                                                     {"0x10", 0},
                                                     {"abc", 0},
                                                     {"", 0},
                                                     {"99999999999", INT32_MAX},
                                                     {"-99999999999", INT32_MIN}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseResDecimal(text, std::string(text).size()), value) << text;
}

}  // namespace

// A header that reads but is damaged is named once with what is wrong; its names that survive still
// count, and the compiler reads no further than the header holds.
TEST_F(ResTableCompilerTest, ADamagedHeaderIsNamedWithWhatIsWrong) {
    const struct {
        const char* name;
        // This is a std::string and not a C string because the zeroed case consists of 40 null
        // bytes, which a C string would lose.
        std::string header;
        // Only the first error is compared. A damaged header also makes the resource sentence
        // fail, because kType or kId is missing, and that adds a second error.
        std::string error;  // "" for none
        size_t entries;
    } cases[] = {
        {"whole", "const Sint32 kType = 37;\nconst Sint32 kId = 5;\n", "", 1},
        {"empty", "", "Header '<base>h\\damaged.h' is empty: it declares no names", 0},
        {"garbage", "\x0b\x30\x55\x7a\x9f\xc4\xe9",
         "Header '<base>h\\damaged.h' declares no names (no \"const Sint32 NAME = VALUE;\" in it): it is damaged or "
         "not a header",
         0},
        {"zeroed", std::string(40, '\0'),
         "Header '<base>h\\damaged.h' declares no names (no \"const Sint32 NAME = VALUE;\" in it): it is damaged or "
         "not a header",
         0},
        {"cut inside a line", "const Sint32 kType = 37;\nconst Sint32 kI",
         "Header '<base>h\\damaged.h' ends inside a line, as a copy cut short does: the names declared after the cut "
         "are missing",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening for writing empties the file first, so nothing of the previous, perhaps longer,
        // header is left behind.
        std::ofstream(mFolder.Path() / "h" / "damaged.h", std::ios::binary) << c.header;
        cJXResMgr manager;
        std::vector<std::string> errors = Compile(&manager, "{INCLUDE,damaged.h}{RESOURCE,kType,kId,f,a}");
        // A case that expects no entry must give at least one error, so a header may not fail
        // silently.
        ASSERT_FALSE(errors.empty() && c.entries == 0);
        // The header's error stands first because the INCLUDE sentence comes before the RESOURCE
        // sentence that needs its names. In the cut header kType survives but kId is lost, so no
        // entry is made.
        EXPECT_EQ(errors.empty() ? std::string() : errors.front(), c.error);
        EXPECT_EQ(manager.GetEntryCount(), c.entries);
    }
}

TEST_F(ResTableCompilerTest, TheHeadersAScriptIncludesAreKeptInOrderReadOrNot) {
    cJXResMgr manager;
    cJXResTableCompiler compiler(&manager);
    // Only ids.h exists. The missing gone.h must be listed too, with its full path, so the list
    // holds what the script asks for and not only what could be read.
    compiler.SetText(cQLString("{INCLUDE,ids.h}{INCLUDE,gone.h}"));
    compiler.SetBaseDirectory(cQLString(mBase));
    std::vector<cQLString> errors;
    compiler.CompileResourceTable(&errors);
    // The size is asserted, not just expected, because the lines below index both elements.
    ASSERT_EQ(compiler.GetHeaders().size(), 2u);
    EXPECT_EQ(std::string(compiler.GetHeaders()[0]), mBase + "h\\ids.h");
    EXPECT_EQ(std::string(compiler.GetHeaders()[1]), mBase + "h\\gone.h");
}
