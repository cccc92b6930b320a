#include "editor/trees/EditTreeDialog.h"

#include <algorithm>

#include "editor/base/DialogTemplate.h"
#include "editor/base/ResFileName.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/PascalText.h"
#include "editor/diagrams/DiagramWindow.h"
#include "editor/dialogs/Alerts.h"
#include "editor/dialogs/UnwrittenEdit.h"
#include "editor/primitives/EditNodeOperands.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/trees/OpenTreeEditor.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXMenuBar.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "host/EditorDesktop.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ResTypeTable.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/TreeScope.h"

namespace {

constexpr int32_t kMargin = 8;        // the stretched controls end this far from the right and bottom
constexpr int32_t kChildInset = 2;    // the diagram's window inside its frame
constexpr int32_t kCascadeStep = 20;  // each further editor opens this much lower and to the right

const char* const kTreeTypeNames[] = {"Generic", "Portal", "Check", "Container", "Switch"};
const char* const kScopeNames[] = {"Primitive", "Global", "Private", "Semi-Global"};

JXRect gRemembered{-1, -1, -1, -1};

bool HoldsTree(Behavior* behavior, iResFile* file, int16_t treeId) {
    if (file == nullptr || file->IsOpen() == 0)
        return false;
    const ResTypeInfo* type = behavior->GetTreeResType();
    const SwapProc swap = type != nullptr ? type->swap : nullptr;
    bool holds = false;
    for (int16_t i = 1, n = file->CountResources(TypeCode("BHAV")); i <= n && !holds; ++i) {
        if (MacHandle* h = file->GetIndResource(TypeCode("BHAV"), i, swap)) {
            int16_t id = 0;
            file->GetResourceID(h, &id);
            holds = id == treeId;
        }
    }
    file->SetError(0);
    return holds;
}

}  // namespace

EditTreeDialog* EditTreeDialog::Open(Behavior* behavior, int16_t treeId) {
    auto* editor = new EditTreeDialog(behavior, treeId);
    if (!editor->Create()) {
        delete editor;
        return nullptr;
    }
    return editor;
}

EditTreeDialog* EditTreeDialog::Find(Behavior* behavior, int16_t treeId) {
    // Among the commanders: the editors are the live windows of their kind, wherever they stand on
    // the desktop.
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
        auto* editor = c->GetKind() == kKindEditTree ? dynamic_cast<EditTreeDialog*>(c) : nullptr;
        if (editor == nullptr || editor->mClosing || editor->GetWindow() == nullptr || editor->GetTreeId() != treeId)
            continue;
        // A global tree is the same tree whatever behaviour shows it: two editors on it would save
        // over each other.
        if (editor->GetBehavior() == behavior || ScopeOfTreeId(treeId) == kScopeGlobal)
            return editor;
    }
    return nullptr;
}

EditTreeDialog::EditTreeDialog(Behavior* behavior, int16_t treeId)
    : FriendlyDialog(kDialogEditTree, kKindEditTree), mDiagram(behavior, this, kScopeGlobal), mCatalog(behavior) {
    mStack.push_back(StackEntry{treeId, -1});
    OpenTree(treeId, behavior);
}

EditTreeDialog::~EditTreeDialog() {
    if (mMenu != nullptr)
        DestroyMenu(mMenu);
}

