/*
 * Drives a modeless window that lists one behaviour file's trees and tree tables scope by scope,
 * and edits, adds, renames, renumbers, deletes, prints and lists them as text. Three things move
 * together: the catalog holds the sorted entries of the current scope, mSelected is a row in it,
 * and the selector box shows the tree of that row. After a change to the catalog or the row, the
 * list is refilled, then the selector and the id field are brought into line. Edits go straight to
 * the resource files, and a broadcast tells the other windows of a new name or id.
 */
#include "editor/trees/EditBehaviorDialog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "editor/base/GameFiles.h"
#include "editor/base/WindowKinds.h"
#include "editor/dialogs/Alerts.h"
#include "editor/dialogs/CGetString.h"
#include "editor/dialogs/SaveAsTextDialog.h"
#include "editor/primitives/EditNodeOperands.h"
#include "editor/printing/PrintTree.h"
#include "editor/resources/DialogIds.h"
#include "editor/tables/EditTreeTableDialog.h"
#include "editor/trees/EditContextDialog.h"
#include "editor/trees/OpenTreeEditor.h"
#include "editor/trees/TreeCallers.h"
#include "host/MessageBox.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ResTypeTable.h"
#include "resfile/swap/TreeTableSwap.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorListing.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TreeTable.h"

namespace {

// A tree's code, positions and old comments are separate resources under one and the same id, so
// whatever renumbers or removes a tree has to treat the three types together. Tree tables have ids
// of their own.
const uint32_t kTreeResType = TypeCode("BHAV");
const uint32_t kPositionsResType = TypeCode("POSI");
const uint32_t kLegacyCommentsResType = TypeCode("CMMT");
const uint32_t kTreeTableResType = TypeCode("TTAB");

// The order is binding: a row number of the scope list is used directly as the scope number, both
// when a scope is preselected and when OnListSelection reads the list. Moving a name here would
// show another scope's trees under it.
const char* const kScopeNames[EditBehaviorDialog::kScopeCount] = {"Primitives", "Global", "Private", "Semi-global",
                                                                  "Tree tables"};
const MacPoint kSelectorCentre{128, 128};

// What the last window's check boxes were; every new window starts with them.
int16_t gAlphabetical = 0;
int16_t gShowNumbers = 0;

// ShowAlert takes a Pascal string, so the buffer has room for the length byte and 255 characters.
void Alert(const std::string& message) {
    uint8_t text[256];
    TreeTextToPStr(message, text);
    ShowAlert(text);
}

// The answer as a whole number; false for anything else.
bool ParseNumber(const std::string& text, int32_t* value) {
    // strtol reports an empty text as 0 with nothing left over, so it would pass for the number 0
    // without this test.
    if (text.empty())
        return false;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up and the value must fit a 16-bit id: "4100" gives 4100, "41x"
    // stops at the x and fails, "40000" is above 32767 and fails. A number too long for strtol
    // comes back as the largest or smallest long. Where long is wider than 16 bits that fails the
    // range test too.
    if (end == nullptr || *end != '\0' || number < INT16_MIN || number > INT16_MAX)
        return false;
    *value = static_cast<int32_t>(number);
    return true;
}

}  // namespace

// Returns null when the window could not be created; the object is deleted here in that case, as
// no caller gets hold of it. On success this function keeps no pointer, and the caller must not
// assume that it owns the window.
EditBehaviorDialog* EditBehaviorDialog::Open(LayerBehavior* behavior) {
    auto* window = new EditBehaviorDialog(behavior);
    if (!window->Create()) {
        delete window;
        return nullptr;
    }
    return window;
}

EditBehaviorDialog::EditBehaviorDialog(LayerBehavior* behavior)
    : FriendlyDialog(kDialogEditBehavior, kKindEditBehavior),
      mBehavior(behavior),
      mDiagram(std::make_unique<TreeDiagram>(behavior, this, kScopeGlobal)),
      mCatalog(std::make_unique<TreeCatalog>(behavior)) {
    // The flags are set before Create, since OnInitDialog reads the catalog both to tick the check
    // boxes and to sort and label the first list.
    mCatalog->alphabetical = gAlphabetical;
    mCatalog->showNumbers = gShowNumbers;
    mCatalog->currentScope = kScopePrivate;
}

