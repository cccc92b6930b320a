// The tools' outputs: replaced whole or not at all, and never when the path holds anything but a
// regular file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "host/testing/TempFolder.h"
#include "tools/common/OutputFile.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

struct TargetCase {
    const char* what;
    // Makes what stands at `target` (in a folder of its own); false when this machine cannot.
    std::function<bool(const fs::path& target)> make;
    const char* refusal;  // nullptr when the file is written
};

TEST(OutputFile, WritesOnlyOverNothingOrARegularFile) {
    const TargetCase cases[] = {
        {"nothing", [](const fs::path&) { return true; }, nullptr},
        {"a regular file", [](const fs::path& t) { return static_cast<bool>(std::ofstream(t) << "old"); }, nullptr},
        {"a link to a regular file",
         [](const fs::path& t) {
             std::ofstream(t.parent_path() / "real") << "old";
             fs::create_symlink("real", t);
             return true;
         },
         nullptr},
        {"a folder",
         [](const fs::path& t) {
             fs::create_directory(t);
             return static_cast<bool>(std::ofstream(t / "inside") << "kept");
         },
         "a folder"},
        {"a link to a folder",
         [](const fs::path& t) {
             fs::create_directory(t.parent_path() / "real");
             fs::create_symlink("real", t);
             return true;
         },
         "a folder"},
        {"a fifo", [](const fs::path& t) { return mkfifo(t.c_str(), 0666) == 0; }, "a fifo"},
        // The null device's numbers: harmless if it were ever opened.
        {"a device", [](const fs::path& t) { return mknod(t.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "a device"},
        {"a link to nothing",
         [](const fs::path& t) {
             fs::create_symlink("missing", t);
             return true;
         },
         "symbolic link to nothing"},
    };
    TempFolder temp;
    int index = 0;
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = temp.Path() / std::to_string(index++);
        fs::create_directory(folder);
        const fs::path target = folder / "out.bin";
        if (!c.make(target)) {
            continue;  // e.g. no device nodes in this container
        }
        const fs::file_status before = fs::symlink_status(target);
        const std::set<std::string> namesBefore = Names(folder);

        std::string error;
        const bool written = tools::WriteOutput(target, std::string("new"), &error);
        EXPECT_EQ(written, c.refusal == nullptr) << error;
        // Nothing is left beside the target, whatever happened.
        std::set<std::string> expected = namesBefore;
        expected.insert("out.bin");
        EXPECT_EQ(Names(folder), expected);
        // What stood there stays what it was: a link stays a link, a folder keeps its files.
        EXPECT_EQ(fs::symlink_status(target).type(),
                  before.type() == fs::file_type::not_found ? fs::file_type::regular : before.type());
        if (c.refusal == nullptr) {
            EXPECT_EQ(ReadText(target), "new");
            continue;
        }
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        EXPECT_EQ(tools::RefusalOf(target), error);
        if (std::string(c.what) == "a folder") {
            EXPECT_EQ(ReadText(target / "inside"), "kept");
        }
    }
}

TEST(OutputFile, AnUnfinishedOutputLeavesTheOldOneIntact) {
    TempFolder temp;
    const fs::path target = temp.Path() / "Lot.iff";
    std::ofstream(target) << "old";
    {
        tools::OutputFile output(target);
        ASSERT_TRUE(output.Ready()) << output.Error();
        EXPECT_EQ(output.TemporaryPath().parent_path(), target.parent_path());
        std::ofstream(output.TemporaryPath()) << "half of the new";
        // The run fails here, before Commit.
    }
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(Names(temp.Path()), std::set<std::string>{"Lot.iff"});

    // A target that turns into a folder while the output is made is not replaced either.
    tools::OutputFile output(target);
    ASSERT_TRUE(output.Ready());
    std::ofstream(output.TemporaryPath()) << "new";
    fs::remove(target);
    fs::create_directory(target);
    EXPECT_FALSE(output.Commit());
    EXPECT_NE(output.Error().find("a folder"), std::string::npos) << output.Error();
    EXPECT_TRUE(fs::is_directory(target));
}

}  // namespace
