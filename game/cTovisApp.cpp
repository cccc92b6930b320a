#include "game/cTovisApp.h"

#include "framework/core/cJXFrameWorkW95.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "game/RegisterResources.h"

namespace {
constexpr const char* kMainWindowTitle = "Tovis";
}

void cTovisApp::AddAppServices() {
    // The game's display, set before the graphic system starts: 800 x 600 in 16-bit colour, with a
    // depth surface for the screen and every surface in system memory.
    gFrameWork->GetGraphicSystemObject().SetDisplayMode(JXDisplayMode{800, 600, 16});
    gJXGraphicSettings.screenDepthSurfaces = 1;
    gJXGraphicSettings.systemMemorySurfaces = true;
}

cTovisApp::~cTovisApp() {
    if (GetAppResMgr() == mResMgr.get())
        SetAppResMgr(nullptr);
}

// The resource part of the game's start-up: unless installing, one resource manager, kept until the
// application is destroyed, filled from the scripts that "resources.ini" in the data folder lists.
bool cTovisApp::PreStartUp() {
    if (gFrameWork->IsInstallMode())
        return true;
    mResMgr = std::make_unique<cJXResMgr>();
    mResMgr->Init();
    SetAppResMgr(mResMgr.get());
    RegisterResources(mResMgr.get(), cQLString(gFrameWork->GetFileSystem()->GetDataFolder()));
    return true;
}

bool cTovisApp::Init() {
    gFrameWork->GetGraphicSystemObject().GetMainWindow()->SetCaption(kMainWindowTitle);
    return true;
}

bool cTovisApp::Shutdown() {
    return true;
}
