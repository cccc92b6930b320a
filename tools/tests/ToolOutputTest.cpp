// Every tool that writes files refuses an output path holding a fifo or a folder, says which and why,
// and leaves it as it was; the message names the path as it is on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/testing/OddNames.h"
#include "host/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// `path` in single quotes for the shell, as the names hold '[' and bytes it might take otherwise. Built by
// appending: g++ 12 warns falsely (-Wrestrict) on "literal" + string at -O2 and above.
std::string Quoted(const std::string& path) {
    std::string quoted = "'";
    quoted += path;
    quoted += "'";
    return quoted;
}

struct ToolCase {
    // {dir}: a fresh folder for the run; {out}: the path the tool writes, below {dir}.
    const char* command;
    const char* output;
};

TEST(ToolOutput, EveryToolRefusesAnOutputThatIsNotARegularFile) {
    TempFolder temp;
    const fs::path in = temp.Path() / "in";
    fs::create_directories(in / "pack");
    std::ofstream(in / "pack" / "#1#note.TEXT") << "a note";
    std::ofstream(in / "tiny.bhavasm") << "glob 1 \"g\"\n  \"Lights\"\nend\n";
    std::ofstream(in / "tiny.content") << "file note.txt\n\"a note\"\nend\n";
    const std::string log = temp.File("log.txt");
    auto run = [&](const std::string& command) {
        // A tool that opened the fifo would wait for a reader for ever; the time limit ends it.
        return std::system(("timeout 60 " + command + " >" + log + " 2>&1").c_str());
    };
    const std::string iff = temp.File("in.iff");
    ASSERT_EQ(run(std::string(IFFPACK_PATH) + " pack " + (in / "pack").string() + " " + iff), 0) << ReadText(log);

    const ToolCase cases[] = {
        {BHAVASM_PATH " assemble IN/tiny.bhavasm {out}", "{dir}/Tiny.iff"},
        {BHAVASM_PATH " disassemble IN.iff {out}", "{dir}/tiny.bhavasm"},
        {IFFPACK_PATH " pack IN/pack {out}", "{dir}/packed.iff"},
        {IFFPACK_PATH " unpack IN.iff {dir}", "{dir}/#1#note.TEXT"},
        {LOTMAKE_PATH " {out} IN/", "{dir}/Lot.iff"},
        {BMPMAKE_PATH " {dir}", "{dir}/UI/Background.bmp"},
        {BMPMAKE_PATH " {dir}", "{dir}/UI/Interface.iff"},
        {CONTENTPACK_PATH " {dir} IN/tiny.content", "{dir}/note.txt"},
        {SHELLMAKE_PATH " palette {out}", "{dir}/Palette.pal"},
        {SHELLMAKE_PATH " sounds {dir}", "{dir}/chime.wav"},
        {SWATCHMAKE_PATH " IN.iff {out}", "{dir}/behavior.iff"},
        {LIGHTMAKE_PATH " {out}", "{dir}/stdlight.lgt"},
    };
    // The runs' folders take odd names in turn: a message names them as they are on disk, each byte that is
    // not UTF-8 and each control character as \xNN, as the game's messages do.
    std::vector<OddName> names = {{"a plain name", "", ""}};
    names.insert(names.end(), std::begin(kOddNames), std::end(kOddNames));
    int index = 0;
    for (const ToolCase& c : cases) {
        for (const bool fifo : {true, false}) {
            const OddName& name = names[static_cast<size_t>(index) % names.size()];
            const std::string dir = temp.File("run" + std::to_string(index++) + name.onDisk);
            const fs::path output = Replace(c.output, "{dir}", dir);
            std::string command = Replace(Replace(c.command, "{out}", Quoted(output.string())), "{dir}", Quoted(dir));
            command = Replace(Replace(command, "IN.iff", iff), "IN/", in.string() + "/");
            SCOPED_TRACE(command + (fifo ? " (a fifo)" : " (a folder)"));
            fs::create_directories(output.parent_path());
            if (fifo) {
                ASSERT_EQ(mkfifo(output.c_str(), 0666), 0);
            } else {
                fs::create_directory(output);
                std::ofstream(output / "inside") << "kept";
            }

            EXPECT_NE(run(command), 0);
            const std::string said = ReadText(log);
            const std::string shown =
                name.onDisk.empty() ? output.string() : Replace(output.string(), name.onDisk, name.shown);
            EXPECT_NE(said.find(shown), std::string::npos) << said;
            EXPECT_EQ(said.find_first_of(kOddNameRawBytes), std::string::npos) << said;
            EXPECT_NE(said.find(fifo ? "a fifo" : "a folder"), std::string::npos) << said;
            if (fifo) {
                EXPECT_TRUE(fs::is_fifo(fs::symlink_status(output)));
            } else {
                EXPECT_EQ(ReadText(output / "inside"), "kept");
            }
        }
    }
}