// Fills the window in a fixed order: captions and check boxes, then the tree list, then the
// selector box, then the scope list. No tree is chosen at first, so commands that need one do
// nothing or say so until a row is picked.
bool EditBehaviorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    Place(1, GetWindow());
    // The diagram holds no tree, so its type is the first.
    uint8_t typeName[256] = {};
    mBehavior->GetTypeName(kTreeTypeGeneric, typeName);
    SetDlgItemText(kControlTreeTypeName, typeName[0] != 0 ? TreePStrToText(typeName) : "unknown");
    const std::string fileName = TreeFileName(mBehavior->GetPrivateFile());
    SetDlgItemText(kControlBehaviorFileName, fileName);
    SetWindowText("Edit Behavior File: " + fileName);
    CheckDlgButton(kControlAlphabetical, mCatalog->alphabetical != 0);
    CheckDlgButton(kControlShowNumbers, mCatalog->showNumbers != 0);
    // Set before Rebuild, because FillTreeList hands mSelected on to the list control.
    mSelected = -1;
    Rebuild();
    // The one box in mDiagram. It is made once with no opcode (-1) and afterwards only pointed at
    // other trees by PointSelector, so that opening a tree and editing its parameters can go
    // through the same node code as a box in a real tree.
    mSelector = mDiagram->CreateBox(kSelectorCentre, kTreeBoxNode, -1, nullptr, true);
    ResetItems(kControlTreeScopeList);
    for (const char* name : kScopeNames)
        AddItem(kControlTreeScopeList, name);
    // Has to match the currentScope that the constructor gave the catalog, or the list would show
    // one scope under the name of another.
    SelectItem(kControlTreeScopeList, kScopePrivate);
    return true;
}

// Reads the entries afresh and shows them. mSelected is left as a row number, which may name
// another tree once entries have come, gone or changed places, so callers follow this with
// PointSelector and RefreshIdField.
void EditBehaviorDialog::Rebuild() {
    mCatalog->Build();
    mCatalog->Sort();
    FillTreeList();
}

// Sorting moves entries between rows, so the selection is carried over by id: if tree 4100 was in
// row 2 and sorts to row 7, mSelected becomes 7. With nothing selected the id is -1, and mSelected
// stays as it was unless an entry has that id.
void EditBehaviorDialog::ResortKeepingSelection() {
    // The tree chosen before stays chosen in its new row, so that Edit opens the tree highlighted.
    const int16_t id = GetSelectedId();
    mCatalog->Sort();
    for (int16_t i = 0; i < mCatalog->CountInScope(); ++i) {
        if (mCatalog->GetId(i) == id) {
            mSelected = i;
            break;
        }
    }
    FillTreeList();
    PointSelector();
    RefreshIdField();
}

void EditBehaviorDialog::FillTreeList() {
    ResetItems(kControlTreeList);
    const int16_t count = mCatalog->CountInScope();
    for (int16_t i = 0; i < count; ++i)
        AddItem(kControlTreeList, mCatalog->GetText(i));
    // An empty scope has no row to select. OnListSelection sets row 0 on a change of scope, and
    // this turns it into -1, so that the selector and the id field go blank.
    if (count == 0)
        mSelected = -1;
    else
        SelectItem(kControlTreeList, mSelected);
}

// Turns the row into an id, or -1 when no row is chosen or the row lies past the end of the
// current scope. The commands rely on that -1 and need no bounds test of their own.
int16_t EditBehaviorDialog::GetSelectedId() const {
    return mSelected >= 0 && mSelected < mCatalog->CountInScope() ? mCatalog->GetId(mSelected) : -1;
}

void EditBehaviorDialog::PointSelector() {
    if (mSelector != nullptr) {
        mSelector->SetOpcode(GetSelectedId());
        mSelector->RefreshNodeText();
    }
}

void EditBehaviorDialog::RefreshIdField() {
    const int16_t id = GetSelectedId();
    // Id 0 counts as an id and is shown; only a negative one empties the field.
    SetDlgItemText(kControlTreeIdField, id >= 0 ? std::to_string(id) : "");
}

// Gives the open file that holds a scope, or null if there is none or it is closed. Tree tables
// live in the private file; for the other scopes the first id of the scope stands in for the whole
// range when asking which file it belongs to.
iResFile* EditBehaviorDialog::FileOfScope(int16_t scope) const {
    iResFile* file = scope == TreeCatalog::kScopeTreeTables ? mBehavior->GetPrivateFile()
                                                            : mBehavior->GetFileOfTree(ScopeBaseId(scope));
    return file != nullptr && file->IsOpen() != 0 ? file : nullptr;
}

