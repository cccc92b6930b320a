/*
 * Holds a behaviour tree's boxes in one singly linked list and finds, creates, moves, orders,
 * bounds and draws them. List order matters: it gives node boxes their index, decides which
 * overlapping box gives way in Tidy, and puts the green entry border round the first box. Boxes
 * are owned by the list, while the successor pointers between them are plain references, so links
 * to a box have to be cleared before it is freed. New boxes are appended first, then sized and
 * given their text, and only then placed, because placement works from the final size. Moves and
 * scrolls are trimmed once for the whole group, which keeps the drawing's shape at the centre
 * limit.
 */
#include "editor/diagrams/TreeDiagram.h"

#include <algorithm>
#include <cstring>

#include "editor/diagrams/LostTreeIds.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/toolbox/BevelDrawing.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/tree/Behavior.h"

namespace {

constexpr COLORREF kEntryGreen = 0x02000000 | RGB(0, 156, 0);
constexpr int16_t kEntryBorder = 4;
constexpr int16_t kBoundsMargin = 5;
const int16_t kDefaultOperands[4] = {-1, -1, -1, -1};

// The part of a move by `delta` of centres spanning `low` to `high` that keeps them within the centre
// limit; centres already beyond it may still move back.
int16_t MoveWithinLimit(int32_t delta, int32_t low, int32_t high) {
    // If the furthest centre is 10 short of the limit and delta is 25, the result is 10. If it
    // already lies past the limit, the difference is negative and the outer max turns it into 0,
    // so an outward move never becomes an inward one.
    if (delta > 0)
        return static_cast<int16_t>(std::max(0, std::min(delta, kTreeCentreLimit - high)));
    if (delta < 0)
        return static_cast<int16_t>(std::min(0, std::max(delta, -kTreeCentreLimit - low)));
    return 0;
}

}  // namespace

TreeDiagram::TreeDiagram(Behavior* behavior, cTreeViewer* viewer, int16_t scope) {
    Init(behavior, viewer, scope);
}

TreeDiagram::TreeDiagram() = default;

TreeDiagram::~TreeDiagram() {
    Clear();
}

// Resets what the diagram is attached to and its identity, but leaves the box list as it is; a
// diagram that already has boxes needs Clear as well.
void TreeDiagram::Init(Behavior* behavior, cTreeViewer* viewer, int16_t scope) {
    behavior_ = behavior;
    viewer_ = viewer;
    scope_ = scope;
    treeType_ = kTreeTypeGeneric;
    treeId_ = -1;
    name_.clear();
    comments_.SetViewer(viewer);
}

int16_t TreeDiagram::CountBoxes(int16_t* endCount) const {
    int16_t nodes = 0;
    int16_t ends = 0;
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        ++(b->IsNode() ? nodes : ends);
    if (endCount != nullptr)
        *endCount = ends;
    return nodes;
}

// The countdown is reached only for node boxes, since && stops before n-- on an end box. In a list
// of node, end, node, asking for 1 therefore gives the third box. An index past the last node
// gives null.
TreeDiagramBox* TreeDiagram::GetNodeBox(int16_t n) const {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        if (b->IsNode() && n-- == 0)
            return b;
    return nullptr;
}

TreeDiagramBox* TreeDiagram::GetEndBox(int16_t n) const {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        if (!b->IsNode() && n-- == 0)
            return b;
    return nullptr;
}

// The inverse of GetNodeBox. An end box, or a box from another diagram, gives -1.
int16_t TreeDiagram::IndexOfNodeBox(const TreeDiagramBox* box) const {
    int16_t n = 0;
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (b->IsNode()) {
            if (b == box)
                return n;
            ++n;
        }
    }
    return -1;
}

TreeDiagramBox* TreeDiagram::FindBySerial(int16_t serial) const {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        if (b->serial == serial)
            return b;
    return nullptr;
}

TreeDiagramBox* TreeDiagram::FirstSelected() const {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        if (b->selected != 0)
            return b;
    return nullptr;
}

TreeDiagramBox* TreeDiagram::LastBox() const {
    TreeDiagramBox* last = first_;
    while (last != nullptr && last->next != nullptr)
        last = last->next;
    return last;
}

TreeDiagramBox* TreeDiagram::BoxAtPoint(MacPoint point) const {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        if (MacPtInRect(point, &b->frame))
            return b;
    return nullptr;
}

