// Whole headless runs of the game with a panel of controls under the main window: the interface look
// comes from the data folder as the game registers it, a script queues mouse input frame by frame, and
// the panel records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/cQLCmdLine.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXPieMenu.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "game/app/cTovisApp.h"
#include "game/tests/HeadlessProgramTest.h"
#include "game/tests/ProgramCopy.h"
#include "host/Headless.h"
#include "host/HeadlessSound.h"
#include "host/Messages.h"
#include "host/VirtualKeys.h"

// The game's application with hooks: after start-up (the look is registered), on every message the main
// loop takes, and before the exit.
class HookedApp : public cTovisApp {
public:
    HookedApp() : cTovisApp("Tovis.exe") {}
    bool PostStartUp() override {
        if (onStart)
            onStart();
        return cTovisApp::PostStartUp();
    }
    int PreTranslateMessage(MSG* msg) override {
        if (onMessage)
            onMessage(*msg);
        return cTovisApp::PreTranslateMessage(msg);
    }
    bool Exit() override {
        if (onExit)
            onExit();
        return cTovisApp::Exit();
    }
    // Without the game's view the panels under test are the whole picture; a test of the view asks for it.
    bool CreateMainWindows() override {
        if (withGameView)
            return cTovisApp::CreateMainWindows();
        gFrameWork->GetGraphicSystemObject().GetMainWindow()->Show();
        return true;
    }
    // Without the game's view there is no house to pick: the panels under test come up at once, unless
    // the neighbourhood is what is tested.
    int32_t RunNeighborhoodWindow() override {
        ++neighborhoodRuns;
        return withGameView || withNeighborhood ? cTovisApp::RunNeighborhoodWindow() : 0;
    }
    std::string WriteHouse(int32_t houseNumber) override {
        return writeHouse ? writeHouse(houseNumber) : cTovisApp::WriteHouse(houseNumber);
    }
    bool withGameView = false;
    bool withNeighborhood = false;
    int neighborhoodRuns = 0;
    // In place of writing the house file: the error code it gives.
    std::function<std::string(int32_t)> writeHouse;
    std::function<void()> onStart;
    std::function<void(const MSG&)> onMessage;
    std::function<void()> onExit;
};

// A panel in look colour 1 that draws every frame, calls onFrame with the frame number as it draws,
// and records the notifications and the presses that reach it.
class ControlPanel : public cJXWin {
public:
    struct Note {
        uintptr_t code;
        uintptr_t parameter;
        int frame;
    };

    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer != nullptr && buffer->LockColor(kJXLockFill)) {
            buffer->FillRect(GetWinCtrlMgr()->GetColor(kLookColorBackground), GetDrawRect(), nullptr);
            buffer->UnlockColor(kJXLockFill);
        }
        ++frame;
        if (onFrame)
            onFrame(frame);
        Invalidate();
        return true;
    }
    bool OnNotify(uintptr_t code, uintptr_t parameter) override {
        notes.push_back(Note{code, parameter, frame});
        return true;
    }
    bool OnMouseDownL(int32_t, int32_t, uint32_t) override {
        ++presses;
        return true;
    }

    int frame = 0;
    int presses = 0;
    std::vector<Note> notes;
    std::function<void(int)> onFrame;
};

// A panel that pops its pie menu up at a right press, as the game view does, and keeps the results.
class PiePanel : public ControlPanel {
public:
    bool OnMouseDownR(int32_t x, int32_t y, uint32_t) override {
        results.push_back(menu->Popup(x + GetLeft(), y + GetTop(), armed));
        return true;
    }
    // The menu's key notes are taken only for `ownKey`, as the people panel takes Space.
    bool OnNotify(uintptr_t code, uintptr_t parameter) override {
        ControlPanel::OnNotify(code, parameter);
        return code != kJXNotifyPieKey || parameter == ownKey;
    }
    // The keys that reach the panel: "d" and the key's code for a key-down, "u" for a key-up, "c" and the
    // character.
    bool OnKeyDown(uint32_t key, uint32_t) override { return Heard('d', key); }
    bool OnKeyUp(uint32_t key, uint32_t) override { return Heard('u', key); }
    bool OnChar(uint32_t character) override { return Heard('c', character); }
    bool Heard(char what, uint32_t code) {
        keys += (keys.empty() ? "" : " ") + std::string(1, what) + std::to_string(code);
        return true;
    }
    cJXPieMenu* menu = nullptr;
    bool armed = false;
    uintptr_t ownKey = 0;
    std::vector<int32_t> results;
    std::string keys;
};

// A pie panel over the whole root with a menu of four text items: 0 north, 1 east, 2 south, 3 west.
inline PiePanel* AddCompassPie() {
    auto* panel = new PiePanel();
    panel->SetRect(JXRect{0, 0, 800, 600});
    EXPECT_TRUE(gWinMgr->GetRoot()->AddChild(panel));
    panel->menu = new cJXPieMenu();
    for (const char* label : {"North", "East", "South", "West"})
        panel->menu->AddItem(cQLString(label), nullptr);
    panel->menu->SetOwner(panel);
    return panel;
}

// One step of scripted input: a mouse message at a point of the root (with the left button held or not),
// or WM_KEYDOWN of the virtual key `x` (followed by its key-up).
struct ScriptStep {
    int wait;  // frames after the previous step
    UINT message;
    int x;
    int y;
    bool held;
};

// Feeds the steps as a panel draws: a step's input, with a marker message behind it, is queued at its
// frame; `observe` runs at the frame after, when what the step caused has reached the windows.
class InputScript {
public:
    explicit InputScript(std::vector<ScriptStep> steps, int firstFrame = 5)
        : mSteps(std::move(steps)), mNextFrame(firstFrame) {}

