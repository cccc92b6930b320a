/*
 * Checks the path of a resource from a table script to readable bytes. A script is written to a
 * temporary folder and registered with the manager, which compiles it into entries; a resource is
 * then opened by id and type, directly or through references, and read as a stream. Problems in
 * the script come back as error texts, whereas a missing file or a circle of references shows only
 * when the resource is used. The debug fixture adds a stream that catches the messages about both
 * kinds.
 */
#include "framework/platform/cJXResMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "framework/platform/cJXResStream.h"
#include "framework/platform/cQLFile.h"
#include "host/testing/TempFolder.h"

namespace {

class ResMgrTest : public ::testing::Test {
protected:
    // The header goes into "h" because included headers are looked for there, below the base
    // directory. The base ends with a separator since file names are put directly after it.
    void SetUp() override {
        Write("a.bin", "0123456789");
        Write("b.bin", "bee");
        Write("h/ids.h", "const Sint32 kBitmap = 37;\nconst Sint32 kSound = 12;\n");
        mBase = mFolder.Path().string() + "/";
    }

    // Opening a file for writing does not create its folders, so they are made first. Binary mode
    // keeps the bytes exact on every platform.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((mFolder.Path() / name).parent_path());
        std::ofstream(mFolder.Path() / name, std::ios::binary) << text;
    }

    // Entries gather in the one manager over several calls, though the script file itself is
    // overwritten unless another name is given. Registration returns true even for a script with
    // errors; those are found only in the returned list.
    std::vector<cQLString> Register(const std::string& script, const char* name = "table.txt") {
        Write(name, script);
        std::vector<cQLString> errors;
        EXPECT_TRUE(mManager.RegisterTableFile(cQLString(mFolder.File(name)), cQLString(mBase), &errors));
        return errors;
    }

    // The caller owns the opened stream, hence the unique_ptr. The text is cut to the count that
    // Read returns, so unused buffer bytes do not get into the comparison.
    std::string ReadAll(int32_t id, int32_t type) {
        cJXResStream* raw = nullptr;
        if (!mManager.OpenResource(id, type, &raw))
            return "<none>";
        std::unique_ptr<cJXResStream> stream(raw);
        char buffer[64] = {};
        return std::string(buffer, stream->Read(buffer, sizeof buffer));
    }

    TempFolder mFolder;
    std::string mBase;
    cJXResMgr mManager;
};

