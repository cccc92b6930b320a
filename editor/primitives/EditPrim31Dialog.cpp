/*
 * Edits a search mode and the 32-bit GUID of an object definition, which is spread over two
 * operand words. ShowOperands builds the definition list and mGuids side by side, so that OnOK can
 * turn the chosen row back into a GUID. The mode list decides whether the definition list is
 * enabled.
 */
#include "editor/primitives/EditPrim31Dialog.h"

#include <algorithm>
#include <cstring>

#include "editor/diagrams/TreeDiagramBox.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/XObjLang.h"

namespace {
constexpr int32_t kMode = 4;        // word
constexpr int32_t kModeOfType = 4;  // the search that names a definition
}  // namespace

EditPrim31Dialog::EditPrim31Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimSetToNext) {}

// The GUID is the first four bytes of the block as the loaded tree holds them.
uint32_t EditPrim31Dialog::Guid() const {
    // Copying the bytes keeps their order in memory: on a little-endian machine the words 0x5678
    // and 0x1234 give 0x12345678. SetGuid is the exact reverse.
    const int16_t words[2] = {Word(0), Word(2)};
    uint32_t guid = 0;
    std::memcpy(&guid, words, sizeof guid);
    return guid;
}

void EditPrim31Dialog::SetGuid(uint32_t guid) {
    int16_t words[2] = {};
    std::memcpy(words, &guid, sizeof guid);
    SetWord(0, words[0]);
    SetWord(2, words[1]);
}

void EditPrim31Dialog::ShowOperands() {
    FillGlobalList(kControlPrimNextMode, XObjLang::kNextObjectModesSet);
    ResetItems(kControlPrimNextDefinition);
    mGuids.clear();
    for (int16_t i = 0; i < ObjectDefinitionRegistry::GetCount(); ++i) {
        const ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        AddItem(kControlPrimNextDefinition, definition != nullptr ? TreePStrToText(definition->GetName()) : "???");
        // An absent definition still takes an entry here, as it does in the list; skipping it
        // would shift each later row onto the wrong GUID.
        mGuids.push_back(definition != nullptr ? definition->GetGUID() : 0);
    }
    SelectItem(kControlPrimNextMode, Word(kMode));
    const auto found = std::find(mGuids.begin(), mGuids.end(), Guid());
    SelectItem(kControlPrimNextDefinition, found != mGuids.end() ? static_cast<int32_t>(found - mGuids.begin()) : -1);
    // Comes after the mode has been selected, since it reads the mode from the list and not from
    // the operand.
    EnableDefinitions();
}

void EditPrim31Dialog::EnableDefinitions() {
    EnableControl(kControlPrimNextDefinition, GetSelectedItem(kControlPrimNextMode) == kModeOfType);
}

void EditPrim31Dialog::OnListChosen(uint32_t id) {
    if (id == kControlPrimNextMode)
        EnableDefinitions();
}

void EditPrim31Dialog::OnOK() {
    StoreListWord(kControlPrimNextMode, kMode);
    const int32_t chosen = GetSelectedItem(kControlPrimNextDefinition);
    SetGuid(chosen >= 0 ? mGuids[static_cast<size_t>(chosen)] : 0);
    EditPrimDialog::OnOK();
}

void EditPrim31Dialog::OnDefaults() {
    SetWord(kMode, 0);
    SetGuid(0);
    SelectItem(kControlPrimNextMode, 0);
    SelectItem(kControlPrimNextDefinition, -1);
}
