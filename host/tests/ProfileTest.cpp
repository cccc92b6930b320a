// Private-profile files: reading what other tools wrote, the documented buffer counts, and writes
// that leave every other line alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Profile.h"
#include "host/testing/TempFolder.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Read(const char* section, const char* key, const std::string& file, DWORD size = 256) {
    std::vector<char> buffer(size, '#');
    const DWORD count = GetPrivateProfileStringA(section, key, "dflt  ", buffer.data(), size, file.c_str());
    return std::string(buffer.data(), count);
}

// Blanks, quotes, comments, duplicates, Windows line ends and a last line without one.
const char kFixture[] =
    "; written by hand\r\n"
    "[Main]\r\n"
    "  Name  =  Tovis  \r\n"
    "Quoted = \"  padded  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"x'\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    ";Hidden=comment\r\n"
    "\r\n"
    "[ Spaced ]\r\n"
    "k=v=w\r\n"
    "[main]\r\n"
    "Late=hidden\r\n"
    "[Last]\r\n"
    "tail=end";

struct ReadCase {
    const char* section;
    const char* key;
    std::string expected;
};

TEST(ProfileTest, ReadsValuesTheWayWindowsDoes) {
    TempFolder folder;
    const std::string file = folder.File("Game.ini");
    WriteText(file, kFixture);
    const std::vector<ReadCase> cases = {
        {"Main", "Name", "Tovis"},    {"MAIN", "quoted", "  padded  "}, {"main", "Single", "x"},
        {"Main", "Mismatch", "\"x'"}, {"Main", "DUP", "first"},         {"Main", "Empty", ""},
        {"Main", "NoEquals", "dflt"}, {"Main", ";Hidden", "dflt"},      {"spaced", "K", "v=w"},
        {"Main", "Late", "dflt"},     {"Last", "tail", "end"},          {"Nowhere", "Name", "dflt"},
        {"Main", "", "dflt"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(Read(c.section, c.key, file), c.expected) << c.section << "/" << c.key;
    }
    EXPECT_EQ(Read("Main", "Name", folder.File("missing.ini")), "dflt");
    // The lines every look-up passes over are told, by line, in file order.
    EXPECT_EQ(host::IgnoredProfileLines(file.c_str()),
              (std::vector<std::string>{"line 8: a second key dup in [Main] is ignored; the first wins",
                                        "line 15: a second section [main] is ignored; the first wins"}));
    EXPECT_TRUE(host::IgnoredProfileLines(folder.File("missing.ini").c_str()).empty());
    // The file name is found without regard to case, like every other path.
    EXPECT_EQ(Read("Main", "Name", folder.File("GAME.INI")), "Tovis");
}

// A value and a key whose bytes are not UTF-8 read as the code page's letters, but a message has them as
// written: the value's own bytes, and an ignored key's bytes as \xNN, as every name in a message.
TEST(ProfileTest, AValueAndAnIgnoredKeyAreHadAsWritten) {
    TempFolder folder;
    const std::string file = folder.File("Game.ini");
    // "é" in UTF-8, then the byte e9 alone: both are the code page's 'é' to the game.
    WriteText(file, "[Main]\nData=\"caf\xC3\xA9 \xE9\"\nesc\x1B=1\nesc\x1B=2\n");
    EXPECT_EQ(Read("Main", "Data", file), "caf\xE9 \xE9");
    EXPECT_EQ(host::ProfileValueAsWritten("Main", "Data", file.c_str()), "caf\xC3\xA9 \xE9");
    EXPECT_EQ(host::ProfileValueAsWritten("Main", "Missing", file.c_str()), std::nullopt);
    EXPECT_EQ(host::IgnoredProfileLines(file.c_str()),
              (std::vector<std::string>{"line 4: a second key esc\\x1b in [Main] is ignored; the first wins"}));
}

TEST(ProfileTest, ListsKeysAndSectionsAndCountsCutBuffers) {
    TempFolder folder;
    const std::string file = folder.File("Game.ini");
    WriteText(file, kFixture);
    EXPECT_EQ(Read("Main", nullptr, file), std::string("Name\0Quoted\0Single\0Mismatch\0Dup\0Empty\0", 38));
    EXPECT_EQ(Read(nullptr, nullptr, file), std::string("Main\0Spaced\0Last\0", 17));
    EXPECT_EQ(Read("Nowhere", nullptr, file), "dflt");
    EXPECT_EQ(Read(nullptr, nullptr, folder.File("missing.ini")), "dflt");

    // A cut value: size - 1 characters and the count size - 1.
    char value[4];
    EXPECT_EQ(GetPrivateProfileStringA("Main", "Name", "", value, sizeof value, file.c_str()), 3u);
    EXPECT_STREQ(value, "Tov");
    // A cut list: the last name cut, two NULs, and the count size - 2.
    char list[8];
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", list, sizeof list, file.c_str()), 6u);
    EXPECT_EQ(std::string(list, 8), std::string("Main\0S\0\0", 8));
    EXPECT_EQ(GetPrivateProfileStringA("Main", nullptr, "", list, sizeof list, file.c_str()), 6u);
    EXPECT_EQ(std::string(list, 8), std::string("Name\0Q\0\0", 8));
    // A list that fits exactly is not cut.
    char exact[18];
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", exact, sizeof exact, file.c_str()), 17u);
}

TEST(ProfileTest, ReadsIntegers) {
    TempFolder folder;
    const std::string file = folder.File("n.ini");
    WriteText(file, "[N]\na=42\nb=-5\nc=0x1F\nd=12abc\ne=\nf=abc\n");
    const std::vector<std::pair<const char*, UINT>> cases = {
        {"a", 42u}, {"b", static_cast<UINT>(-5)}, {"c", 31u}, {"d", 12u}, {"e", 7u}, {"f", 0u}, {"none", 7u},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(GetPrivateProfileIntA("N", key, 7, file.c_str()), expected) << key;
    }
}

TEST(ProfileTest, WritesChangeOnlyTheirOwnLines) {
    TempFolder folder;
    const std::string file = folder.File("Game.ini");
    WriteText(file, kFixture);
    std::string expected = kFixture;
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };

    ASSERT_TRUE(WritePrivateProfileStringA("MAIN", "name", "New", file.c_str()));
    replace("  Name  =  Tovis  \r\n", "Name=New\r\n");
    EXPECT_EQ(ReadText(file), expected);

    ASSERT_TRUE(WritePrivateProfileStringA("Main", "Added", "1", file.c_str()));
    replace(";Hidden=comment\r\n", ";Hidden=comment\r\nAdded=1\r\n");
    EXPECT_EQ(ReadText(file), expected);

    ASSERT_TRUE(WritePrivateProfileStringA("Main", "dup", nullptr, file.c_str()));
    replace("Dup=first\r\n", "");
    EXPECT_EQ(ReadText(file), expected);
    EXPECT_EQ(Read("Main", "Dup", file), "second");

    ASSERT_TRUE(WritePrivateProfileStringA("Fresh", "k", "v", file.c_str()));
    expected += "\r\n\r\n[Fresh]\r\nk=v\r\n";
    EXPECT_EQ(ReadText(file), expected);

    ASSERT_TRUE(WritePrivateProfileStringA("main", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(Read("Main", "Name", file), "dflt");
    EXPECT_EQ(Read("Main", "Late", file), "dflt");
    EXPECT_EQ(Read(nullptr, nullptr, file), std::string("Spaced\0Last\0Fresh\0", 18));

    // Deleting what is not there changes nothing and succeeds.
    const std::string before = ReadText(file);
    EXPECT_TRUE(WritePrivateProfileStringA("Nowhere", "k", nullptr, file.c_str()));
    EXPECT_EQ(ReadText(file), before);

    const std::string created = folder.File("new.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", created.c_str()));
    EXPECT_EQ(ReadText(created), "[S]\r\nk=v\r\n");
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", folder.File("no/such/folder.ini").c_str()));
}

TEST(ProfileTest, FindsEveryKeyOfALongFileAndItsFirstCopy) {
    // Each key twice (the second copy in another case) and the section again at the end: the first
    // copy wins before and after edits, however many keys there are.
    constexpr int kKeys = 3000;
    std::string text = "[Big]\n";
    std::string listed;
    for (int i = 0; i < kKeys; ++i) {
        text += "k" + std::to_string(i) + "=first" + std::to_string(i) + "\n";
        listed += "k" + std::to_string(i) + '\0';
    }
    for (int i = 0; i < kKeys; ++i) {
        text += "K" + std::to_string(i) + "=second\n";
    }
    text += "[BIG]\nk0=hidden\nonlylate=hidden\n";
    TempFolder folder;
    const std::string file = folder.File("Big.ini");
    WriteText(file, text);
    for (int i = 0; i < kKeys; i += 7) {
        ASSERT_EQ(Read("big", ("K" + std::to_string(i)).c_str(), file), "first" + std::to_string(i)) << i;
    }
    EXPECT_EQ(Read("Big", "onlylate", file), "dflt");
    EXPECT_EQ(Read("Big", nullptr, file, 1 << 16), listed);
    EXPECT_EQ(Read(nullptr, nullptr, file), std::string("Big\0", 4));

    ASSERT_TRUE(WritePrivateProfileStringA("Big", "k5", nullptr, file.c_str()));
    EXPECT_EQ(Read("Big", "k5", file), "second");
    ASSERT_TRUE(WritePrivateProfileStringA("Big", "k6", "changed", file.c_str()));
    EXPECT_EQ(Read("Big", "k6", file), "changed");
    ASSERT_TRUE(WritePrivateProfileStringA("Big", "onlylate", "own", file.c_str()));
    EXPECT_EQ(Read("Big", "onlylate", file), "own");
    EXPECT_EQ(Read("Big", "k7", file), "first7");
}

TEST(ProfileTest, SeesEveryEditOfAFileItHasReadBefore) {
    // Each file was last changed long ago, so the host may keep what it read of it; each edit is
    // made behind the host's back and must be seen by the next read.
    struct EditCase {
        const char* what;
        std::function<void(const std::string& file)> edit;
    };
    const EditCase cases[] = {
        {"rewritten at the same size", [](const std::string& f) { WriteText(f, "[S]\nk=new\n"); }},
        {"rewritten longer", [](const std::string& f) { WriteText(f, "[S]\nk=new\n; more\n"); }},
        {"replaced by a rename",
         [](const std::string& f) {
             WriteText(f + ".tmp", "[S]\nk=new\n");
             std::filesystem::rename(f + ".tmp", f);
         }},
    };
    TempFolder folder;
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = folder.File(std::string(c.what) + ".ini");
        WriteText(file, "[S]\nk=old\n");
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        EXPECT_EQ(Read("S", "k", file), "old");
        EXPECT_EQ(Read("S", "k", file, 3), "ol");
        c.edit(file);
        EXPECT_EQ(Read("S", "k", file), "new");
        EXPECT_EQ(GetPrivateProfileIntA("S", "missing", 7, file.c_str()), 7u);
        ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "own", file.c_str()));
        EXPECT_EQ(Read("S", "k", file), "own");
    }
}

