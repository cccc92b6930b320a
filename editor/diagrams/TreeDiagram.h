// The editable picture of one behaviour tree: a box per node, end boxes for its returns, arrows for its
// links and free comment boxes. The tree editor, the tracer and the behaviour-file window each hold one
// and hear from it through cTreeViewer. Loading and saving with the tree's positions, the mouse
// protocol and the clipboard are in their own files beside this one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/diagrams/TreeComment.h"
#include "editor/diagrams/TreeDiagramBox.h"
#include "editor/diagrams/TreeViewer.h"
#include "resfile/toolbox/QuickDraw.h"

class Behavior;
class PrintTransform;
struct MacHandle;
struct TreePositions;

// Tree types.
enum TreeType : int16_t {
    kTreeTypeGeneric = 0,
    kTreeTypePortal = 1,
    kTreeTypeCheck = 2,
    kTreeTypeContainer = 3,
    kTreeTypeSwitchDiagram = 4,
};

// Drag modes of the mouse protocol.
enum TreeDragMode : int16_t {
    kTreeDragNone = 0,
    kTreeDragResize = 1,
    kTreeDragConnect = 2,
    kTreeDragColumn = 3,
    kTreeDragMove = 4,
    kTreeDragPan = 5,
    kTreeDragCommentMove = 6,
    kTreeDragCommentResize = 7,
    kTreeDragCommentClose = 8,
    kTreeDragBand = 9,
    kTreeDragRedirect = 10,
    kTreeDragSwap = 11,
};

// Default layout: ten boxes a row.
constexpr int16_t kTreeLayoutPerRow = 10;
constexpr int16_t kTreeLayoutRowStep = 120;
constexpr int16_t kTreeLayoutColumnStep = 230;
constexpr int16_t kTreeLayoutMargin = 50;
// Where the default layout's leftmost and topmost frames begin: inside the view, clear of the entry's
// green border.
constexpr int16_t kTreeLayoutEdge = 10;

class TreeDiagram {
public:
    TreeDiagram(Behavior* behavior, cTreeViewer* viewer, int16_t scope);
    // An empty diagram (the clipboard, temporary copies) or one given its behaviour later by Init.
    TreeDiagram();
    ~TreeDiagram();

    TreeDiagram(const TreeDiagram&) = delete;
    TreeDiagram& operator=(const TreeDiagram&) = delete;

    void Init(Behavior* behavior, cTreeViewer* viewer, int16_t scope);

    // ---- Counting and finding.
    int16_t CountBoxes(int16_t* endCount = nullptr) const;
    TreeDiagramBox* GetNodeBox(int16_t n) const;
    TreeDiagramBox* GetEndBox(int16_t n) const;
    int16_t IndexOfNodeBox(const TreeDiagramBox* box) const;
    TreeDiagramBox* FindBySerial(int16_t serial) const;
    TreeDiagramBox* FirstSelected() const;
    TreeDiagramBox* LastBox() const;
    TreeDiagramBox* FirstBox() const { return first_; }
    TreeDiagramBox* BoxAtPoint(MacPoint point) const;
    // The box holding the n-th (from 0) reference to `box`: true successors then false ones, box by box.
    TreeDiagramBox* FindCaller(const TreeDiagramBox* box, int16_t n) const;
    // Some box's comment column's left strip holds the point (that box, or null).
    TreeDiagramBox* PointInCommentColumn(MacPoint point) const;
    std::string GetName() const { return name_; }
    void OpenInViewer();
    bool CanEdit() const;

    // ---- Creating and removing boxes.
    TreeDiagramBox* CreateBox(MacPoint centre, int16_t kind, int16_t opcode, const int16_t operands[4],
                              bool findFreeSpot);
    TreeDiagramBox* CloneBox(MacPoint centre, const TreeDiagramBox* box);
    void DeleteBox(TreeDiagramBox* box);
    void Clear();
    // Whether the tree can take that many more node and end boxes and still be saved (its links are
    // stored as bytes); when not, an alert says the limit. editor/diagrams/TreeSizeLimit.cpp
    bool HasRoomFor(int16_t nodes, int16_t ends) const;
    // Whether the tree as it stands fits; when not, an alert says it is not saved.
    bool FitsForSaving() const;

