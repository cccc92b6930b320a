#include "game/panels/MainWindows.h"

#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/cTovisApp.h"
#include "game/shell/GameShell.h"
#include "game/view/cXRDTovisView.h"

namespace {

// The process's exit code when the game world could not be started.
constexpr int32_t kNoGameWorldExitCode = 1;

}  // namespace

bool cTovisApp::CreateMainWindows() {
    if (mGameView == nullptr && mMainWindow != nullptr) {
        if (mGameShell == nullptr) {
            mGameShell = std::make_unique<GameShell>();
            GameShell::SetInstance(mGameShell.get());
        }
        mGameView = new cXRDTovisView(this, mPanelState.get());
        JXRect rect;
        mMainWindow->GetRect(&rect);
        mGameView->SetRect(JXRect{0, 0, rect.right - rect.left, rect.bottom - rect.top});
        // The view starts the game world when it is created; a game world that did not start goes.
        if (mMainWindow->AddChild(mGameView))
            mGameShell->SetGameView(mGameView);
        else {
            const std::string reason = mGameShell->GetStartUpError();
            mGameShell.reset();
            // Without its shell there is nothing to play: the player hears why, and the game ends
            // rather than show an empty field.
            if (!reason.empty()) {
                ShowErrorBox(reason.c_str(), "Fatal Error");
                gFrameWork->Quit(kNoGameWorldExitCode);
            }
        }
    }
    // Stand-in: only the game view; the control panel and the splash window are created here too.
    if (mMainWindow != nullptr)
        mMainWindow->Show();
    return true;
}

void cTovisApp::DeleteWindows() {
    if (mMainWindow != nullptr)
        QueueWindowDestroy(mMainWindow, mGameView);
    mGameView = nullptr;
    mMainWindow = nullptr;
}
