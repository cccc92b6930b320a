/*
 * Opens, shares and closes IFFResFile objects on real files in a temporary folder, checking both
 * what the objects report and what is left on disk. Sharing is tried first on a writable file and
 * then on the same file made read-only, so the closes and permission changes have to stay in this
 * order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/tests/IffBytes.h"

TEST(ResFileOpen, MissingFileWithAndWithoutCreateFlag) {
    TempFolder folder;
    const std::string path = folder.File("new.iff");
    IFFResFile file;
    EXPECT_EQ(file.Open(path.c_str(), 0), kResErrIO);
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(file.Open(path.c_str(), 1), 0);
    EXPECT_EQ(file.IsOpen(), 1);
    EXPECT_EQ(std::filesystem::file_size(path), 80u);
    EXPECT_EQ(iResFile::FindOpenFile(PName(path).bytes), &file);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(iResFile::FindOpenFile(PName(path).bytes), nullptr);
}

TEST(ResFileOpen, OverlongPathFailsAndCreatesNothing) {
    TempFolder folder;
    // Cut at 255 characters the name would end in "a.iff"; nothing may be made there.
    std::string path = folder.File("");
    // The x's pad the path so that "a.iff" ends exactly at character 255, and "-beyond" brings it
    // to 262. This needs a folder path of at most 250 characters, since the subtraction is
    // unsigned.
    path += std::string(255 - path.size() - 5, 'x') + "a.iff" + "-beyond";
    ASSERT_GT(path.size(), 255u);
    IFFResFile file;
    EXPECT_NE(file.Open(path.c_str(), 1), 0);
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(ResFileOpen, SecondWriterIsRefusedReadersShare) {
    TempFolder folder;
    const std::string path = folder.File("Shared.iff");
    IFFResFile maker;
    ASSERT_EQ(maker.Open(path.c_str(), 1), 0);
    maker.AddResource(NewHandle(3), TypeCode("GLOB"), 1, nullptr, 1);
    ASSERT_EQ(maker.Close(), 0);

    IFFResFile writer;
    IFFResFile second;
    ASSERT_EQ(writer.Open(path.c_str(), 0), 0);
    std::string otherCase = folder.File("SHARED.IFF");
    // Flag 0 creates nothing, so this error rather than kResErrIO shows that SHARED.IFF was
    // matched to the open Shared.iff.
    EXPECT_EQ(second.Open(otherCase.c_str(), 0), kResErrAlreadyOpen);
    EXPECT_EQ(second.IsOpen(), 0);
    ASSERT_EQ(writer.Close(), 0);

    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    IFFResFile reader1;
    IFFResFile reader2;
    ASSERT_EQ(reader1.Open(path.c_str(), 0), 0);
    ASSERT_EQ(reader2.Open(path.c_str(), 0), 0);
    EXPECT_EQ(reader1.IsSameFile(&reader2), 1);
    EXPECT_EQ(reader1.IsOnlyOpener(), 0);
    EXPECT_EQ(reader2.IsOnlyOpener(), 0);
    ASSERT_EQ(reader1.Close(), 0);
    // Closing reader1 changes the answer of reader2, which must still be able to load its
    // resource.
    EXPECT_EQ(reader2.IsOnlyOpener(), 1);
    EXPECT_NE(reader2.GetResource(TypeCode("GLOB"), 1, nullptr), nullptr);
    EXPECT_EQ(reader2.Close(), 0);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}