// Runs a Python script (configparser is the other tool); false when Python is not there.
bool RunPython(const TempFolder& folder, const std::string& script) {
    if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") != 0) {
        return false;
    }
    const std::string path = folder.File("tool.py");
    WriteText(path, script);
    return std::system(("python3 '" + path + "'").c_str()) == 0;
}

TEST(ProfileTest, ReadsAndWritesFilesOfAnotherTool) {
    TempFolder folder;
    const std::string file = folder.File("Tool.ini");
    const std::string script =
        "import configparser\n"
        "c = configparser.ConfigParser()\n"
        "c['Directories'] = {'Data': '/games/tovis/Stuff', 'PlugIn': ''}\n"
        "c['Quoted'] = {'Title': '\"A  house\"'}\n"
        "with open('" +
        file +
        "', 'w') as f:\n"
        "    c.write(f)\n";
    if (!RunPython(folder, script)) {
        GTEST_SKIP() << "python3 with configparser is not available";
    }
    // configparser writes "data = value" with lower-case keys and a blank line after each section.
    EXPECT_EQ(ReadText(file),
              "[Directories]\ndata = /games/tovis/Stuff\nplugin = \n\n[Quoted]\ntitle = \"A  house\"\n\n");
    EXPECT_EQ(Read("directories", "Data", file), "/games/tovis/Stuff");
    EXPECT_EQ(Read("Directories", "PlugIn", file), "");
    EXPECT_EQ(Read("Quoted", "Title", file), "A  house");

    ASSERT_TRUE(WritePrivateProfileStringA("Directories", "PlugIn", "/games/plugins", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Directories", "Saves", "/games/saves", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("New", "Key", "value", file.c_str()));
    const std::string out = folder.File("read.txt");
    const std::string check =
        "import configparser\n"
        "c = configparser.ConfigParser()\n"
        "c.read('" +
        file +
        "')\n"
        "d = c['Directories']\n"
        "open('" +
        out + "', 'w').write('|'.join([d['data'], d['plugin'], d['saves'], c['New']['key']]))\n";
    ASSERT_TRUE(RunPython(folder, check));
    EXPECT_EQ(ReadText(out), "/games/tovis/Stuff|/games/plugins|/games/saves|value");
}

// The file is UTF-8 text; the game reads and writes it in its own code page. A value written by an
// older program in the code page (not UTF-8) still reads as it was meant, and a write leaves it alone.
TEST(ProfileTest, TheFileIsUtf8AndTheGameReadsItInItsCodePage) {
    TempFolder folder;
    const std::string file = folder.File("Tovis.ini");
    WriteText(file,
              "[Stra\xC3\x9F"
              "e]\n"
              "Data=/home/d\xC3\xA4t\xC3\xA4/tovis\n"
              "Old=caf\xE9\n"
              "Far=\xE6\x97\xA5\n");
    const struct Case {
        const char* section;
        const char* key;
        std::string value;
    } cases[] = {
        {"STRA\xDF"
         "E",
         "data", "/home/d\xE4t\xE4/tovis"},
        {"Stra\xDF"
         "e",
         "Old", "caf\xE9"},
        {"Stra\xDF"
         "e",
         "Far", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.section, c.key, file), c.value) << c.key;
    }
    EXPECT_EQ(Read(nullptr, nullptr, file), std::string("Stra\xDF"
                                                        "e\0",
                                                        7));
    ASSERT_TRUE(
        WritePrivateProfileStringA("Stra\xDF"
                                   "e",
                                   "Name", "S\xE4ve \x80", file.c_str()));
    EXPECT_EQ(ReadText(file),
              "[Stra\xC3\x9F"
              "e]\n"
              "Data=/home/d\xC3\xA4t\xC3\xA4/tovis\n"
              "Old=caf\xE9\n"
              "Far=\xE6\x97\xA5\n"
              "Name=S\xC3\xA4ve \xE2\x82\xAC\n");
    EXPECT_EQ(Read("stra\xDF"
                   "e",
                   "NAME", file),
              "S\xE4ve \x80");
}

}  // namespace
