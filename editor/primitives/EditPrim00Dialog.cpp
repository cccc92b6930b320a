/*
 * Edits one stack variable number through a line input paired with a spinner. ShowOperands joins
 * the two, and later reads go through the spinner's ReadBuddy, so the range is applied in one
 * place.
 */
#include "editor/primitives/EditPrim00Dialog.h"

#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXSpinnerWindow.h"

EditPrim00Dialog::EditPrim00Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimIdle) {}

cIJXWin* EditPrim00Dialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont*) {
    if (control.id != kControlPrimSpin)
        return nullptr;
    return new cJXSpinnerWindow(0, kHighestStackVar, 0, 0);
}

// Null when the control is absent or of another type, which is why each caller tests it.
cJXSpinnerWindow* EditPrim00Dialog::Spinner() const {
    return dynamic_cast<cJXSpinnerWindow*>(GetDlgItem(kControlPrimSpin));
}

void EditPrim00Dialog::ShowOperands() {
    if (cJXSpinnerWindow* spinner = Spinner()) {
        spinner->SetBuddy(dynamic_cast<cJXLineInputWindow*>(GetDlgItem(kControlPrimStackVar)));
        spinner->SetValue(Word(0));
    }
    ShowNumber(kControlPrimStackVar, Word(0));
}

void EditPrim00Dialog::OnEditKillFocus(uint32_t id) {
    if (id == kControlPrimStackVar && Spinner() != nullptr)
        SetWord(0, static_cast<int16_t>(Spinner()->ReadBuddy()));
}

void EditPrim00Dialog::OnOK() {
    // Read again here, since the line input may still hold the focus; a typed 12 is stored as 7.
    if (Spinner() != nullptr)
        SetWord(0, static_cast<int16_t>(Spinner()->ReadBuddy()));
    EditPrimDialog::OnOK();
}

void EditPrim00Dialog::OnDefaults() {
    // Word 0 is left alone until OK reads the buddy.
    if (Spinner() != nullptr)
        Spinner()->SetValue(0);
}