// A link from the box to itself is not counted, so a node that only loops to itself has no caller.
// A box whose true and false links both lead here counts twice and is the answer for two
// successive values of n.
TreeDiagramBox* TreeDiagram::FindCaller(const TreeDiagramBox* box, int16_t n) const {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (b == box)
            continue;
        if (b->trueSuccessor == box && n-- == 0)
            return b;
        if (b->falseSuccessor == box && n-- == 0)
            return b;
    }
    return nullptr;
}

TreeDiagramBox* TreeDiagram::PointInCommentColumn(MacPoint point) const {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        // With a frame ending at 200 and a column 80 wide, the strip covers 120 to 125 across, and
        // it stops 5 short of the frame at top and bottom.
        const int16_t left = static_cast<int16_t>(b->frame.right - b->columnWidth);
        const MacRect strip{static_cast<int16_t>(b->frame.top + 5), left, static_cast<int16_t>(b->frame.bottom - 5),
                            static_cast<int16_t>(left + 5)};
        if (MacPtInRect(point, &strip))
            return b;
    }
    return nullptr;
}

void TreeDiagram::OpenInViewer() {
    scope_ = ScopeOfTreeId(treeId_);
    if (viewer_ != nullptr)
        viewer_->OpenCalledTree(behavior_, treeId_);
}

// Editing depends on the file that holds this scope's trees, found through the scope's base id
// rather than through treeId_, so a diagram without a tree id yet can answer too.
bool TreeDiagram::CanEdit() const {
    if (behavior_ == nullptr)
        return false;
    iResFile* file = behavior_->GetFileOfTree(ScopeBaseId(scope_));
    return file != nullptr && file->IsOpen() != 0 && file->IsWritable() != 0;
}

void TreeDiagram::Append(TreeDiagramBox* box) {
    box->next = nullptr;
    if (first_ == nullptr)
        first_ = box;
    else
        LastBox()->next = box;
}

// Walks the links rather than the boxes, so the first box needs no special case. The box is
// neither freed nor cleared from other boxes' successors, and one that is not in the list is left
// untouched.
void TreeDiagram::Unlink(TreeDiagramBox* box) {
    for (TreeDiagramBox** link = &first_; *link != nullptr; link = &(*link)->next) {
        if (*link == box) {
            *link = box->next;
            box->next = nullptr;
            return;
        }
    }
}

// The box is in the list before it has its final size or place, which is why FindFreeSpot has to
// skip the box it is called on. Appending gives it the highest index of its kind and leaves the
// others' indexes alone.
TreeDiagramBox* TreeDiagram::NewBox() {
    auto* box = new TreeDiagramBox(this);
    box->serial = serialCounter_++;
    Append(box);
    return box;
}

namespace {

// Return-false boxes look for room to the right, return-true boxes to the left, and nodes
// downwards.
int16_t FreeSpotDirection(int16_t kind) {
    return kind == kTreeBoxReturnFalse ? 1 : kind == kTreeBoxReturnTrue ? -1 : 0;
}

}  // namespace

TreeDiagramBox* TreeDiagram::CreateBox(MacPoint centre, int16_t kind, int16_t opcode, const int16_t operands[4],
                                       bool findFreeSpot) {
    TreeDiagramBox* box = NewBox();
    box->kind = kind;
    if (kind != kTreeBoxNode) {
        box->name = kind == kTreeBoxReturnTrue ? "T" : "F";
        box->nodeText = box->name;
        box->SetEndBoxSize();
    } else {
        // A called tree is dropped to -1 only when its file is found but the tree is not in it.
        // Without a file the opcode is kept, so a reference that can't be checked here is not
        // lost.
        if (opcode >= kFirstGlobalTreeId && behavior_ != nullptr) {
            iResFile* file = behavior_->GetFileOfTree(opcode);
            if (file != nullptr && behavior_->LoadTree(opcode) == nullptr) {
                ReportLostTreeId(opcode);
                opcode = -1;
            }
        }
        box->opcode = opcode;
        std::memcpy(box->operands, operands != nullptr ? operands : kDefaultOperands, sizeof box->operands);
        // The name of a called tree has to be fetched here, because RefreshName looks up names
        // only for opcodes below kFirstGlobalTreeId.
        if (opcode >= kFirstGlobalTreeId && behavior_ != nullptr) {
            uint8_t text[256];
            behavior_->GetTreeName(opcode, text);
            box->name = TreePStrToText(text);
        }
        box->RefreshName();
        box->RefreshTrueOnly();
    }
    if (findFreeSpot)
        centre = box->FindFreeSpot(centre, FreeSpotDirection(kind));
    // Placement comes last: the frame is built round the centre from the width and height, and the
    // port rectangles depend on the trueOnly flag refreshed above.
    box->MoveTo(centre);
    return box;
}

