// The neighbourhood file: its record is saved and read back, and a save that cannot be written says
// so and keeps nothing half done.
#include "sim/house/Neighborhood.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "host/Files.h"
#include "host/RunReport.h"
#include "host/testing/TempFolder.h"

namespace {

// The version is read back through a second object, so it has to come from the disk and not from
// memory. The first object is still alive at that point, which means a save must be complete when
// it returns, not when its object goes away.
TEST(NeighborhoodTest, TheSavedVersionIsReadBack) {
    TempFolder folder;
    const std::string path = folder.File("Neighborhood.iff");
    Neighborhood created;
    ASSERT_EQ(created.Open(path.c_str()), 0);
    EXPECT_TRUE(created.WasCreated());
    ASSERT_EQ(created.Save(19), 0);
    ASSERT_EQ(created.Save(20), 0);  // the old record is replaced, not added to

    Neighborhood reopened;
    ASSERT_EQ(reopened.Open(path.c_str()), 0);
    EXPECT_FALSE(reopened.WasCreated());
    EXPECT_EQ(reopened.GetVersion(), 20);
}

TEST(NeighborhoodTest, ASaveThatCannotBeWrittenIsReportedAndChangesNothing) {
    // The framework double keeps the address of this stream, so the stream is declared first and
    // is destroyed last.
    cJXDebugStreamW95 debug;
    FrameWorkDouble frameWork;
    frameWork.debugStream = &debug;
    TempFolder folder;
    const std::string path = folder.File("Neighborhood.iff");
    Neighborhood neighborhood;
    ASSERT_EQ(neighborhood.Open(path.c_str()), 0);
    ASSERT_EQ(neighborhood.Save(19), 0);
    // A file marked read-only opens for reading only, whoever runs the game.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

    // Version 20 differs from the 19 in the file, so this save has something to write. A save of
    // 19 would be skipped as unchanged and would return 0 even for a read-only file.
    EXPECT_NE(neighborhood.Save(20), 0);
    // GetVersion gives the version that last reached the file, not the one that was tried.
    EXPECT_EQ(neighborhood.GetVersion(), 19);
    EXPECT_NE(debug.GetText().find("Neighborhood: cannot save " + path), std::string::npos) << debug.GetText();

    // Write access is given back first, so the reopening below meets an ordinary file and depends
    // on its contents alone.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    Neighborhood reopened;
    ASSERT_EQ(reopened.Open(path.c_str()), 0);
    EXPECT_EQ(reopened.GetVersion(), 19);
}

// A sound file is written and copied into memory, and four damaged variants are made from it or
// beside it. For each, Open must succeed with a fresh neighbourhood, report one problem, and leave
// the damaged bytes under the same name with .damaged added.
TEST(NeighborhoodTest, ADamagedFileIsKeptBesideANewOneAndSaid) {
    TempFolder folder;
    const std::string path = folder.File("Neighborhood.iff");
    {
        Neighborhood good;
        ASSERT_EQ(good.Open(path.c_str()), 0);
        good.RaiseValue(7);
        ASSERT_EQ(good.Save(19), 0);
    }
    std::string intact;
    {
        std::ifstream in(path, std::ios::binary);
        intact.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The length 4 is given because the literal holds zero bytes; without it the string would end
    // after the first byte. The last match is taken, since the same four bytes could also stand
    // earlier in the file.
    const size_t record = intact.rfind(std::string("\x13\x00\x00\x00", 4));  // the record's version, 19
    ASSERT_NE(record, std::string::npos);
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"garbage version",
         [&] {
             // The bytes are replaced one for one, so the file keeps its length and only the
             // version inside the record is wrong.
             std::string b = intact;
             b.replace(record, 4, "\xA3\x5B\x6D\x37");
             return b;
         }(),
         "the record is damaged: version"},
        {"negative value",
         [&] {
             std::string b = intact;
             // The 16-bit value lies 8 bytes after the start of the version. FF FF turns the 7
             // saved above into -1, while the version stays 19.
             b.replace(record + 8, 2, "\xFF\xFF");
             return b;
         }(),
         "value -1"},
        {"garbage file", std::string(64, '\x5A'),
         "the file is damaged: it does not begin with a resource file's header; kept as"},
        {"cut inside its record", intact.substr(0, record + 2), "the file is damaged: the chunk 'NGBH' 1 at byte "},
    };
    // The last case ends two bytes into the four-byte version, so its chunk stops before the
    // record does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for each case, so that the .damaged copy checked below cannot be
        // one left by the case before.
        std::filesystem::remove_all(folder.File(""));
        std::filesystem::create_directories(folder.File(""));
        std::ofstream(path, std::ios::binary) << c.bytes;
        // The file was put there by the standard library, so directory listings remembered earlier
        // may not match the folder any more.
        host::ForgetDirectoryListings();
        // Reported problems pile up over the whole run, so the test compares the count before and
        // after instead of expecting a fixed number.
        const size_t before = host::ReportedProblems().size();
        Neighborhood neighborhood;
        ASSERT_EQ(neighborhood.Open(path.c_str()), 0);
        EXPECT_TRUE(neighborhood.WasCreated());
        // The sound file held 7, so a 0 here shows that nothing of the damaged record was taken
        // over, even where only its version was bad.
        EXPECT_EQ(neighborhood.GetValue(), 0);
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size(), before + 1);
        EXPECT_NE(problems.back().find(c.said), std::string::npos) << problems.back();
        EXPECT_NE(problems.back().find(path + ".damaged"), std::string::npos) << problems.back();
        std::ifstream kept(path + ".damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), c.bytes);
    }
}

