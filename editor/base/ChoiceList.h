// A drop-down list of a dialog that tells the dialog of each choice (kJXNotifyComboChoice) with itself
// as the notice's control, so that the dialog knows which list chose.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCombo.h"

class ChoiceList : public cJXWinCombo {
public:
    ChoiceList() : cJXWinCombo(false) {}
    bool Select(int32_t index, bool notify) override {
        const bool done = cJXWinCombo::Select(index, false);
        cIJXWin* owner = GetOwner();
        if (done && notify && owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
            owner->GetMessageTarget()->DoMessage(JXMessage{
                kJXEventNotify, kJXNotifyComboChoice, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)), 0});
        return done;
    }
};