TEST_F(ResMgrTest, OpensResourcesDirectlyAndThroughReferences) {
    // Neither the reference to the unknown id 999 nor the missing file is an error here, as
    // neither is looked at before opening.
    EXPECT_TRUE(Register("{INCLUDE,ids.h}\n"
                         "{RESOURCE,kBitmap,100,\"a.bin\",\"first\"}\n"
                         "{RESOURCE,kSound,101,\"b.bin\",\"second\"}\n"
                         "{REF,200,100}{REF,201,200}{REF,202,999}{RESOURCE,kBitmap,102,\"missing.bin\",\"x\"}")
                    .empty());
    struct Case {
        int32_t id;
        int32_t type;
        const char* content;
    };
    // Id 201 leads to 200 and on to 100, and the type asked for is compared with that last entry.
    // So 201 opens as type 37 but not as a reference, and 100 does not open as type 12.
    const Case cases[] = {
        {100, 37, "0123456789"}, {101, 12, "bee"},        {100, 12, "<none>"},
        {200, 37, "0123456789"}, {201, 37, "0123456789"}, {201, kResRefType, "<none>"},
        {202, 37, "<none>"},     {102, 37, "<none>"},     {555, 37, "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.id, c.type), c.content) << c.id << " " << c.type;
    // The answer is the last id of the chain, even if no entry has it, as with 999. An id that is
    // not a reference gives 0.
    EXPECT_EQ(mManager.ResolveReference(201), 100);
    EXPECT_EQ(mManager.ResolveReference(202), 999);
    EXPECT_EQ(mManager.ResolveReference(100), 0);

    cQLString attribute("unchanged");
    EXPECT_TRUE(mManager.GetAttribute(100, &attribute));
    EXPECT_EQ(std::string(attribute), "first");
    // A reference answers with its own empty attribute, not with that of the resource it leads to,
    // and still counts as found.
    EXPECT_TRUE(mManager.GetAttribute(200, &attribute));
    EXPECT_EQ(std::string(attribute), "");
    EXPECT_FALSE(mManager.GetAttribute(555, &attribute));
}

TEST_F(ResMgrTest, StreamsSeekInsideTheResourceAndOwnTheirFile) {
    Register("{INCLUDE,ids.h}{RESOURCE,kBitmap,100,\"a.bin\",\"name\"}");
    cQLFile* listed = cQLFile::FirstListedFile();
    cJXResStream* raw = nullptr;
    // This address serves only as a recognisable value and is never followed. It shows that a
    // failed open leaves the output pointer alone instead of setting it to null.
    cJXResStream* untouched = reinterpret_cast<cJXResStream*>(&raw);
    cJXResStream* out = untouched;
    EXPECT_FALSE(mManager.OpenResource(7, 37, &out));
    EXPECT_EQ(out, untouched);
    ASSERT_TRUE(mManager.OpenResource(100, 37, &raw));
    std::unique_ptr<cJXResStream> stream(raw);
    EXPECT_EQ(stream->GetSize(), 10);
    cQLString name;
    EXPECT_TRUE(stream->GetName(&name));
    EXPECT_EQ(std::string(name), "name");
    char c = 0;
    EXPECT_TRUE(stream->Seek(7));
    EXPECT_EQ(stream->Read(&c, 1), 1u);
    EXPECT_EQ(c, '7');
    // With a size of 10, positions 0 to 10 are accepted. Position 10 is the end, where a read
    // gives no bytes; 11 and -1 are refused.
    EXPECT_TRUE(stream->Seek(10));
    EXPECT_EQ(stream->Read(&c, 1), 0u);
    EXPECT_FALSE(stream->Seek(11));
    EXPECT_FALSE(stream->Seek(-1));
    EXPECT_TRUE(stream->Seek(2));
    EXPECT_FALSE(stream->Seek(11));
    EXPECT_EQ(stream->Read(&c, 1), 1u);
    EXPECT_EQ(c, '2');  // a refused seek leaves the position alone
    // The stream's file never joined the global list of files kept until shut-down.
    EXPECT_EQ(cQLFile::FirstListedFile(), listed);
    // Closing works once. After that the object still exists but reads nothing and refuses even
    // position 0.
    EXPECT_TRUE(stream->Close());
    EXPECT_FALSE(stream->Close());
    EXPECT_EQ(stream->Read(&c, 1), 0u);
    EXPECT_FALSE(stream->Seek(0));
}

TEST_F(ResMgrTest, LaterScriptsReplaceIdsAndMissingScriptsAddNothing) {
    Register("{INCLUDE,ids.h}{RESOURCE,kBitmap,100,\"a.bin\",\"first\"}{RESOURCE,kBitmap,101,\"a.bin\",\"x\"}",
             "one.txt");
    // Id 100 turns from a resource into a reference to 101, and 101 turns from a bitmap into a
    // sound. Reading 100 as type 12 therefore gives "bee", and 101 no longer opens as type 37.
    Register("{INCLUDE,ids.h}{REF,100,101}{RESOURCE,kSound,101,\"b.bin\",\"y\"}", "two.txt");
    std::vector<cQLString> errors;
    EXPECT_TRUE(mManager.RegisterTableFile(cQLString(mFolder.File("none.txt")), cQLString(mBase), &errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(mManager.GetEntryCount(), 2u);
    EXPECT_EQ(mManager.GetKeys(), (std::vector<int32_t>{100, 101}));
    EXPECT_EQ(ReadAll(100, 12), "bee");
    EXPECT_EQ(ReadAll(101, 37), "<none>");
}

class ResMgrDebugTest : public ResMgrTest {
protected:
    void SetUp() override {
        // The base SetUp has to be called by hand, since this override replaces it; without it
        // there would be no header, no files and no base path.
        ResMgrTest::SetUp();
        frameWork.debugStream = &debugStream;
    }
    std::string DebugText() { return debugStream.GetText(); }

    // Declared before the framework, which holds a pointer to it, so that it is destroyed after
    // the framework.
    cJXDebugStreamW95 debugStream;
    FrameWorkDouble frameWork;
};

TEST_F(ResMgrDebugTest, CompileErrorsAndReferenceCirclesReachTheDebugStream) {
    // Only the unknown type symbol is a compile error. The circle 300, 301, 302, 300 and the
    // missing file compile without complaint and are reported by the calls further down.
    std::vector<cQLString> errors = Register(
        "{INCLUDE,ids.h}{RESOURCE,kBogus,1,f,a}{REF,300,301}{REF,301,302}"
        "{REF,302,300}{RESOURCE,kBitmap,5,\"gone.bin\",a}");
    ASSERT_EQ(errors.size(), 1u);
    const std::string table = mFolder.File("table.txt");
    EXPECT_NE(DebugText().find("cJXResMgr: " + table + ": TypeID:kBogus has no known value in Resource Sentance"),
              std::string::npos)
        << DebugText();
    // A circle of references ends with a message instead of looping.
    EXPECT_EQ(ReadAll(301, 37), "<none>");
    EXPECT_EQ(mManager.ResolveReference(300), 0);
    EXPECT_NE(DebugText().find("cJXResMgr: References from id 301 run in a circle"), std::string::npos) << DebugText();
    EXPECT_EQ(ReadAll(5, 37), "<none>");
    EXPECT_NE(DebugText().find("cJXResMgr: Unable to open file: " + mBase + "gone.bin"), std::string::npos);
}

}  // namespace