void EditTreeDialog::OpenTree(int16_t treeId, Behavior* behavior) {
    const bool sameTree = treeId == mDiagram.GetTreeId() && mDiagram.GetTreeId() != -1;
    if (sameTree && (behavior == mDiagram.GetBehavior() || ScopeOfTreeId(treeId) == kScopeGlobal))
        return;
    mDiagram.Clear();
    mDiagram.Comments().DeleteAll();
    mDiagram.Init(behavior, this, ScopeOfTreeId(treeId));
    mCallerTarget = -1;
    mLastShown = nullptr;
    bool loaded = mDiagram.LoadTree(treeId, false);
    if (mDiagram.PositionsLookCorrupt()) {
        uint8_t message[256];
        uint8_t kill[256];
        uint8_t normal[256];
        CopyCStrToPStr255("This tree appears to have a corrupt positional resource.", message);
        CopyCStrToPStr255("Kill Positions", kill);
        CopyCStrToPStr255("Open Normally", normal);
        if (AskAreYouSure(message, kill, normal) == 1)
            loaded = mDiagram.LoadTree(treeId, true);
    }
    // A tree whose data could not be read, or that is not in its file at all, shows nothing, and saving
    // that picture would replace the tree with an empty one (or make one up): such a tree is not editable.
    mEditable = mDiagram.CanEdit() && loaded && !mDiagram.IsUnreadable();
    mSaved = mEditable ? Snapshot() : std::pair<std::vector<uint8_t>, std::vector<uint8_t>>{};
    mCatalog = TreeCatalog(behavior);
    mCatalog.Build();
    // The choice lists by id, not in the order of gathering (primitives last first).
    mCatalog.Sort();
}

bool EditTreeDialog::OnInitDialog() {
    FriendlyDialog::OnInitDialog();
    cJXPlainDialog* window = GetWindow();
    window->SetResizable(true);
    mMenu = LoadEditorMenu(kMenuTreeEditor);
    mMenuBar = new cJXMenuBar(mMenu, host::EditorDesktopWindow(), window->GetPlainFont());
    window->AddChild(mMenuBar);
    if (gRemembered.left != -1 || gRemembered.top != -1 || gRemembered.right != -1 || gRemembered.bottom != -1) {
        window->SetRect(gRemembered);
    } else {
        int32_t others = 0;
        for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext())
            others += c->GetKind() == kKindEditTree && c != this ? 1 : 0;
        window->MoveTo(window->GetLeft() + others * kCascadeStep, window->GetTop() + others * kCascadeStep);
    }
    mChild = new DiagramWindow(&mDiagram, this);
    mChild->SetRect(JXRect{0, 0, 100, 100});
    window->AddChild(mChild);
    for (const char* name : kTreeTypeNames)
        AddItem(kControlTreeType, name);
    for (const char* name : kScopeNames)
        AddItem(kControlTreeScope, name);
    SelectItem(kControlTreeScope, kScopePrivate);
    FillTreeChoice();
    Layout();
    RebuildStackMenu();
    UpdateControls();
    return true;
}

void EditTreeDialog::Layout() {
    cJXPlainDialog* window = GetWindow();
    if (window == nullptr)
        return;
    const int32_t right = window->GetWidth() - cJXPlainDialog::kBorder - kMargin;
    const int32_t bottom = window->GetHeight() - cJXPlainDialog::kBorder - kMargin;
    if (mMenuBar != nullptr)
        mMenuBar->SetRect(JXRect{cJXPlainDialog::ClientLeft(), cJXPlainDialog::ClientTop(),
                                 window->GetWidth() - cJXPlainDialog::kBorder,
                                 cJXPlainDialog::ClientTop() + cJXMenuBar::kHeight});
    for (const uint32_t id : {kControlNodeText, kControlTreeChoice, kControlDiagramFrame}) {
        cIJXWin* control = GetDlgItem(id);
        if (control == nullptr)
            continue;
        JXRect rect{};
        control->GetRect(&rect);
        rect.right = std::max(rect.left + 1, right);
        if (id == kControlDiagramFrame)
            rect.bottom = std::max(rect.top + 1, bottom);
        control->SetRect(rect);
        if (id == kControlDiagramFrame && mChild != nullptr) {
            mChild->SetRect(JXRect{rect.left + kChildInset, rect.top + kChildInset, rect.right - kChildInset,
                                   rect.bottom - kChildInset});
            mChild->Invalidate();
        }
    }
    window->InvalidateWithAncestors();
}

void EditTreeDialog::OnSize() {
    Layout();
}

std::string EditTreeDialog::TreeName(int16_t treeId) const {
    Behavior* behavior = mDiagram.GetBehavior();
    if (behavior == nullptr)
        return std::string();
    uint8_t name[256] = {};
    behavior->GetTreeName(treeId, name);
    return PascalText(name);
}