// Selects the row and then calls the handler directly, so a choice made from code takes the same
// path as one made in the list. The order matters, as the handler reads the scope back from the
// control.
void EditBehaviorDialog::ChooseScope(int16_t scope) {
    SelectItem(kControlTreeScopeList, scope);
    OnListSelection(kControlTreeScopeList);
}

void EditBehaviorDialog::ChooseTree(int16_t index) {
    SelectItem(kControlTreeList, index);
    OnListSelection(kControlTreeList);
}

void EditBehaviorDialog::OnListSelection(uint32_t id) {
    if (id == kControlTreeScopeList) {
        mCatalog->currentScope = static_cast<int16_t>(GetSelectedItem(kControlTreeScopeList));
        // The old row number belonged to the scope just left, so the new one starts at its first
        // entry.
        mSelected = 0;
        FillTreeList();
    } else if (id == kControlTreeList) {
        mSelected = static_cast<int16_t>(GetSelectedItem(kControlTreeList));
    } else {
        // Selections in other lists leave the selector and the id field alone.
        return;
    }
    PointSelector();
    RefreshIdField();
}

void EditBehaviorDialog::OnListDoubleClick(uint32_t id) {
    if (id == kControlTreeList)
        EditSelected();
}

bool EditBehaviorDialog::OnCommand(uint32_t id) {
    switch (id) {
        case kControlAlphabetical:
            // The control is the source here: its state goes to the catalog, which this window
            // uses, and to the global, which the next window starts from.
            mCatalog->alphabetical = IsDlgButtonChecked(kControlAlphabetical) ? 1 : 0;
            gAlphabetical = static_cast<int16_t>(mCatalog->alphabetical);
            ResortKeepingSelection();
            return true;
        case kControlShowNumbers:
            mCatalog->showNumbers = IsDlgButtonChecked(kControlShowNumbers) ? 1 : 0;
            gShowNumbers = static_cast<int16_t>(mCatalog->showNumbers);
            // Only the text of the rows changes. Nothing is sorted, so each row keeps its tree and
            // mSelected needs no correction.
            FillTreeList();
            return true;
        case kControlEditTree:
            EditSelected();
            return true;
        case kControlEditTreeParams:
            EditSelectedParameters();
            return true;
        case kControlNewTree:
            NewTree();
            return true;
        case kControlRenameTree:
            RenameTree();
            return true;
        case kControlChangeTreeId:
            ChangeTreeId();
            return true;
        case kControlDeleteTree:
            DeleteTree();
            return true;
        case kControlEditTreeContext:
            EditContext();
            return true;
        case kControlSaveTreesAsText:
            SaveAsText();
            return true;
        case kControlPrintAllTrees:
            PrintAllTrees();
            return true;
        case kControlSemiGlobalFile:
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

// Refreshes this window when trees were renumbered or a tree table was saved, by whichever window
// did it. ChangeTreeId counts on this, since it broadcasts the change and does no Rebuild itself.
int16_t EditBehaviorDialog::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdTreeIdChanged || code == kCmdTreeTableSaved) {
        Rebuild();
        PointSelector();
        RefreshIdField();
        return 1;
    }
    return FriendlyDialog::DoCommand(code, argument);
}

void EditBehaviorDialog::OpenCalledTree(Behavior* behavior, int16_t treeId) {
    OpenTreeEditor(behavior->GetGlobalFile(), behavior, treeId, 1);
}

bool EditBehaviorDialog::EditNodeParameters(Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                                            bool editable) {
    return EditNodeOperands(behavior, opcode, operands, wasDefault, editable);
}

void EditBehaviorDialog::PrintAllTrees() {
    const int16_t scope = mCatalog->currentScope;
    if (scope == TreeCatalog::kScopeTreeTables)
        return;
    // Every tree of the scope in a diagram of its own, this window their viewer, printed as one document.
    std::vector<std::unique_ptr<TreeDiagram>> diagrams;
    // Bare pointers into the diagrams above, which own them; both vectors must live until printing
    // is done.
    std::vector<TreeDiagram*> pages;
    // GetNthInScope counts from 1, unlike GetId and GetText, which take the row from 0. With three
    // trees, n runs 1, 2, 3.
    for (int16_t n = 1; n <= mCatalog->CountInScope(); ++n) {
        const TreeCatalog::Entry* entry = mCatalog->GetNthInScope(n);
        if (entry == nullptr)
            continue;
        auto diagram = std::make_unique<TreeDiagram>(mBehavior, this, scope);
        // A tree that cannot be loaded is left out, and the rest are still printed.
        if (!diagram->LoadTree(entry->id, false))
            continue;
        pages.push_back(diagram.get());
        diagrams.push_back(std::move(diagram));
    }
    (void)PrintTreesFromDialog(pages);
}

