/*
 * Offers a behaviour's animation names in a list and stores the choice as a table entry number.
 * The filling is a free function, usable by other dialogs; the two dialog classes here differ just
 * in template and list control.
 */
#include "editor/primitives/EditPrim10Dialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/tree/AnimationNameTable.h"

void FillAnimationList(CDialog* dialog, uint32_t controlId, Behavior* behavior, int16_t listId, const char* firstItem) {
    dialog->ResetItems(controlId);
    if (firstItem != nullptr)
        dialog->AddItem(controlId, firstItem);
    // Without a behaviour the list holds firstItem at most.
    if (behavior == nullptr)
        return;
    AnimationNameTable names;
    names.Load(behavior, listId);
    // Without firstItem, entry i lands at position i - 1; with it, at position i. The placeholder
    // for a missing name keeps later entries from shifting.
    for (int32_t i = 1; i < names.GetCount(); ++i) {
        const char* name = names.GetName(static_cast<int16_t>(i));
        dialog->AddItem(controlId, name != nullptr ? name : "???");
    }
}

EditPrim10Dialog::EditPrim10Dialog(const EditPrimArgs& args)
    : EditPrim10Dialog(args, kDialogPrimAnimate, kControlPrimAnimation) {}

EditPrim10Dialog::EditPrim10Dialog(const EditPrimArgs& args, uint32_t templateId, uint32_t listControl)
    : EditPrimDialog(args, templateId), mListControl(listControl) {}

EditPrim26Dialog::EditPrim26Dialog(const EditPrimArgs& args)
    : EditPrim10Dialog(args, kDialogPrimAnimateOnce, kControlPrimAnimateOnce) {}

void EditPrim10Dialog::ShowOperands() {
    FillAnimationList(this, mListControl, GetBehavior());
    // Entry 3 selects position 2; OnOK adds the 1 back.
    SelectItem(mListControl, Word(0) - 1);
}

void EditPrim10Dialog::OnOK() {
    StoreListWord(mListControl, 0, 1);
    EditPrimDialog::OnOK();
}

void EditPrim10Dialog::OnDefaults() {
    SetWord(0, 1);
    SelectItem(mListControl, 0);
}
