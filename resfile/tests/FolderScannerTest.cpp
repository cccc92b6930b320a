/*
 * Runs FolderScanner over a small tree of real files and checks which files and folders it
 * reports, then covers the file dialogs and the writing of a handle to a file. Recorder collects
 * what the scanner passes to its virtual methods. The fixture builds the tree anew for each test,
 * and tests that add entries call ForgetDirectoryListings before they scan.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/FileDialogs.h"
#include "host/Files.h"
#include "host/HeadlessFileDialogs.h"
#include "host/testing/TempFolder.h"
#include "resfile/paths/FolderScanner.h"
#include "resfile/paths/MacFiles.h"
#include "resfile/tests/IffBytes.h"

namespace {

class Recorder : public FolderScanner {
public:
    std::vector<std::string> files;
    int32_t folders = 0;
    // The base class enters sub-folders through this virtual method, so the counter includes the
    // starting folder and each one below it. Overriding it hides the base's other overloads; the
    // using-declaration brings back the one that takes a C string.
    OSErr Scan(ConstPStr folder, int16_t recurse) override {
        ++folders;
        return FolderScanner::Scan(folder, recurse);
    }
    using FolderScanner::Scan;
    // Paths arrive as Pascal strings: path[0] is the length and the text starts at path + 1, with
    // no reliance on a closing zero.
    void FoundFile(ConstPStr path) override { files.emplace_back(reinterpret_cast<const char*>(path + 1), path[0]); }
    std::vector<std::string> skipped;
    void SkippedFolder(ConstPStr path) override {
        skipped.emplace_back(reinterpret_cast<const char*>(path + 1), path[0]);
    }
};

class FolderScannerTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string root = folder.Path().string() + "/";

    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "sub" / "deeper");
        WriteAll(root + "top.iff", {1});
        WriteAll(root + "sub/mid.iff", {1});
        WriteAll(root + "sub/deeper/low.iff", {1});
        host::ForgetDirectoryListings();
    }
};

TEST_F(FolderScannerTest, ReportsFilesAndEntersSubFoldersOnlyWhenAsked) {
    Recorder flat;
    EXPECT_EQ(flat.Scan(root.c_str(), 0), 0);
    EXPECT_EQ(flat.files, (std::vector<std::string>{root + "top.iff"}));
    // Only the direct sub-folder is reported as skipped; "deeper" is never reached. Found paths
    // continue with backslashes after the root as it was given.
    EXPECT_EQ(flat.skipped, (std::vector<std::string>{root + "sub\\"}));
    Recorder deep;
    EXPECT_EQ(deep.Scan(root.c_str(), 1), 0);
    EXPECT_EQ(deep.files,
              (std::vector<std::string>{root + "sub\\deeper\\low.iff", root + "sub\\mid.iff", root + "top.iff"}));
    EXPECT_EQ(deep.folders, 3);
    EXPECT_TRUE(deep.skipped.empty());
    Recorder missing;
    EXPECT_EQ(missing.Scan((root + "nothing/").c_str(), 1), -1);
    // 300 characters do not fit a Pascal string, whose length byte ends at 255.
    EXPECT_EQ(missing.Scan(std::string(300, 'x').c_str(), 1), -1);
}

TEST_F(FolderScannerTest, AnEntryTooLongForAPathFailsTheScanFromAnyDepth) {
    ASSERT_LT(root.size(), 200u);
    // The name is sized so that the whole path has 256 characters, one more than fits: with a root
    // of 30, "sub/" and 222 letters. The assertion above keeps the subtraction from wrapping below
    // zero.
    WriteAll(root + "sub/" + std::string(256 - root.size() - 4, 'z'), {1});
    host::ForgetDirectoryListings();
    Recorder scanner;
    EXPECT_EQ(scanner.Scan(root.c_str(), 1), -1);
    EXPECT_EQ(scanner.files.size(), 3u) << "the other entries are still reported";
    Recorder flat;
    // Without recursion "sub" is not entered, so the long entry is not met and the scan succeeds.
    EXPECT_EQ(flat.Scan(root.c_str(), 0), 0);
}

TEST_F(FolderScannerTest, LinksAreNotFollowedAndDepthIsBounded) {
    std::filesystem::create_directory_symlink(folder.Path(), folder.Path() / "sub" / "loop");
    std::filesystem::path nested = folder.Path();
    for (int i = 0; i < FolderScanner::kMaxDepth + 5; ++i) {
        nested /= "n";
    }
    std::filesystem::create_directories(nested);
    WriteAll((nested / "bottom.iff").string(), {1});
    host::ForgetDirectoryListings();
    Recorder scanner;
    EXPECT_EQ(scanner.Scan(root.c_str(), 1), 0);
    // Still the fixture's three files: following the link would report them again, and bottom.iff
    // lies below the depth limit. Reaching that limit is not an error, as the scan returns 0.
    EXPECT_EQ(scanner.files.size(), 3u);
    // The 3 covers the root, "sub" and "deeper"; the rest is the chain of "n" folders.
    EXPECT_LE(scanner.folders, FolderScanner::kMaxDepth + 3);
}

TEST_F(FolderScannerTest, DialogsReturnTheChosenPathOrNothing) {
    host::headless::ResetFileDialogs();
    const std::string longName = root + std::string(250, 'y');
    // Answers are used up in order, one per dialog; the empty one stands for a cancelled dialog.
    host::headless::ScriptFileDialogAnswers({root + "top.iff", "", root + "absent.iff", root + "new.iff", longName});
    uint8_t path[256];
    EXPECT_EQ(MacGetFileDialog(path, PName("Open a house").bytes), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(path + 1), path[0]), root + "top.iff");
    EXPECT_EQ(MacGetFileDialog(path, PName("Open").bytes), 0);
    EXPECT_EQ(path[0], 0);
    EXPECT_EQ(MacGetFileDialog(path, PName("Open").bytes), 0);  // the file must exist
    EXPECT_EQ(MacSaveFileDialog(path, PName("Save").bytes), 1);
    // Too long for the 256-byte buffer: refused, not cut.
    EXPECT_EQ(MacSaveFileDialog(path, PName("Save").bytes), 0);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    const auto& shown = host::headless::FileDialogs();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].title, "Open a house");
    EXPECT_FALSE(shown[0].save);
    EXPECT_NE(shown[0].flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_TRUE(shown[3].save);
    EXPECT_EQ(shown[3].flags & OFN_FILEMUSTEXIST, 0u);
    // The five answers are used up, so this sixth dialog behaves as cancelled.
    EXPECT_EQ(MacGetFileDialog(path, PName("Empty script").bytes), 0);
    host::headless::ResetFileDialogs();
}

TEST_F(FolderScannerTest, WriteHandleToFileWritesEveryByte) {
    MacHandle* h = NewHandle(3);
    h->data[0] = 'a';
    // A zero in the middle shows that the handle's size, not a terminator, decides how much is
    // written.
    h->data[1] = 0;
    h->data[2] = 'z';
    EXPECT_EQ(WriteHandleToFile(h, (root + "out.bin").c_str()), 0);
    EXPECT_EQ(ReadAll(root + "out.bin"), (Bytes{'a', 0, 'z'}));
    EXPECT_EQ(WriteHandleToFile(h, (root + "no/such/dir/out.bin").c_str()), -1);
    DisposeHandle(h);
}

}  // namespace
