// The editor opened in a real window system: the built program runs in its window on a virtual X display
// (xvfb-run), xdotool enters house 2 and presses 'e' in the game's own window, and the editor's window
// shows beside the game's; its desktop at the end matches the stored picture. The tree editor's script
// played in the real windows shows the tree editor as it shows headless. The tracer in the real windows
// keeps answering after clicks on its greyed buttons. Skipped, saying why, where xvfb-run or xdotool is
// missing. Set TOVIS_UPDATE_GOLDEN=1 to store the pictures anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "content/tests/WindowTools.h"
#include "host/EditorDesktop.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden" / "editor-xvfb-editor.png";

TEST(EditorXvfbScript, EPressedInTheGamesWindowOpensTheEditorsWindowBesideIt) {
    if (const std::string missing = MissingWindowTools(); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    // Enough frames for the house to load, the editor to open and its splash to go at any speed.
    ASSERT_EQ(program.RunShellScript("editor-xvfb.sh", "900 end.png"), 0) << program.Errors();

    const std::string desktop = ReadFile(program.Data() / host::EditorScreenshotPath("end.png"));
    ASSERT_FALSE(desktop.empty()) << "the editor was not running at the end: " << program.Errors();
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(kGolden, std::ios::binary) << desktop;
        GTEST_SKIP() << "stored " << kGolden;
    }
    EXPECT_TRUE(desktop == ReadFile(kGolden)) << "the editor's desktop differs from " << kGolden;
}

TEST(EditorXvfbScript, TheTreeEditorOnTheClockLooksInTheRealWindowsAsHeadless) {
    if (const std::string missing = MissingWindowTools(); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    ASSERT_EQ(program.RunScriptInXvfb(ScriptPath("editor-trees-window"), 160), 0) << program.Errors();
    // Taken in the editor's real window; the same script headless draws the same picture.
    ExpectShotMatchesGolden(program.Data() / "editor-trees-window.png", "editor-trees-window.png");
}

// The pixels of a picture of the editor's desktop in the rectangle [left, right) x [top, bottom): the
// tracer's buttons show which are greyed, its state line whether the object runs or steps out.
std::vector<uint16_t> Pixels(const std::filesystem::path& shot, int left, int top, int right, int bottom) {
    Frame frame;
    EXPECT_TRUE(ReadPng(shot.string(), &frame)) << shot;
    std::vector<uint16_t> pixels;
    for (int y = top; y < bottom && y < frame.height; ++y) {
        for (int x = left; x < right && x < frame.width; ++x)
            pixels.push_back(frame.At(x, y));
    }
    return pixels;
}

// The clock traced in the real windows: a click on the greyed Stop, then Go runs it; the greyed Watch,
// then Stop stops it; Step In, Step In, Step Out and the greyed Watch leave it stepping out, and Stop
// stops it. Each answer shows in the buttons greyed and the state line.
TEST(EditorXvfbScript, TheTracerAnswersEveryButtonAfterAClickOnAGreyedOne) {
    if (const std::string missing = MissingWindowTools(); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    const std::vector<host::InputEvent> events = ScriptEvents("editor-tracer-greyed");
    ASSERT_EQ(program.RunScriptInXvfb(ScriptPath("editor-tracer-greyed"), events.back().frame + 20), 0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    const auto shot = [&](const char* state) {
        return program.Data() / ("editor-tracer-greyed-" + std::string(state) + ".png");
    };
    const auto buttons = [&](const char* state) { return Pixels(shot(state), 0, 175, 80, 350); };
    const auto stateLine = [&](const char* state) { return Pixels(shot(state), 80, 178, 470, 196); };
    const std::vector<uint16_t> stopped = buttons("stopped");
    ASSERT_FALSE(stopped.empty());
    EXPECT_NE(buttons("going"), stopped) << "Go after the greyed Stop";
    EXPECT_EQ(buttons("stopped-again"), stopped) << "Stop after the greyed Watch";
    EXPECT_EQ(buttons("stepping-out"), buttons("going")) << "Step In, Step In, Step Out: only Stop is on";
    EXPECT_NE(stateLine("stepping-out"), stateLine("going")) << "the state line says it steps out";
    EXPECT_EQ(buttons("stopped-last"), stopped) << "Stop while stepping out, after the greyed Watch";
}

// With no window manager (the bare virtual display xvfb-run starts), a click in the editor's frame takes
// the keyboard from the game's window: xvfb-click-focus.sh fails unless the X focus is on the editor's
// window after the click; there Ctrl+O opens the editor's file chooser and q goes into its name line,
// while the game asks nothing. The same q, once the game's window has the keyboard, opens its quit box.
TEST(EditorXvfbScript, AClickInTheEditorsWindowTakesTheKeyboardWithNoWindowManager) {
    if (const std::string missing = MissingWindowTools(); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    const std::filesystem::path out = program.Data();
    ASSERT_EQ(program.RunShellScript("xvfb-click-focus.sh", "'" + out.string() + "'"), 0) << program.Errors();
    // The editor's window stands at (896, 0): its chooser opens over the middle of its desktop, and the
    // game's quit box over the middle of the game's window at the left.
    const auto chooser = [&](const char* shot) { return Pixels(out / shot, 1200, 230, 1610, 540); };
    const auto quitBox = [&](const char* shot) { return Pixels(out / shot, 300, 245, 500, 355); };
    ASSERT_FALSE(chooser("focus-editor.png").empty());
    EXPECT_NE(chooser("focus-editor.png"), chooser("focus-game.png")) << "Ctrl+O reached the editor";
    EXPECT_NE(quitBox("focus-game.png"), quitBox("focus-editor.png")) << "q reached the game only with the keyboard";
}

}  // namespace
