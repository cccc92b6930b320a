/*
 * Runs the window that edits a tree table in memory. OnInitDialog loads the table and fills the
 * controls; later events change the copy and redraw from it, with ShowEntries calling
 * ShowMotiveValues and that calling UpdateValueField. mSelectedEntry and mSelectedRow carry the
 * selection between these steps, and mRows leads from a row of the motive list back to its motive
 * index, which filtering and sorting would otherwise lose. Save has to come before Apply, because
 * Apply passes on nothing but the table's resource id.
 */
#include "editor/tables/EditTreeTableDialog.h"

#include <algorithm>
#include <cstdio>

#include "editor/base/LookedAtResource.h"
#include "editor/base/WindowKinds.h"
#include "editor/diagrams/TreeDiagramBox.h"
#include "editor/dialogs/Alerts.h"
#include "editor/dialogs/CGetString.h"
#include "editor/dialogs/TreeCatalog.h"
#include "editor/dialogs/UnwrittenEdit.h"
#include "editor/primitives/OperandNumber.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/trees/TreeCallers.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/swap/TreeTableSwap.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/XObjLang.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TreeScope.h"
#include "sim/tree/TreeTable.h"

namespace {

const uint32_t kTreeTableResType = TypeCode("TTAB");
// String sets of the global behaviour file: the motives' names, and what a value of 0 reads as.
constexpr int16_t kZeroValueList = 135;
// The scope combo's items, in scope order from the global scope on.
const char* const kScopeNames[] = {"Global", "Private", "Semi-Global"};

// ShowAlert takes a length-prefixed string: the 256 bytes are one for the length and up to 255 for
// the text.
void Alert(const std::string& message) {
    uint8_t text[256];
    TreeTextToPStr(message, text);
    ShowAlert(text);
}

// A string of a list of the file; empty when the file, the list or the string is missing.
std::string IndString(iResFile* file, int16_t list, int16_t index) {
    if (file == nullptr || file->IsOpen() == 0)
        return "";
    // Zeroed first, so that a lookup that writes nothing reads as an empty string.
    uint8_t text[256] = {};
    file->GetIndString(text, list, index);
    // A missing string is an expected case here, so its error is cleared rather than left on the
    // file for later calls to find.
    file->SetError(0);
    return TreePStrToText(text);
}

}  // namespace

EditTreeTableDialog* EditTreeTableDialog::Open(Behavior* behavior, int16_t motiveCount, int16_t tableId) {
    if (behavior == nullptr)
        return nullptr;
    auto* window = new EditTreeTableDialog(behavior, motiveCount, tableId, nullptr);
    // A window that could not be created is deleted here, since the caller gets null and has no
    // pointer to free.
    if (!window->Create()) {
        delete window;
        return nullptr;
    }
    return window;
}

EditTreeTableDialog* EditTreeTableDialog::OpenForDefinition(int16_t definitionIndex, int16_t motiveCount) {
    ObjectDefinition* definition = ObjectDefinitionRegistry::Get(definitionIndex);
    if (definition == nullptr || definition->GetBehavior() == nullptr)
        return nullptr;
    // A definition without a table holds 0 here, which the constructor turns into -1, so the
    // window opens on a new table.
    const int16_t tableId = definition->GetData().GetWord(ObjectDefinitionData::kTreeTableId);
    auto* window = new EditTreeTableDialog(definition->GetBehavior(), motiveCount, tableId, definition);
    if (!window->Create()) {
        delete window;
        return nullptr;
    }
    return window;
}

// Both 0 and -1 mean a new table on the way in; afterwards the code tests for -1 alone. The
// TreeTable made here gets its stored entries in LoadTable.
EditTreeTableDialog::EditTreeTableDialog(Behavior* behavior, int16_t motiveCount, int16_t tableId,
                                         ObjectDefinition* definition)
    : FriendlyDialog(kDialogEditTreeTable, kKindEditTreeTable),
      mBehavior(behavior),
      mTable(std::make_unique<TreeTable>(motiveCount)),
      mDefinition(definition),
      mTableId(tableId == 0 ? int16_t{-1} : tableId) {}

