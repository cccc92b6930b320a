// Whole headless runs of the game with a panel of controls under the main window: the interface look
// comes from the data folder as the game registers it, a script queues mouse input frame by frame, and
// the panel records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/cQLCmdLine.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/sound/cJXSndSys.h"
#include "game/cTovisApp.h"
#include "game/tests/HeadlessProgramTest.h"
#include "host/Headless.h"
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

    // Runs the game for `frames` presented frames with the application configured by `configure`;
    // the program's exit code.
    static int Run(int64_t frames, std::function<void(HookedApp&)> configure) {
        Restart(frames);
        Configure() = std::move(configure);
        return FrameworkMain(cQLCmdLine(""));
    }

    // Mouse input as the window system reports it to the main window (root coordinates), with the
    // left button held or not.
    static void Mouse(UINT message, int x, int y, bool held) {
        host::headless::QueueInput(MSG{gMainWindowHandle, message, held ? static_cast<WPARAM>(MK_LBUTTON) : 0,
                                       MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), 0});
    }
    // A message for nobody: the main loop takes it after the input queued before it, and before the next
    // frame.
    static void Marker() { host::headless::QueueInput(MSG{gMainWindowHandle, WM_NULL, 0, 0, 0}); }

    // The file names of the sounds played since the last call.
    static std::vector<std::string> TakeSounds() {
        cJXSndSys* sound = gFrameWork->GetSoundSystem();
        std::vector<std::string> names;
        for (const cJXSndSys::Call& call : sound->GetCalls()) {
            if (call.kind != cJXSndSys::Call::kPlay)
                continue;
            const std::string path = sound->GetSoundName(call.soundId);
            names.push_back(path.substr(path.find_last_of('\\') + 1));
        }
        sound->ClearCalls();
        return names;
    }

private:
    static std::function<void(HookedApp&)>& Configure() {
        static std::function<void(HookedApp&)> configure;
        return configure;
    }
};