// A file that can be neither opened nor made is said in words, naming the file and what is at fault.
TEST(NeighborhoodTest, AFileThatCannotBeOpenedSaysWhy) {
    TempFolder folder;
    // A file stands where the third case needs a folder, and below it a folder stands where the
    // first case needs a file.
    std::ofstream(folder.File("a-file")) << "x";
    std::filesystem::create_directory(folder.File("Folder.iff"));
    // The name alone has 254 characters, so with the folder in front the path passes the limit of
    // 255.
    const std::string longName = folder.File(std::string(250, 'n') + ".iff");
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {folder.File("Folder.iff"), "the path is a folder, not a file"},
        {folder.File("gone/Neighborhood.iff"),
         "it cannot be made, since its folder \"" + folder.File("gone") + "\" is missing"},
        {folder.File("a-file/Neighborhood.iff"),
         "it cannot be made, since its folder \"" + folder.File("a-file") + "\" is a file"},
        {longName,
         "its path has " + std::to_string(longName.size()) + " characters, and a resource file's has 255 at most"},
    };
    for (const auto& c : cases) {
        // The trace is cut to 60 characters because one of the paths is longer than 255.
        SCOPED_TRACE(c.path.substr(0, 60));
        const size_t before = host::ReportedProblems().size();
        Neighborhood neighborhood;
        EXPECT_NE(neighborhood.Open(c.path.c_str()), 0);
        EXPECT_FALSE(neighborhood.IsOpen());
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size(), before + 1);
        EXPECT_EQ(problems.back(),
                  "neighbourhood \"" + c.path + "\" cannot be opened: " + c.why + "; it will not be saved");
    }
    // The failed opening must leave the folder in place, neither replaced nor moved aside like a
    // damaged file.
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Folder.iff")));
}

TEST(NeighborhoodTest, TheValueIsRaisedOnlyAndKeptInTheRecord) {
    TempFolder folder;
    const std::string path = folder.File("Neighborhood.iff");
    Neighborhood neighborhood;
    ASSERT_EQ(neighborhood.Open(path.c_str()), 0);
    neighborhood.RaiseValue(5);
    // 3 is below the 5 already held, so this call changes nothing.
    neighborhood.RaiseValue(3);
    EXPECT_EQ(neighborhood.GetValue(), 5);
    ASSERT_EQ(neighborhood.Save(19), 0);

    Neighborhood reopened;
    ASSERT_EQ(reopened.Open(path.c_str()), 0);
    EXPECT_EQ(reopened.GetValue(), 5);
}