// A table opens in its own dialog by id, while a tree is opened through the selector box, which
// PointSelector has already set to the selected id.
void EditBehaviorDialog::EditSelected() {
    if (mCatalog->currentScope == TreeCatalog::kScopeTreeTables) {
        if (GetSelectedId() > 0)
            EditTreeTableDialog::Open(mBehavior, kObjectTreeTableValues, GetSelectedId());
    } else if (mSelector != nullptr) {
        mSelector->Open();
    }
    RefreshIdField();
}

void EditBehaviorDialog::EditSelectedParameters() {
    // Opcode -1 means the box points at no tree, so there are no parameters to edit.
    if (mSelector != nullptr && mSelector->opcode != -1)
        mSelector->EditParameters();
    RefreshIdField();
}

// Makes an empty tree in the current scope, saves it and opens it. In the tree table scope it
// opens the table dialog with id -1 instead of an existing id. Primitives are refused, having no
// file that could take a new tree.
bool EditBehaviorDialog::NewTree() {
    const int16_t scope = mCatalog->currentScope;
    if (scope == TreeCatalog::kScopeTreeTables) {
        return EditTreeTableDialog::Open(mBehavior, kObjectTreeTableValues, -1) != nullptr;
    }
    if (scope < kScopeGlobal || scope > kScopeSemiGlobal)
        return false;
    if (FileOfScope(scope) == nullptr) {
        Alert(std::string("File not found for selected tree class. ") +
              (scope == kScopeSemiGlobal ? "Try choosing \"Set Semi-Global File\"" : ""));
        return false;
    }
    TreeDiagram diagram(mBehavior, this, scope);
    diagram.LoadTree(-1, false);
    if (!diagram.CanEdit()) {
        Alert("The file is not writable.");
        return false;
    }
    // Saved before the list is rebuilt and the tree opened, so that the new tree is already in the
    // file when the catalog looks for it.
    if (!diagram.SaveTree()) {
        Alert("Something horrible happened.");
        return false;
    }
    Rebuild();
    diagram.OpenInViewer();
    RefreshIdField();
    return true;
}

// Renames a tree or a tree table, whichever the current scope holds. The two differ in file,
// resource type and byte-swap procedure, which are settled first; the rest is shared.
bool EditBehaviorDialog::RenameTree() {
    const int16_t id = GetSelectedId();
    if (id < 0)
        return false;
    const bool table = mCatalog->currentScope == TreeCatalog::kScopeTreeTables;
    // Ids below the first global one are not trees kept in a file, so there is no resource to
    // rename. Tables are numbered separately and skip this test.
    if (!table && id < kFirstGlobalTreeId) {
        Alert("That's a strange object id!");
        return false;
    }
    iResFile* file = table ? FileOfScope(TreeCatalog::kScopeTreeTables) : mBehavior->GetFileOfTree(id);
    if (file == nullptr || file->IsOpen() == 0) {
        Alert("No file defined!");
        return false;
    }
    // Asked before the prompt: a name typed for a file that cannot take it would be lost without a word.
    if (file->IsWritable() == 0) {
        Alert("File is not writable.");
        return false;
    }
    const uint32_t type = table ? kTreeTableResType : kTreeResType;
    const SwapProc swap =
        table ? &SwapTreeTable : (mBehavior->GetTreeResType() != nullptr ? mBehavior->GetTreeResType()->swap : nullptr);
    MacHandle* handle = file->GetResource(type, id, swap);
    if (handle == nullptr) {
        // The file keeps its last error, so it is cleared here, or a later command would take this
        // failed lookup for its own.
        file->SetError(0);
        return false;
    }
    uint8_t name[256] = {};
    file->GetResourceName(handle, name);
    uint8_t prompt[256];
    TreeTextToPStr("Rename \"" + TreePStrToText(name) + "\" to what?", prompt);
    // The buffer goes in with the present name and comes back with the answer. Cancelling leaves
    // before anything in the file is touched.
    if (GetStringFromUser(prompt, name, kMaxTreeNameChars, 0) != IDOK)
        return false;
    file->UniqueName(type, name);
    file->SetResInfo(handle, id, name);
    // The new name is written now, so that the list shows what the file holds, and a failure (of the
    // renaming itself or of the write) says so.
    OSErr error = file->GetError();
    if (error == 0) {
        file->Update();
        error = file->GetError();
    }
    if (error != 0) {
        Alert("The new name could not be written to \"" + TreeFileName(file) + "\".");
        file->SetError(0);
    }
    Commander::Broadcast(kCmdTreeRenamed, id);
    // Done here, because DoCommand does not answer the rename broadcast with a rebuild as it does
    // for a changed id.
    Rebuild();
    PointSelector();
    RefreshIdField();
    return true;
}

