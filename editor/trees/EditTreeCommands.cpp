// The tree editor's menu commands: editing the selection, choosing boxes, moving and scrolling, and the
// navigation stack of trees entered through calls.
#include <algorithm>
#include <cstdio>

#include "editor/diagrams/DiagramWindow.h"
#include "editor/printing/PrintTree.h"
#include "editor/resources/CommandIds.h"
#include "editor/trees/EditTreeDialog.h"
#include "framework/gfx/controls/cJXMenuBar.h"
#include "host/Gdi.h"
#include "sim/tree/TreeScope.h"

namespace {

constexpr int16_t kStep = 5;         // a Move command's step
constexpr int16_t kPageMargin = 10;  // a page is the window's size less this
constexpr int16_t kShowMargin = 3;   // a box scrolled into view keeps this much room around it
constexpr int kStackPopup = 2;       // the menu bar's pop-up whose first item is Push
constexpr int kStackFixedItems = 3;  // Push, Pop and a separator come before the entries

// Takes null, so callers can pass FirstSelected() unchecked. A node whose opcode lies below
// kFirstGlobalTreeId does not count as a call.
bool CallsTree(const TreeDiagramBox* box) {
    return box != nullptr && box->IsNode() && box->opcode >= kFirstGlobalTreeId;
}

// The boxes are linked forwards only, so this walks from the front. The first box, or one not in
// the list, gives null; a null argument would match the end of the chain and give the last box.
TreeDiagramBox* BoxBefore(const TreeDiagram& diagram, const TreeDiagramBox* box) {
    for (TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext()) {
        if (b->GetNext() == box)
            return b;
    }
    return nullptr;
}

// FALSE makes the lookup go by command id instead of position, which also finds items inside the
// pop-ups.
void SetItemState(HMENU menu, uint32_t command, UINT state) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    info.fState = state;
    SetMenuItemInfoA(menu, command, FALSE, &info);
}

}  // namespace

// Null leaves the selection as it was; the selection commands rely on this when there is no
// successor or caller to go to. The controls are left for the caller to update.
void EditTreeDialog::SelectAndShow(TreeDiagramBox* box) {
    if (box == nullptr)
        return;
    mDiagram.SelectOnly(box);
    ScrollIntoView(box);
}

// Unlike SelectAndShow, this clears the selection even when no box has that index, and it updates
// the controls itself.
void EditTreeDialog::SelectNode(int16_t index) {
    mDiagram.SetAllSelected(false);
    if (TreeDiagramBox* box = mDiagram.GetNodeBox(index)) {
        box->selected = 1;
        ScrollIntoView(box);
    }
    UpdateControls();
}

void EditTreeDialog::ScrollIntoView(const TreeDiagramBox* box) {
    if (box != nullptr)
        ScrollIntoView(box->frame);
}

void EditTreeDialog::ScrollIntoView(const MacRect& frame) {
    // There is no diagram window before OnInitDialog makes it or after PostNcDestroy lets go of
    // it.
    if (mChild != nullptr)
        mChild->ScrollToShow(frame.left - kShowMargin, frame.top - kShowMargin, frame.right + kShowMargin,
                             frame.bottom + kShowMargin);
}

void EditTreeDialog::MoveBy(int16_t dh, int16_t dv, bool page) {
    // The selected boxes keep their place on the screen while everything else shifts; without a
    // selection the view simply scrolls.
    // At the centre limit the selection stops, and the view scrolls only as far as it moved.
    MacPoint moved{dv, dh};
    if (mDiagram.FirstSelected() != nullptr) {
        // With a selection the page flag has no effect: the boxes move by the full step as far as
        // MoveSelected allows.
        moved = mDiagram.MoveSelected(dh, dv);
    } else if (page && mChild != nullptr) {
        // Paging the view alone stays within the diagram's extent, as the scroll bars and the wheel do.
        moved.h = static_cast<int16_t>(mChild->ScrollWithinExtent(true, dh));
        moved.v = static_cast<int16_t>(mChild->ScrollWithinExtent(false, dv));
    }
    // Vertical comes first here, as in MacPoint, while MoveBy itself takes horizontal first.
    mDiagram.ScrollBy(moved.v, moved.h);
    UpdateControls();
}

