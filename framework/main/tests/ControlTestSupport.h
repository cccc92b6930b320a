// A window system for control tests: a root of 640 x 480, a framework with its font system, a main
// window whose procedure hands the host's mouse and key messages to the window manager (so that queued
// input reaches the controls inside modal runs), and a look with font 0, the caption font and a push-button
// strip of four 60 x 20 frames.
#pragma once

#include <gtest/gtest.h>

#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/gfx/tests/WinTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "host/Headless.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

inline LRESULT ForwardingMainProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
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
        default:
            return 0;
    }
    gWinMgr->DispatchInputEvent(&event);
    return 0;
}

class ControlTest : public WinMgrTest {
protected:
    static constexpr int32_t kButtonWidth = 60;
    static constexpr int32_t kButtonHeight = 20;

    void SetUp() override {
        StartTestDirectDraw();
        WinMgrTest::SetUp();
        gFrameWork = CreateFrameWork();
        gFrameWork->GetFontSystem()->Init();
        WNDCLASSA wc{};
        wc.lpfnWndProc = ForwardingMainProc;
        wc.lpszClassName = "ControlTestMain";
        RegisterClassA(&wc);
        gMainWindowHandle =
            CreateWindowExA(0, "ControlTestMain", "", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        look = GetWinCtrlMgr();
        look->Init();
        cJXBuffer probe;
        probe.Init(1, 1, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
        ink = probe.MakeColor(0, 0, 0);
        cIJXFontSys* fonts = gFrameWork->GetFontSystem();
        look->SetFont(kLookFontControl, fonts->GetFont(1, 16, 0, ink));
        look->SetFont(kLookFontCaption, fonts->GetFont(1, 16, 0, ink));
        auto* strip = new cJXBuffer();
        strip->Init(4 * kButtonWidth, kButtonHeight, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0,
                    false);
        look->SetBitmap(kLookBitmapPushButton, strip, false);
    }
    void TearDown() override {
        look->Shutdown();
        WinMgrTest::TearDown();
        DestroyWindow(gMainWindowHandle);
        gMainWindowHandle = nullptr;
        UnregisterClassA("ControlTestMain", nullptr);
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        StopTestDirectDraw();
    }

    static void QueueKey(UINT key) { host::headless::QueueKeyPress(gMainWindowHandle, key); }
    // A press and release at a point of the root.
    static void QueueClick(int32_t x, int32_t y) { host::headless::QueueClick(gMainWindowHandle, x, y); }
    static void QueueMove(int32_t x, int32_t y, bool held) {
        host::headless::QueueMouseMove(gMainWindowHandle, x, y, held ? MK_LBUTTON : 0);
    }

    cJXWinCtrlMgr* look = nullptr;
    uint16_t ink = 0;
};
