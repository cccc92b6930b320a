// Every input script beside this test (content/tests/*.input) runs headless through the built program, as
// a player runs it: from a private copy of the data folder, with --input SCRIPT and --frames one past
// the script's last event (and more for a script that waits). The run ends with code 0 and every screenshot the script
// names is a PNG of the whole window, written in the folder the program ran in. A new script is picked up by adding it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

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

class InputScriptsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(InputScriptsTest, RunsHeadlessAndWritesEveryScreenshot) {
    const std::vector<host::InputEvent> events = ScriptEvents(GetParam());
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath(GetParam()), ScriptFrames(events)), 0) << program.Errors();
    // Every event was played before the run ended.
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    // Each window's pictures keep one size: the game's, and the editor's desktop after "window editor".
    size_t screenshots[2] = {0, 0};
    uint32_t firstWidths[2] = {0, 0};
    uint32_t firstHeights[2] = {0, 0};
    size_t window = 0;
    for (const host::InputEvent& event : events) {
        if (event.action == host::InputAction::Window)
            window = event.editor ? 1 : 0;
        if (event.action != host::InputAction::Screenshot)
            continue;
        uint32_t& firstWidth = firstWidths[window];
        uint32_t& firstHeight = firstHeights[window];
        SCOPED_TRACE(event.text);
        uint32_t width = 0;
        uint32_t height = 0;
        ASSERT_TRUE(PngSize(ReadFile(program.Data() / event.text), &width, &height));
        // The whole window each time.
        if (screenshots[window]++ == 0) {
            firstWidth = width;
            firstHeight = height;
        }
        EXPECT_GT(width, 0u);
        EXPECT_GT(height, 0u);
        EXPECT_EQ(width, firstWidth);
        EXPECT_EQ(height, firstHeight);
    }
    EXPECT_GT(screenshots[0] + screenshots[1], 0u) << "a script shows what it did in screenshots";
}

INSTANTIATE_TEST_SUITE_P(ContentScripts, InputScriptsTest, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// The same script and data give the same pictures, byte for byte.
TEST(InputScripts, TwoRunsOfOneScriptGiveTheSameScreenshots) {
    const std::vector<host::InputEvent> events = ScriptEvents("turn");
    ProgramFolder first;
    ProgramFolder second;
    ASSERT_EQ(first.RunScript(ScriptPath("turn"), events.back().frame + 1), 0) << first.Errors();
    ASSERT_EQ(second.RunScript(ScriptPath("turn"), events.back().frame + 1), 0) << second.Errors();
    for (const host::InputEvent& event : events) {
        if (event.action != host::InputAction::Screenshot)
            continue;
        SCOPED_TRACE(event.text);
        const std::string picture = ReadFile(first.Data() / event.text);
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(picture == ReadFile(second.Data() / event.text));
    }
}

}  // namespace
