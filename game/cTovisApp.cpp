#include "game/cTovisApp.h"

#include "framework/core/cJXFrameWorkW95.h"

namespace {
constexpr const char* kMainWindowTitle = "Tovis";
}

void cTovisApp::AddAppServices() {}

bool cTovisApp::Init() {
    gFrameWork->GetGraphicSystemObject().GetMainWindow()->SetCaption(kMainWindowTitle);
    return true;
}

bool cTovisApp::Shutdown() {
    return true;
}
