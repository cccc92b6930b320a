#include "framework/gfx/cJXWinMgrW95.h"

#include "framework/core/cJXFrameWorkW95.h"

cJXWinMgrW95* gWinMgr = nullptr;

cJXWinMgrW95::cJXWinMgrW95() {
    gWinMgr = this;
}

cJXWinMgrW95::~cJXWinMgrW95() {
    if (gWinMgr == this)
        gWinMgr = nullptr;
}

bool cJXWinMgrW95::Init() {
    mFrameWork = gFrameWork;
    return true;
}

bool cJXWinMgrW95::Update() {
    return true;
}

namespace {
// Constructs the window manager before the framework main runs; destroyed at process exit.
struct InstallWindowManager {
    InstallWindowManager() { static cJXWinMgrW95 manager; }
} gInstallWindowManager;
}  // namespace