// Copies content, size and selection but not the successor pointers, which lead to boxes of the
// source's own diagram; a caller that wants the links has to rebuild them among the copies. The
// clone keeps the serial NewBox gave it, and its place is searched for in this diagram.
TreeDiagramBox* TreeDiagram::CloneBox(MacPoint centre, const TreeDiagramBox* source) {
    TreeDiagramBox* box = NewBox();
    const int16_t serial = box->serial;
    box->opcode = source->opcode;
    box->comment = source->comment;
    box->name = source->name;
    box->nodeText = source->nodeText;
    std::memcpy(box->operands, source->operands, sizeof box->operands);
    box->centre = source->centre;
    box->selected = source->selected;
    box->kind = source->kind;
    box->trueOnly = source->trueOnly;
    box->mark = source->mark;
    box->width = source->width;
    box->height = source->height;
    box->columnWidth = source->columnWidth;
    box->serial = serial;
    box->MoveTo(box->FindFreeSpot(centre, FreeSpotDirection(box->kind)));
    return box;
}

void TreeDiagram::ClearLinksTo(const TreeDiagramBox* box) {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (b->trueSuccessor == box)
            b->trueSuccessor = nullptr;
        if (b->falseSuccessor == box)
            b->falseSuccessor = nullptr;
    }
}

// The order matters. Once the box is out of the list, FindCaller no longer sees its outgoing
// links, so RemoveOrphanEnds can drop end boxes that only it reached, and Tidy no longer treats it
// as an obstacle. It is freed last because RemoveOrphanEnds still runs on it.
void TreeDiagram::DeleteBox(TreeDiagramBox* box) {
    if (box == nullptr)
        return;
    if (focusBox_ == box)
        focusBox_ = nullptr;
    if (dragBox_ == box)
        dragBox_ = nullptr;
    ClearLinksTo(box);
    Unlink(box);
    box->RemoveOrphanEnds();
    Tidy(true);
    delete box;
}

// Frees the boxes and forgets the pointers into them. The comment boxes stay.
void TreeDiagram::Clear() {
    while (first_ != nullptr) {
        TreeDiagramBox* box = first_;
        first_ = box->next;
        delete box;
    }
    focusBox_ = nullptr;
    dragBox_ = nullptr;
    dragMode_ = kTreeDragNone;
}

MacRect TreeDiagram::CentreSpan(bool selectedOnly) const {
    MacRect span{0, 0, 0, 0};
    bool any = false;
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (selectedOnly && b->selected == 0)
            continue;
        // The first box counted sets the span; starting from the zero rectangle would always pull
        // the origin into it.
        if (!any)
            span = MacRect{b->centre.v, b->centre.h, b->centre.v, b->centre.h};
        any = true;
        span.top = std::min(span.top, b->centre.v);
        span.left = std::min(span.left, b->centre.h);
        span.bottom = std::max(span.bottom, b->centre.v);
        span.right = std::max(span.right, b->centre.h);
    }
    return span;
}

MacPoint TreeDiagram::MoveSelected(int16_t dh, int16_t dv) {
    const MacRect span = CentreSpan(true);
    // One trimmed distance serves the whole selection, so the boxes keep their places relative to
    // each other even when only one of them reaches the limit.
    dh = MoveWithinLimit(dh, span.left, span.right);
    dv = MoveWithinLimit(dv, span.top, span.bottom);
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        if (b->selected != 0)
            b->MoveTo(MacPoint{static_cast<int16_t>(b->centre.v + dv), static_cast<int16_t>(b->centre.h + dh)});
    return MacPoint{dv, dh};
}

MacPoint TreeDiagram::ScrollBy(int16_t dv, int16_t dh) {
    const MacRect span = CentreSpan(false);
    // Boxes move against the scroll, hence the two sign changes. For dh = 30 with the leftmost
    // centre 20 from its limit, a move of -30 is trimmed to -20 and dh becomes 20. The comment
    // boxes then follow by that same trimmed distance.
    dh = static_cast<int16_t>(-MoveWithinLimit(-dh, span.left, span.right));
    dv = static_cast<int16_t>(-MoveWithinLimit(-dv, span.top, span.bottom));
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        b->MoveTo(MacPoint{static_cast<int16_t>(b->centre.v - dv), static_cast<int16_t>(b->centre.h - dh)});
    comments_.MoveAll(static_cast<int16_t>(-dh), static_cast<int16_t>(-dv));
    return MacPoint{dv, dh};
}

