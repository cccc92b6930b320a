/*
 * Checks how RegisterResources turns a data folder's resources.ini, and the table scripts it
 * lists, into entries of a cJXResMgr, and what gets reported along the way. The fixture tests
 * register the real sample data and then open and decode bitmaps through it. The list tests write
 * small lists, scripts and headers into a temporary folder and register that. Results come back
 * over three channels: the returned table count, the optional error list, and the process-wide
 * problem report. As that report grows from test to test, each list test that reads it notes its
 * size before registering and looks past that point.
 */
#include "game/app/RegisterResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cQLPalette.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/platform/cJXResMgr.h"
#include "framework/platform/cJXResStream.h"
#include "game/app/InterfaceBitmapIds.h"
#include "host/RunReport.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"

namespace {

// Installs its own manager as the application's one for the length of a test, since
// LoadBMPResource is given an id but no manager.
class RegisterResourcesTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        std::vector<cQLString> errors;
        // The sample list names three tables. This is an EXPECT, so a wrong count still lets the
        // loop below print the script errors that explain it.
        EXPECT_EQ(RegisterResources(&mManager, cQLString(TOVIS_DATA_FOLDER), &errors), 3);
        for (const cQLString& e : errors)
            ADD_FAILURE() << e.GetCString();
        SetAppResMgr(&mManager);
    }
    void TearDown() override {
        // The application's pointer is cleared here because mManager is destroyed with the
        // fixture, after TearDown, and the pointer would then dangle.
        SetAppResMgr(nullptr);
        GfxTest::TearDown();
    }

    std::string Attribute(int32_t id) {
        cQLString out;
        return mManager.GetAttribute(id, &out) ? std::string(out) : "<none>";
    }

    // Gives the name of the stream that really opens, so for a reference it is the target's name,
    // while Attribute tells what is stored under the id itself. The caller owns the opened stream,
    // hence the unique_ptr.
    std::string OpenedName(int32_t id) {
        cJXResStream* raw = nullptr;
        if (!mManager.OpenResource(id, kResTypeBitmap, &raw))
            return "<none>";
        std::unique_ptr<cJXResStream> stream(raw);
        cQLString name;
        stream->GetName(&name);
        return std::string(name);
    }

    cJXResMgr mManager;
};

// Two ids here are references. kBmpDefaultButton resolves to kBmpButtonFacePressed, so opening it
// yields "Button face, pressed"; kBmpBackground has an empty attribute of its own but opens as
// "Desktop tile".
TEST_F(RegisterResourcesTest, TheSampleScriptsCompileAndTheLaterOneWins) {
    EXPECT_EQ(Attribute(kBmpButtonFacePressed), "Button face, pressed");
    EXPECT_EQ(OpenedName(kBmpDefaultButton), "Button face, pressed");
    EXPECT_EQ(Attribute(kBmpBackground), "");  // now a reference
    EXPECT_EQ(OpenedName(kBmpBackground), "Desktop tile");
    EXPECT_EQ(Attribute(kBmpDesktopTile), "Desktop tile");
    EXPECT_EQ(Attribute(kBmpSplash), "<none>");
    EXPECT_EQ(mManager.ResolveReference(kBmpDefaultButton), kBmpButtonFacePressed);
}

TEST_F(RegisterResourcesTest, BitmapsLoadByIdWithMagentaAsTheKey) {
    for (int32_t id :
         {kBmpButtonFace, kBmpButtonFacePressed, kBmpDialogFrame, kBmpCheckBox, kBmpDefaultButton, kBmpBackground}) {
        cJXBMP* raw = nullptr;
        ASSERT_TRUE(LoadBMPResource(id, &raw, kJXColor565)) << id;
        // The loader hands the bitmap over to the caller, so it is wrapped before any assertion
        // can leave the test.
        std::unique_ptr<cJXBMP> bmp(raw);
        ASSERT_NE(bmp, nullptr) << id;
        // The background opens the desktop tile through its reference, and its corner is not
        // expected to hold the key colour.
        if (id != kBmpBackground) {
            // MakeColor puts magenta into the bitmap's own pixel format, so two raw pixel values
            // are compared.
            EXPECT_EQ(Pixel(*bmp, 0, 0), bmp->MakeColor(255, 0, 255)) << id;  // a transparent corner
        }
    }
    // Starts as a non-null address that is never dereferenced, so the null check below proves that
    // a failed load clears the output pointer.
    cJXBMP* none = reinterpret_cast<cJXBMP*>(this);
    EXPECT_FALSE(LoadBMPResource(kBmpSplash, &none, kJXColor565));
    EXPECT_EQ(none, nullptr);

    // 8-bit bitmaps keep their palette in a palettized buffer.
    cJXBMP* indexed = nullptr;
    ASSERT_TRUE(LoadBMPResource(kBmpCheckBox, &indexed, kJXColor8Bit));
    std::unique_ptr<cJXBMP> owned(indexed);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(owned->GetPalette(), nullptr);
    uint8_t r = 0, g = 0, b = 0;
    // A pixel of an 8-bit bitmap is a palette index, so the key colour has to be looked up before
    // it can be compared as red, green and blue.
    ASSERT_TRUE(owned->GetPalette()->GetEntry(Pixel(*owned, 0, 0), &r, &g, &b));
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 0, 255}));
}

