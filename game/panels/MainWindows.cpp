#include "game/panels/MainWindows.h"

#include <algorithm>

#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/SplashScreen.h"
#include "game/app/cTovisApp.h"
#include "game/panels/cWinCPanel.h"
#include "game/shell/GameShell.h"
#include "game/view/cXRDTovisView.h"

namespace {

// The process's exit code when the game world could not be started.
constexpr int32_t kNoGameWorldExitCode = 1;
// The control panel's right edge: the strip is laid out for an 800-pixel screen.
constexpr int32_t kControlPanelRight = 800;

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
    if (mControlPanel == nullptr && mMainWindow != nullptr && mGameView != nullptr) {
        // The strip along the bottom of the screen, inside the game view.
        mControlPanel = new cWinCPanel(mPanelState.get());
        JXRect rect;
        mMainWindow->GetRect(&rect);
        const int32_t width = rect.right - rect.left;
        const int32_t height = rect.bottom - rect.top;
        mControlPanel->SetRect(JXRect{0, height - cWinCPanel::kHeight, std::min(width, kControlPanelRight), height});
        if (!mGameView->AddChild(mControlPanel)) {
            // A panel that did not come up goes: the game is played without it.
            QueueWindowDestroy(mGameView, mControlPanel);
        }
    }
    CloseSplash(mMainWindow != nullptr ? gMainWindowHandle : nullptr);
    if (mMainWindow != nullptr)
        mMainWindow->Show();
    return true;
}

void cTovisApp::DeleteWindows() {
    if (mGameView != nullptr)
        QueueWindowDestroy(mGameView, mControlPanel);
    mControlPanel = nullptr;
    if (mMainWindow != nullptr)
        QueueWindowDestroy(mMainWindow, mGameView);
    mGameView = nullptr;
    mMainWindow = nullptr;
}