void EditTreeDialog::UpdateControls() {
    if (GetWindow() == nullptr)
        return;
    Behavior* behavior = mDiagram.GetBehavior();
    iResFile* file = behavior != nullptr ? behavior->GetFileOfTree(mDiagram.GetTreeId()) : nullptr;
    SetWindowText("Edit Tree: " + ResFileName(file) + "::" + mDiagram.GetName());

    const TreeDiagramBox* first = mDiagram.FirstSelected();
    const std::string text = first != nullptr ? first->nodeText : "Nothing selected.";
    if (first != mLastShown || text != mLastShownText || first == nullptr) {
        SetDlgItemText(kControlNodeText, text);
        mLastShown = first;
        mLastShownText = text;
    }
    SelectItem(kControlTreeType, behavior != nullptr ? mDiagram.GetTreeType() : -1);

    SetEnabled(kControlUndoTree, HasUndo());
    for (const uint32_t id : {kControlTreeType, kControlCreateNode, kControlTreeScope, kControlTreeChoice,
                              kControlAddComment, kControlDeleteComment})
        SetEnabled(id, mEditable);
    // Cut, Copy and Paste, like the menu's items, wait for a selection, or for a node on the clipboard.
    const bool selected = first != nullptr;
    SetEnabled(kControlCutNodes, mEditable && selected);
    SetEnabled(kControlCopyNodes, selected);
    SetEnabled(kControlPasteNodes, mEditable && TreeDiagram::ClipboardHoldsNode());
    UpdateMenu();
    if (mChild != nullptr)
        mChild->InvalidateWithAncestors();
}

void EditTreeDialog::SetEnabled(uint32_t id, bool on) {
    if (cIJXWin* control = GetDlgItem(id)) {
        control->SetFlag(kJXWinEnabled, on);
        control->Invalidate();
    }
}

void EditTreeDialog::FillTreeChoice() {
    const int32_t scope = GetSelectedItem(kControlTreeScope);
    mCatalog.currentScope = static_cast<int16_t>(scope >= 0 ? scope : kScopePrivate);
    ResetItems(kControlTreeChoice);
    const int16_t count = mCatalog.CountInScope();
    for (int16_t i = 0; i < count; ++i)
        AddItem(kControlTreeChoice, mCatalog.GetText(i));
    SelectItem(kControlTreeChoice, 0);
}

void EditTreeDialog::Raise() {
    ShowOnTop();
}

bool EditTreeDialog::IsAllowed(int16_t action) {
    const bool allowed = Allows(action, EditableNow());
    // The parameters open read-only, and their dialog says it on OK.
    if (!allowed && action != kTreeActionToggleMark && action != kTreeActionEditParameters)
        SayNotWritable();
    return allowed;
}

// The file's mode is asked at every edit: a file made read-only while its tree is open takes no more
// edits from then on, and is said once.
bool EditTreeDialog::EditableNow() const {
    return mEditable && mDiagram.CanEdit();
}

bool EditTreeDialog::RefuseEdit() {
    if (EditableNow()) {
        mSaidNotWritable = false;
        return false;
    }
    SayNotWritable();
    return true;
}

void EditTreeDialog::SayNotWritable() {
    // A tree that could not be read is not editable either, but its file may be writable: said on loading.
    if (mSaidNotWritable || mDiagram.CanEdit())
        return;
    mSaidNotWritable = true;
    ShowAlertCStr("File is not writable.");
}

void EditTreeDialog::SaveEdits() {
    if (!mEditable)
        return;
    if (mDiagram.CanEdit()) {
        if (mDiagram.SaveTree())
            mSaved = Snapshot();
        return;
    }
    // Edits made before the file turned read-only cannot reach it: said, rather than lost without a word.
    if (Snapshot() != mSaved)
        ShowAlertCStr(
            ("File is not writable: the changes to the tree \"" + mDiagram.GetName() + "\" are not saved.").c_str());
}

