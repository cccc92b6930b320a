// The behaviour editor opened in the running game, headless: 'e' opens its desktop, a second window of
// 1024 x 768 whose picture --screenshot writes beside the game's while the editor runs, and closing the
// desktop's window stops the editor but never the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "host/EditorDesktop.h"

namespace {

// The width and height of a PNG file's header; false when the file is no PNG.
bool PngSize(const std::string& bytes, uint32_t* width, uint32_t* height) {
    static const char kSignature[] = "\x89PNG\r\n\x1A\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto big = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i)
            value = (value << 8) | static_cast<uint8_t>(bytes[i]);
        return value;
    };
    *width = big(16);
    *height = big(20);
    return true;
}

TEST(EditorInGameScript, TheDesktopIsWrittenBesideTheGameWhileTheEditorRuns) {
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-opens").string() +
                          "' --frames 45 --screenshot end.png"),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_TRUE(PngSize(ReadFile(program.Data() / "end.png"), &width, &height));
    EXPECT_EQ(width, 800u);
    ASSERT_TRUE(PngSize(ReadFile(program.Data() / host::EditorScreenshotPath("end.png")), &width, &height));
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(height, 768u);
}

TEST(EditorInGameScript, ClosingTheDesktopStopsTheEditorNotTheGame) {
    ProgramFolder program;
    const std::filesystem::path script = program.Data() / "close-editor.input";
    std::ofstream(script) << "10 key e\n20 window editor\n20 close\n30 window game\n30 key d\n";
    ASSERT_EQ(program.Run("--headless --input '" + script.string() + "' --frames 40 --screenshot end.png"), 0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    // The game ran to its last frame and wrote it; the editor had stopped.
    EXPECT_FALSE(ReadFile(program.Data() / "end.png").empty());
    EXPECT_FALSE(std::filesystem::exists(program.Data() / host::EditorScreenshotPath("end.png")));
}

}  // namespace
