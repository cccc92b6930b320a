// What the content's input scripts end on is what a fresh view shows: after turning the house a full
// circle (turn.input) the picture of a run that never turned it, and after zooming out and back in
// (zoom.input) the picture of a view that was at that zoom from its first frame. Both runs of each pair
// are headless runs of the built program of the same length, so the game runs the same in both and only
// the view could differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/panels/cWinCPanel.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

// The last screenshot a script takes.
host::InputEvent FinalScreenshot(const std::vector<host::InputEvent>& events) {
    const auto last = std::find_if(events.rbegin(), events.rend(), [](const host::InputEvent& event) {
        return event.action == host::InputAction::Screenshot;
    });
    EXPECT_NE(last, events.rend());
    return last != events.rend() ? *last : host::InputEvent{};
}

// Where the pictures of a failed comparison are kept for a look: the tests' temporary folder, which
// outlives the test's own.
std::filesystem::path KeptPicture(const std::string& name) {
    const char* root = std::getenv("TOVIS_TEST_TMP");
    const std::filesystem::path folder =
        (root != nullptr && root[0] != '\0' ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
        "input-scripts-acceptance";
    std::filesystem::create_directories(folder);
    return folder / name;
}

// The two pictures are the same pixel for pixel; when they are not, both are kept under `name`.
void ExpectSamePicture(const std::filesystem::path& shown, const std::filesystem::path& fresh,
                       const std::string& name) {
    Frame shownFrame;
    Frame freshFrame;
    ASSERT_TRUE(ReadPng(shown.string(), &shownFrame)) << shown;
    ASSERT_TRUE(ReadPng(fresh.string(), &freshFrame)) << fresh;
    ASSERT_EQ(shownFrame.width, freshFrame.width);
    ASSERT_EQ(shownFrame.height, freshFrame.height);
    // The view is compared: the control panel's strip under it shows the game's clock, which runs on.
    CopyRows(freshFrame, &shownFrame, shownFrame.height - cWinCPanel::kHeight);
    const FrameDifference difference = CompareFrames(shownFrame, freshFrame);
    if (difference.count == 0)
        return;
    const std::filesystem::path keptShown = KeptPicture(name + "-shown.png");
    const std::filesystem::path keptFresh = KeptPicture(name + "-fresh.png");
    std::filesystem::copy_file(shown, keptShown, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(fresh, keptFresh, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << difference.count << " pixels differ from the fresh view's, the first at (" << difference.firstX
                  << ", " << difference.firstY << "): " << keptShown << " against " << keptFresh;
}

TEST(InputScriptsAcceptance, AfterAFullTurnTheViewShowsWhatAViewNeverTurnedShows) {
    const host::InputEvent last = FinalScreenshot(ScriptEvents("turn"));
    ProgramFolder turned;
    ASSERT_EQ(turned.RunScript(ScriptPath("turn"), last.frame), 0) << turned.Errors();
    ProgramFolder plain;
    ASSERT_EQ(plain.Run("--headless --frames " + std::to_string(last.frame) + " --screenshot fresh.png"), 0)
        << plain.Errors();
    ExpectSamePicture(turned.Data() / last.text, plain.Data() / "fresh.png", "turn");
}

TEST(InputScriptsAcceptance, AfterZoomingOutAndBackInTheViewShowsWhatAViewStartedAtThatZoomShows) {
    const std::vector<host::InputEvent> events = ScriptEvents("zoom");
    const host::InputEvent last = FinalScreenshot(events);
    ProgramFolder zoomed;
    ASSERT_EQ(zoomed.RunScript(ScriptPath("zoom"), last.frame), 0) << zoomed.Errors();
    // zoom.input ends zoomed in as far as the view goes. The fresh view gets there before its first frame
    // is drawn: keys at frame 0 are handled before it, and '+' at the closest zoom does nothing.
    ProgramFolder fresh;
    const std::filesystem::path script = fresh.Data() / "fresh.input";
    {
        std::ofstream out(script);
        for (const host::InputEvent& event : events) {
            if (event.action == host::InputAction::Key)
                out << "0 key +\n";
        }
        out << last.frame << " screenshot fresh.png\n";
    }
    ASSERT_EQ(fresh.RunScript(script, last.frame), 0) << fresh.Errors();
    ExpectSamePicture(zoomed.Data() / last.text, fresh.Data() / "fresh.png", "zoom");
}

}  // namespace
