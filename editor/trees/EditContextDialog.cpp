/*
 * Fills two lists from the definition registry, selects in each the row of the GUID passed in, and
 * on OK turns the chosen rows back into GUIDs in the public fields. Row 0 is "None", so registry
 * index i stands at row i + 1 both ways.
 */
#include "editor/trees/EditContextDialog.h"

#include "editor/browsers/PascalText.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

EditContextDialog::EditContextDialog() : CDialog(kDialogEditContext) {}

EditContextDialog::EditContextDialog(uint32_t executing, uint32_t stack)
    : CDialog(kDialogEditContext), executingGuid(executing), stackGuid(stack) {}

bool EditContextDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    FillList(kControlExecutingObject, executingGuid);
    FillList(kControlStackObject, stackGuid);
    return true;
}

void EditContextDialog::FillList(uint32_t id, uint32_t guid) {
    ResetItems(id);
    AddItem(id, "None");
    int32_t selected = 0;
    const int16_t count = ObjectDefinitionRegistry::GetCount();
    for (int16_t i = 0; i < count; ++i) {
        const ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        // A null definition still takes a row; skipping it would shift the later rows against
        // their registry indices.
        AddItem(id, definition != nullptr ? PascalText(definition->GetName()) : "???");
        // A GUID of 0 keeps row 0, and the first match wins.
        if (definition != nullptr && guid != 0 && selected == 0 && definition->GetGUID() == guid)
            selected = i + 1;
    }
    SelectItem(id, selected);
}

uint32_t EditContextDialog::ChosenGuid(uint32_t id) const {
    const int32_t position = GetSelectedItem(id);
    const ObjectDefinition* definition =
        position > 0 ? ObjectDefinitionRegistry::Get(static_cast<int16_t>(position - 1)) : nullptr;
    return definition != nullptr ? definition->GetGUID() : 0;
}

void EditContextDialog::OnOK() {
    CDialog::OnOK();
    executingGuid = ChosenGuid(kControlExecutingObject);
    stackGuid = ChosenGuid(kControlStackObject);
}