// Returns true for a command that belongs here even when it did nothing, and false only for an
// unknown id, which OnCommand then hands to the base dialog. Cases that break share the
// UpdateControls call at the end; those that return either changed nothing in this window or have
// it updated by the method they call.
bool EditTreeDialog::DoTreeCommand(uint32_t id) {
    TreeDiagramBox* first = mDiagram.FirstSelected();
    const int16_t pageWidth = static_cast<int16_t>(mChild != nullptr ? mChild->ViewWidth() - kPageMargin : 0);
    const int16_t pageHeight = static_cast<int16_t>(mChild != nullptr ? mChild->ViewHeight() - kPageMargin : 0);
    // RebuildStackMenu gives entry i the id kCmdTreeStackBase + i, so the offset is the stack
    // index. Choosing the current entry does not reopen it.
    if (id >= kCmdTreeStackBase && id < kCmdTreeStackBase + mStack.size()) {
        const int32_t index = static_cast<int32_t>(id - kCmdTreeStackBase);
        if (index != mCurrent)
            EnterEntry(index);
        return true;
    }
    switch (id) {
        case kCmdEditCut:
        case kCmdEditPaste:
        case kCmdTreeDelete:
            // The refusal comes before the undo copy, so a refused edit leaves the undo level
            // alone; the copy in turn must precede the change, or Undo would have nothing to go
            // back to.
            if (RefuseEdit())
                return true;
            TakeUndoCopy();
            if (id == kCmdEditCut)
                mDiagram.Cut();
            else if (id == kCmdEditPaste)
                mDiagram.Paste();
            else
                mDiagram.DeleteSelection();
            break;
        case kCmdEditCopy:
            mDiagram.Copy();
            break;
        case kCmdTreeNodeParameters:
            if (first == nullptr || !IsAllowed(kTreeActionEditParameters))
                return true;
            TakeUndoCopy();
            first->EditNode();
            break;
        case kCmdTreeCalledTree:
            // This goes through OpenTreeEditor and leaves the navigation stack alone, whereas Push
            // enters the called tree in this window.
            if (CallsTree(first))
                OpenCalledTree(mDiagram.GetBehavior(), first->opcode);
            return true;
        case kCmdTreeComment:
            if (first == nullptr)
                return true;
            mDiagram.EditNodeComment(first);
            break;
        case kCmdTreeAutoSize:
            if (first == nullptr)
                return true;
            // Text is measured in the editor's font: a drawing context is held while the box sizes.
            if (HDC dc = CreateCompatibleDC(nullptr)) {
                BeginDraw(dc, mChild != nullptr ? mChild->GetWidth() : 1, mChild != nullptr ? mChild->GetHeight() : 1);
                first->AutoSize();
                EndDraw();
                DeleteDC(dc);
            }
            break;
        case kCmdPrintTree:
            (void)PrintTreeFromDialog(&mDiagram);
            return true;
        case kCmdTreeSelectAll:
            mDiagram.SetAllSelected(true);
            break;
        case kCmdTreeSelectNone:
            mDiagram.SetAllSelected(false);
            break;
        case kCmdTreeSelectFirst:
            SelectAndShow(mDiagram.FirstBox());
            break;
        case kCmdTreeSelectNext:
            if (first != nullptr)
                SelectAndShow(first->GetNext() != nullptr ? first->GetNext() : mDiagram.FirstBox());
            break;
        case kCmdTreeSelectPrevious:
            // Going back from the first box wraps to the last, which also spares BoxBefore the one
            // listed box it has no answer for.
            if (first != nullptr)
                SelectAndShow(first == mDiagram.FirstBox() ? mDiagram.LastBox() : BoxBefore(mDiagram, first));
            break;
        case kCmdTreeSelectTrue:
            if (first != nullptr)
                SelectAndShow(first->trueSuccessor);
            break;
        case kCmdTreeSelectFalse:
            if (first != nullptr)
                SelectAndShow(first->falseSuccessor);
            break;
        case kCmdTreeFirstCaller:
            if (first == nullptr)
                return true;
            // The target is remembered apart from the selection, because showing a caller moves
            // the selection onto that caller. Keeping a serial instead of a pointer means that no
            // pointer to a deleted box is held.
            mCallerTarget = first->serial;
            mCallerCount = 0;
            SelectAndShow(mDiagram.FindCaller(first, 0));
            break;
        case kCmdTreeNextCaller: {
            const TreeDiagramBox* target = mDiagram.FindBySerial(mCallerTarget);
            if (target == nullptr)
                return true;
            ++mCallerCount;
            TreeDiagramBox* caller = mDiagram.FindCaller(target, mCallerCount);
            // Past the last caller the search starts over. With two callers, the first command
            // shows number 0, the next shows 1, and the one after looks for 2, finds none and
            // returns to 0.
            if (caller == nullptr) {
                mCallerCount = 0;
                caller = mDiagram.FindCaller(target, 0);
            }
            SelectAndShow(caller);
            break;
        }
        case kCmdTreeSelectAbove:
        case kCmdTreeSelectBelow:
            if (first == nullptr)
                return true;
            {
                const MacRect edge = first->frame;
                for (TreeDiagramBox* b = mDiagram.FirstBox(); b != nullptr; b = b->GetNext()) {
                    // Above compares bottom edges and Below compares top edges, so overlapping
                    // boxes can count. Against a box from 100 to 140, one from 60 to 130 is above,
                    // one from 110 to 130 is both, and one from 90 to 150 is neither.
                    const bool chosen =
                        id == kCmdTreeSelectAbove ? b->frame.bottom < edge.bottom : b->frame.top > edge.top;
                    b->selected = b != first && chosen ? 1 : 0;
                }
            }
            break;
        case kCmdTreeSelectChildren:
            if (first != nullptr)
                mDiagram.SelectChildren(first);
            break;
        case kCmdTreePush:
            Push();
            return true;
        case kCmdTreePop:
            Pop();
            return true;
        case kCmdTreeMoveLeft:
            MoveBy(-kStep, 0);
            return true;
        case kCmdTreeMoveRight:
            MoveBy(kStep, 0);
            return true;
        case kCmdTreeMoveUp:
            MoveBy(0, -kStep);
            return true;
        case kCmdTreeMoveDown:
            MoveBy(0, kStep);
            return true;
        case kCmdTreePageLeft:
            MoveBy(static_cast<int16_t>(-pageWidth), 0, true);
            return true;
        case kCmdTreePageRight:
            MoveBy(pageWidth, 0, true);
            return true;
        case kCmdTreePageUp:
            MoveBy(0, static_cast<int16_t>(-pageHeight), true);
            return true;
        case kCmdTreePageDown:
            MoveBy(0, pageHeight, true);
            return true;
        default:
            return false;
    }
    UpdateControls();
    return true;
}

