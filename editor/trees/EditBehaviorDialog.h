// The behaviour-file window: the trees of one object's behaviour, one scope at a time (primitives,
// global, private, semi-global, tree tables). From here trees open in the tree editor and are made,
// renamed, renumbered with their callers, deleted (their callers marked invalid), given a typical context
// and listed as text. Modeless; the object browser opens it. It owns a tree diagram only for the one box
// that stands for the selected entry, through which Edit and Edit Params act as a node would.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/base/FriendlyDialog.h"
#include "editor/diagrams/TreeDiagram.h"
#include "editor/diagrams/TreeViewer.h"
#include "editor/dialogs/TreeCatalog.h"

class LayerBehavior;
class iResFile;

class EditBehaviorDialog : public FriendlyDialog, public cTreeViewer {
public:
    // The scopes' names in the scope list, in scope order.
    static constexpr int16_t kScopeCount = 5;
    // The longest names the prompts take.
    static constexpr int16_t kMaxTreeNameChars = 63;
    static constexpr int16_t kMaxTreeIdChars = 15;

    // A new window on `behavior`; null when its window could not be made.
    static EditBehaviorDialog* Open(LayerBehavior* behavior);

    // ---- cTreeViewer: the window draws no diagram, so most of it does nothing.
    void WillChange(TreeDiagram*) override {}
    void TakeOldViewRect(int16_t, int16_t, int16_t, int16_t) override {}
    void EmptyHook() override {}
    void OpenCalledTree(Behavior* behavior, int16_t treeId) override;
    void DiagramChanged(TreeDiagram*) override {}
    void EndDrawing() override {}
    void BeginDrawing() override {}
    void RedrawNow() override {}
    bool AutoScroll(int32_t, int32_t, int32_t*, int32_t*) override { return false; }
    bool EditNodeParameters(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault,
                            bool editable) override;
    void BreakpointToggled() override {}

    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnListSelection(uint32_t id) override;
    void OnListDoubleClick(uint32_t id) override;
    int16_t DoCommand(int16_t code, int32_t argument) override;

    // The buttons' acts; each true when it did what it was asked.
    bool NewTree();
    bool RenameTree();
    bool ChangeTreeId();
    bool DeleteTree();
    bool EditContext();
    bool SaveAsText();
    void EditSelected();
    void EditSelectedParameters();

    // ---- State the tests look at.
    LayerBehavior* GetBehavior() const { return mBehavior; }
    const TreeCatalog& GetCatalog() const { return *mCatalog; }
    int16_t GetSelectedIndex() const { return mSelected; }
    // The id of the selected entry; -1 when none.
    int16_t GetSelectedId() const;
    // Chooses the scope (as the scope list does) and the entry at `index` of its list.
    void ChooseScope(int16_t scope);
    void ChooseTree(int16_t index);

private:
    explicit EditBehaviorDialog(LayerBehavior* behavior);

    // Rebuilds and sorts the catalogue and refills the list.
    void Rebuild();
    void ResortKeepingSelection();
    void FillTreeList();
    void PointSelector();
    void RefreshIdField();
    // "Print All Trees": every tree of the current scope (none of the tree-table scope) in one document.
    void PrintAllTrees();
    // The scope's file (the private file for tree tables); null when the behaviour has none.
    iResFile* FileOfScope(int16_t scope) const;

    LayerBehavior* mBehavior;
    std::unique_ptr<TreeDiagram> mDiagram;
    TreeDiagramBox* mSelector = nullptr;
    int16_t mSelected = 0;
    std::unique_ptr<TreeCatalog> mCatalog;
};