// A tool reads and writes in folders of any name: the path it is given is the system's, and the game's file
// functions it reads and writes through are handed it as the game's text, so that "café" is not taken for
// another folder. lotmake reads its input folders (the game data, the shell) the same way and makes there
// the very lot and houses the build made.
TEST(ToolOutput, EveryKindOfToolWritesAndReadsInAFolderOfAnyName) {
    TempFolder temp;
    const fs::path content = TOVIS_CONTENT_DIR;
    std::vector<OddName> names = {{"UTF-8 letters", "caf\xC3\xA9", ""}};
    names.insert(names.end(), std::begin(kOddNames), std::end(kOddNames));
    for (const OddName& name : names) {
        SCOPED_TRACE(name.what);
        const fs::path folder = temp.Path() / name.onDisk;
        fs::create_directories(folder / "pack");
        std::ofstream(folder / "pack" / "#1#note.TEXT") << "a note";
        std::ofstream(folder / "tiny.bhavasm") << "glob 1 \"g\"\n  \"Lights\"\nend\n";
        fs::create_directories(folder / "GameData");
        fs::create_directories(folder / "shell");
        fs::copy(content / "GameData" / "Objects", folder / "GameData" / "Objects", fs::copy_options::recursive);
        fs::copy(content / "GameData" / "Global.iff", folder / "GameData" / "Global.iff");
        for (const char* shellFolder : {"Objects", "Global"}) {
            fs::copy(content / shellFolder, folder / "shell" / shellFolder, fs::copy_options::recursive);
        }
        const std::string log = temp.File("log.txt");
        const auto at = [&](const char* name) { return Quoted((folder / name).string()); };
        for (const std::string& command :
             {std::string(IFFPACK_PATH) + " pack " + at("pack") + " " + at("packed.iff"),
              std::string(BHAVASM_PATH) + " assemble " + at("tiny.bhavasm") + " " + at("Tiny.iff"),
              std::string(BHAVASM_PATH) + " disassemble " + at("Tiny.iff") + " " + at("again.bhavasm"),
              std::string(SHELLMAKE_PATH) + " sounds " + at("sounds"),
              std::string(LOTMAKE_PATH) + " " + at("Lot.iff") + " " + at("GameData/"),
              std::string(LOTMAKE_PATH) + " house " + at("Lot.iff") + " " + at("shell/")}) {
            SCOPED_TRACE(command);
            EXPECT_EQ(std::system(("timeout 60 " + command + " >" + log + " 2>&1").c_str()), 0) << ReadText(log);
        }
        EXPECT_TRUE(fs::is_regular_file(folder / "packed.iff"));
        EXPECT_EQ(ReadText(folder / "again.bhavasm"), ReadText(folder / "tiny.bhavasm"));
        EXPECT_TRUE(fs::is_regular_file(folder / "sounds" / "chime.wav"));
        // Compared whole, not printed: they are binary.
        EXPECT_TRUE(ReadText(folder / "Lot.iff") == ReadText(content / "GameData" / "SampleLot.iff"))
            << "the lot differs from the build's";
        for (const char* made : {"House02.iff", "House01.iff", "Neighborhood.iff", "Families.iff"}) {
            EXPECT_TRUE(ReadText(folder / "shell" / made) == ReadText(content / made))
                << made << " differs from the build's";
        }
    }
}

}  // namespace