EditTreeTableDialog::~EditTreeTableDialog() = default;

std::string EditTreeTableDialog::AttenuationText(float attenuation) {
    char text[64];
    std::snprintf(text, sizeof text, "%1.6f", static_cast<double>(attenuation));
    std::string shown = text;
    // The decimal point ends the loop, so zeros before it survive: 10 becomes "10.000000" and then
    // "10.", and 0.5 becomes "0.5".
    while (shown.size() > 1 && shown.back() == '0')
        shown.pop_back();
    return shown;
}

iResFile* EditTreeTableDialog::PrivateFile() const {
    iResFile* file = mBehavior->GetPrivateFile();
    return file != nullptr && file->IsOpen() != 0 ? file : nullptr;
}

int32_t EditTreeTableDialog::GetRowMotive(int16_t row) const {
    return row >= 0 && static_cast<size_t>(row) < mRows.size() ? mRows[static_cast<size_t>(row)].motive : -1;
}

bool EditTreeTableDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    Place(1, GetWindow());
    LoadTable();
    // Both boxes start unchecked to agree with mAlphabetical and mFiltered, which start false and
    // are read back from the boxes when they are clicked.
    CheckDlgButton(kControlAlphabetical, false);
    CheckDlgButton(kControlTableFiltered, false);
    SetDlgItemText(kControlTableFileName, TreeFileName(mBehavior->GetPrivateFile()));
    ShowMotiveValues(0);
    return true;
}

// Loads the table if it has an id, then builds the catalogue and fills the controls. A failed load
// is reported and the window still opens, as on a new table.
void EditTreeTableDialog::LoadTable() {
    mRows.clear();
    mRows.reserve(static_cast<size_t>(mTable->GetValuesPerEntry()));
    if (mTableId != -1 && mTable->Load(PrivateFile(), mTableId, 0) != 0) {
        iResFile* file = PrivateFile();
        std::string why = "the object has no private file";
        if (file != nullptr) {
            // Load has already failed; this second look at the resource serves to tell an absent
            // table from one that is there but unreadable, for the alert's wording.
            const LookedAtResource table = LookedAtResource::ById(file, kTreeTableResType, mTableId, SwapTreeTable);
            file->SetError(0);
            if (table.Get() == nullptr) {
                why = "it is not in \"" + TreeFileName(file) + "\"";
            } else {
                why = "\"" + TreeFileName(file) + "\" holds it damaged or cut short";
            }
        }
        Alert("Could not load tree table " + std::to_string(mTableId) + ": " + why + ".");
        // The id is dropped: under it the window's empty table would be saved over the unreadable one,
        // losing it; as a new table it is saved under a fresh id and the stored one stays as it was.
        mTableId = -1;
    }
    // The catalogue object is made once, and a repeated load would rebuild its contents in place.
    if (!mCatalog) {
        mCatalog = std::make_unique<TreeCatalog>(mBehavior);
        mCatalog->alphabetical = 1;
        mCatalog->showNumbers = 0;
    }
    mCatalog->Build();
    mCatalog->Sort();
    ResetItems(kControlTableScope);
    for (const char* name : kScopeNames)
        AddItem(kControlTableScope, name);
    // The scope must be selected before FillTreeChoice, which reads it back from the combo. A
    // combo position is the scope's value less kScopeGlobal.
    SelectItem(kControlTableScope, kScopePrivate - kScopeGlobal);
    FillTreeChoice();
    ShowEntries();
}

void EditTreeTableDialog::FillTreeChoice() {
    mCatalog->currentScope = static_cast<int16_t>(GetSelectedItem(kControlTableScope) + kScopeGlobal);
    ResetItems(kControlTableTree);
    // The catalogue counts from 1 here, while the combo's items count from 0. SetTree later hands
    // the combo position to the catalogue's GetId.
    for (int16_t n = 1; n <= mCatalog->CountInScope(); ++n) {
        if (const TreeCatalog::Entry* entry = mCatalog->GetNthInScope(n))
            AddItem(kControlTableTree, entry->name);
    }
    SelectItem(kControlTableTree, 0);
}

