// Why a sound file cannot be played, for a table of damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/sound/SoundFileProblem.h"
#include "host/testing/TempFolder.h"

namespace {

// Builds small wave files in memory, writes them to a temporary folder and checks the sentence
// SoundFileProblem gives for each path. The bytes are nested from the inside out: Le32 makes the
// size fields, Chunk puts an id and a size before a body, Format fills a format body, and Riff
// wraps the finished chunks. A damaged file is therefore made by leaving out a chunk, shortening
// it or changing its tag, while the sizes around it still agree.
std::string Le32(uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}

std::string Chunk(const std::string& id, const std::string& body) {
    // The size counts the body alone, and no pad byte follows; RIFF wants one after an odd-sized
    // body, so bodies here must stay even (4 + 24 + 16 = 44 in the good file).
    return id + Le32(static_cast<uint32_t>(body.size())) + body;
}

// A format chunk body: format tag, 1 channel, 22050 Hz, 16 bits.
std::string Format(uint16_t tag) {
    std::string body;
    body += static_cast<char>(tag & 0xFF);
    body += static_cast<char>(tag >> 8);
    // The explicit lengths keep the zero bytes, which would otherwise end the literals early.
    body += std::string("\x01\x00", 2) + Le32(22050) + Le32(44100) + std::string("\x02\x00\x10\x00", 4);
    return body;
}

std::string Riff(const std::string& chunks) {
    return Chunk("RIFF", "WAVE" + chunks);
}

TEST(SoundFileProblemTest, NamesWhatIsWrongWithEachDamagedFile) {
    TempFolder folder;
    const std::string good = Riff(Chunk("fmt ", Format(1)) + Chunk("data", std::string(8, '\0')));
    struct Case {
        const char* name;
        std::string bytes;  // the file's bytes; "<folder>" makes a folder, "<none>" nothing
        const char* said;
    };
    const Case cases[] = {
        {"good", good, ""},
        {"missing", "<none>", "it is missing or cannot be read"},
        {"folder", "<folder>", "the path is a folder, not a file"},
        {"empty", "", "a part of the wave file is missing or cut short"},
        {"not riff", "MThd garbage of another kind", "it is not an uncompressed wave file"},
        {"compressed", Riff(Chunk("fmt ", Format(2)) + Chunk("data", std::string(8, '\0'))),
         "it is not an uncompressed wave file"},
        {"short format", Riff(Chunk("fmt ", std::string(6, '\x01'))), "it is not an uncompressed wave file"},
        {"no format", Riff(Chunk("data", std::string(8, '\0'))), "a part of the wave file is missing or cut short"},
        {"no data", Riff(Chunk("fmt ", Format(1))), "a part of the wave file is missing or cut short"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File(std::string(c.name) + ".wav");
        if (c.bytes == "<folder>")
            std::filesystem::create_directories(path);
        else if (c.bytes != "<none>")
            std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(SoundFileProblem(path.c_str()), c.said) << c.name;
    }
}

}  // namespace
