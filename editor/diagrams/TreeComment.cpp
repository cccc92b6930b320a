/*
 * Keeps the comment boxes of a diagram, from their geometry and drawing to their stored form. Each
 * box works out its bar, close square, grip and bounds from one text rectangle, and later moves
 * and resizes shift those parts along with it. The list owns the boxes, while its selection is a
 * plain pointer to one of them, so removing a box must also clear the selection. The selected box
 * is drawn and stored last.
 */
#include "editor/diagrams/TreeComment.h"

#include <algorithm>
#include <cstring>

#include "editor/diagrams/TreeDiagramBox.h"
#include "editor/dialogs/CGetString.h"
#include "resfile/swap/TreePositionsSwap.h"

namespace {

constexpr COLORREF kSelectedBar = 0x02000000 | RGB(255, 0, 0);
constexpr COLORREF kPlainBar = 0x02000000 | RGB(0, 128, 0);
constexpr int16_t kGrow = 3;
constexpr int16_t kBarHeight = 10;
constexpr const char* kEditPrompt = "Please edit the comment, up to 255 characters.";

// Writes in the machine's own byte order and moves the caller's pointer on, so successive calls
// fill successive fields.
void Put16(uint8_t*& out, int16_t value) {
    std::memcpy(out, &value, 2);
    out += 2;
}

}  // namespace

TreeComment::TreeComment() : TreeComment(MacRect{20, 190, 70, 290}, "No comment.") {}

TreeComment::TreeComment(const MacRect& rect, const std::string& text) : rect_(rect) {
    SetText(text);
    Derive();
}

void TreeComment::SetText(const std::string& text) {
    text_ = text.substr(0, kTreeTextLimit);
}

// The default box (20, 190, 70, 290), given as top, left, bottom, right, grows by 3 to (17, 187,
// 73, 293). Its bar is then (7, 187, 17, 293), its close square (9, 189, 15, 195) and its grip
// (73, 287, 80, 294). The bounds enclose them with one pixel to spare: (6, 186, 81, 295).
void TreeComment::Derive() {
    MacRect r = rect_;
    MacInsetRect(&r, -kGrow, -kGrow);
    bar_ = MacRect{static_cast<int16_t>(r.top - kBarHeight), r.left, r.top, r.right};
    close_ = MacRect{static_cast<int16_t>(bar_.top + 2), static_cast<int16_t>(bar_.left + 2),
                     static_cast<int16_t>(bar_.bottom - 2), static_cast<int16_t>(bar_.left + 8)};
    grip_ = MacRect{r.bottom, static_cast<int16_t>(r.right - 6), static_cast<int16_t>(r.bottom + 7),
                    static_cast<int16_t>(r.right + 1)};
    MacUnionRect(&bar_, &r, &bounds_);
    MacUnionRect(&bounds_, &grip_, &bounds_);
    MacInsetRect(&bounds_, -1, -1);
}

void TreeComment::MoveBy(int16_t dh, int16_t dv) {
    for (MacRect* r : {&rect_, &bar_, &close_, &grip_, &bounds_})
        MacOffsetRect(r, dh, dv);
}

void TreeComment::ResizeBy(int16_t dh, int16_t dv) {
    // Raises a shrinking step so that the bounds stop at the least size. The default box is 109
    // wide, so a step of -200 becomes 20 - 109 = -89. The top left corner stays, and with it the
    // close square.
    dh = static_cast<int16_t>(std::max<int32_t>(dh, kTreeCommentMinWidth - (bounds_.right - bounds_.left)));
    dv = static_cast<int16_t>(std::max<int32_t>(dv, kTreeCommentMinHeight - (bounds_.bottom - bounds_.top)));
    bounds_.right = static_cast<int16_t>(bounds_.right + dh);
    bounds_.bottom = static_cast<int16_t>(bounds_.bottom + dv);
    bar_.right = static_cast<int16_t>(bar_.right + dh);
    MacOffsetRect(&grip_, dh, dv);
    rect_.right = static_cast<int16_t>(rect_.right + dh);
    rect_.bottom = static_cast<int16_t>(rect_.bottom + dv);
}