// A tree id of 0 means no tree and shows as "---". An id whose name cannot be found stays visible
// as a number: 4097 shows as "#4097?".
std::string EditTreeTableDialog::EntryTreeText(int16_t treeId) const {
    if (treeId == 0)
        return "---";
    uint8_t name[256] = {};
    mBehavior->GetTreeName(treeId, name);
    return name[0] != 0 ? TreePStrToText(name) : "#" + std::to_string(treeId) + "?";
}

// Empty means that there is no stored table to name (a new one, or no open file), and callers then
// put their own wording in. A table that is absent from the file or has no name gives "untitled".
std::string EditTreeTableDialog::GetTableName() const {
    iResFile* file = PrivateFile();
    if (mTableId == -1 || file == nullptr)
        return "";
    const LookedAtResource table = LookedAtResource::ById(file, kTreeTableResType, mTableId, SwapTreeTable);
    if (table.Get() == nullptr) {
        file->SetError(0);
        return "untitled";
    }
    uint8_t name[256] = {};
    file->GetResourceName(table.Get(), name);
    return name[0] != 0 ? TreePStrToText(name) : "untitled";
}

// Rebuilds the entry list from the table and keeps the selected position where it can. Methods
// that change trees or entries end here, so this also refreshes the motive values and the title.
void EditTreeTableDialog::ShowEntries() {
    // Read before the list is emptied, since the position is needed again below.
    int32_t selected = GetSelectedItem(kControlTableEntries);
    ResetItems(kControlTableEntries);
    const int16_t count = mTable->GetCount();
    for (int16_t i = 0; i < count; ++i) {
        const TreeTableEntry* entry = mTable->GetEntry(i);
        AddItem(kControlTableEntries, EntryTreeText(entry->checkTree) + "  /  " + EntryTreeText(entry->actionTree));
    }
    if (selected < 0)
        selected = 0;
    // After the last of three entries is deleted, position 2 with a count of 2 becomes 1. With no
    // entries left it becomes -1, and ShowMotiveValues then clears the fields.
    if (selected >= count)
        selected = count - 1;
    SelectItem(kControlTableEntries, selected);
    ShowMotiveValues(static_cast<int16_t>(selected));
    const std::string name = GetTableName();
    SetWindowText("Edit Tree Table: " + (name.empty() ? TreeFileName(mBehavior->GetPrivateFile()) : name));
}

std::string EditTreeTableDialog::MotiveRowText(int32_t motive, int16_t value) const {
    iResFile* global = mBehavior->GetGlobalFile();
    // Strings in the list count from 1 and motives from 0, so motive 0 takes string 1. Without a
    // name the row shows the index, as in "_#0".
    std::string name = IndString(global, XObjLang::kMotiveNamesSet, static_cast<int16_t>(motive + 1));
    if (name.empty())
        name = "_#" + std::to_string(motive);
    std::string shown = value != 0 ? std::to_string(value) : IndString(global, kZeroValueList, 1);
    // Without the list a 0 is still shown as a number rather than as nothing.
    if (shown.empty())
        shown = "0";
    // A long name is cut, so that the row keeps its value.
    const std::string tail = " : " + shown;
    // For a value of 100 the tail " : 100" takes 6 of the 63 characters and leaves 57 for the
    // name. The test keeps the unsigned subtraction from wrapping around should the tail alone be
    // longer; the final substr then cuts the tail.
    const size_t room = tail.size() < kMaxMotiveRowChars ? kMaxMotiveRowChars - tail.size() : 0;
    if (name.size() > room)
        name.resize(room);
    return (name + tail).substr(0, kMaxMotiveRowChars);
}

