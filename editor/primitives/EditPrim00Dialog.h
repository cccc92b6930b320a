// Idle (0): word 0 is the stack variable counted down to zero, typed or stepped with a spinner that
// holds it within 0 to 7. The typed number becomes the spinner's (held within the range) when the line
// input loses the focus and on OK; Defaults only puts the spinner back to 0 (the block changes on OK).
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class cJXSpinnerWindow;

class EditPrim00Dialog : public EditPrimDialog {
public:
    static constexpr int32_t kHighestStackVar = 7;

    explicit EditPrim00Dialog(const EditPrimArgs& args);

    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
    void OnEditKillFocus(uint32_t id) override;

private:
    cJXSpinnerWindow* Spinner() const;
};
