// One box of a tree diagram: a node of the tree, or a small "return true" / "return false" end box. It
// knows its place, its size, its links to other boxes and how it is drawn.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/toolbox/QuickDraw.h"

class PrintTransform;
class TreeDiagram;

// Box kinds.
enum TreeBoxKind : int16_t {
    kTreeBoxNode = 0,
    kTreeBoxReturnTrue = 1,
    kTreeBoxReturnFalse = 2,
};

// Which port a drag or a skip names.
enum TreePort : int16_t {
    kTreePortNone = -1,
    kTreePortFalse = 0,
    kTreePortTrue = 1,
};

// Sizes of the box geometry.
constexpr int16_t kTreeBoxWidth = 180;
constexpr int16_t kTreeBoxHeight = 70;
constexpr int16_t kTreeBoxColumnWidth = 54;
constexpr int16_t kTreeEndBoxSize = 25;
constexpr int16_t kTreeBoxMaxWidth = 250;
constexpr int16_t kTreeBoxMaxHeight = 170;
constexpr int16_t kTreeBoxMinHeight = 60;
constexpr int16_t kTreeBoxTextBeside = 70;  // a box is at least this much wider than its comment column
constexpr int16_t kTreeBoxMinColumn = 10;
constexpr int16_t kTreeBoxPortHeight = 20;
constexpr int16_t kTreeBoxCaseHeight = 24;
constexpr int16_t kTreeBoxGripSize = 5;
constexpr int16_t kTreeBoxInset = 5;
constexpr int16_t kTreeFreeSpotGap = 16;
constexpr int32_t kTreeTextLimit = 255;  // comments, names and node texts
// A box's centre lies at most this far from the origin on either axis: a tree whose positions reach
// further is taken for corrupt when it is opened again, so no edit places or moves a box beyond it.
constexpr int16_t kTreeCentreLimit = 3000;

class TreeDiagramBox {
public:
    explicit TreeDiagramBox(TreeDiagram* owner);

    TreeDiagramBox(const TreeDiagramBox&) = delete;
    TreeDiagramBox& operator=(const TreeDiagramBox&) = delete;

    // A node box's index among node boxes, an end box's among end boxes; -1 outside a diagram.
    int16_t CaseNumber() const;
    TreeDiagramBox* GetNext() const { return next; }

    void SetOpcode(int16_t newOpcode);
    void RefreshName();
    void RefreshNodeText();
    // Returns whether the flag changed.
    bool RefreshTrueOnly();
    // The node refers to a tree that is gone or out of reach: its old text goes in front of its comment.
    void MarkInvalid();
    void SetEndBoxSize();
    void ToggleMark() { mark = mark != 0 ? 0 : 1; }

    void MoveTo(MacPoint newCentre);
    void Relayout() { MoveTo(centre); }
    void LayoutAt(int16_t left, int16_t top);
    // The centre nearest `wanted` along `direction` (+1 right, -1 left, 0 down) where the box meets no
    // other box; when that lies beyond the centre limit, the free place nearest `wanted` within it (the
    // wanted place itself, brought within the limit, when there is no room at all).
    MacPoint FindFreeSpot(MacPoint wanted, int16_t direction) const;
    bool CentreWithinLimit() const;
    // Grows or shrinks the box until its text and comment fit, within the largest size.
    void AutoSize();

    // Deletes every end box of the diagram that nothing refers to any more (called on a node box).
    void RemoveOrphanEnds();

    // Edits the parameters, and when accepted refreshes the box.
    void EditNode();
    // Edits a primitive's parameters or opens a called tree.
    void Open();
    // Returns whether the user accepted.
    bool EditParameters();

    // Into the current port; nothing when the frame misses `update` (null: everything).
    void Draw(const MacRect* update) const;
    // The true and false arrows, except from `skipPort`.
    void DrawArrows(const MacRect* update, int16_t skipPort) const;
    // Printed, with its arrows, only when the frame meets the transform's rectangle.
    void Print(const PrintTransform& transform) const;

    // A switch tree's case label: "case 2:", and ", default" before the colon on the last node.
    std::string CaseLabel() const;
    bool IsNode() const { return kind == kTreeBoxNode; }
    bool HasDefaultOperands() const;
    MacRect CommentColumn() const;

    int16_t opcode = -1;
    int16_t serial = 0;
    std::string comment;
    std::string name;
    std::string nodeText;
    int16_t operands[4] = {-1, -1, -1, -1};
    TreeDiagram* owner;
    MacPoint centre{0, 0};
    int16_t selected = 0;
    TreeDiagramBox* trueSuccessor = nullptr;
    TreeDiagramBox* falseSuccessor = nullptr;
    int16_t kind = kTreeBoxNode;
    TreeDiagramBox* next = nullptr;
    MacRect frame{0, 0, 0, 0};
    MacRect textRect{0, 0, 0, 0};
    MacRect truePort{0, 0, 0, 0};
    MacRect falsePort{0, 0, 0, 0};
    MacRect grip{0, 0, 0, 0};
    MacRect caseRect{0, 0, 0, 0};
    int16_t trueOnly = 0;
    uint8_t mark = 0;
    int16_t width = kTreeBoxWidth;
    int16_t height = kTreeBoxHeight;
    int16_t columnWidth = kTreeBoxColumnWidth;
};

// Whether two rectangles share a pixel.
bool TreeRectsMeet(const MacRect& a, const MacRect& b);
// The length-prefixed form of at most 255 characters of `text`.
void TreeTextToPStr(const std::string& text, uint8_t* out);
std::string TreePStrToText(const uint8_t* text);