    // The frames a run needs for every step to be observed.
    int FramesNeeded() const {
        int frames = mNextFrame + 10;
        for (const ScriptStep& step : mSteps)
            frames += step.wait;
        return frames;
    }
    // For the panel's onFrame.
    void OnFrame(int frame) {
        if (!mStepFrames.empty() && frame == mStepFrames.back() + 1 && mObserved < mStepFrames.size()) {
            if (observe)
                observe(mObserved);
            ++mObserved;
        }
        if (mNext >= mSteps.size() || frame != mNextFrame)
            return;
        if (beforeInput)
            beforeInput(mNext);
        Queue(mSteps[mNext]);
        mStepFrames.push_back(frame);
        if (++mNext < mSteps.size())
            mNextFrame = frame + mSteps[mNext].wait;
    }
    size_t ObservedCount() const { return mObserved; }
    size_t StepCount() const { return mSteps.size(); }
    const std::vector<int>& StepFrames() const { return mStepFrames; }

    std::function<void(size_t step)> beforeInput;
    std::function<void(size_t step)> observe;

private:
    static void Queue(const ScriptStep& step) {
        auto post = [](UINT message, WPARAM wParam, LPARAM lParam) {
            host::headless::QueueInput(MSG{gMainWindowHandle, message, wParam, lParam, 0});
        };
        if (step.message == WM_KEYDOWN) {
            post(WM_KEYDOWN, static_cast<WPARAM>(step.x), 0);
            post(WM_KEYUP, static_cast<WPARAM>(step.x), 0);
        } else {
            post(step.message, step.held ? static_cast<WPARAM>(MK_LBUTTON) : 0,
                 MAKELPARAM(static_cast<WORD>(step.x), static_cast<WORD>(step.y)));
        }
        // A message for nobody: the main loop takes it after the input, before the next frame.
        post(WM_NULL, 0, 0);
    }

    std::vector<ScriptStep> mSteps;
    size_t mNext = 0;
    int mNextFrame;
    std::vector<int> mStepFrames;
    size_t mObserved = 0;
};

// A panel over the whole root that feeds the script as it draws.
inline ControlPanel* AddScriptedPanel(InputScript& script) {
    auto* panel = new ControlPanel();
    panel->SetRect(JXRect{0, 0, 800, 600});
    EXPECT_TRUE(gWinMgr->GetRoot()->AddChild(panel));
    panel->onFrame = [&script](int frame) { script.OnFrame(frame); };
    return panel;
}

class ControlProgramTest : public HeadlessProgramTest {
protected:
    void SetUp() override {
        Configure() = nullptr;
        gAppFactoryHook = []() -> cJXApp* {
            auto* app = new HookedApp();
            if (Configure())
                Configure()(*app);
            return app;
        };
        gAppDestroyHook = [](cJXApp* app) { delete static_cast<HookedApp*>(app); };
        HeadlessProgramTest::SetUp();
    }
    void TearDown() override {
        if (gFrameWork != nullptr) {
            DeleteFrameWork(gFrameWork);
            gFrameWork = nullptr;
        }
        gAppFactoryHook = nullptr;
        gAppDestroyHook = nullptr;
        Configure() = nullptr;
        HeadlessProgramTest::TearDown();
    }

    // Runs the game for `frames` presented frames with the application configured by `configure`, the
    // game's command line and the input script `input`; the program's exit code.
    // The game runs from a copy of the data folder, which is its scenario shell's folder: it writes its
    // neighbourhood back there, and the sample data must stay as built for the other tests.
    static int Run(int64_t frames, std::function<void(HookedApp&)> configure, const char* commandLine = "",
                   const std::string& audioOut = "", std::vector<host::InputEvent> input = {}) {
        ProgramCopy program;
        SeenPlays().clear();
        Restart(frames, audioOut, std::move(input));
        Configure() = std::move(configure);
        return FrameworkMain(cQLCmdLine(commandLine));
    }

    // The file names of the registered sounds that the mixer started since the last call.
    static std::vector<std::string> TakeSounds() {
        std::map<const IDirectSoundBuffer*, uint64_t>& seen = SeenPlays();
        cJXSndSys* sound = gFrameWork->GetSoundSystem();
        std::vector<std::string> names;
        for (uint32_t key : {GetWinCtrlMgr()->GetSound(kLookSoundError), GetWinCtrlMgr()->GetSound(kLookSoundButtonUp),
                             GetWinCtrlMgr()->GetSound(kLookSoundButtonDown)}) {
            cJXSnd* registered = sound->FindSound(key);
            const IDirectSoundBuffer* voice = registered != nullptr ? registered->GetVoice(0) : nullptr;
            if (voice == nullptr)
                continue;
            const uint64_t plays = host::sound::PlayCountOf(voice);
            for (uint64_t n = seen[voice]; n < plays; ++n) {
                const std::string path = registered->GetSource();
                names.push_back(path.substr(path.find_last_of('\\') + 1));
            }
            seen[voice] = plays;
        }
        return names;
    }

private:
    // Plays of each interface sound's buffer already taken, for this run.
    static std::map<const IDirectSoundBuffer*, uint64_t>& SeenPlays() {
        static std::map<const IDirectSoundBuffer*, uint64_t> seen;
        return seen;
    }

    static std::function<void(HookedApp&)>& Configure() {
        static std::function<void(HookedApp&)> configure;
        return configure;
    }
};