// An edit that cannot be written is kept: the window stays open with it unless the modder lets it go,
// so that the file can be made writable and the window closed (and saved) again.
bool EditTreeDialog::SavedForClosing() {
    if (!mEditable || Snapshot() == mSaved)
        return true;
    std::string why;
    if (mDiagram.CanEdit()) {
        if (mDiagram.SaveTree()) {
            mSaved = Snapshot();
            return true;
        }
        // A new tree whose name was not given is not saved, as asked.
        if (mDiagram.GetTreeId() == -1)
            return true;
        why = "it could not be written";
    } else {
        why = WhyNotWritten(mDiagram.GetBehavior() != nullptr
                                ? mDiagram.GetBehavior()->GetFileOfTree(ScopeBaseId(mDiagram.GetScope()))
                                : nullptr);
    }
    if (KeepUnwrittenEdit("the tree \"" + mDiagram.GetName() + "\"", why, "close it again"))
        return false;
    // Let go of knowingly: not said again as the window goes.
    mSaved = Snapshot();
    return true;
}

bool EditTreeDialog::Allows(int16_t action, bool editable) {
    if (action == kTreeActionToggleMark)
        return false;  // breakpoints belong to the tracer
    if (action >= kTreeActionConnect && action <= 7)
        return editable;
    return true;
}

JXRect EditTreeDialog::RememberedRect() {
    return gRemembered;
}

void EditTreeDialog::ForgetRememberedRect() {
    gRemembered = JXRect{-1, -1, -1, -1};
}

// ---- Undo.

std::pair<std::vector<uint8_t>, std::vector<uint8_t>> EditTreeDialog::Snapshot() const {
    int32_t bhavSize = 0;
    int32_t posiSize = 0;
    mDiagram.GetResourceSizes(&bhavSize, &posiSize);
    std::vector<uint8_t> bhav(static_cast<size_t>(bhavSize));
    std::vector<uint8_t> posi(static_cast<size_t>(posiSize));
    mDiagram.BuildResources(bhav.data(), posi.data());
    return {std::move(bhav), std::move(posi)};
}

void EditTreeDialog::TakeUndoCopy() {
    if (!mEditable)
        return;
    mPendingUndo.reset();
    auto [bhav, posi] = Snapshot();
    mUndoTree = std::move(bhav);
    mUndoPositions = std::move(posi);
}

// A press that only selects must not use up the one undo level: the diagram's state at the press is
// kept aside and replaces the undo level only when something did change since.
void EditTreeDialog::CommitPendingUndo() {
    if (!mPendingUndo)
        return;
    if (*mPendingUndo != Snapshot()) {
        mUndoTree = std::move(mPendingUndo->first);
        mUndoPositions = std::move(mPendingUndo->second);
    }
    mPendingUndo.reset();
}

bool EditTreeDialog::HasUndo() const {
    return mUndoTree.has_value() || (mPendingUndo && *mPendingUndo != Snapshot());
}

void EditTreeDialog::Undo() {
    CommitPendingUndo();
    if (!mEditable || !mUndoTree || !mUndoPositions)
        return;
    // Undo swaps the state before the last change with the state now: a second Undo redoes.
    const std::vector<uint8_t> bhav = std::move(*mUndoTree);
    const std::vector<uint8_t> posi = std::move(*mUndoPositions);
    TakeUndoCopy();
    mCallerTarget = -1;
    mLastShown = nullptr;
    mDiagram.ReadPositions(bhav.data(), static_cast<int32_t>(bhav.size()), posi.data(),
                           static_cast<int32_t>(posi.size()));
    UpdateControls();
}

// ---- Controls.

