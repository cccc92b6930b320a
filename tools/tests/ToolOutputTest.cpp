// Every tool that writes files refuses an output path holding a fifo or a folder, says which and why,
// and leaves it as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    int index = 0;
    for (const ToolCase& c : cases) {
        for (const bool fifo : {true, false}) {
            const std::string dir = temp.File("run" + std::to_string(index++));
            const fs::path output = Replace(c.output, "{dir}", dir);
            std::string command = Replace(Replace(c.command, "{out}", output.string()), "{dir}", dir);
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
            EXPECT_NE(said.find(output.string()), std::string::npos) << said;
            EXPECT_NE(said.find(fifo ? "a fifo" : "a folder"), std::string::npos) << said;
            if (fifo) {
                EXPECT_TRUE(fs::is_fifo(fs::symlink_status(output)));
            } else {
                EXPECT_EQ(ReadText(output / "inside"), "kept");
            }
        }
    }
}

}  // namespace
