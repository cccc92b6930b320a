/*
 * Exercises cQLFile on real files in temporary folders: opening, reading, seeking, resizing,
 * renaming, copying and deleting. Most tests prepare files with plain streams, act through
 * cQLFile, and read the result back with plain streams, so the class is not checked against
 * itself. A cQLFile keeps its path while closed and may be opened again. The last two tests leave
 * the file system aside and cover the list of default-constructed files and the reference count.
 */
#include "framework/platform/cQLFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/InterfaceIds.h"
#include "host/testing/TempFolder.h"

namespace {

// Binary mode here and in ReadText keeps line ends and zero bytes as they are.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The access values are bits: kReadWrite is kRead and kWrite together.
constexpr uint32_t kRead = 1, kWrite = 2, kReadWrite = 3;
constexpr uint32_t kCreateNew = 0, kCreateAlways = 1, kOpenExisting = 2;

TEST(cQLFileTest, OpensOnceAndReportsClosedStateAsZero) {
    TempFolder folder;
    WriteText(folder.File("Data.bin"), "abcd");
    // The file on disk is Data.bin; the path is matched without regard to case.
    cQLFile file(cQLString(folder.File("DATA.BIN")));
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_FALSE(file.Close());
    // 5 is none of the three creation modes above, so the file stays closed.
    EXPECT_FALSE(file.Open(kRead, 5, 1));
    EXPECT_FALSE(file.IsOpen());

    ASSERT_TRUE(file.Open(kRead, kOpenExisting, 1));
    // A second Open keeps the first handle and its read-only access.
    EXPECT_TRUE(file.Open(kReadWrite, kCreateAlways, 0));
    EXPECT_EQ(file.GetSize(), 4u);
    EXPECT_FALSE(file.WriteExact("x", 1));

    char buffer[8] = {};
    EXPECT_FALSE(file.ReadExact(buffer, 5)) << "only 4 bytes are there";
    // Returns to the start first, since the failed read may have moved the position.
    EXPECT_EQ(file.SeekToBegin(), 0u);
    // The count goes in as the number wanted and comes out as the number read. Unlike ReadExact,
    // Read succeeds with 4 of 5 bytes.
    uint32_t count = 5;
    EXPECT_TRUE(file.Read(buffer, count));
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.ReadExact(buffer, 1)) << "a closed file reads through the invalid handle";
    EXPECT_EQ(ReadText(folder.File("Data.bin")), "abcd");
}

struct SeekCase {
    int32_t distance;
    uint32_t origin;
    uint32_t result;
};

TEST(cQLFileTest, SeeksFromEachOriginAndSetsTheSize) {
    TempFolder folder;
    cQLFile file(cQLString(folder.File("seek.bin")));
    ASSERT_TRUE(file.Open(kReadWrite, kCreateNew, 0));
    ASSERT_TRUE(file.WriteExact("0123456789", 10));
    // Each case starts where the one before it ended. Origins 0, 1 and 2 are start, current
    // position and end, so -1 from the end of 10 bytes gives 9. Origin 3 is unknown and leaves the
    // position at 5. Going 6 back from 5 would pass the start: that returns 0xFFFFFFFF, and the
    // last case shows the position is still 5.
    const SeekCase cases[] = {
        {2, 0, 2}, {3, 1, 5}, {-1, 2, 9}, {-4, 1, 5}, {7, 3, 5}, {-6, 1, 0xFFFFFFFFu}, {0, 1, 5},
    };
    for (const SeekCase& c : cases) {
        EXPECT_EQ(file.Seek(c.distance, c.origin), c.result) << c.distance << " from " << c.origin;
    }
    EXPECT_EQ(file.SeekTo(8), 8u);
    EXPECT_EQ(file.SeekRelative(-3), 5u);
    EXPECT_EQ(file.SeekToEnd(), 10u);

    // The position was at 10, past the new end, and moves to 4 with it.
    EXPECT_TRUE(file.SetSize(4));
    EXPECT_EQ(file.GetSize(), 4u);
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_TRUE(file.SetSize(6));
    EXPECT_EQ(file.GetSize(), 6u);
    EXPECT_TRUE(file.Flush());
    file.Close();
    // The length is given because the text contains zero bytes; growing from 4 to 6 fills the gap
    // with them.
    EXPECT_EQ(ReadText(folder.File("seek.bin")), std::string("0123\0\0", 6));
}

