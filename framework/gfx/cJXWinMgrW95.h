// The window manager: owns the window tree's shared state and runs the per-frame update. There is
// exactly one, constructed before the framework starts and destroyed at process exit.
#pragma once

class cJXFrameWorkW95;

class cJXWinMgrW95 {
public:
    cJXWinMgrW95();
    ~cJXWinMgrW95();
    cJXWinMgrW95(const cJXWinMgrW95&) = delete;
    cJXWinMgrW95& operator=(const cJXWinMgrW95&) = delete;

    // Keeps the framework; called by the framework's start-up in every mode.
    bool Init();
    // Once per frame: deferred messages first, then drawing of the window tree into the back buffer.
    bool Update();

    cJXFrameWorkW95* GetFrameWork() const { return mFrameWork; }

private:
    cJXFrameWorkW95* mFrameWork = nullptr;
};

// The process-wide window manager.
extern cJXWinMgrW95* gWinMgr;
