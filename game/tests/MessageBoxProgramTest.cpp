// The game's drawn message boxes in the running game, answered by scripted keys while frames keep
// drawing: the quit and save prompts (after the 'q' key or a close request of the window), a dialog a
// behaviour asks for from inside a tick, and the end of the program by its frame budget or a close
// request while a box is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "game/tests/ControlProgramTest.h"
#include "host/Host.h"
#include "host/RunReport.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/MessageBoxColor.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PendingDialog.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"

namespace {

// What a box showed, and the frames it stayed up.
struct SeenBox {
    std::string caption;
    std::string text;
    int firstFrame;
    int frames;
};

// Watches for boxes from a small panel that draws every frame (also inside the boxes' modal runs) and
// answers each, after it has been up `delay` frames, with the next key of `answers`; no key left: the
// box stays. A box is told from the one before by the host's count of boxes drawn, not by its window:
// a box made right after another went may stand at the same address.
class BoxWatcher {
public:
    BoxWatcher(std::deque<UINT> answers, int delay) : mAnswers(std::move(answers)), mDelay(delay) {}

    void OnFrame(int frame) {
        auto* box = dynamic_cast<cJXWinMsgBox*>(gWinMgr->GetModalWindow());
        if (box == nullptr)
            return;
        if (const size_t drawn = host::Summary().messageBoxesShown; drawn != mDrawn) {
            mDrawn = drawn;
            seen.push_back(SeenBox{box->GetCaption().GetCString(), box->GetText().GetCString(), frame, 0});
        }
        SeenBox& now = seen.back();
        if (++now.frames == mDelay && !mAnswers.empty()) {
            host::headless::QueueKeyPress(gMainWindowHandle, mAnswers.front());
            mAnswers.pop_front();
        }
    }