void EditTreeDialog::CreateNode() {
    if (RefuseEdit())
        return;
    const int32_t chosen = GetSelectedItem(kControlTreeChoice);
    const int16_t opcode = chosen >= 0 && chosen < mCatalog.CountInScope()
                               ? mCatalog.GetId(static_cast<int16_t>(chosen))
                               : static_cast<int16_t>(-1);
    if (!mDiagram.HasRoomFor(1, 0))
        return;
    TakeUndoCopy();
    // Half a new box's size and 10 more from the corner, moved on to a free spot.
    const MacPoint centre{kTreeBoxHeight / 2 + 10, kTreeBoxWidth / 2 + 10};
    int16_t operands[4];
    NewNodeOperands(mDiagram.GetBehavior(), opcode, operands);
    // The new box is the one selected, and in view wherever its free spot lies.
    SelectAndShow(mDiagram.CreateBox(centre, kTreeBoxNode, opcode, operands, true));
    UpdateControls();
}

void EditTreeDialog::AddCommentInView() {
    if (RefuseEdit())
        return;
    TakeUndoCopy();
    const int32_t width = mChild != nullptr ? mChild->ViewWidth() : 0;
    const int32_t height = mChild != nullptr ? mChild->ViewHeight() : 0;
    const TreeComment* comment =
        mDiagram.AddCommentNear(MacPoint{static_cast<int16_t>(height / 2), static_cast<int16_t>(width / 2)});
    if (comment != nullptr)
        ScrollIntoView(comment->Bounds());
    UpdateControls();
}

void EditTreeDialog::ChangeTreeType() {
    if (RefuseEdit())
        return;
    const int32_t type = GetSelectedItem(kControlTreeType);
    if (type < 0)
        return;
    TakeUndoCopy();
    mDiagram.SetTreeType(static_cast<int16_t>(type));
    mDiagram.Tidy(false);
    UpdateControls();
}

void EditTreeDialog::ChangeEditableTree(void (TreeDiagram::*change)()) {
    if (RefuseEdit())
        return;
    TakeUndoCopy();
    (mDiagram.*change)();
    UpdateControls();
}

bool EditTreeDialog::OnCommand(uint32_t id) {
    switch (id) {
        case kControlCreateNode:
            CreateNode();
            return true;
        case kControlCutNodes:
            // The button deletes without the clipboard; Cut in the menu fills it.
            ChangeEditableTree(&TreeDiagram::DeleteSelection);
            return true;
        case kControlCopyNodes:
            mDiagram.Copy();
            UpdateControls();
            return true;
        case kControlPasteNodes:
            return DoTreeCommand(kCmdEditPaste);
        case kControlUndoTree:
            Undo();
            return true;
        case kControlAddComment:
            AddCommentInView();
            return true;
        case kControlDeleteComment:
            ChangeEditableTree(&TreeDiagram::DeleteComment);
            return true;
        default:
            break;
    }
    if (DoTreeCommand(id))
        return true;
    return FriendlyDialog::OnCommand(id);
}

void EditTreeDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (code != kJXNotifyComboChoice && code != kJXNotifyListSelection)
        return;
    if (id == kControlTreeType)
        ChangeTreeType();
    else if (id == kControlTreeScope)
        FillTreeChoice();
}

void EditTreeDialog::OnMenuCommand(uint32_t command) {
    OnCommand(command);
}

int EditTreeDialog::PreTranslateMessage(MSG* msg) {
    const uint32_t command = TranslateEditorAccelerator(kAcceleratorsTreeEditor, msg);
    if (command == 0)
        return 0;
    OnCommand(command);
    return 1;
}

// ---- Closing and broadcasts.

void EditTreeDialog::OnClose() {
    if (!SavedForClosing())
        return;
    if (cJXPlainDialog* window = GetWindow()) {
        window->GetRect(&gRemembered);
    }
    FriendlyDialog::OnClose();
}

void EditTreeDialog::PostNcDestroy() {
    // Every way out saves: the close box, the editor's close command, the editor stopping.
    mClosing = true;
    mChild = nullptr;
    mMenuBar = nullptr;
    SaveEdits();
    mUndoTree.reset();
    mUndoPositions.reset();
    mPendingUndo.reset();
    FriendlyDialog::PostNcDestroy();
}