// ---- The navigation stack.

void EditTreeDialog::EnterEntry(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(mStack.size()))
        return;
    // Must run before OpenTree, which clears the diagram and with it any edits not yet written.
    SaveEdits();
    OpenTree(mStack[static_cast<size_t>(index)].treeId, mDiagram.GetBehavior());
    // Replaces the undo level with the tree just opened; otherwise Undo would read the previous
    // tree's boxes into this one.
    TakeUndoCopy();
    // The constructor gives the bottom entry -1, meaning no box to select. Push starts a new entry
    // at 0 and later records the calling box, so coming back selects that call again.
    const int16_t node = mStack[static_cast<size_t>(index)].node;
    if (node >= 0) {
        if (TreeDiagramBox* box = mDiagram.GetNodeBox(node)) {
            mDiagram.SelectOnly(box);
            ScrollIntoView(box);
        }
    }
    // Set before the menu is rebuilt, since the check mark is placed by it.
    mCurrent = index;
    RebuildStackMenu();
    FillTreeChoice();
    UpdateControls();
}

void EditTreeDialog::Push() {
    TreeDiagramBox* first = mDiagram.FirstSelected();
    if (!CallsTree(first))
        return;
    // Entering a call from an earlier entry drops the entries after it. With four entries and
    // mCurrent 1, two remain and the new one becomes index 2.
    mStack.resize(static_cast<size_t>(mCurrent) + 1);
    mStack.back().node = mDiagram.IndexOfNodeBox(first);
    // The opcode is copied while the box still exists; EnterEntry may clear the diagram that holds
    // it.
    mStack.push_back(StackEntry{first->opcode, 0});
    EnterEntry(static_cast<int32_t>(mStack.size()) - 1);
}

