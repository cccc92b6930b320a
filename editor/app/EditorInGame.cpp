#include "editor/app/EditorInGame.h"

#include <cstdint>

#include "editor/app/CMainFrame.h"
#include "editor/app/COrvexApp.h"
#include "editor/base/CDialog.h"
#include "editor/base/DialogParent.h"
#include "editor/dialogs/Alerts.h"
#include "framework/gfx/cJXDesktopRoot.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "host/EditorDesktop.h"
#include "host/Menus.h"
#include "host/Messages.h"
#include "host/Windows.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

constexpr char kDesktopClassName[] = "TovisEditorDesktop";
constexpr char kDesktopTitle[] = "Tovis Editor";

// The root of the desktop's window tree while the editor runs.
cJXDesktopRoot* gDesktopRoot = nullptr;

LRESULT DesktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // The user closed the editor's window: the editor stops, the game plays on.
        StopEditorInGame();
        return 0;
    }
    if (message == WM_SIZE) {
        const int width = static_cast<int>(static_cast<uint32_t>(lParam) & 0xFFFF);
        const int height = static_cast<int>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
        if (width > 0 && height > 0 && host::OpenEditorDesktop(hwnd, width, height) != nullptr &&
            gDesktopRoot != nullptr)
            gDesktopRoot->FollowDesktopSize();
        return 0;
    }
    if (message == WM_MENUSELECT) {
        // The frame's status bar tells what the highlighted command does; "Ready" once the menu closes.
        if (gEditorApp != nullptr && gEditorApp->GetMainFrame() != nullptr) {
            const bool closed = (static_cast<uint32_t>(wParam) >> 16) == 0xFFFF && lParam == 0;
            gEditorApp->GetMainFrame()->ShowMessagePrompt(closed ? 0 : static_cast<uint32_t>(wParam) & 0xFFFF);
        }
        return 0;
    }
    if (gDesktopRoot != nullptr && gDesktopRoot->HandleHostMessage(hwnd, message, wParam, lParam))
        return 0;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

cIJXWin* EditorWindowParent() {
    if (gDesktopRoot != nullptr)
        return gDesktopRoot;
    return gWinMgr != nullptr ? gWinMgr->GetRoot() : nullptr;
}

cJXDesktopRoot* EditorDesktopRoot() {
    return gDesktopRoot;
}

int StartEditorInGame() {
    if (IsEditorInGameRunning()) {
        // A second start raises the frame.
        if (gEditorApp != nullptr && gEditorApp->GetMainFrame() != nullptr)
            gEditorApp->GetMainFrame()->BringToTop();
        return 0;
    }
    // What a host reset (tests) left without a stop.
    if (gEditorApp != nullptr || gDesktopRoot != nullptr)
        StopEditorInGame();
    WNDCLASSA existing{};
    if (!GetClassInfoA(nullptr, kDesktopClassName, &existing)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DesktopProc;
        wc.lpszClassName = kDesktopClassName;
        if (RegisterClassA(&wc) == 0)
            return -1;
    }
    HWND window =
        CreateWindowExA(0, kDesktopClassName, kDesktopTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        host::kEditorDesktopWidth, host::kEditorDesktopHeight, nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr)
        return -1;
    host::FrameBuffer* frame = host::OpenEditorDesktop(window, host::kEditorDesktopWidth, host::kEditorDesktopHeight);
    auto* root = frame != nullptr && gWinMgr != nullptr ? new cJXDesktopRoot() : nullptr;
    if (root == nullptr || !root->Attach(window)) {
        delete root;
        DestroyWindow(window);
        return -1;
    }
    gDesktopRoot = root;
    // The editor's alerts show on its desktop while it runs; without it, the plain box.
    InstallEditorAlert();
    gEditorApp = new COrvexInTovisApp();
    if (!AfxWinInit(nullptr, nullptr, "", SW_SHOWNORMAL) || !gEditorApp->InitApplication() ||
        !gEditorApp->InitInstance()) {
        StopEditorInGame();
        return -1;
    }
    return 0;
}

void StopEditorInGame() {
    SetShowAlertHook(nullptr);
    // The editor's windows close themselves first, while the frame they are placed beside still stands;
    // what stays (modal runs, windows that ignore the command) is closed after.
    if (gEditorApp != nullptr)
        Commander::Broadcast(kCmdCloseEditorWindows, 0);
    CDialog::CloseAll();
    if (COrvexInTovisApp* app = gEditorApp) {
        gEditorApp = nullptr;
        app->ExitInstance();
        delete app;
    }
    if (cJXDesktopRoot* root = gDesktopRoot) {
        // Every editor window goes with the desktop's tree.
        gDesktopRoot = nullptr;
        delete root;
    }
    // The host's desktop is the one record of the editor running, so that a host reset forgets both.
    if (HWND window = host::EditorDesktopWindow()) {
        // Destroying the window closes its desktop with it.
        DestroyWindow(window);
    }
}

bool IsEditorInGameRunning() {
    return host::EditorDesktopWindow() != nullptr;
}