// Quitting saves the neighbourhood: a file that already holds the record is not written again (a
// read-only one shows it: nothing is refused), and one whose value rose is.
TEST(NeighborhoodTest, OnlyAChangedRecordIsWritten) {
    TempFolder folder;
    const std::string path = folder.File("Neighborhood.iff");
    {
        Neighborhood first;
        ASSERT_EQ(first.Open(path.c_str()), 0);
        first.RaiseValue(4);
        ASSERT_EQ(first.Save(19), 0);
    }
    const auto writable = std::filesystem::perms::owner_all;
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read;
    struct Case {
        const char* what;
        int16_t raiseTo;
        int32_t version;
        bool written;
    } cases[] = {
        {"unchanged", 4, 19, false},
        {"a lower value is no change", 2, 19, false},
        {"the value rose", 6, 19, true},
        {"another version", 6, 20, true},
    };
    // The cases share one file and build on each other. The first two leave value 4 and version 19
    // in it, the third stores 6, and the fourth then differs from the file only by its version, 20
    // against 19.
    for (const Case& c : cases) {
        Neighborhood neighborhood;
        ASSERT_EQ(neighborhood.Open(path.c_str()), 0) << c.what;
        neighborhood.RaiseValue(c.raiseTo);
        // The file becomes read-only after the opening, so only the save can be refused. A refusal
        // therefore means that a write was tried, and a result of 0 that the save found nothing to
        // write.
        std::filesystem::permissions(path, readOnly);
        const OSErr refused = neighborhood.Save(c.version);
        EXPECT_EQ(refused != 0, c.written) << c.what << ": a write was " << (refused != 0 ? "" : "not ") << "tried";
        std::filesystem::permissions(path, writable);
        // After a refused save the change must still be pending, so that the same call now writes
        // it; the reopening below would otherwise find the old value or version.
        ASSERT_EQ(neighborhood.Save(c.version), 0) << c.what;
        Neighborhood reopened;
        ASSERT_EQ(reopened.Open(path.c_str()), 0) << c.what;
        EXPECT_EQ(reopened.GetValue(), std::max<int16_t>(c.raiseTo, 4)) << c.what;
        EXPECT_EQ(reopened.GetVersion(), c.version) << c.what;
    }
}

TEST(NeighborhoodTest, HouseFilesLieInTheNeighborhoodsFolder) {
    struct Case {
        const char* path;
        int32_t number;
        const char* expected;
    };
    // The number is padded to two digits and never cut, so 7 gives 07 and 123 stays as it is. The
    // folder part keeps its own slash or backslash, and a path without a folder gives a bare file
    // name.
    const Case cases[] = {
        {"Shell/Neighborhood.iff", 7, "Shell/House07.iff"},
        {"Shell/Neighborhood.iff", 123, "Shell/House123.iff"},
        {"Shell\\Neighborhood.iff", 1, "Shell\\House01.iff"},
        {"Neighborhood.iff", 7, "House07.iff"},
    };
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow. The loop uses EXPECT and not ASSERT, since a failed ASSERT would return before
    // that.
    const std::filesystem::path before = std::filesystem::current_path();
    TempFolder folder;
    // A name without a folder opens in the current one.
    std::filesystem::current_path(folder.Path());
    for (const Case& c : cases) {
        Neighborhood neighborhood;
        (void)neighborhood.Open(c.path);  // only the path counts here, opened or not
        EXPECT_EQ(neighborhood.GetHouseFileName(c.number), c.expected) << c.path;
    }
    std::filesystem::current_path(before);
}

}  // namespace
