/*
 * Runs a window that lists object definitions and acts on the selected one. The check boxes set
 * the flags of mFilter, RefreshList copies the filter's entries into the list row by row, and
 * GetSelected maps the selected row back through the same filter, so a change of flags must be
 * followed by a refill before the selection is used. ShowInfo follows RefreshList to bring the
 * fields and title in line. Buttons and accelerators both go through OnCommand. The object is
 * deleted in PostNcDestroy once its window is destroyed.
 */
#include "editor/browsers/ObjectBrowserDialog.h"

#include "editor/app/COrvexApp.h"
#include "editor/app/EditorGameHost.h"
#include "editor/base/ResFileName.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/EditObjectDefinitionDialog.h"
#include "editor/browsers/PascalText.h"
#include "editor/dialogs/Alerts.h"
#include "editor/dialogs/CGetString.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/tables/EditTreeTableDialog.h"
#include "editor/trees/EditBehaviorDialog.h"
#include "host/MessageBox.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/TreeTable.h"

namespace {

void AlertNameNotWritten(iResFile* file) {
    uint8_t message[256];
    CopyCStrToPStr255(("The new name could not be written to \"" + ResFileName(file) + "\".").c_str(), message);
    ShowEditorAlert(message);
}

// A part of a multi-tile object other than its lead.
bool IsFollowerPart(const ObjectDefinition* definition) {
    const ObjectDefinitionData& data = definition->GetData();
    return data.GetMasterId() != 0 && !data.IsMultiTileLead();
}

}  // namespace

ObjectBrowserDialog* ObjectBrowserDialog::Open() {
    auto* browser = new ObjectBrowserDialog();
    // Until Create succeeds there is no window whose destruction would free the object, so it is
    // deleted here.
    if (!browser->Create()) {
        delete browser;
        return nullptr;
    }
    return browser;
}

ObjectBrowserDialog::ObjectBrowserDialog() : CDialog(kDialogObjectBrowser) {
    SetKind(kKindObjectBrowser);
}

bool ObjectBrowserDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    Place(0, GetWindow());
    // The boxes are set before RefreshList, which reads the filter flags from them.
    CheckDlgButton(kControlFilterLeads, true);
    CheckDlgButton(kControlFilterPeople, false);
    CheckDlgButton(kControlFilterEnabled, true);
    RefreshList();
    ShowInfo();
    SetDlgItemText(kControlNewObjectInstance, "New Object Instance");
    return true;
}

void ObjectBrowserDialog::RefreshList() {
    mFilter.ClearFlags();
    if (IsDlgButtonChecked(kControlFilterLeads))
        mFilter.SetFlag(ObjectDefinitionFilter::kLeadsOnly);
    if (IsDlgButtonChecked(kControlFilterPeople))
        mFilter.SetFlag(ObjectDefinitionFilter::kPeopleOnly);
    if (IsDlgButtonChecked(kControlFilterEnabled))
        mFilter.SetFlag(ObjectDefinitionFilter::kEnabledOnly);
    // Read before ResetItems empties the list. It is a row number, so after a filter change the
    // same row may hold another definition.
    const int32_t selected = GetSelectedItem(kControlObjectList);
    ResetItems(kControlObjectList);
    const int16_t count = mFilter.GetCount();
    for (int16_t i = 0; i < count; ++i) {
        const ObjectDefinition* definition = mFilter.Get(i);
        // A follower named Sofa is listed as "Sofa* ", any other definition of that name as "Sofa
        // ".
        AddItem(kControlObjectList, PascalText(definition->GetName()) + (IsFollowerPart(definition) ? "*" : "") + " ");
    }
    // With no row selected before, as on the first filling, row 0 is taken; an empty list is left
    // without a selection.
    if (count > 0)
        SelectItem(kControlObjectList, selected >= 0 ? selected : 0);
}

void ObjectBrowserDialog::ShowInfo() {
    SetDlgItemText(kControlFolder, ScenarioFolder());
    const ObjectDefinition* definition = GetSelected();
    // Nothing is selected, as when the filter lets nothing through: the fields are blanked so they
    // do not keep the last definition's values.
    if (definition == nullptr) {
        SetWindowText("Object Browser");
        for (const uint32_t id : {kControlObjectName, kControlObjectFile, kControlDefinitionIndex, kControlWriteState})
            SetDlgItemText(id, "");
        return;
    }
    const std::string name = PascalText(definition->GetName());
    SetDlgItemText(kControlObjectName, name);
    SetWindowText("Object Browser: " + name);
    SetDlgItemText(kControlObjectFile, ResFileName(definition->GetObjectFile()));
    SetDlgItemText(kControlDefinitionIndex, std::to_string(definition->GetSortedIndex()));
    // A definition without a file counts as read only, and the null test must come first because
    // IsWritable is called through the pointer.
    const bool editable = definition->GetObjectFile() != nullptr && definition->GetObjectFile()->IsWritable() != 0;
    SetDlgItemText(kControlWriteState, editable ? "editable" : "read only");
}

