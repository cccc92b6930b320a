/*
 * Lets the base combo box make the choice silently, then sends the owner's message target one
 * notice carrying this control's pointer.
 */
#include "editor/base/ChoiceCombo.h"

#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"

bool ChoiceCombo::Select(int32_t index, bool notify) {
    const bool done = cJXWinCombo::Select(index, false);
    cIJXWin* owner = GetOwner();
    // Nothing is sent when the base returns false.
    if (done && notify && owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(JXMessage{kJXEventNotify, kJXNotifyComboChoice,
                                                       reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)), 0});
    return done;
}
