// The mouse protocol of a tree diagram, its selection and its node operations.
#include <algorithm>
#include <memory>

#include "editor/diagrams/TreeDiagram.h"
#include "editor/dialogs/CGetString.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "resfile/menus/MenuWrap.h"

namespace {

// Turns mouse events into selection changes, edits and drags in a tree diagram. A press chooses a
// drag mode and the box or comment it acts on, moves apply that mode, and the release completes
// it, clears the mode and reports the result to the viewer. Both buttons share one mode and one
// pair of start and current positions, so a press is ignored while a drag is under way. Edits ask
// the viewer for permission by action, and larger changes to the links, such as exchanging two
// boxes, are done here as well.
constexpr const char* kCommentPrompt = "Please edit the comment, up to 255 characters.";

// Takes x before y, while MacPoint stores the vertical coordinate first. Both are cut to 16 bits.
MacPoint Point(int32_t x, int32_t y) {
    return MacPoint{static_cast<int16_t>(y), static_cast<int16_t>(x)};
}

struct Keys {
    explicit Keys(uint32_t flags)
        : shift((flags & kJXModShift) != 0), ctrl((flags & kJXModControl) != 0), alt((flags & kJXModAlt) != 0) {}
    bool shift;
    bool ctrl;
    bool alt;
};

}  // namespace

// A diagram without a viewer allows nothing. Code that runs only after this returned true may
// therefore use viewer_ without a null check, as several branches below do.
bool TreeDiagram::Allowed(int16_t action) const {
    return viewer_ != nullptr && viewer_->IsAllowed(action);
}

void TreeDiagram::Changed() {
    if (viewer_ != nullptr)
        viewer_->DiagramChanged(this);
}

void TreeDiagram::Redraw() {
    if (viewer_ != nullptr)
        viewer_->RedrawNow();
}

