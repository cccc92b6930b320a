/*
 * Lays out, sizes, labels, edits and draws a single box of the diagram. The frame and the size are
 * the basis, and LayoutAt derives every other rectangle from them, so a change of size, comment
 * column or trueOnly shows only after another layout. Texts come from the behaviour: RefreshName
 * ends in RefreshNodeText, which fills the text that is drawn and measured. The owner's list is
 * consulted for a box's number, for obstacles when a free place is sought, and for end boxes that
 * nothing leads to any more. Coordinates are worked out in 32 bits and narrowed to 16 when stored.
 */
#include "editor/diagrams/TreeDiagramBox.h"

#include <algorithm>
#include <cstring>

#include "editor/diagrams/TreeDiagram.h"
#include "resfile/base/PString.h"
#include "resfile/toolbox/BevelDrawing.h"
#include "sim/tree/Behavior.h"

namespace {

constexpr COLORREF kTextBlue = 0x02000000 | RGB(0, 0, 212);
constexpr COLORREF kSelectedRed = 0x02000000 | RGB(221, 8, 6);
constexpr COLORREF kMarkRed = 0x02000000 | RGB(255, 0, 0);
constexpr int32_t kArrowMargin = 8;
constexpr int32_t kAutoSizeStep = 5;
// The grid on which a free place within the centre limit is looked for.
constexpr int32_t kFreeSpotStepV = kTreeFreeSpotGap;
// Steps across are twice the steps down.
constexpr int32_t kFreeSpotStepH = 2 * kTreeFreeSpotGap;

// Takes 32-bit values so that a position can be tested before it is narrowed to 16 bits, where a
// large one could wrap back into range.
bool WithinLimit(int32_t v, int32_t h) {
    return v >= -kTreeCentreLimit && v <= kTreeCentreLimit && h >= -kTreeCentreLimit && h <= kTreeCentreLimit;
}

MacRect Rect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    return MacRect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
                   static_cast<int16_t>(right)};
}

// Left, top and bottom brought in by the inset; the right edge stays.
MacRect InsetText(const MacRect& r) {
    return Rect(r.top + kTreeBoxInset, r.left + kTreeBoxInset, r.bottom - kTreeBoxInset, r.right);
}

MacRect InsetAll(const MacRect& r) {
    return Rect(r.top + kTreeBoxInset, r.left + kTreeBoxInset, r.bottom - kTreeBoxInset, r.right - kTreeBoxInset);
}

// The height word-broken text needs across the rectangle's width, measured in the current port's font.
int32_t TextHeight(const std::string& text, const MacRect& r, UINT alignment) {
    // A scratch copy, because DT_CALCRECT writes the measured extent into the rectangle it is
    // given. Nothing is painted; the return value is the height.
    RECT area{r.left, r.top, r.right, r.bottom};
    return DrawTextA(gPortDC, text.data(), static_cast<int>(text.size()), &area,
                     alignment | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
}

void DrawText(const std::string& text, const MacRect& r, int16_t alignment) {
    DrawTextInRect(text.data(), static_cast<int32_t>(text.size()), &r, alignment);
}

// Makes a loose node from the box's opcode and operands for questions to the behaviour. Its
// targets are left undefined, so the answers can't draw on the box's links.
void BuildNode(const TreeDiagramBox& box, BehaviorTreeNode* node) {
    node->opcode = box.opcode;
    node->trueTarget = kTreeUndefined;
    node->falseTarget = kTreeUndefined;
    std::memcpy(node->operands, box.operands, sizeof node->operands);
}

}  // namespace

// The comparisons are strict, so boxes that only share an edge, one ending at 100 and the other
// starting there, don't meet. An empty rectangle meets nothing.
bool TreeRectsMeet(const MacRect& a, const MacRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && a.left < a.right &&
           a.top < a.bottom && b.left < b.right && b.top < b.bottom;
}