    std::vector<SeenBox> seen;

private:
    std::deque<UINT> mAnswers;
    int mDelay;
    size_t mDrawn = 0;
};

// The boxes the run drew, as the host recorded each when it was shown: "caption: text", in order.
std::vector<std::string> BoxesShown() {
    std::vector<std::string> boxes = host::Summary().reports;
    // The host's record holds the problems reported too.
    for (const std::string& problem : host::ReportedProblems()) {
        if (auto at = std::find(boxes.begin(), boxes.end(), problem); at != boxes.end())
            boxes.erase(at);
    }
    return boxes;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* kQuitBox = "Quit: Are you sure you want to quit?";
constexpr const char* kSaveBox = "Save: Do you want to save the game?";

class MessageBoxProgramTest : public ControlProgramTest {
protected:
    // The game with its view and a watching panel; onFrame runs first on every frame.
    static int RunGame(int64_t frames, BoxWatcher& watcher, std::function<void(HookedApp&, int)> onFrame) {
        return Run(frames, [&watcher, onFrame](HookedApp& app) {
            app.withGameView = true;
            app.onStart = [&watcher, onFrame, &app] {
                auto* panel = new ControlPanel();
                panel->SetRect(JXRect{0, 0, 4, 4});
                ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(panel));
                panel->onFrame = [&watcher, onFrame, &app](int frame) {
                    if (onFrame)
                        onFrame(app, frame);
                    watcher.OnFrame(frame);
                };
            };
        });
    }
    static void Type(char c) {
        host::headless::QueueInput(MSG{gMainWindowHandle, WM_CHAR, static_cast<WPARAM>(c), 0, 0});
    }
};

TEST_F(MessageBoxProgramTest, TheQuitPromptIsDrawnCancelStaysAndOkQuitsAfterTheSavePrompt) {
    // Escape cancels the first prompt; Enter confirms the second, and Escape answers No to saving.
    BoxWatcher watcher({VK_ESCAPE, VK_RETURN, VK_ESCAPE}, 5);
    bool changed = false;
    const int exitCode = RunGame(2000, watcher, [&](HookedApp& app, int frame) {
        if (frame == 10 || frame == 40) {
            // An object appeared: the game has changes to save.
            app.DoCommand(kCmdObjectCreated, 0);
            changed = app.IsChanged();
            Type('q');
        }
    });
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(changed);
    // The boxes as the host recorded them when they were drawn (headless, each is told on the terminal).
    EXPECT_EQ(BoxesShown(), (std::vector<std::string>{kQuitBox, kQuitBox, kSaveBox}));
    // The watcher answered each of them while it was up.
    EXPECT_EQ(watcher.seen.size(), 3u);
    // The game quit long before its frame budget.
    EXPECT_LT(host::Summary().framesPresented, 200u);
}

TEST_F(MessageBoxProgramTest, TheWindowManagersMessageBoxIsTheGamesDrawnBoxWithItsSound) {
    BoxWatcher watcher({VK_ESCAPE}, 3);
    int32_t answer = -9;
    uint32_t base = 0;
    uint32_t gameColour = 0;
    std::vector<std::string> sounds;
    RunGame(40, watcher, [&](HookedApp&, int frame) {
        if (auto* box = dynamic_cast<cJXWinMsgBox*>(gWinMgr->GetModalWindow())) {
            base = box->GetBaseColor();
            gameColour = box->MakeColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
        }
        if (frame == 10) {
            TakeSounds();
            answer = gWinMgr->MessageBox(cQLString("Hello there"), cQLString("Tovis"), kMsgBoxYesNo, true, 0);
            sounds = TakeSounds();
        }
    });
    EXPECT_EQ(answer, kMsgBoxNo);
    EXPECT_EQ(BoxesShown(), std::vector<std::string>{"Tovis: Hello there"});
    EXPECT_EQ(base, gameColour);
    EXPECT_EQ(sounds, std::vector<std::string>{"Error.WAV"});
}

TEST_F(MessageBoxProgramTest, TheFrameBudgetOrACloseRequestEndsTheProgramWhileABoxIsOpen) {
    for (const bool close : {false, true}) {
        BoxWatcher watcher({}, 0);
        const int64_t budget = close ? 5000 : 60;
        const int exitCode = RunGame(budget, watcher, [&](HookedApp& app, int frame) {
            if (frame == 10)
                Type('q');
            // Closing the window (as the session ending or a terminating signal does under SDL).
            if (close && frame == 30)
                PostMessageA(gMainWindowHandle, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(exitCode, 0) << close;
        EXPECT_EQ(BoxesShown(), std::vector<std::string>{kQuitBox}) << close;
        if (close)
            EXPECT_LT(host::Summary().framesPresented, 100u);
        else
            EXPECT_EQ(host::Summary().framesPresented, 60u);
    }
}

TEST_F(MessageBoxProgramTest, ClosingTheWindowAsksToQuitAndToSaveAndClosingAgainQuitsUnsaved) {
    struct CloseCase {
        const char* name;
        bool withHouse;
        // Enter presses Ok or Yes, Escape Cancel or No.
        std::deque<UINT> answers;
        // The window is closed again once this many boxes have been drawn (0: not again).
        size_t closeAgainAtBox;
        std::vector<std::string> boxes;
        bool saved;
        bool quits;  // before the frame budget runs out
    };
    const CloseCase cases[] = {
        {"Ok, then Yes saves and quits", true, {VK_RETURN, VK_RETURN}, 0, {kQuitBox, kSaveBox}, true, true},
        {"Ok, then No quits unsaved", true, {VK_RETURN, VK_ESCAPE}, 0, {kQuitBox, kSaveBox}, false, true},
        {"Cancel plays on", true, {VK_ESCAPE}, 0, {kQuitBox}, false, false},
        {"closed again at the quit box", true, {}, 1, {kQuitBox}, false, true},
        {"closed again at the save box", true, {VK_RETURN}, 2, {kQuitBox, kSaveBox}, false, true},
        {"without a house it just quits", false, {}, 0, {}, false, true},
    };
    constexpr int64_t kBudget = 150;
    constexpr int kCloseFrame = 10;
    constexpr int kAnswerDelay = 5;
    // Well before the box would be answered.
    constexpr int kCloseAgainDelay = 2;
    constexpr const char* kHouseFile = "House02.iff";
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWatcher watcher(c.answers, kAnswerDelay);
        std::string before;
        std::string after;
        bool closedAgain = false;
        const int exitCode = Run(kBudget, [&](HookedApp& app) {
            app.withGameView = c.withHouse;
            app.onStart = [&] {
                // The game runs in its own copy of the data folder.
                before = ReadBytes(kHouseFile);
                auto* panel = new ControlPanel();
                panel->SetRect(JXRect{0, 0, 4, 4});
                ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(panel));
                panel->onFrame = [&](int frame) {
                    if (frame == kCloseFrame) {
                        // The game has changes to save.
                        app.DoCommand(kCmdObjectCreated, 0);
                        PostMessageA(gMainWindowHandle, WM_CLOSE, 0, 0);
                    }
                    if (c.closeAgainAtBox != 0 && !closedAgain && watcher.seen.size() == c.closeAgainAtBox &&
                        watcher.seen.back().frames == kCloseAgainDelay) {
                        PostMessageA(gMainWindowHandle, WM_CLOSE, 0, 0);
                        closedAgain = true;
                    }
                    watcher.OnFrame(frame);
                };
            };
            app.onExit = [&] { after = ReadBytes(kHouseFile); };
        });
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(BoxesShown(), c.boxes);
        EXPECT_EQ(closedAgain, c.closeAgainAtBox != 0);
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(after != before, c.saved);
        if (c.quits)
            EXPECT_LT(host::Summary().framesPresented, static_cast<uint64_t>(kBudget));
        else
            EXPECT_EQ(host::Summary().framesPresented, static_cast<uint64_t>(kBudget));
    }
}

TEST_F(MessageBoxProgramTest, ADialogAskedForInATickIsAnsweredWhileFramesDrawAndTheTickWaits) {
    BoxWatcher watcher({VK_RETURN}, 10);
    cXObject* owner = nullptr;
    int32_t ticksAtShow = -1;
    int32_t ticksBeforeAnswer = -2;
    int32_t stateAfter = -1;
    RunGame(200, watcher, [&](HookedApp&, int frame) {
        cSimulator* simulator = gCurrentObjectModule != nullptr ? gCurrentObjectModule->GetSimulator() : nullptr;
        if (frame == 20 && gCurrentObjectModule != nullptr) {
            owner = gCurrentObjectModule->GetHead();
            ASSERT_NE(owner, nullptr);
            PendingDialog dialog;
            dialog.ownerName = "Lamp";
            dialog.owner = owner;
            dialog.yesNo = 1;
            ASSERT_TRUE(gCurrentObjectModule->AddPendingDialog(dialog));
        }
        if (simulator == nullptr || owner == nullptr)
            return;
        if (!watcher.seen.empty() && watcher.seen[0].frames == 1)
            ticksAtShow = simulator->GetTickCount();
        if (!watcher.seen.empty() && watcher.seen[0].frames == 9)
            ticksBeforeAnswer = simulator->GetTickCount();
        if (PendingDialog* shown = gCurrentObjectModule->FindPendingDialog(owner); shown != nullptr)
            stateAfter = shown->state;
    });
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].caption, "Lamp");
    EXPECT_EQ(watcher.seen[0].text, "Message");
    // Frames went on while the box was up, and the tick that showed it was not run again meanwhile.
    EXPECT_GE(watcher.seen[0].frames, 10);
    EXPECT_GE(ticksAtShow, 0);
    EXPECT_EQ(ticksBeforeAnswer, ticksAtShow);
    EXPECT_EQ(stateAfter, kDialogYes);
}

}  // namespace
