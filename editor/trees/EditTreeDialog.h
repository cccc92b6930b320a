// The tree editor: a modeless window in which one behaviour tree is edited as a diagram. It hosts the
// diagram in a child window, creates nodes from the behaviour's catalogue, keeps one level of undo (a
// second Undo redoes), walks into called trees and back along a navigation stack, and saves the tree
// when it changes hands or the window closes. A tree whose file cannot be written, or whose data
// could not be read, opens read-only: it can be looked at and rearranged, but not changed or saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/base/FriendlyDialog.h"
#include "editor/diagrams/TreeDiagram.h"
#include "editor/dialogs/TreeCatalog.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "host/Menus.h"

class Behavior;
class DiagramWindow;
class cJXMenuBar;

class EditTreeDialog : public FriendlyDialog, public cTreeViewer {
public:
    struct StackEntry {
        int16_t treeId;
        int16_t node;  // the node pushed from, -1 when none
    };

    // A new editor on the tree, its window made; null when the window could not be made.
    static EditTreeDialog* Open(Behavior* behavior, int16_t treeId);
    // The open editor showing this tree of this behaviour (a global tree whatever behaviour asks), or null.
    static EditTreeDialog* Find(Behavior* behavior, int16_t treeId);

    // Shows another tree (nothing when it is already shown).
    void OpenTree(int16_t treeId, Behavior* behavior);
    // Makes the node box of this index the only selection and scrolls it into view.
    void SelectNode(int16_t index);
    // Title, fields, enabled controls and menu items, and a redraw.
    void UpdateControls();
    // Restores the window to its place and raises it.
    void Raise();

    // What the editor lets the user do (action codes of cTreeViewer), for a tree it may change or not.
    static bool Allows(int16_t action, bool editable);
    // The rectangle the next editor opens in: the last one closed, (-1, -1, -1, -1) before any.
    static JXRect RememberedRect();
    static void ForgetRememberedRect();

    TreeDiagram& GetDiagram() { return mDiagram; }
    DiagramWindow* GetDiagramWindow() const { return mChild; }
    Behavior* GetBehavior() const { return mDiagram.GetBehavior(); }
    int16_t GetTreeId() const { return mDiagram.GetTreeId(); }
    bool IsEditable() const { return mEditable; }
    bool HasUndo() const;
    const std::vector<StackEntry>& GetStack() const { return mStack; }
    int32_t GetCurrentEntry() const { return mCurrent; }
    HMENU GetMenu() const { return mMenu; }
    TreeCatalog& GetCatalog() { return mCatalog; }

    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    void OnSize() override;
    int PreTranslateMessage(MSG* msg) override;
    void OnClose() override;
    int16_t DoCommand(int16_t code, int32_t argument) override;
    // The menu bar chose a command.
    void OnMenuCommand(uint32_t command) override;

    // cTreeViewer.
    void WillChange(TreeDiagram* diagram) override;
    void TakeOldViewRect(int16_t, int16_t, int16_t, int16_t) override {}
    void EmptyHook() override {}
    void OpenCalledTree(Behavior* behavior, int16_t treeId) override;
    void DiagramChanged(TreeDiagram* diagram) override;
    void EndDrawing() override {}
    void BeginDrawing() override {}
    void RedrawNow() override;
    bool AutoScroll(int32_t x, int32_t y, int32_t* dh, int32_t* dv) override;
    bool EditNodeParameters(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault,
                            bool editable) override;
    void BreakpointToggled() override {}
    bool IsAllowed(int16_t action) override;

protected:
    void PostNcDestroy() override;

private:
    EditTreeDialog(Behavior* behavior, int16_t treeId);
    ~EditTreeDialog() override;

    // Menu commands and the stack (EditTreeCommands.cpp).
    bool DoTreeCommand(uint32_t id);
    void SelectAndShow(TreeDiagramBox* box);
    // `page`: a page key's move, which scrolls the view alone no further than the diagram's extent.
    void MoveBy(int16_t dh, int16_t dv, bool page = false);
    void ScrollIntoView(const TreeDiagramBox* box);
    void ScrollIntoView(const MacRect& frame);
    void EnterEntry(int32_t index);
    void Push();
    void Pop();
    void RebuildStackMenu();
    void UpdateMenu();

    void TakeUndoCopy();
    // An edit of a tree whose file cannot be written is refused: the user hears why, once a window.
    void SayNotWritable();
    // True when the tree may not be edited, which is then said as above.
    bool RefuseEdit();
    bool EditableNow() const;
    // Saves the tree when its file can be written; edits the file can no longer take are said.
    void SaveEdits();
    // Saves before the window closes; false when the edits cannot be written and the modder keeps the
    // window open with them.
    bool SavedForClosing();
    void CommitPendingUndo();
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> Snapshot() const;
    void Undo();
    void FillTreeChoice();
    void CreateNode();
    // A new comment box at a free place near the middle of the view, selected and in view.
    void AddCommentInView();
    // A change of an editable tree (nothing on a read-only one): an undo copy, the change, a refresh.
    void ChangeEditableTree(void (TreeDiagram::*change)());
    void ChangeTreeType();
    void Layout();
    void FollowIdChange(int16_t oldId, int16_t newId);
    void FollowSavedTree(int16_t treeId);
    void SetEnabled(uint32_t id, bool on);
    std::string TreeName(int16_t treeId) const;

    TreeDiagram mDiagram;
    const TreeDiagramBox* mLastShown = nullptr;
    std::string mLastShownText;
    std::vector<StackEntry> mStack;
    int32_t mCurrent = 0;
    int16_t mCallerTarget = -1;  // the serial of the box whose callers Next Caller walks
    int16_t mCallerCount = 0;
    std::optional<std::vector<uint8_t>> mUndoTree;
    std::optional<std::vector<uint8_t>> mUndoPositions;
    // The diagram as a press found it; it becomes the undo level only once the diagram differs from it.
    std::optional<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> mPendingUndo;
    bool mEditable = false;
    bool mSaidNotWritable = false;
    // The tree as its file holds it, to tell whether there are edits to save.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> mSaved;
    DiagramWindow* mChild = nullptr;
    TreeCatalog mCatalog;
    HMENU mMenu = nullptr;
    cJXMenuBar* mMenuBar = nullptr;
    bool mClosing = false;
};