ObjectDefinition* ObjectBrowserDialog::GetSelected() {
    const int32_t selected = GetSelectedItem(kControlObjectList);
    return selected >= 0 ? mFilter.Get(static_cast<int16_t>(selected)) : nullptr;
}

bool ObjectBrowserDialog::OnCommand(uint32_t id) {
    if (id == kControlSounds) {
        // The first byte is the length: 0x12 is 18, the number of characters in the text. It must
        // be changed along with the words.
        static const uint8_t kUnderConstruction[] = "\x12Under Construction";
        ShowEditorAlert(kUnderConstruction);
        return true;
    }
    // Handled before the selection is looked up, since refilling changes what a row stands for.
    if (id == kControlFilterLeads || id == kControlFilterPeople || id == kControlFilterEnabled) {
        RefreshList();
        ShowInfo();
        return true;
    }
    ObjectDefinition* definition = GetSelected();
    switch (id) {
        case kControlNewObjectInstance:
            if (definition != nullptr)
                CreateObjectAtViewCenter(definition);
            return true;
        case kControlEditBehavior:
            // Shares the double-click handler, so a definition without a behavior opens nothing
            // from the button either.
            OnListDoubleClick(kControlObjectList);
            return true;
        case kControlEditTreeTable:
            if (definition != nullptr)
                EditTreeTableDialog::OpenForDefinition(definition->GetSortedIndex(), kObjectTreeTableValues);
            return true;
        case kControlEditDefinition:
            if (definition != nullptr)
                EditDefinition(definition);
            return true;
        case kControlEditName:
            if (definition != nullptr)
                Rename(definition);
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

void ObjectBrowserDialog::OnListSelection(uint32_t id) {
    if (id == kControlObjectList)
        ShowInfo();
}

void ObjectBrowserDialog::OnListDoubleClick(uint32_t) {
    ObjectDefinition* definition = GetSelected();
    if (definition != nullptr && definition->GetBehavior() != nullptr)
        EditBehaviorDialog::Open(definition->GetBehavior());
}

void ObjectBrowserDialog::EditDefinition(ObjectDefinition* definition) {
    // The editor keeps the folder name in a string of its own, so this buffer need only last for
    // the call.
    uint8_t folder[256];
    CopyCStrToPStr255(ScenarioFolder().c_str(), folder);
    // The words the field table leaves out are named by the game's object file.
    iResFile* labels = GetEditorGameHost() != nullptr ? GetEditorGameHost()->GetObjectFile() : nullptr;
    (void)OpenObjectDefinitionEditor(folder, definition->GetSortedIndex(), labels);  // owns itself
}

void ObjectBrowserDialog::Rename(ObjectDefinition* definition) {
    // The record is renamed only with its file: a file that cannot be written keeps the old name, and
    // the record with it, and says so. A writable file keeps names in a table it writes when updated or
    // closed; it is updated at once, so that the name shown is the name on disk.
    iResFile* file = definition->GetObjectFile();
    // Tested before the prompt, so the user is not asked for a name that could not be kept.
    if (file == nullptr || file->IsWritable() == 0) {
        AlertNameNotWritten(file);
        return;
    }
    // 0x1A is 26, the length of the prompt. A hex escape takes in every hex digit after it, so a
    // prompt starting with a digit or A to F would need the literal split.
    static const uint8_t kPrompt[] = "\x1AWhat name is the new name?";
    uint8_t name[256] = {};
    PStrCopy(definition->GetName(), name);
    // At most what the record holds, so that the file and the record keep the same name.
    if (GetStringFromUser(kPrompt, name, kMaxNameChars, 0) != IDOK)
        return;
    ObjectDefinition::Rename(definition, name);
    file->Update();
    if (file->GetError() != 0)
        AlertNameNotWritten(file);
    RefreshList();
    ShowInfo();
}

int ObjectBrowserDialog::PreTranslateMessage(MSG* msg) {
    // Only key presses carry accelerators.
    const uint32_t command = TranslateEditorAccelerator(kAcceleratorsObjectBrowser, msg);
    if (command == 0)
        return 0;
    // The message counts as handled whatever OnCommand returns, so the key press goes no further
    // as ordinary input.
    OnCommand(command);
    return 1;
}

int16_t ObjectBrowserDialog::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdCloseEditorWindows) {
        // Destroying the window ends in PostNcDestroy, which deletes this object, so no member may
        // be used after this call.
        DestroyWindow();
        return 1;
    }
    return FriendlyWindow::DoCommand(code, argument);
}

void ObjectBrowserDialog::PostNcDestroy() {
    delete this;
}