void TreeComment::Draw(bool selected) const {
    MacEraseRect(&bounds_);
    MacFillRectColor(&bar_, selected ? kSelectedBar : kPlainBar);
    MacFillRectColor(&close_, selected ? kPlainBar : kSelectedBar);
    MacFillRectColor(&grip_, selected ? kPlainBar : kSelectedBar);
    MacFrameRectColor(&bounds_, kColorBlack);
    SetTextColor(gPortDC, kColorBlack);
    // The text starts below the title bar but takes its other sides from the bounds, so it runs a
    // little wider than `rect_`.
    const MacRect text{static_cast<int16_t>(rect_.top + 2), static_cast<int16_t>(bounds_.left + 2),
                       static_cast<int16_t>(bounds_.bottom - 2), static_cast<int16_t>(bounds_.right - 2)};
    DrawTextInRect(text_.data(), static_cast<int32_t>(text_.size()), &text, 0);
}

TreeComment* TreeCommentList::Add(std::unique_ptr<TreeComment> comment, bool select) {
    // Taken before the move, which leaves `comment` empty. The pointer stays valid as the list
    // grows, because only the owning pointers shift.
    TreeComment* added = comment.get();
    comments_.insert(comments_.begin(), std::move(comment));
    if (select)
        selected_ = added;
    return added;
}

void TreeCommentList::Delete(TreeComment* comment) {
    if (comment == nullptr)
        return;
    if (selected_ == comment)
        selected_ = nullptr;
    std::erase_if(comments_, [comment](const std::unique_ptr<TreeComment>& c) { return c.get() == comment; });
}

void TreeCommentList::DeleteAll() {
    comments_.clear();
    selected_ = nullptr;
}

// Where boxes overlap the newest wins. A miss leaves the earlier selection in place.
TreeComment* TreeCommentList::HitTest(MacPoint point) {
    for (const auto& comment : comments_) {
        if (MacPtInRect(point, &comment->Bounds())) {
            selected_ = comment.get();
            return selected_;
        }
    }
    return nullptr;
}

// The point is taken to lie in the box already: whatever is not on the grip or the close square
// counts as body.
int16_t TreeCommentList::PartAt(const TreeComment* comment, MacPoint point) {
    if (MacPtInRect(point, &comment->Grip()))
        return kTreeCommentGrip;
    if (MacPtInRect(point, &comment->CloseSquare()))
        return kTreeCommentClose;
    return kTreeCommentBody;
}

bool TreeCommentList::EditText(TreeComment* comment) {
    uint8_t prompt[256];
    uint8_t text[256];
    TreeTextToPStr(kEditPrompt, prompt);
    TreeTextToPStr(comment->Text(), text);
    // The buffer holds the old text going in and the new text coming out; unless the answer is 1
    // the comment keeps what it had.
    if (GetStringFromUser(prompt, text, kTreeTextLimit, 0) != 1)
        return false;
    comment->SetText(TreePStrToText(text));
    return true;
}

void TreeCommentList::MoveAll(int16_t dh, int16_t dv) {
    for (const auto& comment : comments_)
        comment->MoveBy(dh, dv);
}

MacRect TreeCommentList::GetBounds() const {
    MacRect all{0, 0, 0, 0};
    for (const auto& comment : comments_) {
        // The first box replaces the empty start rectangle, so that the origin is not drawn into
        // the result.
        if (MacEmptyRect(&all))
            all = comment->Bounds();
        else
            MacUnionRect(&all, &comment->Bounds(), &all);
    }
    return all;
}

void TreeCommentList::Draw() const {
    for (const auto& comment : comments_)
        if (comment.get() != selected_)
            comment->Draw(false);
    if (selected_ != nullptr)
        selected_->Draw(true);
}

int32_t TreeCommentList::BlockSize() const {
    // Marker and count take two bytes each, and records have a fixed size however short the text.
    // WriteBlock checks no length, so its buffer must be at least this large.
    return 4 + kTreeCommentRecordSize * Count();
}

void TreeCommentList::WriteBlock(uint8_t* out) const {
    Put16(out, static_cast<int16_t>(kTreeCommentBlockMarker));
    Put16(out, static_cast<int16_t>(Count()));
    std::vector<const TreeComment*> order;
    for (const auto& comment : comments_)
        if (comment.get() != selected_)
            order.push_back(comment.get());
    if (selected_ != nullptr)
        order.push_back(selected_);
    for (const TreeComment* comment : order) {
        const MacRect& r = comment->Rect();
        for (int16_t value : {r.top, r.left, r.bottom, r.right})
            Put16(out, value);
        // Clears the whole text field first, so that the bytes after a short text are zeros rather
        // than whatever the buffer held.
        std::memset(out, 0, kTreeCommentTextSize);
        TreeTextToPStr(comment->Text(), out);
        out += kTreeCommentTextSize;
    }
}