// Moves a tree to a free id in the same scope and renumbers the nodes that call it. The steps run
// from harmless to lasting: read, ask, check the id, check that every file can be written, and
// only then change the resources, the file and the callers.
bool EditBehaviorDialog::ChangeTreeId() {
    const int16_t oldId = GetSelectedId();
    if (mCatalog->currentScope == TreeCatalog::kScopeTreeTables || oldId < kFirstGlobalTreeId)
        return false;
    // Serves only to read the tree's name, scope and resource handles; no tree is shown in it.
    TreeDiagram loader(mBehavior, this, ScopeOfTreeId(oldId));
    std::string name;
    int16_t scope = 0;
    MacHandle* bhav = nullptr;
    MacHandle* posi = nullptr;
    if (!loader.LoadTreeResources(oldId, &name, &scope, &bhav, &posi))
        return false;
    uint8_t prompt[256];
    uint8_t answer[256];
    TreeTextToPStr("Change ID " + std::to_string(oldId) + " to what?", prompt);
    TreeTextToPStr(std::to_string(oldId), answer);
    if (GetStringFromUser(prompt, answer, kMaxTreeIdChars, 0) != IDOK)
        return false;
    int32_t newId = 0;
    iResFile* file = mBehavior->GetFileOfTree(oldId);
    const SwapProc swap = mBehavior->GetTreeResType() != nullptr ? mBehavior->GetTreeResType()->swap : nullptr;
    // A taken or out-of-range id changes nothing, without a word.
    if (!ParseNumber(TreePStrToText(answer), &newId) || newId < ScopeBaseId(scope) || newId > ScopeLastId(scope))
        return false;
    const auto id = static_cast<int16_t>(newId);
    if (id == oldId)
        return false;
    if (file->GetResource(kTreeResType, id, swap) != nullptr)
        return false;
    // Clears what the lookup of the free id may have left behind, since finding nothing is the
    // wanted result.
    file->SetError(0);
    // The renumbered callers are written back (all or none: every file is checked before anything
    // changes) and a failure is alerted, naming the file.
    TreeCallerScan check;
    if (file->IsWritable() == 0 || !CallersAndTablesWritable(mBehavior, oldId, &check)) {
        Alert("Tree " + std::to_string(oldId) + " keeps its id: \"" +
              (check.Failed() ? check.failedFile : TreeFileName(file)) + "\" cannot be written.");
        return false;
    }
    uint8_t resourceName[256];
    TreeTextToPStr(name, resourceName);
    file->SetResInfo(bhav, id, resourceName);
    if (posi != nullptr)
        file->SetResInfo(posi, id, resourceName);
    // Old comments are kept under the tree's id too; they follow it rather than being lost.
    if (MacHandle* comments = file->GetResource(kLegacyCommentsResType, oldId, nullptr))
        file->SetResInfo(comments, id, resourceName);
    file->SetError(0);
    file->Update();
    TreeCallerScan scan;
    // The callers are touched only once the tree's own file has been written under the new id; if
    // that write fails, RenumberCallers does not run.
    const bool written = file->GetError() == 0 && RenumberCallers(mBehavior, oldId, id, &scan);
    file->SetError(0);
    ReportUnreadableTrees(scan);
    if (!written)
        Alert("The callers of tree " + std::to_string(oldId) + " could not all be renumbered: \"" +
              (scan.Failed() ? scan.failedFile : TreeFileName(file)) + "\" could not be written.");
    // Drops the loaded trees before the broadcast, so that windows refreshing in answer to it do
    // not work from trees read under the old numbers.
    Behavior::ForgetAllTrees();
    Commander::Broadcast(
        kCmdTreeIdChanged,
        static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(id)) << 16) | static_cast<uint16_t>(oldId)));
    return written;
}