// Writes a length byte followed by the characters, without a terminator. Text past kTreeTextLimit
// is cut, so the buffer needs at most kTreeTextLimit + 1 bytes.
void TreeTextToPStr(const std::string& text, uint8_t* out) {
    const size_t length = std::min<size_t>(text.size(), kTreeTextLimit);
    out[0] = static_cast<uint8_t>(length);
    std::memcpy(out + 1, text.data(), length);
}

std::string TreePStrToText(const uint8_t* text) {
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TreeDiagramBox::TreeDiagramBox(TreeDiagram* owner) : owner(owner) {}

// Counts the boxes of the same sort ahead of this one, nodes among nodes and ends among ends, so
// the number changes whenever list places are swapped. A box without an owner, or not in the
// owner's list, gets -1.
int16_t TreeDiagramBox::CaseNumber() const {
    if (owner == nullptr)
        return -1;
    int16_t n = 0;
    for (const TreeDiagramBox* b = owner->FirstBox(); b != nullptr; b = b->next) {
        if (b == this)
            return n;
        if (b->IsNode() == IsNode())
            ++n;
    }
    return -1;
}

bool TreeDiagramBox::HasDefaultOperands() const {
    return operands[0] == -1 && operands[1] == -1 && operands[2] == -1 && operands[3] == -1;
}

MacRect TreeDiagramBox::CommentColumn() const {
    return Rect(frame.top, frame.right - columnWidth, frame.bottom, frame.right);
}

// The old operands mean nothing to another opcode, so they go back to -1. The trueOnly flag and
// the ports are not updated here; that takes RefreshTrueOnly and a new layout.
void TreeDiagramBox::SetOpcode(int16_t newOpcode) {
    opcode = newOpcode;
    std::fill(std::begin(operands), std::end(operands), -1);
    RefreshName();
}

// Opcodes from kFirstGlobalTreeId up keep the name they already have, which CreateBox fetched; the
// node text is refreshed in every case.
void TreeDiagramBox::RefreshName() {
    if (opcode == -1) {
        switch (kind) {
            case kTreeBoxNode:
                name = "***Missing Tree***";
                break;
            case kTreeBoxReturnTrue:
                name = "T";
                break;
            case kTreeBoxReturnFalse:
                name = "F";
                break;
            default:
                name = "***Error***";
                break;
        }
    } else if (opcode < kFirstGlobalTreeId && owner->GetBehavior() != nullptr) {
        uint8_t text[256];
        owner->GetBehavior()->GetTreeName(opcode, text);
        name = TreePStrToText(text);
    }
    RefreshNodeText();
}

void TreeDiagramBox::RefreshNodeText() {
    // Without a behaviour the text of a real opcode can't be worked out and stays as it was; an
    // opcode of -1 simply shows the name.
    if (opcode == -1 || owner->GetBehavior() == nullptr) {
        if (opcode == -1)
            nodeText = name;
        return;
    }
    BehaviorTreeNode node{};
    BuildNode(*this, &node);
    uint8_t text[256];
    owner->GetBehavior()->GetNodeText(&node, text);
    nodeText = TreePStrToText(text);
}

// Works out whether the node can only come back true, and answers whether that changed, which
// tells a caller that the ports need a new layout. Opcodes below kFirstGlobalTreeId are judged by
// the behaviour's language, and count as able to fail when there is none.
bool TreeDiagramBox::RefreshTrueOnly() {
    const int16_t before = trueOnly;
    Behavior* behavior = owner->GetBehavior();
    if (opcode == -1 || behavior == nullptr) {
        trueOnly = 0;
    } else if (opcode < kFirstGlobalTreeId) {
        BehaviorTreeNode node{};
        BuildNode(*this, &node);
        trueOnly = behavior->GetLanguage() != nullptr && behavior->GetLanguage()->IsTrueOnly(&node) ? 1 : 0;
    } else {
        // A called tree is taken as true-only until one of its nodes has a link, true or false, to
        // the false return. A tree with a count of 0 therefore stays true-only.
        trueOnly = 1;
        const int16_t count = behavior->GetNodeCount(opcode);
        for (int16_t n = 0; n < count; ++n) {
            const BehaviorTreeNode* node = behavior->GetNode(opcode, n);
            if (node != nullptr && (node->trueTarget == kTreeReturnFalse || node->falseTarget == kTreeReturnFalse))
                trueOnly = 0;
        }
    }
    return before != trueOnly;
}

void TreeDiagramBox::MarkInvalid() {
    // The old text has to be saved before SetOpcode replaces it. A node reading "Play" with the
    // comment "loop" ends up with "*[ was : Play]* loop"; if that is too long, the end of the
    // comment is lost.
    comment = ("*[ was : " + nodeText + "]* " + comment).substr(0, kTreeTextLimit);
    SetOpcode(-1);
}

void TreeDiagramBox::SetEndBoxSize() {
    if (kind != kTreeBoxNode) {
        width = kTreeEndBoxSize;
        height = kTreeEndBoxSize;
    }
}

// The halves are rounded down here just as in LayoutAt, so odd sizes don't drift: width 25 at
// centre 100 gives left 88, and 88 + 12 is 100 again.
void TreeDiagramBox::MoveTo(MacPoint newCentre) {
    LayoutAt(static_cast<int16_t>(newCentre.h - width / 2), static_cast<int16_t>(newCentre.v - height / 2));
}

void TreeDiagramBox::LayoutAt(int16_t left, int16_t top) {
    const int32_t bottom = top + height;
    const int32_t right = left + width;
    frame = Rect(top, left, bottom, right);
    centre = MacPoint{static_cast<int16_t>(top + height / 2), static_cast<int16_t>(left + width / 2)};
    if (kind != kTreeBoxNode) {
        // An end box is all text. Its case, port and grip rectangles are given no area, so there
        // is nothing in them to draw or hit.
        textRect = frame;
        caseRect = Rect(top, left, top, left);
        truePort = falsePort = Rect(top, left, top, left);
        grip = Rect(bottom, right, bottom, right);
        return;
    }
    textRect = frame;
    // Only in a switch tree does a strip at the top go to the case label, and the text then starts
    // below it.
    if (owner != nullptr && owner->IsSwitchTree()) {
        caseRect = Rect(top, left, top + kTreeBoxCaseHeight, right - columnWidth);
        textRect.top = static_cast<int16_t>(top + kTreeBoxCaseHeight);
    } else {
        caseRect = Rect(top, left, top, left);
    }
    textRect.bottom = static_cast<int16_t>(textRect.bottom - kTreeBoxPortHeight);
    textRect.right = static_cast<int16_t>(textRect.right - columnWidth);
    // At width 200 the true port covers the left 100 and the false port the right 100. A true-only
    // node gives the true port the full width; the false port keeps its rectangle underneath, so
    // drawing code has to test trueOnly before using it.
    truePort = Rect(bottom - kTreeBoxPortHeight, left, bottom, trueOnly != 0 ? right : right - width / 2);
    falsePort = Rect(bottom - kTreeBoxPortHeight, left + width / 2, bottom, right);
    grip = Rect(bottom - kTreeBoxGripSize, right - kTreeBoxGripSize, bottom, right);
}

bool TreeDiagramBox::CentreWithinLimit() const {
    return WithinLimit(centre.v, centre.h);
}

// Returns a centre at which this box would overlap no other, without moving it. Only when the
// limited area offers no such place does the answer overlap something.
MacPoint TreeDiagramBox::FindFreeSpot(MacPoint wanted, int16_t direction) const {
    // The box in the way of this box's frame centred at (v, h), or null.
    const auto hitAt = [this](int32_t v, int32_t h) -> const TreeDiagramBox* {
        const MacRect r = Rect(v - height / 2, h - width / 2, v - height / 2 + height, h - width / 2 + width);
        for (const TreeDiagramBox* b = owner->FirstBox(); b != nullptr; b = b->next)
            if (b != this && TreeRectsMeet(b->frame, r))
                return b;
        return nullptr;
    };
    int32_t v = wanted.v;
    int32_t h = wanted.h;
    // Each step clears the box in the way by the gap and goes in one direction only, so the loop
    // ends at a free place or past the limit. For height 40 at centre 100 the top is 80; a box
    // ending at 130 adds 50 plus the gap, which puts the new top just that gap below it.
    for (const TreeDiagramBox* hit = hitAt(v, h); hit != nullptr && WithinLimit(v, h); hit = hitAt(v, h)) {
        if (direction > 0)
            h += hit->frame.right - (h - width / 2) + kTreeFreeSpotGap;
        else if (direction < 0)
            h -= (h - width / 2 + width) - hit->frame.left + kTreeFreeSpotGap;
        else
            v += hit->frame.bottom - (v - height / 2) + kTreeFreeSpotGap;
    }
    if (WithinLimit(v, h))
        return MacPoint{static_cast<int16_t>(v), static_cast<int16_t>(h)};
    // The search stays within the limit, since positions past it would read back as corrupt: the free
    // place nearest the wanted one within the limit, ring by ring on a grid around it.
    const int32_t v0 = std::clamp<int32_t>(wanted.v, -kTreeCentreLimit, kTreeCentreLimit);
    const int32_t h0 = std::clamp<int32_t>(wanted.h, -kTreeCentreLimit, kTreeCentreLimit);
    // Enough rings to get from one vertical limit to the other, even when the search starts at an
    // edge.
    const int32_t rings = 2 * kTreeCentreLimit / kFreeSpotStepV + 1;
    for (int32_t ring = 0; ring <= rings; ++ring) {
        int64_t nearest = -1;
        MacPoint found{0, 0};
        const auto consider = [&](int32_t i, int32_t j) {
            const int32_t cv = v0 + j * kFreeSpotStepV;
            const int32_t ch = h0 + i * kFreeSpotStepH;
            // Measured from the place asked for, not from the clamped start, so cells on the side
            // of the original wish are preferred. It ranks cells within one ring only, since
            // nearest starts afresh for each ring.
            const int64_t distance =
                int64_t{cv - wanted.v} * (cv - wanted.v) + int64_t{ch - wanted.h} * (ch - wanted.h);
            if (!WithinLimit(cv, ch) || (nearest >= 0 && distance >= nearest) || hitAt(cv, ch) != nullptr)
                return;
            nearest = distance;
            found = MacPoint{static_cast<int16_t>(cv), static_cast<int16_t>(ch)};
        };
        // These calls cover the ring's top and bottom rows, corners included, and the loop after
        // them the two sides without corners. Ring 1 thus tries 6 + 2 = 8 cells; ring 0 is a
        // single cell, hence the test before the second call.
        for (int32_t i = -ring; i <= ring; ++i) {
            consider(i, -ring);
            if (ring != 0)
                consider(i, ring);
        }
        for (int32_t j = -ring + 1; j <= ring - 1; ++j) {
            consider(-ring, j);
            consider(ring, j);
        }
        if (nearest >= 0)
            return found;
    }
    // Every cell tried was taken, so staying within the limit wins over avoiding an overlap.
    return MacPoint{static_cast<int16_t>(v0), static_cast<int16_t>(h0)};
}

// Fits the height to the node text, then enlarges the box until the comment fits its column.
// Heights are measured in the current port's font, so the port the box is shown in must be
// current.
void TreeDiagramBox::AutoSize() {
    const auto grow = [this](bool wider) {
        if (wider)
            width = static_cast<int16_t>(std::min<int32_t>(width + kAutoSizeStep, kTreeBoxMaxWidth));
        height = static_cast<int16_t>(std::min<int32_t>(height + kAutoSizeStep, kTreeBoxMaxHeight));
        Relayout();
    };
    bool firstPass = true;
    bool fitSeen = false;
    // Each pass changes the height by a step and the sizes are bounded, so the passes are few; the bound
    // only guards against a font that measures differently from one call to the next.
    for (int32_t pass = 0; pass < 1000; ++pass) {
        const MacRect r = InsetText(textRect);
        // If the text fits at heights 60 and 55 but not at 50, the pass at 50 grows the box back
        // to 55 and stops, as a fit has been seen. The width grows only when the very first
        // measurement fails.
        if (TextHeight(nodeText, r, DT_CENTER) > r.bottom - r.top) {
            grow(firstPass);
            firstPass = false;
            if (fitSeen || width >= kTreeBoxMaxWidth || height >= kTreeBoxMaxHeight)
                break;
        } else {
            height = static_cast<int16_t>(height - kAutoSizeStep);
            Relayout();
            fitSeen = true;
            firstPass = false;
        }
    }
    // Box and column widen by the same step, so the room for the node text is not eaten up by the
    // comment. The width rises on each pass, which ends the loop at kTreeBoxMaxWidth at the
    // latest.
    for (;;) {
        const MacRect r = InsetAll(CommentColumn());
        if (TextHeight(comment, r, DT_LEFT) <= r.bottom - r.top || width >= kTreeBoxMaxWidth)
            break;
        width = static_cast<int16_t>(std::min<int32_t>(width + kAutoSizeStep, kTreeBoxMaxWidth));
        columnWidth = static_cast<int16_t>(columnWidth + kAutoSizeStep);
        height = static_cast<int16_t>(std::min<int32_t>(height + kAutoSizeStep, kTreeBoxMaxHeight));
        Relayout();
    }
}

// Sweeps the whole diagram for end boxes without a caller, not just those this node led to.
// Calling it on an end box does nothing.
void TreeDiagramBox::RemoveOrphanEnds() {
    if (kind != kTreeBoxNode)
        return;
    for (TreeDiagramBox* b = owner->FirstBox(); b != nullptr;) {
        // Taken first, because Unlink clears the box's next pointer and the box may be freed
        // before the loop moves on.
        TreeDiagramBox* following = b->next;
        if (b->kind != kTreeBoxNode && owner->FindCaller(b, 0) == nullptr) {
            owner->Unlink(b);
            if (owner->GetFocusBox() == b)
                owner->SetFocusBox(nullptr);
            delete b;
        }
        b = following;
    }
}

// Default operands are offered for editing as zeros, with wasDefault telling the viewer that they
// were unset. The viewer works on the box's own array, so a refusal has to copy the old values
// back.
bool TreeDiagramBox::EditParameters() {
    int16_t kept[4];
    std::memcpy(kept, operands, sizeof kept);
    const bool wasDefault = HasDefaultOperands();
    if (wasDefault)
        std::fill(std::begin(operands), std::end(operands), 0);
    cTreeViewer* viewer = owner->GetViewer();
    const bool editable = owner->Allowed(kTreeActionEditParameters);
    const bool accepted =
        viewer == nullptr || viewer->EditNodeParameters(owner->GetBehavior(), opcode, operands, wasDefault, editable);
    if (!accepted)
        std::memcpy(operands, kept, sizeof kept);  // default operands come back as they were too
    if (editable && accepted && viewer != nullptr)
        viewer->NodeParametersEdited();
    return accepted;
}

void TreeDiagramBox::EditNode() {
    if (opcode == -1)
        return;
    if (EditParameters()) {
        // The new operands can change whether the node is true-only, and the layout sizes the true
        // port by that flag, so the layout comes last.
        RefreshTrueOnly();
        RefreshNodeText();
        Relayout();
    }
}

void TreeDiagramBox::Open() {
    if (opcode == -1)
        return;
    if (opcode < kFirstGlobalTreeId)
        EditNode();
    else if (owner->GetViewer() != nullptr)
        owner->GetViewer()->OpenCalledTree(owner->GetBehavior(), opcode);
}

void TreeDiagramBox::Draw(const MacRect* update) const {
    // A null update rectangle means draw in full.
    if (update != nullptr && !TreeRectsMeet(frame, *update))
        return;
    MacEraseRect(&frame);
    DrawBevelPanel(&frame);
    if (kind == kTreeBoxNode) {
        const MacRect column = CommentColumn();
        DrawBevelPanel(&column);
    }
    SetTextColor(gPortDC, selected != 0 ? kSelectedRed : kTextBlue);
    if (selected != 0)
        MacFrameRectColor(&frame, kSelectedRed);
    DrawText(nodeText, InsetText(textRect), 1);
    if (kind == kTreeBoxNode) {
        DrawText(comment, InsetAll(CommentColumn()), 0);
        DrawBevelPanel(&truePort);
        DrawText("T", InsetAll(truePort), 1);
        if (trueOnly == 0) {
            DrawBevelPanel(&falsePort);
            DrawText("F", InsetAll(falsePort), 1);
        }
    }
    // An end box's grip has no area, so no test of the kind is needed here.
    MacFillRectColor(&grip, kColorBlack);
    if (kind == kTreeBoxNode && owner->IsSwitchTree()) {
        DrawBevelPanel(&caseRect);
        DrawText(CaseLabel(), InsetAll(caseRect), 0);
    }
    if (mark != 0 && kind == kTreeBoxNode) {
        // A square 4 pixels wide, set 3 in from the frame's top left corner.
        const MacRect square = Rect(frame.top + 3, frame.left + 3, frame.top + 7, frame.left + 7);
        MacFillRectColor(&square, kMarkRed);
    }
}

std::string TreeDiagramBox::CaseLabel() const {
    const int16_t number = CaseNumber();
    std::string label = "case " + std::to_string(number);
    // The last node box also serves as the default. With three nodes the numbers run from 0 to 2,
    // and the box numbered 2 reads "case 2, default:".
    if (number >= owner->CountBoxes() - 1)
        label += ", default";
    return label + ":";
}

namespace {

// A quick test that may accept an arrow passing near a corner but rejects only those with both
// ends beyond the same side. With update.left at 100 the side lies at 92: two ends at 90 are
// rejected, two at 95 are not.
bool ArrowMeets(MacPoint from, MacPoint to, const MacRect& update) {
    if (MacPtInRect(from, &update) || MacPtInRect(to, &update))
        return true;
    const int32_t left = update.left - kArrowMargin;
    const int32_t top = update.top - kArrowMargin;
    const int32_t right = update.right + kArrowMargin;
    const int32_t bottom = update.bottom + kArrowMargin;
    return !((from.h < left && to.h < left) || (from.v < top && to.v < top) || (from.v >= bottom && to.v >= bottom) ||
             (from.h >= right && to.h >= right));
}

}  // namespace

void TreeDiagramBox::DrawArrows(const MacRect* update, int16_t skipPort) const {
    const struct {
        int16_t port;
        const MacRect* rect;
        const TreeDiagramBox* target;
    } arrows[] = {{kTreePortTrue, &truePort, trueSuccessor}, {kTreePortFalse, &falsePort, falseSuccessor}};
    for (const auto& arrow : arrows) {
        // A true-only node may still hold a false successor; that link is kept but not shown.
        if (arrow.target == nullptr || arrow.port == skipPort || (arrow.port == kTreePortFalse && trueOnly != 0))
            continue;
        const MacPoint from = RectCenter(arrow.rect);
        // The arrow ends at the point of the target's frame closest to the port, so it meets
        // whichever side faces it.
        const MacPoint to = MacPinRect(&arrow.target->frame, from);
        if (update == nullptr || ArrowMeets(from, to, *update))
            DrawArrowTo(from, to);
    }
}
