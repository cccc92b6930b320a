#include "editor/base/CWinApp.h"

#include "editor/base/CDialog.h"
#include "editor/base/CFrameWnd.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "host/EditorDesktop.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

bool AfxWinInit(HINSTANCE, HINSTANCE, const char*, int) {
    return true;
}

int CWinApp::PreTranslateMessage(MSG* msg) {
    if (msg == nullptr || m_pMainWnd == nullptr || m_pMainWnd->GetWindow() == nullptr || gWinMgr == nullptr ||
        msg->hwnd != host::EditorDesktopWindow())
        return 0;
    // Every message of the desktop first brings the toolbar up to date with the commands' states.
    m_pMainWnd->OnIdleUpdateCmdUI();
    // A modeless dialog with the focus translates its own keys first.
    if (CDialog::PreTranslateForFocus(msg) != 0)
        return 1;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return 0;
    // Only while the focus is in the frame (a dialog's keys are its own).
    cIJXWin* focus = gWinMgr->GetFocusWindow();
    cIJXWin* frame = m_pMainWnd->GetWindow();
    if (focus == nullptr || (focus != frame && !focus->IsDescendantOf(frame)))
        return 0;
    const uint32_t command = m_pMainWnd->TranslateAccelerator(msg);
    if (command == 0)
        return 0;
    m_pMainWnd->RunCommand(command);
    return 1;
}
