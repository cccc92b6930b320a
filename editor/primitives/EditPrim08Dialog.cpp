/*
 * Edits two operands, each a source chosen from a list and a typed data number. Refresh copies the
 * block to the controls; the two change handlers copy single fields the other way.
 */
#include "editor/primitives/EditPrim08Dialog.h"

#include "editor/resources/DialogIds.h"
#include "sim/tree/DataSource.h"

namespace {
// Byte offsets. The sources take a whole word here, unlike the single bytes of Expression.
constexpr int32_t kResultData = 0;
constexpr int32_t kResultOwner = 2;
constexpr int32_t kRangeData = 4;
constexpr int32_t kRangeOwner = 6;
}  // namespace

EditPrim08Dialog::EditPrim08Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimRandom) {}

void EditPrim08Dialog::ShowOperands() {
    FillOwnerList(kControlPrimRangeOwner);
    FillOwnerList(kControlPrimResultOwner);
    Refresh();
}

void EditPrim08Dialog::Refresh() {
    SelectItem(kControlPrimRangeOwner, Word(kRangeOwner));
    SelectItem(kControlPrimResultOwner, Word(kResultOwner));
    ShowNumber(kControlPrimRangeData, Word(kRangeData));
    ShowNumber(kControlPrimResultData, Word(kResultData));
}

void EditPrim08Dialog::OnDefaults() {
    SetWord(kResultData, 0);
    SetWord(kResultOwner, kSourceMyTemp);
    SetWord(kRangeData, 100);
    SetWord(kRangeOwner, kSourceLiteral);
    Refresh();
}

// No Refresh is needed: the list already shows the choice, and no other control depends on it.
void EditPrim08Dialog::OnListChosen(uint32_t id) {
    if (id == kControlPrimRangeOwner)
        StoreListWord(id, kRangeOwner);
    else if (id == kControlPrimResultOwner)
        StoreListWord(id, kResultOwner);
}

void EditPrim08Dialog::OnEditKillFocus(uint32_t id) {
    // The cast keeps the low 16 bits, so a typed 40000 is stored as -25536.
    if (id == kControlPrimRangeData)
        SetWord(kRangeData, static_cast<int16_t>(ReadNumber(id)));
    else if (id == kControlPrimResultData)
        SetWord(kResultData, static_cast<int16_t>(ReadNumber(id)));
}