TEST_F(RegisterResourcesTest, TheInterfaceResourceFileHoldsBitmapsOfBothDepths) {
    // The file name is appended directly, so TOVIS_DATA_FOLDER must end with a separator.
    const std::string path = std::string(TOVIS_DATA_FOLDER) + "UI/Interface.iff";
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    // These bitmaps are read straight from the open file, without the manager, and whatever their
    // stored depth they are all asked for as 16-bit.
    for (int32_t id : {1000, 1001, 1002}) {
        cJXBMP* raw = nullptr;
        ASSERT_TRUE(LoadBMPFromResFile(&file, id, &raw, kJXColor565)) << id;
        std::unique_ptr<cJXBMP> bmp(raw);
        EXPECT_EQ(Pixel(*bmp, 0, 0), bmp->MakeColor(255, 0, 255)) << id;
    }
    cJXBMP* raw = nullptr;
    EXPECT_FALSE(LoadBMPFromResFile(&file, 1003, &raw, kJXColor565));
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(file.Close(), 0);
}

// Keys 1 and 2 are read, the empty key 3 ends the list, and key 4 is reported instead of
// registered.
TEST(RegisterResourcesListTest, StopsAtTheFirstMissingOrEmptyKey) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "h");
    // Scripts name the header as plain "ids.h", and it is found in the "h" folder beside them.
    // Each temporary ofstream closes at the end of its statement, so the files are complete before
    // registering starts.
    std::ofstream(folder.Path() / "h" / "ids.h") << "const Sint32 kType = 37;\n";
    std::ofstream(folder.Path() / "a.rt") << "{INCLUDE,ids.h}{RESOURCE,kType,1,\"x.bmp\",\"a\"}";
    // The good sentence comes before the bad directive, so resource 2 is registered although the
    // script also yields an error.
    std::ofstream(folder.Path() / "b.rt") << "{INCLUDE,ids.h}{RESOURCE,kType,2,\"y.bmp\",\"b\"}{oops}";
    std::ofstream(folder.Path() / "c.rt") << "{INCLUDE,ids.h}{RESOURCE,kType,3,\"z.bmp\",\"c\"}";
    std::ofstream(folder.Path() / "resources.ini") << "[RTs]\n1=a.rt\n2=b.rt\n3=\n4=c.rt\n";
    cJXResMgr manager;
    std::vector<cQLString> errors;
    const size_t before = host::ReportedProblems().size();
    // The count is of tables taken from the list, not of faultless ones: b.rt counts despite its
    // error.
    EXPECT_EQ(RegisterResources(&manager, cQLString(folder.Path().string()), &errors), 2);
    // The error is said naming its script.
    const std::vector<std::string> problems = host::ReportedProblems();
    // Must be an ASSERT, because the lines below index into the new problems.
    ASSERT_EQ(problems.size(), before + 2);
    EXPECT_EQ(problems[before], "resource table \"" + folder.Path().string() + "/b.rt\" (key 2 of resource list \"" +
                                    folder.Path().string() + "/resources.ini\"): Unknown Directive in Sentance");
    // The table listed past the end is said too.
    EXPECT_EQ(problems.back(), "resource list \"" + folder.Path().string() +
                                   "/resources.ini\": \"4=c.rt\" comes after the list ends at key 3 (missing or "
                                   "empty); that table is not registered");
    // Resource 1 from a.rt and resource 2 from b.rt; resource 3 of c.rt is absent.
    EXPECT_EQ(manager.GetEntryCount(), 2u);
    ASSERT_NE(manager.FindEntry(2), nullptr);
    // A script's relative bitmap name becomes the folder, a backslash and the name, unlike the
    // forward slashes in the problem texts.
    EXPECT_EQ(std::string(manager.FindEntry(2)->location), folder.Path().string() + "\\y.bmp");
    // The table past the end of the list goes to the problem report but not into this list, which
    // holds script errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(std::string(errors[0]), "Unknown Directive in Sentance");
}

