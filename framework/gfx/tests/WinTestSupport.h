// Windows that record what reaches them, and a window-manager fixture that gives each test a fresh
// root of 640 x 480 (a plain window: no operating-system window, no drawing buffer).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "host/Headless.h"

// A static inside an inline function is one object for the whole program, so all test files that
// include this header share the log.
inline std::vector<std::string>& WinLog() {
    static std::vector<std::string> log;
    return log;
}

// Logs "<name> <event> x,y" for mouse events and "<name> <event> value" for the others; handles every
// event itself (nothing is passed to the parent).
class RecordingWin : public cJXWin {
public:
    explicit RecordingWin(std::string name) : mName(std::move(name)) {}
    // Lets a test see the moment at which the window is really deleted.
    ~RecordingWin() override {
        if (onDelete)
            onDelete();
    }

    bool Paint() override {
        // The entry is logged before the callback runs, so whatever the callback causes appears
        // after it.
        WinLog().push_back(mName + " paint");
        ++paints;
        if (onPaint)
            onPaint();
        return true;
    }
    bool OnChar(uint32_t c) override { return Log("char", std::to_string(c)); }
    bool OnKeyDown(uint32_t key, uint32_t mods) override {
        return Log("keydown", std::to_string(key) + "/" + std::to_string(mods));
    }
    bool OnKeyUp(uint32_t key, uint32_t mods) override {
        return Log("keyup", std::to_string(key) + "/" + std::to_string(mods));
    }
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t) override { return LogPoint("downL", x, y); }
    bool OnMouseDownR(int32_t x, int32_t y, uint32_t) override { return LogPoint("downR", x, y); }
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t) override {
        LogPoint("upL", x, y);
        if (onUpL)
            onUpL();
        return true;
    }
    bool OnMouseUpR(int32_t x, int32_t y, uint32_t) override {
        LogPoint("upR", x, y);
        if (onUpR)
            onUpR();
        return true;
    }
    bool OnMouseMove(int32_t x, int32_t y, uint32_t) override { return LogPoint("move", x, y); }
    bool OnMouseEnter(int32_t x, int32_t y, uint32_t) override { return LogPoint("enter", x, y); }
    bool OnMouseLeave(int32_t x, int32_t y, uint32_t) override { return LogPoint("leave", x, y); }
    bool OnNotify(uintptr_t p1, uintptr_t p2) override {
        return Log("notify", std::to_string(p1) + "," + std::to_string(p2));
    }
    bool OnFocusGained(cIJXWin*) override { return Log("focus+", ""); }
    bool OnFocusLost(cIJXWin*) override { return Log("focus-", ""); }

    const std::string& Name() const { return mName; }

    int paints = 0;
    std::function<void()> onPaint;
    std::function<void()> onUpL;
    std::function<void()> onUpR;
    std::function<void()> onDelete;

private:
    // An empty value adds no trailing blank: a focus event reads "field focus+".
    bool Log(const char* what, const std::string& value) {
        WinLog().push_back(mName + " " + what + (value.empty() ? "" : " " + value));
        return true;
    }
    bool LogPoint(const char* what, int32_t x, int32_t y) {
        return Log(what, std::to_string(x) + "," + std::to_string(y));
    }

    std::string mName;
};

inline RecordingWin* MakeChild(cIJXWin* parent, const char* name, JXRect rect, uint32_t id = 0) {
    auto* window = new RecordingWin(name);
    // Rectangle and ID are set before the window joins the tree, because joining already has
    // effects: a child added to the focus window takes the focus. A later child lies in front of
    // the earlier ones.
    window->SetRect(rect);
    window->SetID(id);
    EXPECT_TRUE(parent->AddChild(window));
    return window;
}

class WinMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        gWinMgr->ResetState();
        WinLog().clear();
        root = new RecordingWin("root");
        root->SetRect(JXRect{0, 0, 640, 480});
        gWinMgr->SetRoot(root);
        root->Create();
        gWinMgr->SetFocusWindow(root);
        // Giving the root the focus can log an event of its own, so the log is emptied again and a
        // test starts from nothing.
        WinLog().clear();
    }
    void TearDown() override {
        // Gives back any references a test has left on the window manager, until the count is
        // zero.
        while (gWinMgr->GetUseCount() > 0)
            gWinMgr->Release();
        // A test may have destroyed the root itself, so it is destroyed here only if the manager
        // still knows it.
        if (gWinMgr->IsLiveWindow(root))
            gWinMgr->DestroyWindow(root);
        gWinMgr->ResetState();
        host::headless::Reset();
    }

    static bool Mouse(uint32_t type, int32_t x, int32_t y) {
        // Coordinates travel as their low 16 bits, so -5 is sent as 0xFFFB.
        JXMessage event{type, static_cast<uint32_t>(x) & 0xFFFF, static_cast<uint32_t>(y) & 0xFFFF, 0};
        return gWinMgr->DispatchInputEvent(&event);
    }
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> log = std::move(WinLog());
        // A moved-from vector has no specified content, so it is emptied explicitly.
        WinLog().clear();
        return log;
    }

    RecordingWin* root = nullptr;
};