void EditTreeDialog::Pop() {
    // The bottom entry stays, so the stack is never empty and Push can rely on back().
    if (mStack.size() <= 1)
        return;
    // The top entry goes even when an earlier one is on show; in that case the displayed tree
    // stays and only the menu changes. Otherwise mCurrent points past the end until EnterEntry
    // sets it.
    const bool wasLast = mCurrent == static_cast<int32_t>(mStack.size()) - 1;
    mStack.pop_back();
    if (wasLast)
        EnterEntry(static_cast<int32_t>(mStack.size()) - 1);
    RebuildStackMenu();
    UpdateControls();
}

void EditTreeDialog::RebuildStackMenu() {
    HMENU popup = mMenu != nullptr ? GetSubMenu(mMenu, kStackPopup) : nullptr;
    if (popup == nullptr)
        return;
    // Each removal moves the later items up, so the same position is removed until only the fixed
    // items are left.
    while (GetMenuItemCount(popup) > kStackFixedItems)
        RemoveMenu(popup, kStackFixedItems, MF_BYPOSITION);
    for (size_t i = 0; i < mStack.size(); ++i) {
        char text[300];
        std::snprintf(text, sizeof text, "&%d %s", static_cast<int>(i), TreeName(mStack[i].treeId).c_str());
        const UINT checked = static_cast<int32_t>(i) == mCurrent ? MF_CHECKED : 0;
        AppendMenuA(popup, MF_STRING | checked, kCmdTreeStackBase + i, text);
    }
    if (mMenuBar != nullptr)
        mMenuBar->Redraw();
}

void EditTreeDialog::UpdateMenu() {
    if (mMenu == nullptr)
        return;
    const TreeDiagramBox* first = mDiagram.FirstSelected();
    const bool selected = first != nullptr;
    const bool anyNode = mDiagram.CountBoxes() > 0;
    const bool clipboardHoldsNode = TreeDiagram::ClipboardHoldsNode();
    // The conditions largely mirror the early returns in DoTreeCommand. Whether the tree may be
    // edited is not considered here; Cut, Paste and Delete ask that when they run. Moving and
    // paging need only some box, as they scroll the view when nothing is selected. Where a row
    // reads a member of first, selected is tested before it because first may be null.
    const struct {
        uint32_t command;
        bool enabled;
    } items[] = {
        {kCmdEditCut, selected},
        {kCmdEditCopy, selected},
        {kCmdTreeDelete, selected},
        {kCmdTreeNodeParameters, selected},
        {kCmdTreeComment, selected},
        {kCmdTreeSelectNext, selected},
        {kCmdTreeSelectPrevious, selected},
        {kCmdTreeSelectChildren, selected},
        {kCmdTreeMoveLeft, selected || anyNode},
        {kCmdTreeMoveRight, selected || anyNode},
        {kCmdTreeMoveUp, selected || anyNode},
        {kCmdTreeMoveDown, selected || anyNode},
        {kCmdTreePageLeft, selected || anyNode},
        {kCmdTreePageRight, selected || anyNode},
        {kCmdTreePageUp, selected || anyNode},
        {kCmdTreePageDown, selected || anyNode},
        {kCmdEditPaste, clipboardHoldsNode},
        {kCmdTreeCalledTree, CallsTree(first)},
        {kCmdTreePush, CallsTree(first)},
        {kCmdTreeSelectTrue, selected && first->trueSuccessor != nullptr},
        {kCmdTreeSelectFalse, selected && first->falseSuccessor != nullptr},
        {kCmdTreePop, mStack.size() > 1},
        {kCmdTreeFirstCaller, selected && mDiagram.FindCaller(first, 0) != nullptr},
        {kCmdTreeNextCaller, mDiagram.FindBySerial(mCallerTarget) != nullptr},
    };
    for (const auto& item : items)
        SetItemState(mMenu, item.command, item.enabled ? MFS_ENABLED : MFS_GRAYED);
}
