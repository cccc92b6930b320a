/*
 * Ties a dialog to the window manager: EndModal posts the result as an event, with the dialog as
 * its cIJXWin address, and OnKeyDown sends a key to the child that claims it. Both return false
 * without a manager.
 */
#include "framework/gfx/controls/cJXWinDlg.h"

#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"

cJXWinDlg::~cJXWinDlg() {
    cJXWin::Destroy();
}

bool cJXWinDlg::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXWinDlg) {
        *out = static_cast<cIJXWinDlg*>(this);
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

bool cJXWinDlg::EndModal(int32_t result) {
    return gWinMgr != nullptr &&
           gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(static_cast<cIJXWin*>(this)),
                              static_cast<LPARAM>(result));
}

bool cJXWinDlg::OnKeyDown(uint32_t key, uint32_t modifiers) {
    cIJXWin* child = FindChildByHotKey(key, modifiers);
    if (child == nullptr || gWinMgr == nullptr)
        return false;
    gWinMgr->SetFocusWindow(child);
    // The focus change can run other handlers, so the child is checked again before its pointer is
    // used.
    if (!gWinMgr->IsLiveWindow(child))
        return false;
    return child->GetMessageTarget()->DoMessage(JXMessage{kJXEventKeyDown, key, modifiers, 0});
}
