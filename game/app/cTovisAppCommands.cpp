// The application's answers to the game: the commands it is broadcast (changes, the simulation's step,
// saving and leaving), live mode, quitting with its questions and the main window's close requests.
#include "game/app/cTovisApp.h"

#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/shell/SoundEffectPool.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/tree/CommandCodes.h"

void cTovisApp::MarkAllChanged(bool refresh) {
    if (mPanelState == nullptr)
        return;
    mPanelState->MarkChanged(CPState::kChangeAll);
    if (refresh)
        mPanelState->Refresh();
}

int16_t cTovisApp::DoCommand(int16_t code, int32_t) {
    switch (code) {
        case kCmdObjectDeleted:
        case kCmdObjectCreated:
            if (!mInitialising)
                mChanged = true;
            return 1;
        case kCmdFundsChanged:
            if (!mLoading && !mInitialising) {
                mChanged = true;
                MarkAllChanged(true);
            }
            return 1;
        case kCmdMinutePassed:
        case kCmdDayPassed:
        case kCmdSelectionChanged:
        case kCmdUndoState:
        case kCmdRedoState:
            if (!mLoading) {
                mChanged = true;
                MarkAllChanged(true);
            }
            return 1;
        case kCmdSimulationStepped:
            if (mPanelState != nullptr && mPanelState->GetMode() == CPState::kModeLive)
                mPanelState->MarkChanged(CPState::kChangeStepped);
            if (GameShell* shell = GameShell::GetInstance(); shell != nullptr && shell->GetSimulator() != nullptr)
                mMotiveLows.Sample(*shell->GetSimulator());
            return 1;
        case kCmdSaveAndLeave:
            if (SoundEffectPool* pool = SoundEffectPool::GetGamePool())
                pool->StopAll();
            if (mHouseNumber == -1) {
                // Nothing was loaded from a neighbourhood, so there is no house to save into.
                ShowErrorBox("Could not save house.", "Error");
                return 1;
            }
            // Only a house that was saved may be left; otherwise the player stays in it (a failed save
            // has shown its error box).
            if (SaveHouse(-1))
                RunNeighborhoodWindow();
            return 1;
        default:
            return 0;
    }
}

void cTovisApp::StartLiveMode() {
    if (gCurrentObjectModule != nullptr)
        gCurrentObjectModule->RunTree53OfAll();
    if (mPanelState != nullptr)
        mPanelState->SetMode(CPState::kModeLive, false);
}

bool cTovisApp::Quit(bool ask) {
    bool quit = true;
    if (ask)
        quit = ShowGameMessageBox("Are you sure you want to quit?", "Quit", kBoxOkCancel) == kAnswerOk && AskSaveGame();
    if (quit)
        gFrameWork->Quit(0);
    return quit;
}

void cTovisApp::OnCloseRequest() {
    // Without a house there is nothing to lose. A close asked while a message box is up (one of the
    // quit questions, or a box the game waits on) is the player insisting: the quit request ends every
    // modal run without an answer, as the frame budget's does, so nothing is saved.
    const bool boxUp = gWinMgr != nullptr && dynamic_cast<cJXWinMsgBox*>(gWinMgr->GetModalWindow()) != nullptr;
    if (mHouseNumber == -1 || boxUp)
        gFrameWork->Quit(0);
    else
        Quit(true);
}

void cTovisApp::ForgetCloseRequests() {
    if (gFrameWork == nullptr)
        return;
    cJXMainWindowW95* mainWindow = gFrameWork->GetGraphicSystemObject().GetMainWindow();
    if (mainWindow->GetCloseRequestHandler() == this)
        mainWindow->SetCloseRequestHandler(nullptr);
}
