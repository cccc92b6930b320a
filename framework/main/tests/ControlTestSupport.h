// A window system for control tests: a framework with its font system, a main window whose procedure
// hands the host's mouse and key messages to the window manager (so that queued input reaches the
// controls inside modal runs), and a look with font 0, the caption font and a push-button strip of four
// 60 x 20 frames. ControlWindows sets it up under a root the test provides; ControlTest adds a root of
// 640 x 480 that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/gfx/JXWheelPoint.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/gfx/tests/WinTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "host/Headless.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

// A drawn message box as it stood when a scripted answer was sent to it.
struct SeenBox {
    std::string caption;
    std::string text;
    uint32_t buttonSet;
    std::vector<std::string> labels;  // of its buttons, left to right
};

inline std::vector<SeenBox>& SeenBoxes() {
    static std::vector<SeenBox> seen;
    return seen;
}

inline LRESULT ForwardingMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    JXMessage event;
    switch (message) {
        case WM_KEYDOWN:
            event = JXMessage{kJXEventKeyDown, wParam, 0, 0};
            break;
        case WM_CHAR:
            event = JXMessage{kJXEventChar, wParam, 0, 0};
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE: {
            const uint32_t type = message == WM_LBUTTONDOWN ? kJXEventMouseDownL
                                  : message == WM_LBUTTONUP ? kJXEventMouseUpL
                                                            : kJXEventMouseMove;
            event = JXMessage{type, static_cast<uintptr_t>(lParam & 0xFFFF),
                              static_cast<uintptr_t>((lParam >> 16) & 0xFFFF), wParam};
            break;
        }
        case WM_MOUSEWHEEL:
            TranslateInputMessageIn(640, 480, &event, message, wParam, WheelPointInClient(hwnd, lParam));
            break;
        default:
            return 0;
    }
    gWinMgr->DispatchInputEvent(&event);
    return 0;
}

// A root that draws on every pass of a modal loop. While a drawn box is up it answers it with the next
// scripted key, a few passes after the last answer (the box the key ended is gone by then, and the next
// one up), and records the box; should a run wait far longer than any script needs, it asks to quit, so a
// test whose box got no answer fails instead of hanging.
class WatchdogRoot : public cJXWin {
public:
    static constexpr int kPassesPerAnswer = 5;
    static constexpr int kMostPasses = 2000;
    bool Paint() override {
        cIJXWin* modal = gWinMgr->GetModalWindow();
        if (modal == nullptr) {
            mPasses = 0;
        } else if (++mPasses == kMostPasses) {
            PostQuitMessage(99);
        } else if (mPasses % kPassesPerAnswer == 0 && !answers.empty()) {
            if (auto* box = dynamic_cast<cJXWinMsgBox*>(modal))
                SeenBoxes().push_back(SeenBox{box->GetCaption().GetCString(), box->GetText().GetCString(),
                                              box->GetButtonSet(), Labels(box)});
            host::headless::QueueKeyPress(gMainWindowHandle, answers.front());
            answers.erase(answers.begin());
            mPasses = 0;
        }
        Invalidate();
        return true;
    }

    std::vector<UINT> answers;

private:
    static std::vector<std::string> Labels(cJXWinMsgBox* box) {
        std::vector<std::string> labels;
        std::vector<cIJXWin*> buttons;
        for (cIJXWin* child : box->GetChildren()) {
            if (dynamic_cast<cJXWinPushBtn*>(child) != nullptr)
                buttons.push_back(child);
        }
        std::sort(buttons.begin(), buttons.end(), [](cIJXWin* a, cIJXWin* b) { return a->GetLeft() < b->GetLeft(); });
        for (cIJXWin* button : buttons)
            labels.emplace_back(button->GetCaption().GetCString());
        return labels;
    }

    int mPasses = 0;
};

class ControlWindows {
public:
    static constexpr int32_t kButtonWidth = 60;
    static constexpr int32_t kButtonHeight = 20;

