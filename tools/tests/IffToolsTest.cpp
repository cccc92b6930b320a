/*
 * Checks the packing of a folder of resource files into one IFF file and back, first through the
 * ifftools functions and then through the command-line programs. WriteFolder lays out kSample,
 * packing and unpacking carry it there and back, and ReadFolder's result is compared with kSample
 * as a map from file name to bytes. Other tests cover the packed file names and check that reading
 * leaves an IFF file's bytes alone. The tests that touch the disk each work in their own
 * TempFolder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "host/testing/TempFolder.h"
#include "resfile/base/TypeCode.h"
#include "resfile/tests/IffBytes.h"
#include "tools/iff/IffTools.h"

namespace {

using Folder = std::map<std::string, std::string>;

// Adds to a folder that already exists without clearing it, which LibraryRoundTrip uses to slip in
// a stray file. Each stream is a temporary, closed at the end of its statement, so the data is
// written out before a tool reads it.
void WriteFolder(const std::filesystem::path& folder, const Folder& files) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, data] : files) {
        std::ofstream(folder / name, std::ios::binary) << data;
    }
}

// Directory order is unspecified; the map sorts by name, so two folders compare equal when their
// names and bytes agree.
Folder ReadFolder(const std::filesystem::path& folder) {
    Folder files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

// Edge cases for the round trip: data with zero bytes, whose length is given because a plain
// literal would end at the first one, a resource without a name, a negative id and a resource of
// no bytes.
const Folder kSample = {
    {"#128#Main tree.BHAV", std::string("\x00\x01\x02\xff", 4)},
    {"#129#.BHAV", "no name"},
    {"#-3#globals.GLOB", std::string(300, 'g')},
    {"#1#strings.STR#", std::string("\xff\xff\x01\x00hi\x00", 7)},
    {"#2#plain.CST", "^one^^two^"},
    {"#5#empty.GLOB", ""},
};

}  // namespace

TEST(IffTools, PackedFileNames) {
    struct Case {
        const char* file;
        bool ok;
        int16_t id;
        const char* name;
        uint32_t type;
    };
    // The type follows the last dot, so "a.b.STR#" keeps "a.b" as its name, and the three-letter
    // CST is accepted as kCStringSetResType. The refused names lack a part, have an id that is no
    // number or, like 70000, does not fit 16 bits, or carry a type longer than four characters.
    const Case cases[] = {
        {"#128#Main tree.BHAV", true, 128, "Main tree", TypeCode("BHAV")},
        {"#-5#.GLOB", true, -5, "", TypeCode("GLOB")},
        {"#1#a.b.STR#", true, 1, "a.b", TypeCode("STR#")},
        {"#3#x.CST", true, 3, "x", kCStringSetResType},
        {"foo.BHAV", false, 0, "", 0},
        {"#x#a.BHAV", false, 0, "", 0},
        {"#70000#a.BHAV", false, 0, "", 0},
        {"#1#a.TOOLONG", false, 0, "", 0},
        {"#1#noextension", false, 0, "", 0},
        {"#1.BHAV", false, 0, "", 0},
    };
    for (const Case& c : cases) {
        ifftools::PackedFileName packed{};
        ASSERT_EQ(ifftools::ParsePackedFileName(c.file, &packed), c.ok) << c.file;
        if (c.ok) {
            EXPECT_EQ(packed.id, c.id);
            EXPECT_EQ(packed.name, c.name);
            EXPECT_EQ(packed.type, c.type);
            EXPECT_EQ(ifftools::MakePackedFileName(packed), c.file);
        }
    }
    // A slash cannot be part of a file name, so the result is empty rather than a path into
    // another folder.
    EXPECT_EQ(ifftools::MakePackedFileName({1, "a/b", TypeCode("BHAV")}), "");
}

TEST(IffTools, LibraryRoundTrip) {
    TempFolder temp;
    WriteFolder(temp.Path() / "in", kSample);
    const std::string iff = temp.File("packed.iff");
    std::string error;
    ASSERT_TRUE(ifftools::Pack(temp.Path() / "in", iff, &error)) << error;
    ASSERT_TRUE(ifftools::Unpack(iff, temp.Path() / "out", &error)) << error;
    EXPECT_EQ(ReadFolder(temp.Path() / "out"), kSample);

    std::ostringstream listing;
    ASSERT_TRUE(ifftools::Dump(iff, listing, &error)) << error;
    EXPECT_NE(listing.str().find("Main tree"), std::string::npos);
    EXPECT_NE(listing.str().find("NAME"), std::string::npos);
    std::ostringstream hex;
    ASSERT_TRUE(ifftools::DumpResource(iff, TypeCode("BHAV"), 128, hex, &error)) << error;
    // These are the four bytes of "#128#Main tree.BHAV" in kSample.
    EXPECT_NE(hex.str().find("00 01 02 ff"), std::string::npos) << hex.str();
    EXPECT_FALSE(ifftools::DumpResource(iff, TypeCode("BHAV"), 999, hex, &error));
    EXPECT_NE(error.find("no resource BHAV 999"), std::string::npos) << error;

    // Packing onto an existing file is refused; so is a folder holding a stray file.
    EXPECT_FALSE(ifftools::Pack(temp.Path() / "in", iff, &error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    WriteFolder(temp.Path() / "in", {{"readme.txt", "x"}});
    EXPECT_FALSE(ifftools::Pack(temp.Path() / "in", temp.File("other.iff"), &error));
    EXPECT_NE(error.find("readme.txt"), std::string::npos) << error;
}

TEST(IffTools, ReadingLeavesTheFileAsItIs) {
    TempFolder temp;
    const Bytes bytes = SpaciousFile();
    const std::string iff = temp.File("spacious.iff");
    WriteAll(iff, bytes);
    // Three ways of reading, run in turn on the same file; the second needs SpaciousFile to hold a
    // BHAV 128.
    const std::function<bool(std::string*)> readers[] = {
        [&](std::string* error) {
            std::ostringstream out;
            return ifftools::Dump(iff, out, error);
        },
        [&](std::string* error) {
            std::ostringstream out;
            return ifftools::DumpResource(iff, TypeCode("BHAV"), 128, out, error);
        },
        [&](std::string* error) { return ifftools::Unpack(iff, temp.Path() / "out", error); },
    };
    for (const auto& read : readers) {
        std::string error;
        ASSERT_TRUE(read(&error)) << error;
        // Compared after each reader rather than once at the end, so a change shows up at the
        // reader that made it.
        EXPECT_EQ(ReadAll(iff), bytes);
    }
}

TEST(IffTools, ProgramsRoundTripAndRefuseBadInput) {
    TempFolder temp;
    WriteFolder(temp.Path() / "in", kSample);
    const std::string iff = temp.File("packed.iff");
    const std::string log = temp.File("log.txt");
    // The redirection empties the log on each run, so logText shows the last command's output
    // alone.
    auto run = [&](const std::string& command) { return std::system((command + " >" + log + " 2>&1").c_str()); };
    auto logText = [&] {
        std::ifstream in(log);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(run(std::string(IFFPACK_PATH) + " pack " + (temp.Path() / "in").string() + " " + iff), 0) << logText();
    ASSERT_EQ(run(std::string(IFFPACK_PATH) + " unpack " + iff + " " + (temp.Path() / "out").string()), 0) << logText();
    EXPECT_EQ(ReadFolder(temp.Path() / "out"), kSample);
    ASSERT_EQ(run(std::string(IFFDUMP_PATH) + " " + iff), 0);
    EXPECT_NE(logText().find("globals"), std::string::npos);

    std::ofstream(temp.File("junk.iff")) << "this is not an IFF file at all, but it is long enough to hold a header";
    EXPECT_NE(run(std::string(IFFDUMP_PATH) + " " + temp.File("junk.iff")), 0);
    EXPECT_NE(logText().find("not an IFF file"), std::string::npos) << logText();
    // A resource type has four characters, so the five of BHAVX must be refused.
    EXPECT_NE(run(std::string(IFFDUMP_PATH) + " " + iff + " BHAVX 1"), 0);
    EXPECT_NE(run(std::string(IFFPACK_PATH) + " unpack " + temp.File("missing.iff") + " " + temp.File("o")), 0);
    EXPECT_NE(logText().find("cannot open"), std::string::npos) << logText();
    EXPECT_NE(run(std::string(IFFPACK_PATH)), 0);
    EXPECT_NE(logText().find("usage"), std::string::npos);
}