int16_t EditTreeDialog::DoCommand(int16_t code, int32_t argument) {
    if (mClosing)
        return 0;
    if (code == kCmdTreeIdChanged) {
        FollowIdChange(static_cast<int16_t>(argument & 0xFFFF), static_cast<int16_t>((argument >> 16) & 0xFFFF));
        return 1;
    }
    if (code == kCmdTreeSaved) {
        FollowSavedTree(static_cast<int16_t>(argument));
        return 1;
    }
    return FriendlyDialog::DoCommand(code, argument);
}

void EditTreeDialog::FollowIdChange(int16_t oldId, int16_t newId) {
    Behavior* behavior = mDiagram.GetBehavior();
    if (behavior == nullptr || oldId == newId)
        return;
    // The broadcast does not say whose file changed: a private or semi-global id is taken as this
    // behaviour's only when its file now holds the tree under the new id and no longer under the old.
    iResFile* file = behavior->GetFileOfTree(oldId);
    if (file != behavior->GetFileOfTree(newId) || HoldsTree(behavior, file, oldId) || !HoldsTree(behavior, file, newId))
        return;
    for (StackEntry& entry : mStack) {
        if (entry.treeId == oldId)
            entry.treeId = newId;
    }
    if (mDiagram.GetTreeId() == oldId)
        mDiagram.SetTreeId(newId);
    for (TreeDiagramBox* b = mDiagram.FirstBox(); b != nullptr; b = b->GetNext()) {
        if (b->IsNode() && b->opcode == oldId)
            b->opcode = newId;
    }
    mCatalog.Build();
    mCatalog.Sort();
    FillTreeChoice();
    RebuildStackMenu();
    UpdateControls();
}

void EditTreeDialog::FollowSavedTree(int16_t treeId) {
    // A tree saved elsewhere may be new (the catalogue lists it) or may now end differently (the boxes
    // calling it show whether they can fail).
    mCatalog.Build();
    mCatalog.Sort();
    const int32_t chosen = GetSelectedItem(kControlTreeChoice);
    FillTreeChoice();
    SelectItem(kControlTreeChoice, std::max(0, chosen));
    for (TreeDiagramBox* b = mDiagram.FirstBox(); b != nullptr; b = b->GetNext()) {
        if (b->IsNode() && b->opcode == treeId && treeId != -1) {
            b->RefreshTrueOnly();
            b->RefreshNodeText();
        }
    }
    UpdateControls();
}

// ---- cTreeViewer.

void EditTreeDialog::WillChange(TreeDiagram*) {
    if (!mEditable)
        return;
    CommitPendingUndo();
    mPendingUndo = Snapshot();
}

void EditTreeDialog::OpenCalledTree(Behavior* behavior, int16_t treeId) {
    OpenTreeEditor(nullptr, behavior, treeId, 0);
}

void EditTreeDialog::DiagramChanged(TreeDiagram*) {
    UpdateControls();
}

void EditTreeDialog::RedrawNow() {
    if (mChild != nullptr)
        mChild->InvalidateWithAncestors();
}

bool EditTreeDialog::AutoScroll(int32_t x, int32_t y, int32_t* dh, int32_t* dv) {
    if (mChild == nullptr)
        return false;
    // The view moves towards the point (-10 left of the window), and the offsets are what the view
    // moved by.
    const int32_t h = x < 0 ? -10 : x > mChild->ViewWidth() ? 10 : 0;
    const int32_t v = y < 0 ? -10 : y > mChild->ViewHeight() ? 10 : 0;
    const MacPoint scrolled = mDiagram.ScrollBy(static_cast<int16_t>(v), static_cast<int16_t>(h));
    *dh = scrolled.h;
    *dv = scrolled.v;
    if (scrolled.h == 0 && scrolled.v == 0)
        return false;
    mChild->FollowDiagram();
    RedrawNow();
    return true;
}

bool EditTreeDialog::EditNodeParameters(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault,
                                        bool editable) {
    return EditNodeOperands(behavior, opcode, operands, wasDefault, editable);
}