// With resizeEnds, boxes are handled in list order, so of two that overlap the earlier one is
// moved below the other. Without it, rectangles are only recomputed in place.
void TreeDiagram::Tidy(bool resizeEnds) {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (resizeEnds) {
            b->SetEndBoxSize();
            b->MoveTo(b->FindFreeSpot(b->centre, 0));
        } else {
            b->Relayout();
        }
    }
}

// Changes only width and height; the frames follow at the next layout, such as the one in Draw.
void TreeDiagram::ResetEndBoxSizes() {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        b->SetEndBoxSize();
}

bool TreeDiagram::GetBounds(MacRect* out) {
    MacRect all = comments_.GetBounds();
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        // An empty rectangle is replaced rather than joined, and gets no margin below, so a
        // diagram without boxes or comments keeps empty bounds.
        if (MacEmptyRect(&all))
            all = b->frame;
        else
            MacUnionRect(&all, &b->frame, &all);
    }
    if (!MacEmptyRect(&all))
        MacInsetRect(&all, -kBoundsMargin, -kBoundsMargin);
    // The comparison is with the previous call's result, which is then overwritten, so a second
    // call with nothing moved returns false.
    const bool changed = MacEqualRect(&all, &bounds_) == 0;
    bounds_ = all;
    if (out != nullptr)
        *out = all;
    return changed;
}

// The box must be in this diagram's list, since the walk below ends only on finding it.
void TreeDiagram::SwapNodeOrder(TreeDiagramBox* box, int16_t index) {
    TreeDiagramBox* other = GetNodeBox(index);
    if (other == nullptr || other == box)
        return;
    // Exchange the two list places through their predecessors' links.
    TreeDiagramBox** a = &first_;
    while (*a != box)
        a = &(*a)->next;
    TreeDiagramBox** b = &first_;
    while (*b != other)
        b = &(*b)->next;
    // Swapping the incoming links and then the next pointers also works for neighbours. With X, Y,
    // Z and X swapped with Y, the first swap makes Y the head and points X at itself; the second
    // gives X the link to Z and Y the link to X, leaving Y, X, Z.
    std::swap(*a, *b);
    std::swap(box->next, other->next);
}

void TreeDiagram::Draw(const MacRect* update) {
    const MacRect all{0, 0, 5000, 5000};
    MacEraseRect(&all);
    // The border is filled before the boxes, so the first box covers its middle and only a rim of
    // 4 pixels stays visible.
    if (!IsSwitchTree() && first_ != nullptr) {
        MacRect border = first_->frame;
        MacInsetRect(&border, -kEntryBorder, -kEntryBorder);
        MacFillRectColor(&border, kEntryGreen);
    }
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        b->Relayout();
        b->Draw(update);
    }
    // Arrows wait for a second pass because they start and end on rectangles of other boxes, which
    // must all have been laid out again by then.
    DrawDragArrows(update);
    comments_.Draw();
    if (!MacEmptyRect(&band_))
        MacFrameRectColor(&band_, kColorBlack);
}

// While a link is being pulled from a port, that port's stored arrow is left out and a line from
// the starting point to the mouse stands in for it.
void TreeDiagram::DrawDragArrows(const MacRect* update) {
    const MacPoint mouse{static_cast<int16_t>(currentY_), static_cast<int16_t>(currentX_)};
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (dragMode_ == kTreeDragConnect && b == dragBox_) {
            b->DrawArrows(update, dragPort_);
            continue;
        }
        if (dragMode_ == kTreeDragRedirect && dragBox_ != nullptr) {
            // Arrows entering the dragged box follow the mouse instead.
            const bool trueIn = b->trueSuccessor == dragBox_;
            const bool falseIn = b->falseSuccessor == dragBox_ && b->trueOnly == 0;
            if (trueIn || falseIn) {
                // When just one of the two links enters the dragged box, the other is still drawn
                // as usual by skipping the port that follows the mouse. When both enter it,
                // neither stored arrow is drawn.
                if (!falseIn)
                    b->DrawArrows(update, kTreePortTrue);
                else if (!trueIn)
                    b->DrawArrows(update, kTreePortFalse);
                if (trueIn)
                    DrawArrowTo(RectCenter(&b->truePort), mouse);
                if (falseIn)
                    DrawArrowTo(RectCenter(&b->falsePort), mouse);
                continue;
            }
        }
        b->DrawArrows(update, kTreePortNone);
    }
    if (dragMode_ == kTreeDragConnect)
        DrawArrowTo(MacPoint{static_cast<int16_t>(startY_), static_cast<int16_t>(startX_)}, mouse);
}