TEST(cQLFileTest, RenameKeepsItsPathWhenTheMoveFails) {
    TempFolder folder;
    WriteText(folder.File("a.txt"), "A");
    WriteText(folder.File("b.txt"), "B");
    cQLFile file(cQLString(folder.File("a.txt")));
    ASSERT_TRUE(file.Open(kRead, kOpenExisting, 1));

    // The target exists as b.txt, and since case is ignored the move is refused, not done over it.
    EXPECT_FALSE(file.Rename(cQLString(folder.File("B.TXT"))));
    EXPECT_FALSE(file.IsOpen()) << "renaming closes first";
    EXPECT_EQ(std::string(file.GetPathCString()), folder.File("a.txt"));
    EXPECT_FALSE(file.Rename(cQLString(folder.File("missing\\c.txt"))));
    // The stored path changes after a successful move, not before, so the object still names the
    // file that is there.
    EXPECT_EQ(std::string(file.GetPathCString()), folder.File("a.txt"));
    EXPECT_TRUE(file.Exists());

    EXPECT_TRUE(file.Rename(cQLString(folder.File("c.txt"))));
    EXPECT_EQ(std::string(file.GetPathCString()), folder.File("c.txt"));
    EXPECT_EQ(ReadText(folder.File("c.txt")), "A");
    EXPECT_EQ(ReadText(folder.File("b.txt")), "B");
}

TEST(cQLFileTest, CopiesAndDeletes) {
    TempFolder folder;
    WriteText(folder.File("src"), "payload");
    cQLFile source(cQLString(folder.File("src")));
    cQLFile target(cQLString(folder.File("dst")));
    EXPECT_FALSE(target.Exists());
    ASSERT_TRUE(target.Open(kWrite, kCreateNew, 0));
    // The true argument forbids replacing an existing target, and dst has existed since the Open
    // above created it.
    EXPECT_FALSE(target.CopyFromFile(source, true)) << "closes, then finds the target there";
    EXPECT_FALSE(target.IsOpen());
    EXPECT_TRUE(target.CopyFromFile(source, false));
    EXPECT_EQ(ReadText(folder.File("dst")), "payload");
    WriteText(folder.File("other"), "other");
    EXPECT_TRUE(target.CopyFromPath(cQLString(folder.File("OTHER")), false));
    EXPECT_EQ(ReadText(folder.File("dst")), "other");

    cQLString path;
    target.GetPathInto(path);
    EXPECT_EQ(std::string(path), folder.File("dst"));
    ASSERT_TRUE(target.Open(kRead, kOpenExisting, 1));
    // Delete closes the open handle itself before removing the file; a second call fails because
    // nothing is left.
    EXPECT_TRUE(target.Delete());
    EXPECT_FALSE(target.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.File("dst")));
    EXPECT_FALSE(target.Delete());
}

TEST(cQLFileTest, DefaultConstructedFilesAreListedNewestFirst) {
    // The list may already hold files from elsewhere, so the checks are made relative to its head
    // at this point.
    cQLFile* const before = cQLFile::FirstListedFile();
    {
        cQLFile first;
        cQLFile second;
        // A file constructed with a path does not join the list, so second stays at the head.
        cQLFile unlisted{cQLString("x")};
        EXPECT_EQ(cQLFile::FirstListedFile(), &second);
        EXPECT_EQ(second.NextListedFile(), &first);
        EXPECT_EQ(first.NextListedFile(), before);
        {
            cQLFile third;
            EXPECT_EQ(cQLFile::FirstListedFile(), &third);
        }
        // Destroying third took it out of the list and made its successor the head again.
        EXPECT_EQ(cQLFile::FirstListedFile(), &second);
    }
    EXPECT_EQ(cQLFile::FirstListedFile(), before);
}

TEST(cQLFileTest, AnswersItsInterfacesAndDeletesItselfAtTheLastRelease) {
    // Held by a plain pointer because the last Release deletes the object. The count starts at 0:
    // two successful queries make 2, and AddRef makes 3.
    auto* file = new cQLFile;
    void* out = nullptr;
    EXPECT_FALSE(file->QueryInterface(kIID_cIJXString, &out));
    ASSERT_TRUE(file->QueryInterface(kIID_cIJXFile, &out));
    EXPECT_EQ(out, static_cast<cIJXFile*>(file));
    ASSERT_TRUE(file->QueryInterface(kIID_cIJXUnknown, &out));
    EXPECT_EQ(file->AddRef(), 3u);
    EXPECT_EQ(file->Release(), 2u);
    EXPECT_EQ(file->Release(), 1u);
    EXPECT_EQ(cQLFile::FirstListedFile(), file);
    EXPECT_EQ(file->Release(), 0u);  // deleted: the sanitizer reports a leak or a second delete
    // Compares the address alone; the object is gone and must not be used.
    EXPECT_NE(cQLFile::FirstListedFile(), file);
}

}  // namespace