    // ---- Changing boxes.
    // Both move no box's centre past kTreeCentreLimit (a box already beyond it may come back) and
    // answer the move made, (dv, dh): the selected boxes by (dh, dv); every box the other way.
    MacPoint MoveSelected(int16_t dh, int16_t dv);
    MacPoint ScrollBy(int16_t dv, int16_t dh);
    // The rectangle the boxes' centres span (empty without boxes).
    MacRect CentreSpan(bool selectedOnly) const;
    void Tidy(bool resizeEnds);
    void ResetEndBoxSizes();
    // Returns whether the bounds changed.
    bool GetBounds(MacRect* out);
    // Exchanges the box's place in the list with the node box at `index`.
    void SwapNodeOrder(TreeDiagramBox* box, int16_t index);

    // ---- Drawing into the current port.
    void Draw(const MacRect* update);
    // Onto the current port (a printer's page): the entry marker, the boxes meeting the transform's
    // rectangle and every comment box, as a line drawing (editor/printing/TreeDiagramPrint.cpp).
    void Print(const PrintTransform& transform) const;

    // ---- Mouse (window pixels; flags: kJXMod* of the event).
    void MouseDown(int32_t x, int32_t y, uint32_t flags);
    void DoubleClick(int32_t x, int32_t y, uint32_t flags);
    void MouseMove(int32_t x, int32_t y, uint32_t flags);
    void MouseUp(int32_t x, int32_t y, uint32_t flags);
    void RightMouseDown(int32_t x, int32_t y, uint32_t flags);
    void RightMouseMove(int32_t x, int32_t y, uint32_t flags);
    void RightMouseUp(int32_t x, int32_t y, uint32_t flags);

    // ---- Node operations and selection.
    void SetAllSelected(bool on);
    void SelectChildren(TreeDiagramBox* box);
    void SelectOnly(TreeDiagramBox* box);
    bool EditNodeComment(TreeDiagramBox* box);
    // A popup of the other node indexes at `point` (screen); true when one was chosen.
    bool ChooseCase(TreeDiagramBox* box, MacPoint point);
    // The node index the popup's item (from 1) names, for a box at index `own`.
    static int16_t CaseForMenuItem(int16_t item, int16_t own);
    // Where the window's (0, 0) lies on the screen, for the popups a double click opens.
    void SetScreenOrigin(int32_t x, int32_t y) {
        screenOriginX_ = x;
        screenOriginY_ = y;
    }

    // ---- Clipboard.
    void Copy();
    void Cut();
    void Paste();
    void DeleteSelection();
    void CopySelectionInto(TreeDiagram* target) const;
    void RemoveBoxesOf(const TreeDiagram* other);
    static TreeDiagram* GetClipboard();
    // Whether the clipboard holds a node box (end boxes alone paste nothing useful).
    static bool ClipboardHoldsNode();

    // ---- Comment boxes.
    void AddComment();
    // A new comment box, selected, centred on `centre` (window pixels), or below it where it meets no
    // box nor comment box.
    TreeComment* AddCommentNear(MacPoint centre);
    void DeleteComment();
    TreeCommentList& Comments() { return comments_; }

    // ---- Loading and saving with the tree's positions.
    bool LoadTree(int16_t treeId, bool ignorePositions);
    // The file's resources of the tree; the handles stay the file's. False when the tree is not there.
    bool LoadTreeResources(int16_t treeId, std::string* name, int16_t* scope, MacHandle** bhav, MacHandle** posi);
    // Builds the boxes from a tree (either header form) and its positions (null: the default layout).
    bool ReadPositions(const uint8_t* bhav, int32_t bhavSize, const uint8_t* posi, int32_t posiSize);
    bool PositionsLookCorrupt() const;
    void GetResourceSizes(int32_t* bhavSize, int32_t* posiSize) const;
    void BuildResources(uint8_t* bhav, uint8_t* posi) const;
    bool SaveTree();

