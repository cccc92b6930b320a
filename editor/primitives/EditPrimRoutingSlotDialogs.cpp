/*
 * Edits two primitives whose operand word 0 is a slot and whose word 2 is a source or a mode.
 * ShowOperands fills the controls from the words, a choice in the source or mode list adapts the
 * other controls, and OnOK reads the controls back into the words before the base class finishes.
 * In the first dialog word 2 follows the source list at once, because Refresh reads it to decide
 * which slots to list. In the second a chosen mode stays in its control until OK.
 */
#include "editor/primitives/EditPrimRoutingSlotDialogs.h"

#include <string>
#include <vector>

#include "editor/base/LookedAtResource.h"
#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "sim/object/SlotResource.h"
#include "sim/tree/Behavior.h"

namespace {
constexpr int16_t kSlotFromStackVar = 0;
constexpr int16_t kSlotOfObject = 1;
constexpr int16_t kSlotGlobal = 2;
constexpr int16_t kSnapToListedSlot = 0;
constexpr int16_t kSnapToTypedSlot = 3;
}  // namespace

EditPrim45Dialog::EditPrim45Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimGotoRoutingSlot) {}

void EditPrim45Dialog::ShowOperands() {
    FillGlobalList(kControlPrimSlot, kPrimListSlotNumbers);
    FillGlobalList(kControlPrimSlotSource, kPrimListSlotSources);
    if (WasDefault()) {
        OnDefaults();
        return;
    }
    SelectItem(kControlPrimSlot, Word(0));
    SelectItem(kControlPrimSlotSource, Word(2));
    Refresh();
}

bool EditPrim45Dialog::ListRoutingSlots(iResFile* file) {
    if (file == nullptr || file->CountResources(TypeCode("SLOT")) < 1)
        return false;
    int16_t id = 0;
    {
        // Only the id is kept: `first` ends with this block, before SlotResource loads the
        // resource by that id.
        const LookedAtResource first = LookedAtResource::ByIndex(file, TypeCode("SLOT"), 1, nullptr);
        if (first.Get() == nullptr)
            return false;
        file->GetResourceID(first.Get(), &id);
    }
    SlotResource slots(file, kPrimListSlotNames);
    std::vector<RoutingSlot> routing;
    slots.Load(id, nullptr, &routing, nullptr);
    std::string name;
    for (const RoutingSlot& slot : routing) {
        slots.GetSlotName(slot.index, name);
        AddItem(kControlPrimSlot, name);
    }
    // True even when the 'SLOT' holds no routing descriptors: the list then stays empty and the
    // numbered slots do not stand in.
    return true;
}

void EditPrim45Dialog::Refresh() {
    StoreListWord(kControlPrimSlotSource, 2);
    const int16_t source = Word(2);
    if (source == kSlotFromStackVar) {
        FillGlobalList(kControlPrimSlot, kPrimListSlotNumbers);
    } else if (source == kSlotOfObject || source == kSlotGlobal) {
        ResetItems(kControlPrimSlot);
        Behavior* behavior = GetBehavior();
        iResFile* file = behavior == nullptr       ? nullptr
                         : source == kSlotOfObject ? behavior->GetPrivateFile()
                                                   : behavior->GetGlobalFile();
        // Without a behavior the file is null, which ListRoutingSlots answers with false, so the
        // numbered slots are listed.
        if (!ListRoutingSlots(file))
            FillGlobalList(kControlPrimSlot, kPrimListSlotNumbers);
    }
    // The list may have been refilled, so the slot is selected again from word 0; one picked since
    // but not yet stored by OK is lost.
    SelectItem(kControlPrimSlot, Word(0));
}

void EditPrim45Dialog::OnListChosen(uint32_t id) {
    if (id == kControlPrimSlotSource)
        Refresh();
}

void EditPrim45Dialog::OnOK() {
    StoreListWord(kControlPrimSlot, 0);
    StoreListWord(kControlPrimSlotSource, 2);
    EditPrimDialog::OnOK();
}

void EditPrim45Dialog::OnDefaults() {
    SetWord(0, 0);
    SetWord(2, kSlotOfObject);
    // Must come before Refresh, which copies the list's choice into word 2 and would otherwise
    // overwrite the default just set there.
    SelectItem(kControlPrimSlotSource, kSlotOfObject);
    Refresh();
}

EditPrim46Dialog::EditPrim46Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimSnapToRoutingSlot) {}

void EditPrim46Dialog::ShowOperands() {
    FillGlobalList(kControlPrimSnapMode, kPrimListSnapModes);
    FillGlobalList(kControlPrimSlot, kPrimListSlotNumbers);
    if (WasDefault()) {
        OnDefaults();
        return;
    }
    SelectItem(kControlPrimSlot, Word(0));
    ShowNumber(kControlPrimSlotNumber, Word(0));
    SelectItem(kControlPrimSnapMode, Word(2));
    ShowForMode();
}

void EditPrim46Dialog::ShowForMode() {
    // Read from the control, since a newly chosen mode reaches word 2 only on OK. Modes 1 and 2
    // hide both slot controls.
    const int32_t mode = GetSelectedItem(kControlPrimSnapMode);
    ShowControl(kControlPrimSlot, mode == kSnapToListedSlot);
    ShowControl(kControlPrimSlotNumber, mode == kSnapToTypedSlot);
}

void EditPrim46Dialog::OnListChosen(uint32_t id) {
    if (id == kControlPrimSnapMode)
        ShowForMode();
}

void EditPrim46Dialog::OnOK() {
    StoreListWord(kControlPrimSnapMode, 2);
    // Word 2 is stored first because it decides where word 0 comes from. In modes 1 and 2 the
    // hidden number is still read; it holds the word 0 that ShowOperands put there.
    if (Word(2) != kSnapToListedSlot)
        SetWord(0, static_cast<int16_t>(ReadNumber(kControlPrimSlotNumber)));
    else
        StoreListWord(kControlPrimSlot, 0);
    EditPrimDialog::OnOK();
}

void EditPrim46Dialog::OnDefaults() {
    SetWord(0, 0);
    SetWord(2, kSnapToTypedSlot);
    SelectItem(kControlPrimSlot, 0);
    ShowNumber(kControlPrimSlotNumber, 0);
    SelectItem(kControlPrimSnapMode, kSnapToTypedSlot);
    ShowForMode();
}