void TreeDiagram::SetAllSelected(bool on) {
    for (TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        b->selected = on ? 1 : 0;
}

// A null box just clears the selection.
void TreeDiagram::SelectOnly(TreeDiagramBox* box) {
    SetAllSelected(false);
    if (box != nullptr)
        box->selected = 1;
}

// The selected flag also serves as the visited mark, so the selection has to be cleared first. It
// stops the walk at boxes already reached, which lets it end even when links form a loop or two
// boxes share a successor.
void TreeDiagram::SelectChildren(TreeDiagramBox* box) {
    SetAllSelected(false);
    // Depth first without recursion: the box, its true subtree, then its false chain.
    std::vector<TreeDiagramBox*> pending{box};
    while (!pending.empty()) {
        TreeDiagramBox* b = pending.back();
        pending.pop_back();
        if (b == nullptr || b->selected != 0)
            continue;
        b->selected = 1;
        // The false side is pushed first so that the true side is popped and walked first.
        pending.push_back(b->falseSuccessor);
        pending.push_back(b->trueSuccessor);
    }
}

bool TreeDiagram::EditNodeComment(TreeDiagramBox* box) {
    uint8_t prompt[256];
    uint8_t text[256];
    TreeTextToPStr(kCommentPrompt, prompt);
    TreeTextToPStr(box->comment, text);
    // Permission is tested after the dialog, so a user without it can read the comment but the
    // edited text is dropped.
    if (GetStringFromUser(prompt, text, kTreeTextLimit, 0) != 1 || !Allowed(kTreeActionEditNodeComment))
        return false;
    box->comment = TreePStrToText(text);
    if (viewer_ != nullptr)
        viewer_->CommentOrLayoutChanged();
    return true;
}

// Turns a one-based menu item into a node index, stepping over the box's own index, which the menu
// leaves out. With own = 2, items 1 and 2 give 0 and 1, and item 3 gives index 2, which is raised
// to 3.
int16_t TreeDiagram::CaseForMenuItem(int16_t item, int16_t own) {
    const int16_t index = static_cast<int16_t>(item - 1);
    return index >= own ? static_cast<int16_t>(index + 1) : index;
}

bool TreeDiagram::ChooseCase(TreeDiagramBox* box, MacPoint point) {
    const int16_t own = IndexOfNodeBox(box);
    const int16_t count = CountBoxes();
    // An index below zero means the box is not among the nodes, so it has no case to exchange.
    if (own < 0)
        return false;
    MenuWrap menu;
    for (int16_t i = 0; i < count; ++i)
        if (i != own)
            menu.AppendItemC(std::to_string(i).c_str());
    int16_t menuId = 0;
    int16_t item = 0;
    menu.PopUpSelect(point, &menuId, &item);
    // The menu holds count - 1 entries, so valid items run from 1 to count - 1. With a single node
    // it is empty and nothing can be chosen.
    if (menuId == 0 || item <= 0 || item >= count)
        return false;
    SwapNodeOrder(box, CaseForMenuItem(item, own));
    return true;
}

void TreeDiagram::AddComment() {
    SetAllSelected(false);
    comments_.AddNew(true);
}

TreeComment* TreeDiagram::AddCommentNear(MacPoint centre) {
    SetAllSelected(false);
    auto comment = std::make_unique<TreeComment>();
    const MacRect& made = comment->Bounds();
    // dh and dv are the shift that would bring the new comment's middle onto `centre`. The comment
    // itself stays put until a place is found, so `made` remains the fixed base for each trial
    // rectangle.
    int32_t dh = centre.h - (made.left + made.right) / 2;
    int32_t dv = centre.v - (made.top + made.bottom) / 2;
    // Down past whatever box or comment box is in the way, as boxes find their free spots.
    const auto hit = [this, &made](int32_t h, int32_t v) -> const MacRect* {
        const MacRect at{static_cast<int16_t>(made.top + v), static_cast<int16_t>(made.left + h),
                         static_cast<int16_t>(made.bottom + v), static_cast<int16_t>(made.right + h)};
        for (const TreeDiagramBox* b = FirstBox(); b != nullptr; b = b->GetNext()) {
            if (TreeRectsMeet(b->frame, at))
                return &b->frame;
        }
        for (int32_t i = 0; i < comments_.Count(); ++i) {
            if (TreeRectsMeet(comments_.Get(i)->Bounds(), at))
                return &comments_.Get(i)->Bounds();
        }
        return nullptr;
    };
    // Each round puts the top edge one gap below the obstacle: with a trial top of 100 and an
    // obstacle ending at 150, dv grows by 150 - 100 + 16 = 66 and the new top is 166. An obstacle
    // that meets the trial rectangle ends below its top, so dv always grows.
    for (const MacRect* in = hit(dh, dv); in != nullptr && centre.v + dv < kTreeCentreLimit; in = hit(dh, dv))
        dv += in->bottom - (made.top + dv) + kTreeFreeSpotGap;
    comment->MoveBy(static_cast<int16_t>(dh), static_cast<int16_t>(dv));
    return comments_.Add(std::move(comment), true);
}

void TreeDiagram::DeleteComment() {
    comments_.DeleteSelected();
}

void TreeDiagram::MouseDown(int32_t x, int32_t y, uint32_t flags) {
    // A second press during a drag must not replace the mode and the box that the first one set.
    if (dragMode_ != kTreeDragNone)
        return;
    startX_ = currentX_ = x;
    startY_ = currentY_ = y;
    const MacPoint point = Point(x, y);
    const Keys keys(flags);

    // Comments are tested before boxes, so a comment lying over a box gets the click.
    if (TreeComment* comment = comments_.HitTest(point)) {
        const int16_t part = TreeCommentList::PartAt(comment, point);
        int16_t mode = kTreeDragNone;
        if (part == kTreeCommentGrip && Allowed(kTreeActionLayout))
            mode = kTreeDragCommentResize;
        else if (part == kTreeCommentClose && Allowed(kTreeActionEditCommentBox))
            mode = kTreeDragCommentClose;
        else if (part == kTreeCommentBody && Allowed(kTreeActionLayout))
            mode = kTreeDragCommentMove;
        // A part whose action isn't allowed leaves the mode at none, and no drag starts. When a
        // mode was set, Allowed has returned true, so viewer_ is not null.
        if (mode != kTreeDragNone) {
            dragMode_ = mode;
            dragComment_ = comment;
            viewer_->WillChange(this);
        }
        Changed();
        return;
    }

    TreeDiagramBox* box = BoxAtPoint(point);
    if (box == nullptr) {
        dragMode_ = kTreeDragPan;
        return;
    }
    // The viewer is told before any branch touches a box. The branch taken may still change
    // nothing.
    if (viewer_ != nullptr)
        viewer_->WillChange(this);

    // The order of these branches matters: key combinations come before the grip, the ports and
    // the comment column, so a modified click on one of those parts never starts its drag.
    if (keys.ctrl && !keys.shift) {
        SelectOnly(box);
        if (Allowed(kTreeActionNodeOrder)) {
            // Control alone brings the box to the head of the list. It must be unlinked before its
            // next pointer is overwritten, or the boxes after it would be lost.
            Unlink(box);
            box->next = first_;
            first_ = box;
            Tidy(true);
        }
    } else if (box->IsNode() && keys.alt) {
        SelectOnly(box);
        if (MacPtInRect(point, &box->textRect)) {
            if (Allowed(kTreeActionEditParameters))
                box->EditNode();
        } else {
            EditNodeComment(box);
        }
    } else if (box->IsNode() && keys.ctrl && keys.shift) {
        SelectOnly(box);
        if (Allowed(kTreeActionToggleMark)) {
            box->ToggleMark();
            viewer_->BreakpointToggled();
        }
    } else if (keys.shift) {
        // Shift only flips this box's flag and starts no drag, which lets a selection be built up
        // click by click.
        box->selected = box->selected != 0 ? 0 : 1;
    } else if (MacPtInRect(point, &box->grip)) {
        SelectOnly(box);
        if (Allowed(kTreeActionLayout)) {
            dragMode_ = kTreeDragResize;
            dragBox_ = box;
            // Resizing keeps the top left corner still, but a box is placed by its centre, which
            // moves as the size changes. The corner is saved here so that each move can lay the
            // box out from it.
            dragBoxLeft_ = box->frame.left;
            dragBoxTop_ = box->frame.top;
        }
    } else if (MacPtInRect(point, &box->truePort) || MacPtInRect(point, &box->falsePort)) {
        const bool truePort = MacPtInRect(point, &box->truePort) != 0;
        SelectOnly(box);
        if (Allowed(kTreeActionConnect)) {
            dragMode_ = kTreeDragConnect;
            dragBox_ = box;
            dragPort_ = truePort ? kTreePortTrue : kTreePortFalse;
            const MacPoint centre = RectCenter(truePort ? &box->truePort : &box->falsePort);
            // The connection starts at the middle of the port, not at the click. The MouseMove
            // call then handles scrolling and redrawing at once, without waiting for the mouse to
            // move.
            startX_ = centre.h;
            startY_ = centre.v;
            MouseMove(x, y, flags);
        }
    } else if (TreeDiagramBox* owner = PointInCommentColumn(point)) {
        SelectOnly(owner);
        if (Allowed(kTreeActionLayout)) {
            dragMode_ = kTreeDragColumn;
            dragBox_ = owner;
        }
    } else {
        // A box that is already selected keeps the whole selection, so dragging it moves the
        // others too.
        if (box->selected == 0)
            SelectOnly(box);
        if (Allowed(kTreeActionLayout)) {
            dragMode_ = kTreeDragMove;
            dragBox_ = box;
        }
    }
    Changed();
}

void TreeDiagram::DoubleClick(int32_t x, int32_t y, uint32_t /*flags*/) {
    // Drops any drag that an earlier press began, so that later moves don't act on it.
    dragMode_ = kTreeDragNone;
    const MacPoint point = Point(x, y);
    if (TreeComment* comment = comments_.HitTest(point)) {
        if (Allowed(kTreeActionEditCommentBox)) {
            viewer_->WillChange(this);
            // Drawing is closed while the text is being edited and opened again afterwards. The
            // two calls must stay paired.
            viewer_->EndDrawing();
            TreeCommentList::EditText(comment);
            viewer_->BeginDrawing();
        }
        Changed();
        return;
    }
    TreeDiagramBox* box = BoxAtPoint(point);
    if (box == nullptr) {
        // A double click on empty ground selects every box.
        SetAllSelected(true);
        Changed();
        return;
    }
    if (viewer_ != nullptr) {
        viewer_->WillChange(this);
        viewer_->EndDrawing();
    }
    bool chosen = false;
    if (MacPtInRect(point, &box->textRect)) {
        box->Open();
    } else if (MacPtInRect(point, &box->caseRect)) {
        if (Allowed(kTreeActionNodeOrder))
            chosen = ChooseCase(
                box, MacPoint{static_cast<int16_t>(y + screenOriginY_), static_cast<int16_t>(x + screenOriginX_)});
    } else {
        EditNodeComment(box);
    }
    if (viewer_ != nullptr) {
        viewer_->BeginDrawing();
        viewer_->DiagramChanged(this);
        // Only an exchanged case order is reported as a change of links here.
        if (chosen)
            viewer_->LinksChanged();
    }
}

void TreeDiagram::MouseMove(int32_t x, int32_t y, uint32_t /*flags*/) {
    // The step is measured from the previous event, not from the start of the drag, so the modes
    // that use it add up small moves.
    const int32_t dx = x - currentX_;
    const int32_t dy = y - currentY_;
    currentX_ = x;
    currentY_ = y;
    switch (dragMode_) {
        case kTreeDragResize: {
            if (dragBox_ == nullptr)
                break;
            // With the default column of 54 the width may run from 124 to 250. A column of 200
            // needs at least 270, so the upper bound rises to 270 as well: std::clamp requires
            // that it not lie below the lower one.
            int32_t w =
                std::clamp<int32_t>(x - dragBoxLeft_, dragBox_->columnWidth + kTreeBoxTextBeside,
                                    std::max<int32_t>(kTreeBoxMaxWidth, dragBox_->columnWidth + kTreeBoxTextBeside));
            int32_t h = std::clamp<int32_t>(y - dragBoxTop_, kTreeBoxMinHeight, kTreeBoxMaxHeight);
            // Growing from its top left moves the box's centre: never past the centre limit.
            w = std::min<int32_t>(w, std::max<int32_t>(dragBox_->width, 2 * (kTreeCentreLimit - dragBoxLeft_)));
            // The centre is at top + h / 2, so h may be at most twice the distance from the top to
            // the limit: a top of 2950 allows 100. A box that is already taller may keep its
            // present height.
            h = std::min<int32_t>(h, std::max<int32_t>(dragBox_->height, 2 * (kTreeCentreLimit - dragBoxTop_)));
            if (w != dragBox_->width || h != dragBox_->height) {
                dragBox_->width = static_cast<int16_t>(w);
                dragBox_->height = static_cast<int16_t>(h);
                dragBox_->LayoutAt(dragBoxLeft_, dragBoxTop_);
                Redraw();
            }
            break;
        }
        case kTreeDragConnect: {
            int32_t dh = 0;
            int32_t dv = 0;
            if (viewer_ != nullptr && viewer_->AutoScroll(x, y, &dh, &dv)) {
                // Both ends of the connection are shifted by the distance scrolled, so their
                // offset from each other doesn't change.
                startX_ -= dh;
                startY_ -= dv;
                currentX_ -= dh;
                currentY_ -= dv;
            }
            Redraw();
            break;
        }
        case kTreeDragColumn: {
            if (dx == 0 || dragBox_ == nullptr)
                break;
            // The column grows as the mouse goes left: at 54, a step of -20 gives 74. A box 180
            // wide allows 10 to 110, and the inner max keeps the bounds in order for boxes
            // narrower than 80.
            const int32_t column =
                std::clamp<int32_t>(dragBox_->columnWidth - dx, kTreeBoxMinColumn,
                                    std::max<int32_t>(kTreeBoxMinColumn, dragBox_->width - kTreeBoxTextBeside));
            if (column != dragBox_->columnWidth) {
                dragBox_->columnWidth = static_cast<int16_t>(column);
                dragBox_->Relayout();
                Redraw();
            }
            break;
        }
        case kTreeDragMove:
            MoveSelected(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
            Redraw();
            break;
        case kTreeDragPan:
            if (dx != 0 || dy != 0) {
                // ScrollBy takes the vertical distance first, and both are negated because the
                // scroll runs against the mouse's movement.
                ScrollBy(static_cast<int16_t>(-dy), static_cast<int16_t>(-dx));
                Redraw();
            }
            break;
        case kTreeDragCommentMove:
        case kTreeDragCommentResize:
            if (dragComment_ != nullptr) {
                if (dragMode_ == kTreeDragCommentMove)
                    dragComment_->MoveBy(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
                else
                    dragComment_->ResizeBy(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
            }
            Changed();
            break;
        default:
            break;
    }
}

// Finishes a connection drag and sets *linksChanged only when a successor was assigned. Letting go
// on the port where the drag began leaves the link as it was.
void TreeDiagram::ReleaseConnect(MacPoint point, bool* linksChanged) {
    if (dragBox_ == nullptr)
        return;
    const MacRect port = dragPort_ == kTreePortTrue ? dragBox_->truePort : dragBox_->falsePort;
    if (!MacPtInRect(point, &port)) {
        TreeDiagramBox* target = BoxAtPoint(point);
        if (target == nullptr && HasRoomFor(0, 1)) {
            // On empty ground a new end box becomes the target, its kind chosen by side: right of
            // the port's middle gives a return false box, otherwise a return true box. Without
            // room for one, the old link stays.
            const int16_t kind = point.h > RectCenter(&port).h ? kTreeBoxReturnFalse : kTreeBoxReturnTrue;
            target = CreateBox(point, kind, -1, nullptr, true);
        }
        if (target != nullptr) {
            (dragPort_ == kTreePortTrue ? dragBox_->trueSuccessor : dragBox_->falseSuccessor) = target;
            *linksChanged = true;
        }
    }
    // Must follow the assignment: by now a new end box is referred to and survives, while one that
    // only the old link used can be removed.
    dragBox_->RemoveOrphanEnds();
    dragPort_ = kTreePortNone;
    Redraw();
}

void TreeDiagram::MouseUp(int32_t x, int32_t y, uint32_t flags) {
    bool links = false;
    bool layout = false;
    switch (dragMode_) {
        case kTreeDragResize:
        case kTreeDragColumn:
        case kTreeDragMove:
            // Applies the last stretch up to the release point while the mode and box are still
            // set.
            MouseMove(x, y, flags);
            layout = true;
            break;
        case kTreeDragCommentMove:
        case kTreeDragCommentResize:
            layout = true;
            break;
        case kTreeDragConnect:
            currentX_ = x;
            currentY_ = y;
            ReleaseConnect(Point(x, y), &links);
            break;
        case kTreeDragPan:
            MouseMove(x, y, flags);
            break;
        case kTreeDragCommentClose:
            // The comment goes only if the button is also released inside its close square, so
            // sliding off cancels the deletion.
            if (dragComment_ != nullptr && MacPtInRect(Point(x, y), &dragComment_->CloseSquare())) {
                comments_.DeleteSelected();
                layout = true;
                Changed();
            }
            break;
        default:
            break;
    }
    // The drag state is cleared before the viewer is called, so its handlers find no drag in
    // progress.
    dragMode_ = kTreeDragNone;
    dragBox_ = nullptr;
    dragComment_ = nullptr;
    if (viewer_ != nullptr) {
        if (links)
            viewer_->LinksChanged();
        if (layout)
            viewer_->CommentOrLayoutChanged();
    }
}

void TreeDiagram::RightMouseDown(int32_t x, int32_t y, uint32_t flags) {
    if (dragMode_ != kTreeDragNone)
        return;
    startX_ = currentX_ = x;
    startY_ = currentY_ = y;
    const Keys keys(flags);
    TreeDiagramBox* box = BoxAtPoint(Point(x, y));
    if (box == nullptr) {
        dragMode_ = kTreeDragBand;
        if (!keys.shift)
            SetAllSelected(false);
        // The flags are saved in list order, after the clearing above, and RightMouseMove matches
        // them to boxes by position. The list must therefore keep its order while the band is
        // drawn.
        savedSelection_.clear();
        for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next)
            savedSelection_.push_back(b->selected);
        band_ = MacRect{0, 0, 0, 0};
        return;
    }
    // A plain right click toggles the mark and starts no drag. End boxes ignore it.
    if (!keys.shift && !keys.ctrl) {
        if (!box->IsNode())
            return;
        SelectOnly(box);
        if (Allowed(kTreeActionToggleMark)) {
            box->ToggleMark();
            viewer_->BreakpointToggled();
        }
    } else if (keys.ctrl && !keys.shift) {
        if (viewer_ != nullptr)
            viewer_->WillChange(this);
        SelectOnly(box);
        // Swapping moves boxes and changes links as well as order, so all three permissions are
        // needed.
        if (Allowed(kTreeActionLayout) && Allowed(kTreeActionConnect) && Allowed(kTreeActionNodeOrder)) {
            dragMode_ = kTreeDragSwap;
            dragBox_ = box;
        }
    } else {
        // Shift, with or without control, starts a drag that redirects links from this box to
        // another.
        if (viewer_ != nullptr)
            viewer_->WillChange(this);
        SelectOnly(box);
        if (Allowed(kTreeActionConnect)) {
            dragMode_ = kTreeDragRedirect;
            dragBox_ = box;
        }
    }
    Changed();
}

void TreeDiagram::RightMouseMove(int32_t x, int32_t y, uint32_t /*flags*/) {
    currentX_ = x;
    currentY_ = y;
    if (dragMode_ == kTreeDragBand) {
        // The smaller and larger coordinates are sorted out here, so the band is a proper
        // rectangle whichever way it is dragged.
        band_ = MacRect{static_cast<int16_t>(std::min(startY_, y)), static_cast<int16_t>(std::min(startX_, x)),
                        static_cast<int16_t>(std::max(startY_, y)), static_cast<int16_t>(std::max(startX_, x))};
        size_t i = 0;
        for (TreeDiagramBox* b = first_; b != nullptr; b = b->next, ++i) {
            const int16_t saved = i < savedSelection_.size() ? savedSelection_[i] : 0;
            // A box inside the band shows the opposite of its saved flag, and one outside shows
            // the saved flag itself. A box selected beforehand thus turns off as the band reaches
            // it and on again when the band draws back.
            b->selected = TreeRectsMeet(b->frame, band_) ? (saved != 0 ? 0 : 1) : saved;
        }
    } else if (dragMode_ == kTreeDragRedirect || dragMode_ == kTreeDragSwap) {
        // The box under the mouse is selected to show the target. Over empty ground the last one
        // stays selected.
        if (TreeDiagramBox* under = BoxAtPoint(Point(x, y)))
            SelectOnly(under);
    } else {
        return;
    }
    Changed();
}

void TreeDiagram::RightMouseUp(int32_t x, int32_t y, uint32_t /*flags*/) {
    bool links = false;
    const MacPoint point = Point(x, y);
    TreeDiagramBox* under = BoxAtPoint(point);
    switch (dragMode_) {
        case kTreeDragBand:
            // The moves have already set the selection, so only the band's own state is left to
            // clear.
            savedSelection_.clear();
            band_ = MacRect{0, 0, 0, 0};
            break;
        case kTreeDragRedirect:
            if (under != nullptr)
                SelectOnly(under);
            // Links that led to the dragged box now lead to the one under the mouse. The dragged
            // box's own links are skipped, so it stays in the diagram with its successors
            // unchanged.
            if (under != nullptr && dragBox_ != nullptr && under != dragBox_) {
                for (TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
                    if (b == dragBox_)
                        continue;
                    if (b->trueSuccessor == dragBox_)
                        b->trueSuccessor = under;
                    if (b->falseSuccessor == dragBox_)
                        b->falseSuccessor = under;
                }
                links = true;
            }
            break;
        case kTreeDragSwap:
            if (dragBox_ == nullptr)
                break;
            // Dropping on empty ground or back on the box itself makes a copy at that point
            // instead of a swap, provided there is room for one more box of its kind.
            if (under == nullptr || under == dragBox_) {
                if (HasRoomFor(dragBox_->IsNode() ? 1 : 0, dragBox_->IsNode() ? 0 : 1))
                    CloneBox(point, dragBox_);
            } else
                SwapBoxes(dragBox_, under);
            links = true;
            break;
        default:
            break;
    }
    dragMode_ = kTreeDragNone;
    dragBox_ = nullptr;
    Changed();
    if (links && viewer_ != nullptr)
        viewer_->LinksChanged();
}

// Exchanges the places and links of two boxes while their contents stay with them. With P to A to
// B to C along the true links, swapping A and B gives P to B to A to C.
void TreeDiagram::SwapBoxes(TreeDiagramBox* a, TreeDiagramBox* b) {
    const MacPoint centreA = a->centre;
    a->MoveTo(b->centre);
    b->MoveTo(centreA);
    // Maps each of the two to the other and leaves any other box, or null, as it is.
    const auto other = [a, b](TreeDiagramBox* s) { return s == a ? b : s == b ? a : s; };
    for (TreeDiagramBox* x = first_; x != nullptr; x = x->next) {
        // The two are left for the last loop. Mapping their links here as well would exchange them
        // twice and undo the effect.
        if (x == a || x == b)
            continue;
        x->trueSuccessor = other(x->trueSuccessor);
        x->falseSuccessor = other(x->falseSuccessor);
    }
    std::swap(a->trueSuccessor, b->trueSuccessor);
    std::swap(a->falseSuccessor, b->falseSuccessor);
    // The two's links to each other follow the exchange too, so that a box that pointed at the other
    // points, from the other's place, back at it: the tree keeps its shape instead of gaining a loop.
    for (TreeDiagramBox* x : {a, b}) {
        x->trueSuccessor = other(x->trueSuccessor);
        x->falseSuccessor = other(x->falseSuccessor);
    }
}