// Rebuilds the motive rows for one entry and makes it the selected one. mRows and the list box
// must be filled in the same order, because a list position is used as an index into mRows.
void EditTreeTableDialog::ShowMotiveValues(int16_t entryIndex) {
    // What is kept is the position, not the motive: after the filter or the sort order changes,
    // the same row may stand for another motive.
    int32_t selectedRow = GetSelectedItem(kControlTableMotives);
    ResetItems(kControlTableMotives);
    mRows.clear();
    if (entryIndex >= mTable->GetCount())
        entryIndex = static_cast<int16_t>(mTable->GetCount() - 1);
    mSelectedEntry = entryIndex;
    const TreeTableEntry* entry = mTable->GetEntry(entryIndex);
    if (entry == nullptr) {
        // The field no longer shows the attenuation of an entry that is gone.
        mSelectedEntry = -1;
        SetDlgItemText(kControlTableAttenuation, "");
        mSelectedRow = -1;
        UpdateValueField();
        return;
    }
    SetDlgItemText(kControlTableAttenuation, AttenuationText(entry->weight));
    for (int16_t i = 0; i < mTable->GetValuesPerEntry(); ++i) {
        const int16_t value = entry->GetMotive(i);
        if (mFiltered && value == 0)
            continue;
        // The row keeps its motive index beside its text, so an edit reaches the right value
        // wherever the row ends up.
        mRows.push_back({MotiveRowText(i, value), i});
    }
    if (mAlphabetical) {
        // The sort compares whole row texts without regard to case; being stable, it leaves rows
        // that compare equal in motive order.
        std::stable_sort(mRows.begin(), mRows.end(), [](const MotiveRow& a, const MotiveRow& b) {
            uint8_t left[256];
            uint8_t right[256];
            TreeTextToPStr(a.text, left);
            TreeTextToPStr(b.text, right);
            return PStrCompareNoCase(left, right) < 0;
        });
    }
    for (const MotiveRow& row : mRows)
        AddItem(kControlTableMotives, row.text);
    const auto rows = static_cast<int32_t>(mRows.size());
    if (selectedRow < 0)
        selectedRow = 0;
    // With no rows, as when the filter hides an entry whose values are all 0, this gives -1, and
    // UpdateValueField then disables the field.
    if (selectedRow >= rows)
        selectedRow = rows - 1;
    SelectItem(kControlTableMotives, selectedRow);
    mSelectedRow = static_cast<int16_t>(selectedRow);
    UpdateValueField();
}

// Shows the selected motive's value in the edit field, or empties and disables the field when no
// entry or row is selected.
void EditTreeTableDialog::UpdateValueField() {
    cIJXWin* field = GetDlgItem(kControlTableMotiveValue);
    const TreeTableEntry* entry = mTable->GetEntry(mSelectedEntry);
    const int32_t motive = GetRowMotive(mSelectedRow);
    const bool shown = entry != nullptr && motive >= 0;
    if (field != nullptr) {
        field->SetFlag(kJXWinEnabled, shown);
        field->Invalidate();
    }
    if (!shown) {
        SetDlgItemText(kControlTableMotiveValue, "");
        return;
    }
    const int16_t value = entry->GetMotive(static_cast<int16_t>(motive));
    // This also runs while the user types, by way of OnEditChange. Text that already reads as the
    // value is left alone, so "07" stays for 7 and the caret does not jump. If 5 is replaced by
    // 40000, the stored value is 32767, the two differ, and the field is rewritten with the caret
    // at its end.
    const std::string text = GetDlgItemText(kControlTableMotiveValue);
    if (!text.empty() && ReadOperandNumber(text) == value)
        return;
    const std::string number = std::to_string(value);
    SetDlgItemText(kControlTableMotiveValue, number);
    if (auto* input = dynamic_cast<cJXLineInputWindow*>(field)) {
        input->SetCaret(static_cast<uint32_t>(number.size()));
        input->ScrollToCaret();
    }
}

// A new entry needs its motive rows rebuilt; a new row within the same entry needs nothing but the
// value field brought up to date.
void EditTreeTableDialog::OnListSelection(uint32_t id) {
    if (id == kControlTableEntries) {
        ShowMotiveValues(static_cast<int16_t>(GetSelectedItem(kControlTableEntries)));
    } else if (id == kControlTableMotives) {
        mSelectedRow = static_cast<int16_t>(GetSelectedItem(kControlTableMotives));
        UpdateValueField();
    }
}

void EditTreeTableDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id == kControlTableScope && (code == kJXNotifyComboChoice || code == kJXNotifyListSelection))
        FillTreeChoice();
}

// Edits go straight into the window's copy of the table as they are typed, without touching the
// file.
void EditTreeTableDialog::OnEditChange(uint32_t id) {
    TreeTableEntry* entry = mTable->GetEntry(mSelectedEntry);
    if (entry == nullptr)
        return;
    if (id == kControlTableMotiveValue) {
        const int32_t motive = GetRowMotive(mSelectedRow);
        if (motive < 0)
            return;
        // A number beyond a word is held at its nearest end: its low 16 bits would turn 40000 into
        // -25536, a strong advertisement into a strong warning.
        const int16_t value = ClampToWord(ReadOperandNumber(GetDlgItemText(kControlTableMotiveValue)));
        // An unchanged value ends here, which also stops a round trip when the text was set by
        // UpdateValueField rather than typed.
        if (value == entry->GetMotive(static_cast<int16_t>(motive)))
            return;
        entry->SetMotive(static_cast<int16_t>(motive), value);
        ShowMotiveValues(static_cast<int16_t>(GetSelectedItem(kControlTableEntries)));
    } else if (id == kControlTableAttenuation) {
        // Text that does not begin with a number, such as an empty field or a lone minus sign,
        // leaves the weight as it was. The field is not rewritten, so a half-typed "0." is not
        // disturbed.
        float attenuation = 0;
        if (std::sscanf(GetDlgItemText(kControlTableAttenuation).c_str(), "%f", &attenuation) == 1 &&
            attenuation != entry->weight)
            entry->weight = attenuation;
    }
}

