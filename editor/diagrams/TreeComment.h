// The free comment boxes of a tree diagram: each a rectangle with a text under a title bar with a close
// square, and a grip to resize it; the list keeps them newest first with one of them selected.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resfile/toolbox/QuickDraw.h"

class PrintTransform;
class cTreeViewer;

// The least size of a comment box's bounds.
constexpr int16_t kTreeCommentMinWidth = 20;
constexpr int16_t kTreeCommentMinHeight = 35;

// Parts of a comment box under a point.
enum TreeCommentPart : int16_t {
    kTreeCommentBody = 0,
    kTreeCommentGrip = 1,
    kTreeCommentClose = 2,
};

class TreeComment {
public:
    // A new comment: "No comment." at (20, 190, 70, 290).
    TreeComment();
    TreeComment(const MacRect& rect, const std::string& text);

    void MoveBy(int16_t dh, int16_t dv);
    void ResizeBy(int16_t dh, int16_t dv);
    void Draw(bool selected) const;
    // Title bar, bounds and text, nothing filled.
    void Print(const PrintTransform& transform) const;

    const MacRect& Rect() const { return rect_; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    const MacRect& TitleBar() const { return bar_; }
    const MacRect& CloseSquare() const { return close_; }
    const MacRect& Grip() const { return grip_; }
    const MacRect& Bounds() const { return bounds_; }

private:
    void Derive();

    MacRect rect_;
    std::string text_;
    MacRect bar_{};
    MacRect close_{};
    MacRect grip_{};
    MacRect bounds_{};
};

class TreeCommentList {
public:
    explicit TreeCommentList(cTreeViewer* viewer = nullptr) : viewer_(viewer) {}

    void SetViewer(cTreeViewer* viewer) { viewer_ = viewer; }
    // At the head of the list.
    TreeComment* Add(std::unique_ptr<TreeComment> comment, bool select);
    TreeComment* AddNew(bool select) { return Add(std::make_unique<TreeComment>(), select); }
    void Delete(TreeComment* comment);
    void DeleteSelected() { Delete(selected_); }
    void DeleteAll();
    // The first comment box whose bounds hold the point; it becomes the selected one.
    TreeComment* HitTest(MacPoint point);
    static int16_t PartAt(const TreeComment* comment, MacPoint point);
    // Asks for a new text; true when the user accepted.
    static bool EditText(TreeComment* comment);
    void MoveAll(int16_t dh, int16_t dv);
    int32_t Count() const { return static_cast<int32_t>(comments_.size()); }
    // Empty when there are none.
    MacRect GetBounds() const;
    void Draw() const;
    // Every comment box, without a test against the page's tile.
    void Print(const PrintTransform& transform) const;

    TreeComment* GetSelected() const { return selected_; }
    void Select(TreeComment* comment) { selected_ = comment; }
    TreeComment* Get(int32_t index) const { return comments_[static_cast<size_t>(index)].get(); }

    // The stored block: marker, count and records, the selected one last.
    int32_t BlockSize() const;
    void WriteBlock(uint8_t* out) const;

private:
    std::vector<std::unique_ptr<TreeComment>> comments_;  // newest first
    TreeComment* selected_ = nullptr;
    cTreeViewer* viewer_;
};