// A list without its [RTs] section (garbage, another kind of file) is said; an empty section is an
// empty list and says nothing.
TEST(RegisterResourcesListTest, AListWithoutItsSectionIsSaid) {
    // All four lists return 0 tables, so the report alone tells a damaged list from an empty one.
    // The last case shows that the section name is matched without regard to case.
    const struct {
        const char* text;
        bool said;
    } cases[] = {{"\x01\xff garbage =", true}, {"[Other]\n1=a.rt\n", true}, {"[RTs]\n", false}, {"[rts]\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder folder;
        std::ofstream(folder.Path() / "resources.ini") << c.text;
        cJXResMgr manager;
        const size_t before = host::ReportedProblems().size();
        EXPECT_EQ(RegisterResources(&manager, cQLString(folder.Path().string())), 0);
        const std::vector<std::string> problems = host::ReportedProblems();
        if (!c.said) {
            EXPECT_EQ(problems.size(), before);
            continue;
        }
        ASSERT_EQ(problems.size(), before + 1);
        EXPECT_EQ(problems.back(), "resource list \"" + folder.Path().string() +
                                       "/resources.ini\" has no [RTs] section; no resource tables are registered");
    }
}

// Registers a folder holding the table script "a.rt" (with the header it includes) listed by `list`:
// one table must count, and the problems said while registering are answered.
std::vector<std::string> ProblemsRegisteringOneTable(const TempFolder& folder, const std::string& script,
                                                     const std::string& list) {
    std::filesystem::create_directories(folder.Path() / "h");
    std::ofstream(folder.Path() / "h" / "ids.h") << "const Sint32 kType = 37;\n";
    // Binary mode writes the script's bytes unchanged, zero bytes included.
    std::ofstream(folder.Path() / "a.rt", std::ios::binary) << script;
    std::ofstream(folder.Path() / "resources.ini") << list;
    cJXResMgr manager;
    const size_t before = host::ReportedProblems().size();
    // An ASSERT cannot be used in a function that returns a value, so a wrong count is recorded
    // and the problems are still returned.
    EXPECT_EQ(RegisterResources(&manager, cQLString(folder.Path().string())), 1);
    const std::vector<std::string> problems = host::ReportedProblems();
    return {problems.begin() + static_cast<std::ptrdiff_t>(before), problems.end()};
}

// One valid resource, so the script adds no problem of its own to the ones a test is looking for.
constexpr const char* kOneResourceScript = "{INCLUDE,ids.h}{RESOURCE,kType,1,\"x.bmp\",\"a\"}";

// A list cut short inside a line is said naming the list, beside what the cut line itself costs; a
// whole list ends its last line.
TEST(RegisterResourcesListTest, AListCutShortInsideALineIsSaid) {
    // The cut falls inside a comment after the one table, so no table is lost and the missing
    // final newline is the sole sign of it.
    const struct {
        const char* text;
        bool said;
    } cases[] = {{"[RTs]\n1=a.rt\n; the second tab", true}, {"[RTs]\n1=a.rt\n; the second table\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder folder;
        const std::vector<std::string> problems = ProblemsRegisteringOneTable(folder, kOneResourceScript, c.text);
        ASSERT_EQ(problems.size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_EQ(problems.back(), "resource list \"" + folder.Path().string() +
                                           "/resources.ini\" ends inside a line, as a copy cut short does; any "
                                           "tables listed after it are missing");
        }
    }
}

// A script that compiles to nothing (emptied, zeroed, only a comment) is said naming it and the list's
// line that named it; a script that registers is not.
TEST(RegisterResourcesListTest, AScriptThatRegistersNothingIsSaid) {
    // The script is a std::string because a plain C string would end at the first of the 64 zero
    // bytes. Even the empty scripts count as one table, which the helper checks.
    const struct {
        const char* name;
        std::string script;
        bool said;
    } cases[] = {{"empty", "", true},
                 {"zeroed", std::string(64, '\0'), true},
                 {"a comment", "; no sentences\n", true},
                 {"a table", kOneResourceScript, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::vector<std::string> problems = ProblemsRegisteringOneTable(folder, c.script, "[RTs]\n1=a.rt\n");
        ASSERT_EQ(problems.size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_EQ(problems.back(), "resource table \"" + folder.Path().string() +
                                           "/a.rt\" (key 1 of resource list \"" + folder.Path().string() +
                                           "/resources.ini\"): the script registers no new resources");
        }
    }
}

// A listed script that is not there, or is a folder, is said as such; the tables after it still count.
TEST(RegisterResourcesListTest, AScriptThatCannotBeReadIsNamedWithItsReason) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "folder.rt");
    std::ofstream(folder.Path() / "resources.ini") << "[RTs]\n1=missing.rt\n2=folder.rt\n";
    cJXResMgr manager;
    std::vector<cQLString> errors;
    // Neither script can be read, yet both count as listed tables, and their errors arrive in list
    // order.
    EXPECT_EQ(RegisterResources(&manager, cQLString(folder.Path().string()), &errors), 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(std::string(errors[0]), "the script is missing or cannot be read");
    EXPECT_EQ(std::string(errors[1]), "the script's path is a folder, not a file");
}

// A header gone or damaged leaves the sentences that use its names unknown: the header is named, and
// the unknown names make one line naming the headers they were looked for in, however many there are.
TEST(RegisterResourcesListTest, UnknownNamesAreSaidOnceWithTheHeadersLookedIn) {
    // Each header text damages ids.h in its own way; "<h>" stands for the header's path, which is
    // known once the temporary folder exists.
    const struct {
        const char* name;
        const char* header;  // nullptr: no header file
        const char* headerLine;
    } cases[] = {
        {"missing", nullptr, "Could not open header '<h>' not found in Header Sentance"},
        {"garbage", "\x0b\x30\x55\x7a",
         "Header '<h>' declares no names (no \"const Sint32 NAME = VALUE;\" in it): it is damaged or not a header"},
        {"cut", "const Sint32 kType = 37;\nconst Sint32 kO",
         "Header '<h>' ends inside a line, as a copy cut short does: the names declared after the cut are missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string base = folder.Path().string();
        std::filesystem::create_directories(folder.Path() / "h");
        // An intact header supplies kType in every case, so the unknown names come from ids.h
        // alone and the last resource can still register.
        std::ofstream(folder.Path() / "h" / "base.h") << "const Sint32 kType = 37;\n";
        if (c.header != nullptr)
            std::ofstream(folder.Path() / "h" / "ids.h", std::ios::binary) << c.header;
        // Four sentences use unknown names: kOne, kTwo, the pair kThree and kFour, and kFive. The
        // pair counts as one sentence. The fifth uses the literal id 9 and becomes the single
        // entry.
        std::ofstream(folder.Path() / "a.rt") << "{INCLUDE,base.h}{INCLUDE,ids.h}{RESOURCE,kType,kOne,\"x\",\"a\"}"
                                                 "{RESOURCE,kType,kTwo,\"y\",\"b\"}{REF,kThree,kFour}{REF,kFive,7}"
                                                 "{RESOURCE,kType,9,\"z\",\"c\"}";
        std::ofstream(folder.Path() / "resources.ini") << "[RTs]\n1=a.rt\n";
        cJXResMgr manager;
        std::vector<cQLString> errors;
        const size_t before = host::ReportedProblems().size();
        EXPECT_EQ(RegisterResources(&manager, cQLString(base), &errors), 1);
        EXPECT_EQ(manager.GetEntryCount(), 1u);
        // The compiler's own list keeps every message.
        EXPECT_EQ(errors.size(), 5u);
        const std::vector<std::string> problems = host::ReportedProblems();
        // Of the five compiler messages, the header's is reported by itself and the four about
        // unknown names are merged into one, which makes two.
        ASSERT_EQ(problems.size(), before + 2);
        const std::string where =
            "resource table \"" + base + "/a.rt\" (key 1 of resource list \"" + base + "/resources.ini\"): ";
        std::string headerLine = c.headerLine;
        // The header's own message spells its path with backslashes, while the list of included
        // headers below uses forward slashes.
        headerLine.replace(headerLine.find("<h>"), 3, base + "\\h\\ids.h");
        EXPECT_EQ(problems[before], where + headerLine);
        // The first three unknown names are spelled out and the rest become "...", so the line
        // stays short however many names are lost.
        EXPECT_EQ(problems[before + 1], where +
                                            "4 sentences use a name that no header it includes declares (kOne, kTwo, "
                                            "kThree, ...); those resources are not registered; the headers it "
                                            "includes: \"" +
                                            base + "/h/base.h\" \"" + base + "/h/ids.h\"");
    }
}

}  // namespace
