#include "editor/base/CWinApp.h"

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
        msg->hwnd != host::EditorDesktopWindow() || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return 0;
    // Only while the focus is in the frame (a dialog's keys are its own).
    cIJXWin* focus = gWinMgr->GetFocusWindow();
    cIJXWin* frame = m_pMainWnd->GetWindow();
    if (focus == nullptr || (focus != frame && !focus->IsDescendantOf(frame)))
        return 0;
    uint32_t modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= kJXModShift;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= kJXModControl;
    if (GetKeyState(VK_MENU) < 0 || msg->message == WM_SYSKEYDOWN)
        modifiers |= kJXModAlt;
    const uint32_t command = m_pMainWnd->TranslateAccelerator(static_cast<uint32_t>(msg->wParam), modifiers);
    if (command == 0)
        return 0;
    m_pMainWnd->RunCommand(command);
    return 1;
}