    // Under the root already set; makes the framework object when there is none. The test's DirectDraw
    // must be running.
    void Start() {
        mOwnFrameWork = gFrameWork == nullptr;
        if (mOwnFrameWork)
            gFrameWork = CreateFrameWork();
        gFrameWork->GetFontSystem()->Init();
        WNDCLASSA wc{};
        wc.lpfnWndProc = ForwardingMainProc;
        wc.lpszClassName = "ControlTestMain";
        RegisterClassA(&wc);
        gMainWindowHandle =
            CreateWindowExA(0, "ControlTestMain", "", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        cJXWinCtrlMgr* look = GetWinCtrlMgr();
        look->Init();
        cJXBuffer probe;
        probe.Init(1, 1, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
        const uint16_t ink = probe.MakeColor(0, 0, 0);
        cIJXFontSys* fonts = gFrameWork->GetFontSystem();
        look->SetFont(kLookFontControl, fonts->GetFont(1, 16, 0, ink));
        look->SetFont(kLookFontCaption, fonts->GetFont(1, 16, 0, ink));
        auto* strip = new cJXBuffer();
        strip->Init(4 * kButtonWidth, kButtonHeight, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0,
                    false);
        look->SetBitmap(kLookBitmapPushButton, strip, false);
        SeenBoxes().clear();
    }
    void Stop() {
        GetWinCtrlMgr()->Shutdown();
        DestroyWindow(gMainWindowHandle);
        gMainWindowHandle = nullptr;
        UnregisterClassA("ControlTestMain", nullptr);
        if (mOwnFrameWork) {
            DeleteFrameWork(gFrameWork);
            gFrameWork = nullptr;
        }
    }

    static void QueueKey(UINT key) { host::headless::QueueKeyPress(gMainWindowHandle, key); }

private:
    bool mOwnFrameWork = false;
};

class ControlTest : public WinMgrTest {
protected:
    static constexpr int32_t kButtonWidth = ControlWindows::kButtonWidth;
    static constexpr int32_t kButtonHeight = ControlWindows::kButtonHeight;

    void SetUp() override {
        StartTestDirectDraw();
        WinMgrTest::SetUp();
        windows.Start();
        look = GetWinCtrlMgr();
    }
    void TearDown() override {
        WinMgrTest::TearDown();
        windows.Stop();
        StopTestDirectDraw();
    }

    static void QueueKey(UINT key) { ControlWindows::QueueKey(key); }
    // A press and release at a point of the root.
    static void QueueClick(int32_t x, int32_t y) { host::headless::QueueClick(gMainWindowHandle, x, y); }
    static void QueueWheel(int32_t x, int32_t y, int notches) {
        host::headless::QueueMouseWheel(gMainWindowHandle, x, y, notches);
    }
    static void QueueMove(int32_t x, int32_t y, bool held) {
        host::headless::QueueMouseMove(gMainWindowHandle, x, y, held ? MK_LBUTTON : 0);
    }
    // Whether every message queued has been taken.
    static bool NothingQueued() {
        MSG msg;
        return !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }

    ControlWindows windows;
    cJXWinCtrlMgr* look = nullptr;
};

// A window system with a watchful root, for fixtures of their own that show drawn boxes.
class DrawnBoxWindows {
public:
    // `directDraw`: start the test's DirectDraw too (a fixture that runs it already says false).
    void Start(bool directDraw = true) {
        mDirectDraw = directDraw;
        if (directDraw)
            StartTestDirectDraw();
        gWinMgr->ResetState();
        mRoot = new WatchdogRoot();
        mRoot->SetRect(JXRect{0, 0, 640, 480});
        gWinMgr->SetRoot(mRoot);
        mRoot->Create();
        gWinMgr->SetFocusWindow(mRoot);
        mWindows.Start();
    }
    // The keys that answer the next boxes, one each.
    void Answer(std::initializer_list<UINT> keys) { mRoot->answers.assign(keys.begin(), keys.end()); }
    void Stop() {
        if (gWinMgr->IsLiveWindow(mRoot))
            gWinMgr->DestroyWindow(mRoot);
        gWinMgr->ResetState();
        mWindows.Stop();
        if (mDirectDraw)
            StopTestDirectDraw();
    }

private:
    bool mDirectDraw = true;
    WatchdogRoot* mRoot = nullptr;
    ControlWindows mWindows;
};
