// The printed drawing of a tree diagram: a line drawing of frames, texts and arrows in black, without
// the fills, bevels and colours of the screen's, mapped to printer dots by the page's transform.
#include <string>

#include "editor/diagrams/TreeComment.h"
#include "editor/diagrams/TreeDiagram.h"
#include "editor/diagrams/TreeDiagramBox.h"
#include "editor/printing/PrintTransform.h"
#include "editor/printing/TreeDiagramPrint.h"
#include "resfile/toolbox/BevelDrawing.h"

namespace {

// In diagram units, like the text inset below, so both grow with the print scale.
constexpr int16_t kEntryMarkerGrowth = 4;
constexpr int16_t kTextInset = 2;
constexpr int16_t kAlignLeft = 0;
constexpr int16_t kAlignCentre = 1;

// The inset is applied before mapping, so an inset of 2 at scale 3 becomes 6 dots. MapRect
// computes all four edges before it writes, which lets one rectangle serve as input and output.
MacRect Mapped(const PrintTransform& transform, MacRect rect, int16_t inset = 0) {
    MacInsetRect(&rect, inset, inset);
    transform.MapRect(&rect, &rect);
    return rect;
}

void FrameMapped(const PrintTransform& transform, const MacRect& rect) {
    const MacRect mapped = Mapped(transform, rect);
    MacFrameRect(&mapped);
}

void TextInMapped(const PrintTransform& transform, const std::string& text, const MacRect& rect, int16_t alignment) {
    const MacRect mapped = Mapped(transform, rect, kTextInset);
    DrawTextInRect(text.c_str(), static_cast<int32_t>(text.size()), &mapped, alignment);
}

void LineInMapped(const PrintTransform& transform, const char* text, const MacRect& rect) {
    const MacRect mapped = Mapped(transform, rect, kTextInset);
    DrawTextCentredLine(&mapped, text, static_cast<int32_t>(std::char_traits<char>::length(text)));
}

}  // namespace

// Draws on gPortDC, so the target must already be the current port. DT_VCENTER takes effect only
// together with DT_SINGLELINE.
void DrawTextCentredLine(const MacRect* rect, const char* text, int32_t length) {
    RECT r;
    MacRectToWinRect(rect, &r);
    DrawTextA(gPortDC, text, length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TreeDiagram::Print(const PrintTransform& transform) const {
    if (first_ != nullptr && !IsSwitchTree()) {
        // A second frame, 4 units outside the first box on each side, marks where the tree starts;
        // a switch tree gets none.
        MacRect entry = first_->frame;
        MacInsetRect(&entry, -kEntryMarkerGrowth, -kEntryMarkerGrowth);
        FrameMapped(transform, entry);
    }
    for (const TreeDiagramBox* box = first_; box != nullptr; box = box->next)
        box->Print(transform);
    // Comments come after the boxes and are not tested against the tile; the clip region set by
    // PrintTreePages cuts off what lies outside it.
    comments_.Print(transform);
}

void TreeDiagramBox::Print(const PrintTransform& transform) const {
    // The test uses the tile's rectangle in diagram units. A box that crosses a tile edge is drawn
    // on both pages, each showing its own part.
    if (!TreeRectsMeet(frame, transform.GetRect()))
        return;
    FrameMapped(transform, frame);
    if (kind != kTreeBoxNode) {
        // Every kind that is neither a node nor return-true is labelled "F".
        LineInMapped(transform, kind == kTreeBoxReturnTrue ? "T" : "F", textRect);
    } else {
        TextInMapped(transform, nodeText, textRect, kAlignCentre);
        FrameMapped(transform, truePort);
        LineInMapped(transform, "T", truePort);
        if (trueOnly == 0) {
            FrameMapped(transform, falsePort);
            LineInMapped(transform, "F", falsePort);
        }
        // The comment column takes the last columnWidth units of the frame: right edge 200 and
        // width 60 put the divider at 140. The divider goes through the mapping as a rectangle of
        // zero width, of which only the left edge is used.
        const auto columnLeft = static_cast<int16_t>(frame.right - columnWidth);
        const MacRect line = Mapped(transform, MacRect{frame.top, columnLeft, truePort.top, columnLeft});
        MacMoveTo(line.left, line.top);
        MacLineTo(line.left, line.bottom);
        TextInMapped(transform, comment, MacRect{frame.top, columnLeft, truePort.top, frame.right}, kAlignLeft);
        if (owner->IsSwitchTree()) {
            FrameMapped(transform, caseRect);
            TextInMapped(transform, CaseLabel(), caseRect, kAlignLeft);
        }
    }
    const struct {
        const MacRect* port;
        // A box with trueOnly set shows no false port, so its false arrow is dropped too, even if
        // a successor is stored.
        const TreeDiagramBox* target;
    } arrows[] = {{&truePort, trueSuccessor}, {&falsePort, trueOnly == 0 ? falseSuccessor : nullptr}};
    // The cast drops the fraction: at a smaller scale of 2.3 the head is 18.4 and becomes 18 dots.
    const auto head = static_cast<int16_t>(transform.GetArrowSize());
    for (const auto& arrow : arrows) {
        if (arrow.target == nullptr)
            continue;
        const MacRect port = Mapped(transform, *arrow.port);
        const MacRect target = Mapped(transform, arrow.target->frame);
        const MacPoint from = RectCenter(&port);
        // The arrow runs from the port's centre to that point pinned into the target's frame. The
        // target may lie on another tile; the line then leaves the page and is clipped.
        DrawArrowToSized(from, MacPinRect(&target, from), head);
    }
}

void TreeComment::Print(const PrintTransform& transform) const {
    FrameMapped(transform, bar_);
    FrameMapped(transform, bounds_);
    // The text starts below the bar and fills the rest of the bounds.
    TextInMapped(transform, text_, MacRect{bar_.bottom, bounds_.left, bounds_.bottom, bounds_.right}, kAlignLeft);
}

void TreeCommentList::Print(const PrintTransform& transform) const {
    for (const auto& comment : comments_)
        comment->Print(transform);
}
