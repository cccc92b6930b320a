// panel-controls.input through the built program: every control of the build, buy and options panels
// shows what it does. Greyed build tabs and greyed Undo and Redo while there is nothing to undo; a click
// on a greyed tab changes nothing; Undo lights after an edit and greys again once it is undone, when Redo
// lights; the item cards of the bed and the lamp with nothing drawn over anything else; "Level Info"
// answered by the house's controller, which says nothing as the house starts. The strips look as the
// pictures kept of them (content/tests/golden/; TOVIS_UPDATE_GOLDEN=1 stores them anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

constexpr int kStripHeight = 150;

struct Area {
    int left, top, right, bottom;
};
// In strip coordinates: the build panel's Undo and Redo buttons, and the build panel as a whole.
constexpr Area kUndo{235, 0, 260, 75};
constexpr Area kRedo{235, 75, 260, 150};
constexpr Area kBuildPanel{235, 0, 735, 150};

Frame Strip(const Frame& screen) {
    Frame strip{screen.width, kStripHeight, {}};
    const size_t first = static_cast<size_t>(screen.height - kStripHeight) * static_cast<size_t>(screen.width);
    strip.pixels.assign(screen.pixels.begin() + static_cast<std::ptrdiff_t>(first), screen.pixels.end());
    return strip;
}

bool SameArea(const Frame& a, const Frame& b, const Area& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (a.At(x, y) != b.At(x, y))
                return false;
        }
    }
    return true;
}

class PanelControlsScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::vector<host::InputEvent> events = ScriptEvents("panel-controls");
        program_ = new ProgramFolder();
        exit_ = program_->RunScript(ScriptPath("panel-controls"), events.back().frame + 1);
        for (const char* shot : {"build", "greyed-tab", "undo", "undone", "bed", "lamp"}) {
            Frame screen;
            if (ReadPng((program_->Data() / ("panel-controls-" + std::string(shot) + ".png")).string(), &screen) &&
                screen.height >= kStripHeight)
                strips_[shot] = Strip(screen);
        }
    }
    static void TearDownTestSuite() {
        delete program_;
        program_ = nullptr;
        strips_.clear();
    }

    static const Frame& Shot(const std::string& name) { return strips_.at(name); }

    static ProgramFolder* program_;
    static int exit_;
    static std::map<std::string, Frame> strips_;
};

ProgramFolder* PanelControlsScript::program_ = nullptr;
int PanelControlsScript::exit_ = -1;
std::map<std::string, Frame> PanelControlsScript::strips_;

TEST_F(PanelControlsScript, TheScriptRunsAndTakesEveryPicture) {
    ASSERT_EQ(exit_, 0) << program_->Errors();
    EXPECT_EQ(strips_.size(), 6u);
}

TEST_F(PanelControlsScript, AGreyedTabTakesNoClick) {
    ASSERT_EQ(strips_.size(), 6u);
    EXPECT_TRUE(SameArea(Shot("build"), Shot("greyed-tab"), kBuildPanel));
}

TEST_F(PanelControlsScript, UndoAndRedoLookUsableExactlyWhenThereIsSomethingToUndoOrRedo) {
    ASSERT_EQ(strips_.size(), 6u);
    // Nothing to undo on entering build mode; an edit lights Undo; undone, Undo looks as at the start.
    EXPECT_FALSE(SameArea(Shot("build"), Shot("undo"), kUndo));
    EXPECT_TRUE(SameArea(Shot("build"), Shot("undone"), kUndo));
    // Redo stays greyed until something was undone.
    EXPECT_TRUE(SameArea(Shot("build"), Shot("undo"), kRedo));
    EXPECT_FALSE(SameArea(Shot("build"), Shot("undone"), kRedo));
}

TEST_F(PanelControlsScript, LevelInfoIsAnsweredByTheHousesControllerOnlyWhenAsked) {
    ASSERT_EQ(exit_, 0) << program_->Errors();
    // The house's start in live mode runs the same tree: the guide is shown once, for the button.
    const std::string guide = "Controller: Click an object and pick from its menu";
    const size_t first = program_->Errors().find(guide);
    ASSERT_NE(first, std::string::npos) << program_->Errors();
    EXPECT_EQ(program_->Errors().find(guide, first + 1), std::string::npos) << program_->Errors();
}

TEST_F(PanelControlsScript, TheStripsLookAsKept) {
    ASSERT_EQ(strips_.size(), 6u);
    const std::filesystem::path golden = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden";
    for (const char* shot : {"build", "undo", "undone", "bed", "lamp"}) {
        SCOPED_TRACE(shot);
        const Frame& strip = Shot(shot);
        StoreOrCompareFrame(strip, (golden / ("panel-controls-" + std::string(shot) + "-strip.png")).string());
    }
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr)
        GTEST_SKIP() << "stored the strips in " << golden;
}

}  // namespace