    // ---- State the owner and the tests look at.
    Behavior* GetBehavior() const { return behavior_; }
    cTreeViewer* GetViewer() const { return viewer_; }
    int16_t GetTreeId() const { return treeId_; }
    // The tree was given another id in its file (the diagram follows it).
    void SetTreeId(int16_t id) { treeId_ = id; }
    int16_t GetScope() const { return scope_; }
    int16_t GetTreeType() const { return treeType_; }
    void SetTreeType(int16_t type) { treeType_ = type; }
    bool IsSwitchTree() const { return treeType_ == kTreeTypeSwitchDiagram; }
    TreeDiagramBox* GetFocusBox() const { return focusBox_; }
    void SetFocusBox(TreeDiagramBox* box) { focusBox_ = box; }
    int16_t GetDragMode() const { return dragMode_; }
    const MacRect& GetBand() const { return band_; }
    // The tree's data could not be read (its nodes overrun it): nothing is shown and nothing saved.
    bool IsUnreadable() const { return unreadable_; }
    int32_t lastClickTime = -1;
    MacPoint lastClickPoint{0, 0};
    int32_t viewValues[2] = {0, 0};

private:
    friend class TreeDiagramBox;

    void Append(TreeDiagramBox* box);
    void Unlink(TreeDiagramBox* box);
    TreeDiagramBox* NewBox();
    void ClearLinksTo(const TreeDiagramBox* box);
    bool Allowed(int16_t action) const;
    void Changed();
    void Redraw();
    // Moves a layout that begins far from the view's origin back to its edge.
    void BringLayoutToEdge();
    void DefaultLayout(const uint8_t* nodes, int16_t count);
    bool ReadCurrentPositions(const uint8_t* nodes, int16_t count, const TreePositions& positions);
    void ReadOlderPositions(const uint8_t* nodes, int16_t count, const TreePositions& positions);
    void ReadComments(const TreePositions& positions);
    TreeDiagramBox* NodeFromTree(const uint8_t* nodes, int16_t index, MacPoint centre);
    TreeDiagramBox* EndFor(TreeDiagramBox* node, int8_t target);
    void ReadLegacyComments(int16_t treeId);
    void DrawDragArrows(const MacRect* update);
    void ReleaseConnect(MacPoint point, bool* linksChanged);
    void SwapBoxes(TreeDiagramBox* a, TreeDiagramBox* b);

    Behavior* behavior_ = nullptr;
    cTreeViewer* viewer_ = nullptr;
    TreeCommentList comments_;
    int16_t treeType_ = kTreeTypeGeneric;
    int16_t scope_ = -1;
    int16_t treeId_ = -1;
    int16_t serialCounter_ = 0;
    std::string name_;
    TreeDiagramBox* first_ = nullptr;
    TreeDiagramBox* focusBox_ = nullptr;
    MacRect bounds_{0, 0, 0, 0};
    bool unreadable_ = false;
    // The legacy comment resource read at load, dropped by the save that writes this tree.
    int16_t legacyCommentsId_ = -1;

    // Drag state.
    int16_t dragMode_ = kTreeDragNone;
    int32_t startX_ = 0, startY_ = 0;
    int32_t currentX_ = 0, currentY_ = 0;
    TreeDiagramBox* dragBox_ = nullptr;
    int16_t dragBoxLeft_ = 0, dragBoxTop_ = 0;
    int16_t dragPort_ = kTreePortNone;
    TreeComment* dragComment_ = nullptr;
    MacRect band_{0, 0, 0, 0};
    int32_t screenOriginX_ = 0;
    int32_t screenOriginY_ = 0;
    std::vector<int16_t> savedSelection_;
};