bool EditBehaviorDialog::DeleteTree() {
    const int16_t id = GetSelectedId();
    if (mCatalog->currentScope == TreeCatalog::kScopeTreeTables || id < 0)
        return false;
    if (id < kFirstGlobalTreeId) {
        Alert("Can't delete that thing...");
        return false;
    }
    // Does the deletion and answers whether the file was written. The order is deliberate: ask,
    // invalidate the callers, and only then remove the resources, so a failure among the callers
    // leaves the tree in place.
    const auto removed = [this, id]() {
        iResFile* file = mBehavior->GetFileOfTree(id);
        if (file == nullptr || file->IsOpen() == 0 || file->IsWritable() == 0) {
            Alert("File not writable");
            return false;
        }
        uint8_t question[256];
        uint8_t yes[256];
        uint8_t no[256];
        TreeTextToPStr("Delete the tree?", question);
        TreeTextToPStr("Zap it!", yes);
        TreeTextToPStr("Never mind.", no);
        if (AskAreYouSure(question, yes, no) == 0)
            return false;
        // Every loaded object that reaches the tree is scanned, not only this behaviour's files, and
        // nothing is removed when a caller could not be written.
        TreeCallerScan scan;
        const bool invalidated = InvalidateCallers(mBehavior, id, &scan);
        ReportUnreadableTrees(scan);
        if (!invalidated)
            return false;
        const SwapProc swap = mBehavior->GetTreeResType() != nullptr ? mBehavior->GetTreeResType()->swap : nullptr;
        const struct {
            uint32_t type;
            SwapProc swap;
        } resources[] = {{kTreeResType, swap}, {kPositionsResType, nullptr}, {kLegacyCommentsResType, nullptr}};
        // Positions and old comments may be absent, which is no failure, so the error is cleared
        // after each type and the test after Update speaks for the write. Only the tree itself
        // needs a swap procedure.
        for (const auto& resource : resources) {
            if (MacHandle* handle = file->GetResource(resource.type, id, resource.swap))
                file->RemoveResource(handle);
            file->SetError(0);
        }
        file->Update();
        const bool written = file->GetError() == 0;
        file->SetError(0);
        Behavior::ForgetAllTrees();
        if (scan.changedNodes > 0)
            Alert(
                "Some references to the deleted tree were found. The nodes have been changed to invalid but not "
                "removed.");
        return written;
    };
    if (!removed()) {
        Alert("Couldn't delete that thing...");
        return false;
    }
    // The deleted tree's row now belongs to the next entry. Without this, that tree would count as
    // selected and a second Delete would aim at it.
    mSelected = -1;
    PointSelector();
    Rebuild();
    RefreshIdField();
    return true;
}

bool EditBehaviorDialog::EditContext() {
    const int16_t id = GetSelectedId();
    if (mCatalog->currentScope == TreeCatalog::kScopeTreeTables || id < 0) {
        Alert("No tree selected");
        return false;
    }
    if (id < kFirstGlobalTreeId) {
        Alert("That's a strange tree id!");
        return false;
    }
    iResFile* file = mBehavior->GetFileOfTree(id);
    if (file == nullptr || file->IsOpen() == 0 || file->IsWritable() == 0) {
        Alert("File is not writable.");
        return false;
    }
    // Loaded into a diagram of its own, not the window's, because SaveTree writes the whole tree
    // back with the changed values.
    TreeDiagram diagram(mBehavior, this, ScopeOfTreeId(id));
    // A tree that cannot be read says so while loading, and nothing of it is written.
    if (!diagram.LoadTree(id, false))
        return false;
    // The context is the diagram's two view values, kept with the tree's positions.
    EditContextDialog dialog(static_cast<uint32_t>(diagram.viewValues[0]),
                             static_cast<uint32_t>(diagram.viewValues[1]));
    if (dialog.DoModal() != IDOK)
        return false;
    diagram.viewValues[0] = static_cast<int32_t>(dialog.executingGuid);
    diagram.viewValues[1] = static_cast<int32_t>(dialog.stackGuid);
    if (!diagram.SaveTree()) {
        Alert("Could not save changes.");
        return false;
    }
    return true;
}

bool EditBehaviorDialog::SaveAsText() {
    SaveAsTextDialog dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    std::FILE* out = CreateTextFile(dialog.fileName);
    if (out == nullptr) {
        // A listing that cannot be written is alerted, naming the file, so that no one takes it for saved.
        AlertCannotCreate(dialog.fileName);
        return false;
    }
    // The options only borrow the stream; it is closed here once the listing is finished, whether
    // or not that succeeded.
    BehaviorListingOptions options;
    options.privateOnly = dialog.privateOnly;
    options.useNames = dialog.printNodeText;
    options.stream = out;
    const bool written = WriteBehaviorsAsText(mBehavior, options);
    std::fclose(out);
    return written;
}
