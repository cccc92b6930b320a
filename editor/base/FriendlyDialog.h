// A modeless editor window made from a dialog template: a FriendlyWindow of its kind, so the game's
// broadcasts reach it and the frame's Window menu lists it by its caption. When the editor closes its
// windows (kCmdCloseEditorWindows) it goes as its close box makes it go, unless it was made to stay;
// once its window is gone the object deletes itself, so it is made with new and never deleted by hand.
#pragma once

#include <cstdint>

#include "editor/base/CDialog.h"
#include "editor/base/FriendlyWindow.h"

class FriendlyDialog : public CDialog, public FriendlyWindow {
public:
    enum class OnCloseCommand { Close, Stay };

    FriendlyDialog(uint32_t templateId, int32_t kind, OnCloseCommand onClose = OnCloseCommand::Close);

    int16_t DoCommand(int16_t code, int32_t argument) override;

protected:
    void PostNcDestroy() override;

private:
    OnCloseCommand mOnClose;
};
