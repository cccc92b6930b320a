// The editor's desktop on the headless host: a second top-level window with a framebuffer of its own,
// the input script's events sent to it by `window editor`, and its screenshot beside the game's.
#include "host/EditorDesktop.h"

#include <filesystem>
#include <string>
#include <vector>

#include "host/Display.h"
#include "host/Host.h"
#include "host/InputScript.h"
#include "host/testing/TempFolder.h"
#include "host/tests/HostTest.h"

namespace {

// Holds two windows, but opens a display only for the game; each test opens the desktop itself,
// when it needs it.
class EditorDesktopTest : public HostTest {
protected:
    void TearDown() override {
        // Plain options drop the script and screenshot path of the test before the base fixture
        // cleans up.
        host::Options options;
        options.headless = true;
        host::Start(options);
        HostTest::TearDown();
    }

    // A failed ASSERT here returns only from this helper, so the test itself would go on, with
    // null windows if the script did not parse.
    void Start(const std::string& script, const std::string& screenshot = {}) {
        host::Options options;
        options.headless = true;
        options.screenshotPath = screenshot;
        std::string error;
        ASSERT_TRUE(host::ParseInputScript(script, "test.input", &options.input, &error)) << error;
        host::Start(options);
        game_ = MakeWindow("Game");
        desktop_ = MakeWindow("Editor");
        ASSERT_NE(host::OpenDisplay(game_, 800, 600), nullptr);
    }

    // Presents `frames` frames, then takes every message: the window each went to and its number.
    std::vector<std::pair<HWND, UINT>> Run(int frames) {
        for (int n = 0; n < frames; ++n) {
            host::PresentFrame();
        }
        std::vector<std::pair<HWND, UINT>> taken;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Only key presses and closes are kept, so other window messages do not upset the
            // comparisons. Nothing is dispatched, so a WM_CLOSE taken here does not destroy its
            // window.
            if (msg.message == WM_KEYDOWN || msg.message == WM_CLOSE) {
                taken.emplace_back(msg.hwnd, msg.message);
            }
        }
        return taken;
    }

    HWND game_ = nullptr;
    HWND desktop_ = nullptr;
};

TEST_F(EditorDesktopTest, TheDesktopIsASecondScreenThatGoesWithItsWindow) {
    Start("");
    host::FrameBuffer* frame = host::OpenEditorDesktop(desktop_, host::kEditorDesktopWidth, host::kEditorDesktopHeight);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 1024);
    EXPECT_EQ(frame->height, 768);
    EXPECT_GE(frame->pitchBytes, 1024 * 2);
    // Different memory from the game's framebuffer, so drawing on one cannot show on the other.
    EXPECT_NE(frame->pixels, host::CurrentFrameBuffer()->pixels);
    EXPECT_EQ(host::EditorDesktopWindow(), desktop_);
    EXPECT_EQ(host::EditorDesktopFrameBuffer(), frame);
    EXPECT_EQ(host::OpenEditorDesktop(desktop_, 0, 768), nullptr);

    DestroyWindow(desktop_);
    EXPECT_EQ(host::EditorDesktopWindow(), nullptr);
    EXPECT_EQ(host::EditorDesktopFrameBuffer(), nullptr);
    // The game's display stays.
    ASSERT_NE(host::CurrentFrameBuffer(), nullptr);
    EXPECT_EQ(host::CurrentFrameBuffer()->width, 800);
}

TEST_F(EditorDesktopTest, TheScriptSendsEventsToTheWindowItNames) {
    // The number is the frame an event is due on, and `window` redirects the events after it: a
    // goes to the game, b and close to the desktop, c to the game again.
    Start("1 key a\n1 window editor\n2 key b\n2 close\n3 window game\n3 key c\n");
    EXPECT_EQ(Run(1), (std::vector<std::pair<HWND, UINT>>{{game_, WM_KEYDOWN}}));
    // The desktop's events wait until it opens.
    EXPECT_TRUE(Run(1).empty());
    ASSERT_NE(host::OpenEditorDesktop(desktop_, 1024, 768), nullptr);
    // The two held events come out first, in script order, together with the one due on frame 3.
    EXPECT_EQ(Run(1),
              (std::vector<std::pair<HWND, UINT>>{{desktop_, WM_KEYDOWN}, {desktop_, WM_CLOSE}, {game_, WM_KEYDOWN}}));
}

TEST_F(EditorDesktopTest, TheScreenshotPathTakesEditorBeforeTheExtension) {
    // The extension starts at the last dot of the file name. Dots in folder names do not count,
    // and neither does a dot that begins the name, so in the last two cases the suffix goes at the
    // end.
    const std::pair<std::string, std::string> cases[] = {
        {"shot.png", "shot-editor.png"},
        {"out/a.b/shot.png", "out/a.b/shot-editor.png"},
        {"out/a.b/shot", "out/a.b/shot-editor"},
        {".png", ".png-editor"},
    };
    for (const auto& [game, editor] : cases) {
        EXPECT_EQ(host::EditorScreenshotPath(game), editor) << game;
    }
}

TEST_F(EditorDesktopTest, TheDesktopIsWrittenBesideTheGameOnlyWhileTheEditorRuns) {
    TempFolder folder;
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running);
        // Each pass has its own name; otherwise the editor picture left by the first pass would
        // make the second one fail.
        const std::string shot = folder.File(running ? "run.png" : "closed.png");
        Start("", shot);
        ASSERT_NE(host::OpenEditorDesktop(desktop_, 1024, 768), nullptr);
        Run(1);
        if (!running) {
            DestroyWindow(desktop_);
            // One more frame is presented with the desktop gone, so the run ends with only the
            // game open.
            Run(1);
        }
        // Stop writes the pictures, so the files are looked for only after it.
        host::Stop();
        EXPECT_TRUE(std::filesystem::exists(shot));
        EXPECT_EQ(std::filesystem::exists(host::EditorScreenshotPath(shot)), running);
    }
}

}  // namespace
