// The application's neighbourhood: run modally at start-up and whenever the player leaves a house.
#include "framework/gfx/cJXWinMgrW95.h"
#include "game/app/cTovisApp.h"
#include "game/panels/MainWindows.h"
#include "game/panels/cWinNbhd.h"
#include "game/view/cXRDTovisView.h"
#include "host/Host.h"
#include "host/InputScript.h"

bool cTovisApp::NeighborhoodPicksBySelf() {
    // A headless run has nobody at the window unless its script points at the neighbourhood from the start.
    return host::IsHeadless() && !host::ScriptPointsBeforeFirstFrame();
}

int32_t cTovisApp::RunNeighborhoodWindow() {
    if (gWinMgr == nullptr || mMainWindow == nullptr)
        return -1;
    auto* window = new cWinNbhd(this);
    JXRect rect{0, 0, 0, 0};
    if (mGameView != nullptr)
        mGameView->GetRect(&rect);
    else
        mMainWindow->GetRect(&rect);
    window->SetRect(rect);
    // Picked before the modal run takes its first message, so that the house is up before the first
    // frame as if the player had been quicker than the screen: a bounded run reaches the same frames and
    // ticks, and input meant for the house is not taken by the neighbourhood.
    if (NeighborhoodPicksBySelf())
        window->Choose(kFirstHouseNumber);
    const int32_t result = gWinMgr->RunModal(nullptr, window);
    cWinNbhd* done = window;
    QueueWindowDestroy(nullptr, done);
    // The keys are the house's again: the window that had them before the neighbourhood may have gone
    // with the house that was left.
    if (mGameView != nullptr && gWinMgr->IsLiveWindow(mGameView))
        gWinMgr->SetFocusWindow(mGameView);
    return result;
}