// Handles clicks and, through PreTranslateMessage, Alt keys alike. The check and action buttons
// share their methods, and the bool passed on says which of the entry's two trees is meant.
bool EditTreeTableDialog::OnCommand(uint32_t id) {
    switch (id) {
        case kControlAlphabetical:
            mAlphabetical = IsDlgButtonChecked(kControlAlphabetical);
            ShowMotiveValues(mSelectedEntry);
            return true;
        case kControlTableFiltered:
            mFiltered = IsDlgButtonChecked(kControlTableFiltered);
            ShowMotiveValues(mSelectedEntry);
            return true;
        case kControlTableSetCheck:
        case kControlTableSetAction:
            SetTree(id == kControlTableSetCheck);
            return true;
        case kControlTableClearCheck:
        case kControlTableClearAction:
            ClearTree(id == kControlTableClearCheck);
            return true;
        case kControlTableNewEntry:
            NewEntry();
            return true;
        case kControlTableDeleteEntry:
            DeleteEntry();
            return true;
        case kControlTableEntryUp:
            MoveEntryUp();
            return true;
        case kControlTableApply:
            Apply();
            return true;
        case kControlTableSave:
            Save();
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

// A matching key goes to OnCommand as if its button had been pressed, and 1 reports the message as
// used up. With 0 it continues on its normal way.
int EditTreeTableDialog::PreTranslateMessage(MSG* msg) {
    const uint32_t command = TranslateEditorAccelerator(kAcceleratorsTreeTable, msg);
    if (command == 0)
        return 0;
    OnCommand(command);
    return 1;
}

void EditTreeTableDialog::SetTree(bool check) {
    TreeTableEntry* entry = mTable->GetEntry(mSelectedEntry);
    const int32_t chosen = GetSelectedItem(kControlTableTree);
    // A scope without trees leaves nothing chosen, and so nothing to set: the entry stays as it was.
    if (entry == nullptr || chosen < 0 || chosen >= mCatalog->CountInScope())
        return;
    // The position counts within the scope that FillTreeChoice last set in the catalogue, so the
    // combo and currentScope have to change together.
    const int16_t treeId = mCatalog->GetId(static_cast<int16_t>(chosen));
    (check ? entry->checkTree : entry->actionTree) = treeId;
    ShowEntries();
}

void EditTreeTableDialog::ClearTree(bool check) {
    TreeTableEntry* entry = mTable->GetEntry(mSelectedEntry);
    if (entry == nullptr)
        return;
    (check ? entry->checkTree : entry->actionTree) = 0;
    ShowEntries();
}

void EditTreeTableDialog::NewEntry() {
    // An entry with neither tree set blocks a second one: pressing New twice adds one entry until
    // the first is given a tree.
    if (mTable->FindEntry(0, 0) != nullptr || !mTable->AddEntry(0, 0))
        return;
    ShowEntries();
    const auto last = static_cast<int16_t>(mTable->GetCount() - 1);
    SelectItem(kControlTableEntries, last);
    ShowMotiveValues(last);
}

// The entry has to leave the table before it is deleted, and the list is rebuilt after that, so
// that nothing still shown refers to it.
void EditTreeTableDialog::DeleteEntry() {
    if (mSelectedEntry < 0) {
        Alert("Nothing selected");
        return;
    }
    TreeTableEntry* entry = mTable->GetEntry(mSelectedEntry);
    if (entry == nullptr || !mTable->RemoveEntry(entry)) {
        Alert("Invalid selection");
        return;
    }
    delete entry;  // the table gave it up
    ShowEntries();
}

void EditTreeTableDialog::MoveEntryUp() {
    // Copied because ShowEntries below sets mSelectedEntry again, while the final selection is
    // worked out from the old position: entry 2 moves to 1 and stays selected. The first entry has
    // none above it and does not move.
    const int16_t at = mSelectedEntry;
    TreeTableEntry* entry = mTable->GetEntry(at);
    TreeTableEntry* above = mTable->GetEntry(static_cast<int16_t>(at - 1));
    if (entry == nullptr || above == nullptr)
        return;
    // Trees and values change places; each attenuation stays where it is.
    TreeTableEntry held(mTable->GetValuesPerEntry());
    held.CopyFrom(*entry);
    entry->CopyFrom(*above);
    above->CopyFrom(held);
    ShowEntries();
    SelectItem(kControlTableEntries, at - 1);
    ShowMotiveValues(static_cast<int16_t>(at - 1));
}

// Makes the object definition point to this table's id and writes the definition to its file. The
// table itself is not saved here, so edits made since the last Save are not part of what is
// applied. The checks come before the word is set, so a refusal leaves the definition unchanged.
void EditTreeTableDialog::Apply() {
    if (mDefinition == nullptr) {
        Alert("Sorry, no selector is defined.");
        return;
    }
    if (mTableId == -1) {
        Alert("Sorry, no resource id is defined. Save first!");
        return;
    }
    uint8_t question[256];
    uint8_t yes[256];
    uint8_t no[256];
    TreeTextToPStr("Are you sure you want to apply this tree table to the object?", question);
    TreeTextToPStr("Yes,", yes);
    TreeTextToPStr("No", no);
    if (AskAreYouSure(question, yes, no) != 1)
        return;
    // A definition whose file cannot be written keeps its table, and the alert says so, rather than
    // running a table the file never got.
    iResFile* objectFile = mDefinition->GetObjectFile();
    if (objectFile == nullptr || objectFile->IsWritable() == 0) {
        Alert("The tree table is not applied: \"" + TreeFileName(objectFile) + "\" cannot be written.");
        return;
    }
    // A record cut short of the table's word cannot take it: it is named and kept as it is, rather than
    // written back unchanged as if the table had been applied.
    const MacHandle* record = mDefinition->GetData().GetHandle();
    // The table id is a two-byte word at kTreeTableId, so the record must reach at least two bytes
    // past that offset.
    if (record == nullptr || GetHandleSize(record) < ObjectDefinitionData::kTreeTableId + 2) {
        Alert("The tree table is not applied: the definition \"" + TreePStrToText(mDefinition->GetName()) + "\" in \"" +
              TreeFileName(objectFile) + "\" is damaged (cut short) and is left as it is.");
        return;
    }
    mDefinition->GetData().SetWord(ObjectDefinitionData::kTreeTableId, mTableId);
    // The record's place in name order now: the order may have changed since the window opened.
    ObjectDefinitionRegistry::Sort();
    // Applied means on disk: a write that fails is said, naming the file.
    if (const OSErr error = ObjectDefinitionRegistry::SaveDefinition(mDefinition->GetSortedIndex()); error != 0)
        Alert("The tree table is not applied: \"" + TreeFileName(objectFile) + "\" could not be written (error " +
              std::to_string(error) + ").");
}

// The argument packs two 16-bit ids, the old one low and the new one high: 0x10041001 renames
// 0x1001 to 0x1004. The change counts when the old id no longer finds a tree and the new one does.
int16_t EditTreeTableDialog::DoCommand(int16_t code, int32_t argument) {
    const auto oldId = static_cast<int16_t>(argument & 0xFFFF);
    const auto newId = static_cast<int16_t>((argument >> 16) & 0xFFFF);
    // Only a tree this behaviour reaches: another object's private tree may have had the same id.
    if (code == kCmdTreeIdChanged && mTable != nullptr && mBehavior != nullptr &&
        mBehavior->GetTree(oldId) == nullptr && mBehavior->GetTree(newId) != nullptr) {
        bool changed = false;
        for (int16_t i = 0; i < mTable->GetCount(); ++i) {
            TreeTableEntry* entry = mTable->GetEntry(i);
            // One tree may serve as both check and action, so both are compared. The new id goes
            // into the window's copy, and the list is redrawn just when something matched.
            for (int16_t* tree : {&entry->checkTree, &entry->actionTree}) {
                if (*tree == oldId) {
                    *tree = newId;
                    changed = true;
                }
            }
        }
        if (changed)
            ShowEntries();
    }
    return FriendlyDialog::DoCommand(code, argument);
}

// mUnwritten is set by a failed Save alone, so edits that were never saved do not bring up the
// question. A true answer from KeepUnwrittenEdit leaves the window open.
void EditTreeTableDialog::OnClose() {
    const std::string name = GetTableName();
    if (mUnwritten && KeepUnwrittenEdit(name.empty() ? "the new tree table" : "the tree table \"" + name + "\"",
                                        WhyNotWritten(PrivateFile()), "press Save again"))
        return;
    FriendlyDialog::OnClose();
}

// Writes the copy to the private file, under a fresh id for a new table or under its own id
// otherwise. saved stays -1 unless the write succeeds, and decides both mUnwritten and the alert.
void EditTreeTableDialog::Save() {
    iResFile* file = PrivateFile();
    int16_t saved = -1;
    if (mTableId == -1) {
        uint8_t prompt[256];
        uint8_t name[256];
        TreeTextToPStr("Please enter a name for the new tree table.", prompt);
        TreeTextToPStr("New Tree Table", name);
        // Cancelling the name prompt returns before anything changes, so an earlier failed save
        // stays marked in mUnwritten.
        if (GetStringFromUser(prompt, name, kMaxTableNameChars, 0) != 1)
            return;
        const int16_t id = file != nullptr ? file->UniqueID(kTreeTableResType) : int16_t{-1};
        // The id is adopted after a successful write, so a refused table remains new and the next
        // Save asks for its name again. The broadcast is likewise sent just for a table that
        // reached the file.
        if (mTable->Save(file, id, name) == 0) {
            saved = id;
            mTableId = id;
            Commander::Broadcast(kCmdTreeTableSaved, id);
        }
    } else {
        uint8_t name[256];
        // The stored name is read back and written again so that saving keeps it; a table without
        // one is saved as "untitled".
        TreeTextToPStr(GetTableName(), name);
        if (mTable->Save(file, mTableId, name) == 0)
            saved = mTableId;
    }
    if (file != nullptr)
        file->SetError(0);
    // The changes stay in the window: the alert says why, so that the file can be made writable and
    // the table saved again.
    mUnwritten = saved == -1;
    if (saved == -1)
        Alert("Could not save tree table: " + WhyNotWritten(file) +
              ". The window keeps the changes: make the file writable and Save again.");
    // Redrawn so that the title takes up the name a new table was just given.
    if (mTableId != -1)
        ShowEntries();
}
